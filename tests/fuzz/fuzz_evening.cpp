// SPDX-License-Identifier: GPL-3.0-or-later
// A file of the evening of any bytes, as B001.mp3 beside nothing else: the list reads it without crashing, lists it
// exactly when it begins with a whole ID3v2 tag or holds a whole frame, as long as its whole frames, and its marks
// (from the chapters of its tag) within the ID3v2 range. A title written into it changes the file only where the two
// titles are: where the write is refused, not at all; where it is made, the ID3v2 tag keeps its size and every frame
// but its title, everything after the tag but the ID3v1 title field is as it was, and the title reads back.

#include "mp3/Id3Frames.h"
#include "mp3/Id3v1Tag.h"
#include "mp3/Mp3Frames.h"
#include "mp3/StartTime.h"
#include "mp3/TitleTag.h"
#include "record/EveningList.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QBuffer>

namespace
{

// The frames of a tag other than its top-level title.
QVector<Id3Frame> untitled(const QByteArray &tag)
{
    QVector<Id3Frame> frames;
    for (const Id3Frame &frame : id3Frames(tag).value_or(QVector<Id3Frame>()))
        if (frame.id != "TIT2")
            frames << frame;
    return frames;
}

bool sameFrames(const QVector<Id3Frame> &a, const QVector<Id3Frame> &b)
{
    if (a.size() != b.size())
        return false;
    for (int i = 0; i < a.size(); ++i)
        if (a[i].id != b[i].id || a[i].flags != b[i].flags || a[i].body != b[i].body)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    InputFolder folder;
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const QString path = folder.filePath("B001.mp3");
    writeFile(path, bytes);

    const auto *start = reinterpret_cast<const uchar *>(bytes.constData());
    const Mp3Frames frames = scanMp3Frames(start, bytes.size());
    QBuffer buffer;
    buffer.setData(bytes);
    FUZZ_CHECK(buffer.open(QIODevice::ReadOnly));
    const Mp3Frames read = scanMp3File(buffer);
    FUZZ_CHECK(read.audioStart == frames.audioStart && read.wholeEnd == frames.wholeEnd && read.count == frames.count &&
               read.onlyFrames == frames.onlyFrames);
    buffer.close();

    QByteArray tag;
    {
        QFile file(path);
        FUZZ_CHECK(file.open(QIODevice::ReadOnly));
        tag = readId3v2Tag(file);
    }
    FUZZ_CHECK(tag.isEmpty() || (bytes.startsWith(tag) && tag.size() == frames.audioStart));
    const QVector<EveningRecording> evening = readEvening(folder.path(), "B");
    FUZZ_CHECK(evening.size() == ((!tag.isEmpty() || frames.count > 0) ? 1 : 0));
    for (const EveningRecording &recording : evening) {
        FUZZ_CHECK(recording.number == 1 && recording.path == path && !recording.title.isEmpty());
        FUZZ_CHECK(recording.lengthMs >= 0 &&
                   recording.lengthMs ==
                       (frames.sampleRate
                            ? (frames.count * frames.samplesPerFrame * 1000 + frames.sampleRate / 2) / frames.sampleRate
                            : 0));
        FUZZ_CHECK(recording.began.isValid());
        for (const QVector<Mark> &marks : {recording.marks, recording.notes})
            for (const Mark &mark : marks)
                FUZZ_CHECK(mark.ms >= 0 && mark.ms <= 0xffffffffLL);
        FUZZ_CHECK(recording.gaps + recording.clips <= recording.notes.size());
    }

    // The title, chosen by the last byte: plain, of UTF-16, long, or none.
    const QString titles[] = {QStringLiteral("Tip 3"), QString::fromUtf8("\u0141\u00f3d\u017a \xf0\x9f\x8e\x89"),
                              QString(300, QLatin1Char('t')), QString()};
    const QString title = titles[size ? data[size - 1] % 4 : 0];
    const QByteArray titled = withTitle(tag, title);
    FUZZ_CHECK(titled.isEmpty() || (titled.size() == tag.size() && titleOf(titled) == title &&
                                    sameFrames(untitled(titled), untitled(tag))));
    const bool written = writeTitle(path, title);
    const QByteArray after = fileBytes(path);
    FUZZ_CHECK(after.size() == bytes.size());
    if (!written) {
        FUZZ_CHECK(after == bytes);
    } else {
        FUZZ_CHECK(!titled.isEmpty() && after.left(tag.size()) == titled);
        const bool id3v1 = frames.count > 0 && bytes.size() == frames.wholeEnd + id3v1TagSize &&
                           bytes.mid(int(frames.wholeEnd), 3) == "TAG";
        const QByteArray rest = bytes.mid(tag.size());
        const QByteArray restAfter = after.mid(tag.size());
        if (id3v1) {
            FUZZ_CHECK(restAfter.chopped(id3v1TagSize) == rest.chopped(id3v1TagSize));
            FUZZ_CHECK(after.right(id3v1TagSize) == withId3v1Title(bytes.right(id3v1TagSize), title));
        } else {
            FUZZ_CHECK(restAfter == rest);
        }
    }

    // The start, stamped into the tag and read back, to the minute.
    const QDateTime now = QDateTime::currentDateTime();
    const QByteArray stamped = withStartTime(tag, now);
    if (!stamped.isEmpty()) {
        const std::optional<QDateTime> began = startTimeOf(stamped, now);
        FUZZ_CHECK(began && began->date() == now.date() && began->time().hour() == now.time().hour() &&
                   began->time().minute() == now.time().minute());
    }
    return 0;
}
