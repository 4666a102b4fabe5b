// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/CutFileRecovery.h"

#include "mp3/FileWrites.h"
#include "mp3/InfoFrame.h"
#include "mp3/Mp3Frames.h"

#include <QFile>

namespace
{

// Whether the system finds the very file path names: it takes a name only up to a NUL, and a name its encoding changes
// (half a surrogate pair, which an escape in an edited note gives) would reach another file. The program writes
// neither into a note.
bool namesOneFile(const QString &path)
{
    return !path.isEmpty() && !path.contains(QChar(0)) && QFile::decodeName(QFile::encodeName(path)) == path;
}

// The marks go into the padding of the file's ID3v2 tag, as at a finish.
void addChapters(QFile &file, const Mp3Frames &frames, qint64 endMs, const QVector<Mark> &marks)
{
    if (marks.isEmpty() || frames.audioStart == 0 || !file.seek(0))
        return;
    const QByteArray tag = file.read(frames.audioStart);
    writeChapters(file, tag, marks, endMs);
}

// Cuts the file back to its last whole frame, tags it and gives it its chapters; false when it is not what the note
// says.
bool mend(QFile &file, const TagTexts &texts, int track, const QVector<Mark> &marks, int &seconds)
{
    const qint64 size = file.size();
    uchar *data = size > 0 ? file.map(0, size) : nullptr;
    if (!data)
        return false;
    const Mp3Frames frames = scanMp3Frames(data, size);
    const std::optional<InfoFrame> info =
        frames.count > 0 ? readInfoFrame(data + frames.audioStart, frames.wholeEnd - frames.audioStart) : std::nullopt;
    file.unmap(data);
    if (!frames.onlyFrames || frames.count == 0 || !file.resize(frames.wholeEnd))
        return false;
    // The Info frame, reserved while the file was written, now tells players the frames it holds; its length is the
    // sound's as it was before.
    if (info)
        writeInfoFrame(file, frames.audioStart);
    const qint64 soundLength = soundMs(frames, info);
    if (!texts.isEmpty()) {
        const QByteArray tag = id3v1Tag(texts, track);
        if (!file.seek(frames.wholeEnd) || !writeWhole(file, tag.constData(), tag.size()))
            return false;
    }
    addChapters(file, frames, soundLength, marks);
    syncToDisk(file);
    seconds = int(soundLength / 1000);
    return true;
}

} // namespace

std::optional<int> recoverCutFile(const QString &path, const TagTexts &texts, int track, const QVector<Mark> &marks)
{
    QFile file(path);
    int seconds = 0;
    if (!namesOneFile(path))
        return std::nullopt;
    // The file that was waiting for a recording when the program stopped: it got nothing, and its number is free.
    if (file.exists() && file.size() == 0) {
        file.remove();
        return std::nullopt;
    }
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) || !mend(file, texts, track, marks, seconds))
        return std::nullopt;
    return seconds;
}
