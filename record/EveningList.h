// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef EVENINGLIST_H
#define EVENINGLIST_H

#include "mp3/Id3Chapters.h"

#include <QDateTime>
#include <QString>
#include <QVector>

#include <optional>

// One recording of the evening as the Record window lists it, read from its file, its tag and its marks file.
struct EveningRecording {
    int number = 0; // in the file's name
    QString path;
    QString title;           // the top-level TIT2 of its ID3v2 tag; the file's base name where it has none
    QDateTime began;         // when its sound began
    bool beganInTag = false; // began is the tag's TDAT and TIME, to the minute; else the file's modification time less
                             // its length (files of older versions)
    qint64 lengthMs = 0;     // of the sound its whole MP3 frames hold, as players play it (soundMs())
    QVector<Mark> marks;     // the caller's, "Mark 1", "Mark 2"…, in ms from the start of the sound
    QVector<Mark> notes;     // the program's marks: lost sound, clips, a full disk, the input muted…
    int gaps = 0;            // "Lost 1.2 s" marks: each stretch of sound lost, as the Record window counts them
    int clips = 0;           // "Clip" marks: at most one a second, so clips closer together count once
};

// The recording in the file at path, numbered number; nothing where the file cannot be read or is no MP3 file: it
// begins with neither an ID3v2 tag nor an MP3 frame (an empty file, the one waiting for a recording, among them).
// A file that is being written reads as far as it has whole frames, its marks as far as its marks file has them.
// The marks come from the marks file beside it, or where that is gone from the chapters in its tag.
std::optional<EveningRecording> readRecording(const QString &path, int number);

// The evening: the recordings named for fileName (<folder>/<fileName>NNN.mp3, as outputFileName() makes the names) in
// folder, as readRecording() reads them, newest last (by when they began, then by number). Files that are no MP3 file
// or cannot be read are left out: the list is of what can be played and titled. Each file is read whole (a three-hour
// recording in about a tenth of a second from the system's cache), so files last changed before changedSince, where
// it is given, are left out unread: the evenings of weeks ago under the same File Name.
QVector<EveningRecording> readEvening(const QString &folder, const QString &fileName,
                                      const QDateTime &changedSince = QDateTime());

#endif
