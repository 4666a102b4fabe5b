// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef STARTTIME_H
#define STARTTIME_H

#include <QByteArray>
#include <QDateTime>

#include <optional>

// When a recording's sound began, in its ID3v2.3 tag as the standard's frames for it: TDAT, the day and month
// ("DDMM"), and TIME, the hour and minute ("HHMM"), in local time. ID3v2.3 gives the year in TYER, which here is the
// caller's Year text, so the year is not written; readers that merge the three (ffprobe's "date", mutagen's TDRC) show
// "2024-03-05 20:15" where the caller gave a Year.

// tag of the same size with start as its TDAT and TIME, taken out of its padding; empty where they do not fit or tag is
// no ID3v2.3 tag as this program writes it.
QByteArray withStartTime(const QByteArray &tag, const QDateTime &start);

// The start TDAT and TIME in tag give, to the minute, in the year that puts it last at or before changed (when the
// file last changed; a day's leeway for a clock set back); nothing where the tag lacks either or they are no date and
// time.
std::optional<QDateTime> startTimeOf(const QByteArray &tag, const QDateTime &changed);

#endif
