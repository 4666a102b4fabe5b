// SPDX-License-Identifier: GPL-3.0-or-later
// The note of an earlier run, of any bytes, beside a cut file of whole frames and half a frame. Whatever the note
// holds, it is dropped and the run goes on; the file is mended exactly when the note names it, and then holds its
// whole frames and, when the note has tag texts, an ID3v1.1 tag of 128 bytes; a note naming anything else changes
// nothing. The harness runs in the note's folder, so that a note naming "cut.mp3" names the file beside it.

#include "mp3/Id3v1Tag.h"
#include "record/RecordingNote.h"
#include "settings/IniFile.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QFileInfo>

#include <unistd.h>

namespace
{

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QByteArray start = QDir::currentPath().toLocal8Bit();
    InputFolder folder;
    FUZZ_CHECK(chdir(folder.path().toLocal8Bit().constData()) == 0);
    const QString path = folder.filePath("cut.mp3");
    const QByteArray whole = frames(3);
    const QByteArray cut = whole + frames(1).left(50);
    writeFile(path, cut);
    writeFile(RecordingNote::notePath(folder.path()), QByteArray(reinterpret_cast<const char *>(data), int(size)));

    QString named;
    TagTexts texts;
    {
        const IniFile note(RecordingNote::notePath(folder.path()));
        named = note.value("path").toString();
        texts = {note.value("artist").toString(), note.value("album").toString(), note.value("comment").toString(),
                 note.value("year").toString()};
    }
    // Half a surrogate pair, which an escape in the note gives, is in no file's name.
    const bool namesFile = !named.isEmpty() && QString::fromUtf8(named.toUtf8()) == named &&
                           QFileInfo(named).canonicalFilePath() == QFileInfo(path).canonicalFilePath();

    const QString told = recoverLastRun(folder.path());
    FUZZ_CHECK(!QFile::exists(RecordingNote::notePath(folder.path())));
    FUZZ_CHECK(folder.entries() == QStringList{"cut.mp3"});
    const QByteArray after = fileBytes(path);
    if (namesFile) {
        FUZZ_CHECK(told == QStringLiteral("Recovered cut.mp3 (0:00) from the last run"));
        FUZZ_CHECK(after.startsWith(whole));
        const QByteArray tag = after.mid(whole.size());
        if (texts.isEmpty())
            FUZZ_CHECK(tag.isEmpty());
        else
            FUZZ_CHECK(tag.size() == id3v1TagSize && tag.startsWith("TAG") && tag[125] == '\0' &&
                       uchar(tag[127]) == 255);
    } else {
        FUZZ_CHECK(told.isEmpty());
        FUZZ_CHECK(after == cut);
    }
    FUZZ_CHECK(chdir(start.constData()) == 0);
    return 0;
}
