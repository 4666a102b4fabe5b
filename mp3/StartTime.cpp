// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/StartTime.h"

#include "mp3/Id3Frames.h"

namespace
{

// Two numbers of two digits each, as "DDMM" and "HHMM" are written.
bool readPairs(const QString &text, int &first, int &second)
{
    if (text.size() != 4)
        return false;
    for (const QChar c : text)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    first = text.left(2).toInt();
    second = text.mid(2).toInt();
    return true;
}

} // namespace

QByteArray withStartTime(const QByteArray &tag, const QDateTime &start)
{
    const QDateTime local = start.toLocalTime();
    return withId3Text(withId3Text(tag, "TDAT", local.toString(QStringLiteral("ddMM"))), "TIME",
                       local.toString(QStringLiteral("HHmm")));
}

std::optional<QDateTime> startTimeOf(const QByteArray &tag, const QDateTime &changed)
{
    int day = 0, month = 0, hour = 0, minute = 0;
    if (!readPairs(id3TextOf(tag, "TDAT"), day, month) || !readPairs(id3TextOf(tag, "TIME"), hour, minute) ||
        !QTime(hour, minute).isValid())
        return std::nullopt;
    const QDateTime latest = changed.toLocalTime().addDays(1);
    // Back a year at a time from the year the file changed in; four years at most, for a 29 February.
    for (int year = latest.date().year(); year > latest.date().year() - 5; --year) {
        const QDate date(year, month, day);
        if (!date.isValid())
            continue;
        const QDateTime start(date, QTime(hour, minute));
        if (start <= latest)
            return start;
    }
    return std::nullopt;
}
