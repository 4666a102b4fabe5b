// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef CLOCKTEXT_H
#define CLOCKTEXT_H

#include <QString>

// A recording time as the Record window shows it: 1:02:03.
inline QString clockText(qint64 seconds)
{
    const QLatin1Char zero('0');
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, zero)
        .arg(seconds % 60, 2, 10, zero);
}

// A recording's length as a list shows it: 3:07 below an hour, 1:02:03 (clockText()) from an hour on.
inline QString lengthText(qint64 seconds)
{
    if (seconds >= 3600)
        return clockText(seconds);
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

#endif
