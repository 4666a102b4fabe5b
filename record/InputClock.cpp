// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/InputClock.h"

#include <ctime>

namespace
{
qint64 nanoseconds(clockid_t clock)
{
    timespec now{};
    clock_gettime(clock, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}
} // namespace

ClockReading readClocks()
{
#ifdef CLOCK_BOOTTIME
    return {nanoseconds(CLOCK_BOOTTIME), nanoseconds(CLOCK_MONOTONIC)};
#else
    const qint64 now = nanoseconds(CLOCK_MONOTONIC);
    return {now, now};
#endif
}
