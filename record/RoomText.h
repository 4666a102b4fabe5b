// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef ROOMTEXT_H
#define ROOMTEXT_H

#include <QString>

// How long something lasts, in words that cannot be misread across the hall: "20 s", "3 min", "2 h 5 min",
// "41 h". A recording time is a clock (ClockText); this is a length of room or time left.
QString roomText(qint64 seconds);

#endif
