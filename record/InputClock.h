// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef INPUTCLOCK_H
#define INPUTCLOCK_H

#include <QtGlobal>

// Two readings of the system's clocks, in nanoseconds: one that runs on while the computer sleeps and one that
// stands still meanwhile. Where they part, the computer was asleep. Gaps are counted against the first
// (CLOCK_BOOTTIME): only a clock that runs on through a suspend finds the sound it lost missing. The second
// (CLOCK_MONOTONIC) says that the computer slept.
struct ClockReading {
    qint64 awakeOrAsleepNs = 0;
    qint64 awakeNs = 0;
};

ClockReading readClocks();

constexpr qint64 nsPerSecond = 1000000000;

#endif
