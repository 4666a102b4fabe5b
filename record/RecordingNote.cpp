// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/RecordingNote.h"

#include "mp3/CutFileRecovery.h"
#include "mp3/FileWrites.h"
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
    {
        IniFile note(notePath(folder));
        note.setValue(QStringLiteral("path"), path);
        note.setValue(QStringLiteral("artist"), texts.artist);
        note.setValue(QStringLiteral("album"), texts.album);
        note.setValue(QStringLiteral("comment"), texts.comment);
        note.setValue(QStringLiteral("year"), texts.year);
        note.setValue(QStringLiteral("track"), track);
    }
    // The note is put in place by a rename, which a power cut could take back without this.
    syncFolder(folder);
}

void RecordingNote::remove()
{
    if (!lock.isLocked())
        return;
    QFile::remove(notePath(folder));
    lock.unlock();
}

QString recoverLastRun(const QString &folder)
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
    const std::optional<int> seconds = recoverCutFile(path, texts, track, readMarks(marksFileName(path)));
    if (!seconds)
        return {};
    return QCoreApplication::translate("RecordingNote", "Recovered %1 (%2) from the last run")
        .arg(QFileInfo(path).fileName(), duration(*seconds));
}
