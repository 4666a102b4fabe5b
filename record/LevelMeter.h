// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef LEVELMETER_H
#define LEVELMETER_H

#include <QtGlobal>

// Truncating division by a divisor d fixed in advance, as a multiplication and a shift: a
// hardware division on every sample was the largest cost of the meters. With
// c = ceil(log2 d), shift = 32 + c and multiplier = floor(2^shift / d) + 1, the excess
// multiplier * d - 2^shift lies in 1..2^c, so magnitude * multiplier / 2^shift exceeds
// magnitude / d by at most 1 / (2 d) for every magnitude up to 2^31, which leaves the
// floor unchanged; and multiplier < 2^33 keeps the product within 64 bits.
struct ReciprocalDivision {
    quint64 multiplier = 0;
    int shift = 0;

    static ReciprocalDivision by(int divisor); // divisor >= 1
    quint32 divide(quint32 magnitude) const { return static_cast<quint32>((magnitude * multiplier) >> shift); }
};

// Filter and meter constants for one input rate.
struct MeterParameters {
    int hpGain = 0;                // high-pass gain, corner near 20 Hz
    int hpDivisor = 1;             // hpGain + 1
    ReciprocalDivision hpDivision; // by hpDivisor
    int vuScale = 0;               // VU time constant (about 65 ms) in blocks of 16 frames
    int vuPeriod = 0;              // blocks from one VU publication to the next (about 50 ms)
    int peakInterval = 0;          // frames in one peak window (half a second)
    // False for rates at which a constant above comes out as 0, or at which the
    // 32-bit filter could overflow: nothing is metered then.
    bool usable = false;
};

MeterParameters meterParameters(int rate);

// The sound-level scale of the readout, on which the sound trigger's levels are set too: 100 stands
// for a mean absolute sample value of about 8192. value is twice a VU integrator; 0 when vuScale is
// not positive.
int soundLevel(int value, int vuScale);

// Block and window counts, sums and values published but not yet shown. One
// set lives for the whole run and is handed to every recording session's meter
// in turn, so a new session goes on where the last one stopped, as the meters
// always have: starting them afresh would move a new window's first readout and
// with it every trigger check after it. The filters do start afresh, since the
// input they filtered has ended.
struct MeterCounts {
    int blockCount = 0;
    int blockSumLeft = 0;
    int blockSumRight = 0;
    int peakCount = 0;
    int vuCount = 0;
    int vuShowLeft = -1; // -1: nothing published
    int vuShowRight = -1;
    int peakShowLeft = -1;
    int peakShowRight = -1;
};

// What a batch published, for the bars: levels on the sample scale, already
// kept within 0..fullScale so that clipping shows as a full bar.
struct MeterDisplay {
    static constexpr int fullScale = 32768;

    bool vuChanged = false;
    int vuLeft = 0;
    int vuRight = 0;
    int soundLevel = 0; // the readout, from the louder channel
    bool peakChanged = false;
    int peakLeft = 0;
    int peakRight = 0;
    int peak = 0; // largest peak magnitude as measured, beyond full scale too
};

// Where a level on the sound-level scale (soundLevel()) lies on a VU bar: the bar shows twice the VU integrator over
// vuScale, of which soundLevel() takes 200 / fullScale. Beyond the bar, at its end.
inline int vuBarLevel(int soundLevel)
{
    return int(qBound(qint64(0), qint64(soundLevel) * MeterDisplay::fullScale / 200, qint64(MeterDisplay::fullScale)));
}

// One stretch of metered frames. A stretch ends with the frame that published a
// VU value, about every 50 ms, or with the last frame given.
struct MeterStep {
    int frames = 0;
    bool published = false;
    int triggerValue = 0; // twice the louder channel's VU integrator, when published
};

// The meters of one recording session: a first-order high-pass filter, a peak
// per half second and a leaky VU average per channel, in 32-bit integers with
// truncating division.
class LevelMeter
{
public:
    explicit LevelMeter(MeterCounts &sharedCounts) : counts(sharedCounts) {}

    void reset(int rate);

    // Only 1 or 2 channels at a usable rate, after reset(), are metered.
    bool accepts(int channels) const { return param.usable && (channels == 1 || channels == 2); }

    // Meters interleaved frames (left, right for two channels) up to and
    // including the next VU publication, and says how far it got.
    MeterStep meterFrames(const qint16 *samples, int frames, int channels);

    // What was published since the last call, for the bars.
    MeterDisplay takeDisplay(bool stereo);

    // The sound level a published step stands for, as the trigger checks it.
    int triggerLevel(const MeterStep &step) const { return soundLevel(step.triggerValue, param.vuScale); }

private:
    // Filter and meter state of one channel.
    struct Channel {
        int previous = 0;    // previous input sample
        int accumulator = 0; // high-pass accumulator
        int output = 0;      // accumulator / hpDivisor, the filter's last output
        int vu = 0;          // VU integrator
        int peak = 0;        // largest magnitude in the current peak window
    };

    // The update subtracts accumulator / hpDivisor, which is the output kept from the
    // previous sample: one division per sample instead of two. The division truncates
    // toward zero, and the sign is taken off and put back without branches, since the
    // sign of a filtered signal cannot be predicted. Returns the output's magnitude.
    int filter(Channel &channel, int sample) const
    {
        channel.accumulator = channel.accumulator - channel.output + (sample - channel.previous) * param.hpGain;
        channel.previous = sample;
        const qint64 value = channel.accumulator;
        const qint64 sign = value >> 63; // 0 or -1
        const qint64 magnitude = param.hpDivision.divide(static_cast<quint32>((value ^ sign) - sign));
        channel.output = static_cast<int>((magnitude ^ sign) - sign);
        return static_cast<int>(magnitude);
    }

    MeterStep meterMono(const qint16 *samples, int frames);
    MeterStep meterStereo(const qint16 *samples, int frames);

    MeterCounts &counts;
    MeterParameters param;
    Channel left;
    Channel right;
};

#endif
