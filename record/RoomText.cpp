// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/RoomText.h"

#include <QCoreApplication>

namespace
{
// The texts' translation context, named for lupdate as for tr().
struct Text {
    Q_DECLARE_TR_FUNCTIONS(RoomText)
};
} // namespace

QString roomText(qint64 seconds)
{
    constexpr qint64 minute = 60;
    constexpr qint64 hour = 60 * minute;
    // From ten hours on the minutes are noise.
    constexpr qint64 hoursOnlyFrom = 10 * hour;
    seconds = qMax(seconds, qint64(0));
    if (seconds < minute)
        return Text::tr("%1 s").arg(seconds);
    if (seconds < hour)
        return Text::tr("%1 min").arg(seconds / minute);
    if (seconds < hoursOnlyFrom && seconds % hour >= minute)
        return Text::tr("%1 h %2 min").arg(seconds / hour).arg(seconds % hour / minute);
    return Text::tr("%1 h").arg(seconds / hour);
}
