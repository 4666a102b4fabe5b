#ifndef INPUTCLOCK_H
#define INPUTCLOCK_H

#include <QtGlobal>

// Two readings of the system's clocks, in nanoseconds: one that runs on while the computer sleeps and one that
// stands still meanwhile. Where they part, the computer was asleep.
struct ClockReading {
    qint64 awakeOrAsleepNs = 0;
    qint64 awakeNs = 0;
};

ClockReading readClocks();

constexpr qint64 nsPerSecond = 1000000000;

#endif
