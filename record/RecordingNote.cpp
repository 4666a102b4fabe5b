#include "record/RecordingNote.h"

#include "mp3/FileWrites.h"
#include "mp3/Id3Chapters.h"
#include "mp3/Mp3Frames.h"
#include "record/MarksFile.h"
#include "settings/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{

QString lockPath(const QString &folder) { return folder + QStringLiteral("/floortaper-recording.lock"); }

// Held by the process that keeps the note, for as long as it keeps it; a lock left by a process that is gone
// is taken over.
void prepare(QLockFile &lock) { lock.setStaleLockTime(0); }

QString duration(int seconds)
{
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// Whether the system finds the very file path names: it takes a name only up to a NUL, and a name its encoding changes
// (half a surrogate pair, which an escape in an edited note gives) would reach another file. The program writes
// neither into a note.
bool namesOneFile(const QString &path)
{
    return !path.isEmpty() && !path.contains(QChar(0)) && QFile::decodeName(QFile::encodeName(path)) == path;
}

// The marks the recording's marks file kept go into the padding of its ID3v2 tag, as at a finish.
void addChapters(QFile &file, const Mp3Frames &frames)
{
    const QVector<Mark> marks = readMarks(marksFileName(file.fileName()));
    if (marks.isEmpty() || frames.audioStart == 0 || !file.seek(0))
        return;
    const QByteArray tag = file.read(frames.audioStart);
    const qint64 endMs = (frames.count * frames.samplesPerFrame * 1000 + frames.sampleRate / 2) / frames.sampleRate;
    writeChapters(file, tag, marks, endMs);
}

// Cuts the file back to its last whole frame, tags it and gives it its chapters; false when it is not what the note
// says.
bool mend(QFile &file, const TagTexts &texts, int track, int &seconds)
{
    const qint64 size = file.size();
    uchar *data = size > 0 ? file.map(0, size) : nullptr;
    if (!data)
        return false;
    const Mp3Frames frames = scanMp3Frames(data, size);
    file.unmap(data);
    if (!frames.onlyFrames || frames.count == 0 || !file.resize(frames.wholeEnd))
        return false;
    if (!texts.isEmpty()) {
        const QByteArray tag = id3v1Tag(texts, track);
        if (!file.seek(frames.wholeEnd) || !writeWhole(file, tag.constData(), tag.size()))
            return false;
    }
    addChapters(file, frames);
    syncToDisk(file);
    seconds = frames.seconds();
    return true;
}

} // namespace

RecordingNote::RecordingNote(const QString &settingsFolder) : folder(settingsFolder), lock(lockPath(folder))
{
    prepare(lock);
}

QString RecordingNote::notePath(const QString &folder) { return folder + QStringLiteral("/floortaper-recording.ini"); }

void RecordingNote::write(const QString &path, const TagTexts &texts, int track)
{
    if (folder.isEmpty() || !QDir().mkpath(folder) || (!lock.isLocked() && !lock.tryLock(0)))
        return;
    IniFile note(notePath(folder));
    note.setValue(QStringLiteral("path"), path);
    note.setValue(QStringLiteral("artist"), texts.artist);
    note.setValue(QStringLiteral("album"), texts.album);
    note.setValue(QStringLiteral("comment"), texts.comment);
    note.setValue(QStringLiteral("year"), texts.year);
    note.setValue(QStringLiteral("track"), track);
}

void RecordingNote::remove()
{
    if (!lock.isLocked())
        return;
    QFile::remove(notePath(folder));
    lock.unlock();
}

QString recoverCutFile(const QString &folder)
{
    QLockFile lock(lockPath(folder));
    prepare(lock);
    if (folder.isEmpty() || !QFile::exists(RecordingNote::notePath(folder)) || !lock.tryLock(0))
        return {};
    QString path;
    TagTexts texts;
    int track = 0;
    {
        const IniFile note(RecordingNote::notePath(folder));
        path = note.value(QStringLiteral("path")).toString();
        texts = {note.value(QStringLiteral("artist")).toString(), note.value(QStringLiteral("album")).toString(),
                 note.value(QStringLiteral("comment")).toString(), note.value(QStringLiteral("year")).toString()};
        track = note.value(QStringLiteral("track")).toInt();
    }
    QFile::remove(RecordingNote::notePath(folder));
    QFile file(path);
    int seconds = 0;
    if (!namesOneFile(path) || !file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly) ||
        !mend(file, texts, track, seconds))
        return {};
    return QCoreApplication::translate("RecordingNote", "Recovered %1 (%2) from the last run")
        .arg(QFileInfo(path).fileName(), duration(seconds));
}
