// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef MARKSFILE_H
#define MARKSFILE_H

#include "mp3/Id3Chapters.h"

#include <QString>
#include <QVector>

// The marks of a recording, beside it as name003.txt for name003.mp3: one line per mark, as sound editors import
// labels ("start<TAB>end<TAB>text", seconds with six decimals, start and end the same).
QString marksFileName(const QString &mp3Path);

// The line of a mark frames into the sound, at rate.
QByteArray marksLine(qint64 frames, int rate, const QString &text);

// Appends lines to the file at path and puts them on the disk at once, so a crash loses no mark; afresh starts
// the file anew, as the first mark of a recording does. False when the lines could not be written whole.
bool appendMark(const QString &path, const QByteArray &lines, bool afresh);

// The marks the file at path holds, in the order they were made; lines that are no marks are left out.
QVector<Mark> readMarks(const QString &path);

#endif
