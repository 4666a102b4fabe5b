#include "record/LevelMeter.h"

#include "record/SoundTrigger.h"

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
    p.vuScale = static_cast<int>(rate * 0.0625f * 0.065);
    p.usable = rate >= minimumRate && rate <= maximumRate;
    if (p.usable)
        p.hpDivision = ReciprocalDivision::by(p.hpDivisor);
    return p;
}

MeterCounts &MeterCounts::shared()
{
    static MeterCounts counts;
    return counts;
}

void LevelMeter::reset(int rate)
{
    param = meterParameters(rate);
    left = {};
    right = {};
}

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
