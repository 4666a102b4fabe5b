// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef GAPDETECTOR_H
#define GAPDETECTOR_H

#include "record/InputClock.h"

#include <optional>

// Sound lost between the device and us: frames that should have arrived by the clock and never did, or that
// the sound service said it dropped.
struct SoundGap {
    enum class Cause { Unknown, Asleep, Dropped, DiskTooSlow };

    qint64 lostFrames = 0;
    qint64 framesSince = 0; // arrived after the gap (after the backlog it left), up to the batch that told it
    Cause cause = Cause::Unknown;
};

// Counts the frames a capture delivers against a clock that runs on while the computer sleeps. A stall (a frozen
// program, a busy machine) is made up for by the backlog that follows it; what is still missing once the backlog
// has arrived is a gap. A shortfall that builds up slowly, such as the drift between a sound card's clock and the
// system's, is followed and never reported.
class GapDetector
{
public:
    // A shortfall smaller than this is jitter or drift.
    static constexpr qint64 smallestGapMs = 500;
    // The backlog after a stall is taken to have arrived once the shortfall stops shrinking for this long.
    static constexpr qint64 settleMs = 1500;

    explicit GapDetector(int rate) : framesPerSecond(rate) {}

    // Starts counting afresh from the next batch, as after a lost input.
    void restart() { started = false; }
    // A batch of frames arrived now; says a gap once its size is known.
    std::optional<SoundGap> framesArrived(qint64 frames, const ClockReading &now);

private:
    qint64 shortfall(const ClockReading &now) const;

    const int framesPerSecond;
    bool started = false;
    ClockReading origin;
    qint64 delivered = 0; // frames since origin
    qint64 usual = 0;     // the shortfall while nothing is lost: latency and drift
    ClockReading lastUsual;
    // While a shortfall beyond the usual one is waiting for the backlog:
    bool suspect = false;
    qint64 smallestSince = 0;     // smallest shortfall since the stall
    qint64 shrankAtNs = 0;        // awake clock when it last shrank
    qint64 deliveredAtShrink = 0; // where the backlog ended so far: the hole lies behind what was kept
    bool sleptInStall = false;
};

#endif
