// SPDX-License-Identifier: GPL-3.0-or-later
// The marks file of an earlier run, of any bytes, beside the cut file its note names. Whatever it holds, the file is
// mended as without it and only the padding of its ID3v2 tag changes: the tag keeps its size and its header, and
// holds CHAP frames, then one CTOC listing them, then padding; the audio after it is the whole frames as before.

#include "mp3/Id3Chapters.h"
#include "record/MarksFile.h"
#include "record/RecordingNote.h"
#include "settings/IniFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <algorithm>

namespace
{

quint32 bigEndian(const QByteArray &bytes, int at)
{
    quint32 value = 0;
    for (int i = at; i < at + 4; ++i)
        value = value << 8 | uchar(bytes[i]);
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    InputFolder folder;
    const QString path = folder.filePath("cut.mp3");
    // Little room, so that marks beyond it are reached.
    const QByteArray tag = withChapterRoom({}, 1024);
    writeFile(path, tag + frames(3) + frames(1).left(50));
    writeFile(folder.filePath("cut.txt"), QByteArray(reinterpret_cast<const char *>(data), int(size)));
    IniFile(RecordingNote::notePath(folder.path())).setValue("path", path);

    FUZZ_CHECK(!recoverLastRun(folder.path()).isEmpty());
    FUZZ_CHECK(folder.entries() == QStringList({"cut.mp3", "cut.txt"}));
    const QByteArray after = fileBytes(path);
    FUZZ_CHECK(after.size() == tag.size() + frames(3).size());
    FUZZ_CHECK(after.mid(tag.size()) == frames(3));
    FUZZ_CHECK(after.left(10) == tag.left(10));

    const QVector<Mark> marks = readMarks(folder.filePath("cut.txt"));
    for (const Mark &mark : marks)
        FUZZ_CHECK(mark.ms >= 0 && mark.ms < 4000000000LL);
    int at = 10;
    int chapters = 0;
    bool listed = false;
    while (at + 10 <= tag.size() && after[at] != 0) {
        FUZZ_CHECK(!listed);
        const QByteArray id = after.mid(at, 4);
        const quint32 frameSize = bigEndian(after, at + 4);
        FUZZ_CHECK(frameSize <= quint32(tag.size() - at - 10));
        if (id == "CTOC") {
            listed = true;
            FUZZ_CHECK(after.mid(at + 10, 5) == QByteArray("toc\0\x03", 5));
            FUZZ_CHECK(uchar(after[at + 15]) == chapters);
        } else {
            FUZZ_CHECK(id == "CHAP");
            ++chapters;
        }
        at += 10 + int(frameSize);
    }
    FUZZ_CHECK(after.mid(at, tag.size() - at) == QByteArray(tag.size() - at, '\0'));
    FUZZ_CHECK(listed == (chapters > 0));
    FUZZ_CHECK(chapters <= marks.size() + 1);
    // Marks of short texts fit the room, the first of them at least.
    const bool allShort =
        std::all_of(marks.begin(), marks.end(), [](const Mark &mark) { return mark.text.size() < 200; });
    FUZZ_CHECK(marks.isEmpty() || !allShort || chapters > 0);
    return 0;
}
