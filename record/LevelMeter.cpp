// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/LevelMeter.h"

namespace
{

// Lowest rate at which every constant is at least 1 (vuPeriod = rate / 320).
constexpr int minimumRate = 320;
// Above this the filter accumulator of a full-scale signal could leave the 32-bit range.
constexpr int maximumRate = 1000000;

int barLevel(int level) { return qBound(0, level, MeterDisplay::fullScale); }

} // namespace

ReciprocalDivision ReciprocalDivision::by(int divisor)
{
    int ceilLog2 = 0;
    // For 351, the divisor at 44100 Hz, this ends at 9, as 256 < 351 <= 512, and the shift becomes
    // 41.
    while ((1LL << ceilLog2) < divisor)
        ++ceilLog2;
    ReciprocalDivision d;
    d.shift = 32 + ceilLog2;
    d.multiplier = (1ULL << d.shift) / static_cast<quint64>(divisor) + 1;
    return d;
}

MeterParameters meterParameters(int rate)
{
    MeterParameters p;
    p.hpGain = static_cast<int>(rate / 125.6636); // 40 * pi: corner at rate / (2 pi hpGain), about 20 Hz
    p.hpDivisor = p.hpGain + 1;
    p.vuPeriod = rate / 320;
    p.peakInterval = rate / 2;
    // At 44100 Hz this is 179, vuPeriod is 137 blocks (2192 frames, 49.7 ms) and peakInterval
    // 22050 frames.
    p.vuScale = static_cast<int>(rate * 0.0625f * 0.065);
    p.usable = rate >= minimumRate && rate <= maximumRate;
    // An unusable rate may give a divisor that by() cannot take; accepts() then keeps the filter
    // from running.
    if (p.usable)
        p.hpDivision = ReciprocalDivision::by(p.hpDivisor);
    return p;
}

void LevelMeter::reset(int rate)
{
    param = meterParameters(rate);
    left = {};
    right = {};
}

MeterStep LevelMeter::meterFrames(const qint16 *samples, int frames, int channels)
{
    // All frames are reported as used, so a caller that advances by step.frames still reaches the
    // end.
    if (!accepts(channels))
        return {frames, false, 0};
    return channels == 1 ? meterMono(samples, frames) : meterStereo(samples, frames);
}

// The loops work on local copies of the state, stored back at the end, so that the
// compiler can keep it in registers.
MeterStep LevelMeter::meterMono(const qint16 *samples, int frames)
{
    MeterCounts c = counts;
    Channel l = left;
    MeterStep step;
    int i = 0;
    while (i < frames) {
        const int m = filter(l, samples[i++]);
        if (m > l.peak)
            l.peak = m;
        c.blockSumLeft += m;
        if (++c.peakCount >= param.peakInterval) {
            c.peakCount = 0;
            // The largest peak is held until takeDisplay() collects it, so a slow display misses
            // none. The VU value below is simply replaced by the newest.
            if (l.peak > c.peakShowLeft)
                c.peakShowLeft = l.peak;
            l.peak = 0;
        }
        if (++c.blockCount < 16)
            continue;
        c.blockCount = 0;
        // The integrator settles where the leak equals the block's mean: a steady mean of 1000 at
        // vuScale 179 brings it to about 179000.
        l.vu = l.vu + c.blockSumLeft / 16 - l.vu / param.vuScale;
        c.blockSumLeft = 0;
        if (++c.vuCount < param.vuPeriod)
            continue;
        c.vuCount = 0;
        c.vuShowLeft = 2 * l.vu;
        step.published = true;
        step.triggerValue = 2 * l.vu;
        break;
    }
    step.frames = i;
    counts = c;
    left = l;
    return step;
}

MeterStep LevelMeter::meterStereo(const qint16 *samples, int frames)
{
    MeterCounts c = counts;
    Channel l = left;
    Channel r = right;
    MeterStep step;
    int i = 0;
    while (i < frames) {
        const int mLeft = filter(l, samples[2 * i]);
        const int mRight = filter(r, samples[2 * i + 1]);
        ++i;
        if (mLeft > l.peak)
            l.peak = mLeft;
        c.blockSumLeft += mLeft;
        if (mRight > r.peak)
            r.peak = mRight;
        c.blockSumRight += mRight;
        if (++c.peakCount >= param.peakInterval) {
            // Both channels share one window count, so their peaks are published together.
            c.peakCount = 0;
            c.peakShowLeft = qMax(c.peakShowLeft, l.peak);
            c.peakShowRight = qMax(c.peakShowRight, r.peak);
            l.peak = 0;
            r.peak = 0;
        }
        if (++c.blockCount < 16)
            continue;
        c.blockCount = 0;
        l.vu = l.vu + c.blockSumLeft / 16 - l.vu / param.vuScale;
        r.vu = r.vu + c.blockSumRight / 16 - r.vu / param.vuScale;
        c.blockSumLeft = 0;
        c.blockSumRight = 0;
        if (++c.vuCount < param.vuPeriod)
            continue;
        c.vuCount = 0;
        c.vuShowLeft = 2 * l.vu;
        c.vuShowRight = 2 * r.vu;
        step.published = true;
        step.triggerValue = qMax(2 * l.vu, 2 * r.vu);
        break;
    }
    step.frames = i;
    counts = c;
    left = l;
    right = r;
    return step;
}

// A steady mean of 8192 at vuScale 179 gives a value of 2 * 8192 * 179 = 2932736, which comes out
// here as 100.
int soundLevel(int value, int vuScale)
{
    if (vuScale <= 0)
        return 0;
    // value * 200 leaves the 32-bit range for loud input at high rates.
    return static_cast<int>(static_cast<qint64>(value) * 200 / vuScale / 32768);
}

// The left value alone tells whether something was published, since stereo metering sets both
// sides at once. A right value still at -1 after mono metering shows as an empty bar. Setting the
// values back to -1 keeps a reading from being shown twice.
MeterDisplay LevelMeter::takeDisplay(bool stereo)
{
    MeterCounts &c = counts;
    MeterDisplay display;
    if (c.vuShowLeft >= 0) {
        display.vuChanged = true;
        display.vuLeft = barLevel(c.vuShowLeft / param.vuScale);
        int loudest = c.vuShowLeft;
        if (stereo) {
            display.vuRight = barLevel(c.vuShowRight / param.vuScale);
            loudest = qMax(loudest, c.vuShowRight);
        }
        display.soundLevel = soundLevel(loudest, param.vuScale);
        c.vuShowLeft = -1;
        c.vuShowRight = -1;
    }
    if (c.peakShowLeft >= 0) {
        display.peakChanged = true;
        display.peakLeft = barLevel(c.peakShowLeft);
        display.peak = c.peakShowLeft;
        if (stereo) {
            display.peakRight = barLevel(c.peakShowRight);
            display.peak = qMax(display.peak, c.peakShowRight);
        }
        c.peakShowLeft = -1;
        c.peakShowRight = -1;
    }
    return display;
}
