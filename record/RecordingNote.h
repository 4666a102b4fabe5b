// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef RECORDINGNOTE_H
#define RECORDINGNOTE_H

#include "mp3/Id3v1Tag.h"

#include <QLockFile>
#include <QString>

// A note kept in the settings folder while a file is recorded into: the file's path, its tag texts and track
// number. A note still there at the next start names a file that a crash or a power cut left unfinished.
// While the note is kept, a lock file beside it says which process keeps it, so that a second copy of the
// program started meanwhile leaves the file alone.
class RecordingNote
{
public:
    // No note is kept for an empty folder.
    explicit RecordingNote(const QString &settingsFolder);
    RecordingNote(const RecordingNote &) = delete;
    RecordingNote &operator=(const RecordingNote &) = delete;

    // Recording into path begins. Nothing is noted while another copy of the program keeps its own note.
    void write(const QString &path, const TagTexts &texts, int track);
    // The file is finished.
    void remove();

    static QString notePath(const QString &folder);

private:
    QString folder;
    QLockFile lock;
};

// Run at start: drops the note an earlier run left and has the file it names mended (recoverCutFile(), with the
// note's tag texts and track number and the marks its marks file kept). Returns what to tell the caller, e.g.
// "Recovered spring-fling-007.mp3 (12:34) from the last run", or nothing.
QString recoverLastRun(const QString &folder);

#endif
