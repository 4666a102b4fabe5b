// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/GapDetector.h"

namespace
{
constexpr qint64 nsPerMs = 1000000;
// Slept for longer than this during a stall: the computer was suspended.
constexpr qint64 sleepNs = 500 * nsPerMs;
} // namespace

qint64 GapDetector::shortfall(const ClockReading &now) const
{
    const qint64 ns = now.awakeOrAsleepNs - origin.awakeOrAsleepNs;
    // Whole seconds and the rest are multiplied apart: at 48000 Hz a single product would overflow
    // 64 bits after about 53 hours.
    const qint64 expected = ns / nsPerSecond * framesPerSecond + ns % nsPerSecond * framesPerSecond / nsPerSecond;
    return expected - delivered;
}

std::optional<SoundGap> GapDetector::framesArrived(qint64 frames, const ClockReading &now)
{
    if (!started) {
        // The first batch was captured before it arrived: the count starts behind it.
        started = true;
        suspect = false;
        origin = lastUsual = now;
        delivered = 0;
        usual = 0;
        return std::nullopt;
    }
    delivered += frames;
    const qint64 missing = shortfall(now);
    const qint64 smallest = smallestGapMs * framesPerSecond / 1000;
    if (missing - usual < smallest) {
        usual = missing;
        lastUsual = now;
        suspect = false;
        return std::nullopt;
    }
    if (!suspect) {
        suspect = true;
        smallestSince = missing;
        shrankAtNs = now.awakeNs;
        deliveredAtShrink = delivered;
        const qint64 asleepNs = (now.awakeOrAsleepNs - lastUsual.awakeOrAsleepNs) - (now.awakeNs - lastUsual.awakeNs);
        sleptInStall = asleepNs > sleepNs;
        return std::nullopt;
    }
    // At 48000 Hz smallest is 24000, so only a drop of more than 2400 frames counts as backlog and
    // restarts the wait.
    if (missing < smallestSince - smallest / 10) {
        smallestSince = missing;
        shrankAtNs = now.awakeNs;
        deliveredAtShrink = delivered;
        return std::nullopt;
    }
    if (now.awakeNs - shrankAtNs < settleMs * nsPerMs)
        return std::nullopt;
    SoundGap gap{missing - usual, delivered - deliveredAtShrink,
                 sleptInStall ? SoundGap::Cause::Asleep : SoundGap::Cause::Unknown};
    // The loss becomes part of the usual shortfall, so it is reported once.
    usual = missing;
    lastUsual = now;
    suspect = false;
    return gap;
}
