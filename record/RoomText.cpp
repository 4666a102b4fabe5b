#include "record/RoomText.h"

#include <QCoreApplication>

QString roomText(qint64 seconds)
{
    const auto tr = [](const char *text) { return QCoreApplication::translate("RoomText", text); };
    constexpr qint64 minute = 60;
    constexpr qint64 hour = 60 * minute;
    // From ten hours on the minutes are noise.
    constexpr qint64 hoursOnlyFrom = 10 * hour;
    seconds = qMax(seconds, qint64(0));
    if (seconds < minute)
        return tr("%1 s").arg(seconds);
    if (seconds < hour)
        return tr("%1 min").arg(seconds / minute);
    if (seconds < hoursOnlyFrom && seconds % hour >= minute)
        return tr("%1 h %2 min").arg(seconds / hour).arg(seconds % hour / minute);
    return tr("%1 h").arg(seconds / hour);
}
