// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef EVENINGTEXT_H
#define EVENINGTEXT_H

#include "record/EveningList.h"

#include <QStringList>

#include <optional>

// What the Record window's list of the evening says of each recording, column by column: its number, title, the
// time it began (hours and minutes), its length, its marks, gaps and clips ("" for none, so that the faults stand
// out).
QStringList eveningColumns(const EveningRecording &recording);

// The playback's line: where it plays and how far, "Playing through Headphones 0:42 of 3:10".
QString playbackLine(const QString &through, qint64 positionMs, qint64 lengthMs);

// The mark to jump to from positionMs in the sound: the first after it, or before it the one the caller is not
// just past (a press within two seconds of a mark goes to the one before, as a player's Previous does); nothing
// where there is none that way.
std::optional<qint64> nextMark(const QVector<Mark> &marks, qint64 positionMs);
std::optional<qint64> previousMark(const QVector<Mark> &marks, qint64 positionMs);

#endif
