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

// Block and window counts, sums and values published but not yet shown. One
// set lives for the whole run and is shared by every dialog in turn; a new
// dialog goes on where the last one stopped.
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

    static MeterCounts &shared();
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

// The meters of one dialog: a first-order high-pass filter, a peak per half
// second and a leaky VU average per channel, in 32-bit integers with
// truncating division. The per-frame path calls back into the client:
//   bool recording() const;           asked afresh for every frame
//   void appendSample(qint16, qint16); every frame while recording
//   void checkTrigger(int value);      every VU publication, if sound activated
class LevelMeter
{
public:
    explicit LevelMeter(MeterCounts &counts = MeterCounts::shared()) : counts(counts) {}

    void reset(int rate);
    const MeterParameters &parameters() const { return param; }

    // samples are interleaved left, right for two channels; count is the number
    // of values. Any channel count but 1 and 2 is ignored, as is everything
    // before reset() and at unusable rates.
    template <typename Client>
    MeterDisplay process(const qint16 *samples, int count, int channels, bool soundActivated, bool stereoEncoding,
                         Client &client)
    {
        if (!param.usable || (channels != 1 && channels != 2))
            return {};
        if (channels == 1)
            processMono(samples, count, soundActivated, client);
        else
            processStereo(samples, count / 2, soundActivated, stereoEncoding, client);
        return takeDisplay(channels == 2);
    }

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

    // The loops work on local copies of the state, stored back at the end: the client's
    // calls could write anywhere as far as the compiler knows, so state kept in members
    // would be reloaded and stored again for every frame. The client therefore must not
    // reach the meter or its counts from inside a call.
    template <typename Client> void processMono(const qint16 *samples, int count, bool soundActivated, Client &client)
    {
        MeterCounts c = counts;
        Channel l = left;
        for (int i = 0; i < count; ++i) {
            const qint16 x = samples[i];
            if (client.recording())
                client.appendSample(x, x);
            const int m = filter(l, x);
            if (m > l.peak)
                l.peak = m;
            c.blockSumLeft += m;
            if (++c.peakCount >= param.peakInterval) {
                c.peakCount = 0;
                if (l.peak > c.peakShowLeft)
                    c.peakShowLeft = l.peak;
                l.peak = 0;
            }
            if (++c.blockCount < 16)
                continue;
            c.blockCount = 0;
            l.vu = l.vu + c.blockSumLeft / 16 - l.vu / param.vuScale;
            c.blockSumLeft = 0;
            if (++c.vuCount < param.vuPeriod)
                continue;
            c.vuCount = 0;
            c.vuShowLeft = 2 * l.vu;
            if (soundActivated)
                client.checkTrigger(2 * l.vu);
        }
        counts = c;
        left = l;
    }

    template <typename Client>
    void processStereo(const qint16 *samples, int frames, bool soundActivated, bool stereoEncoding, Client &client)
    {
        MeterCounts c = counts;
        Channel l = left;
        Channel r = right;
        for (int i = 0; i < frames; ++i) {
            const qint16 leftSample = samples[2 * i];
            const qint16 rightSample = samples[2 * i + 1];
            const int mLeft = filter(l, leftSample);
            const int mRight = filter(r, rightSample);
            if (client.recording()) {
                if (stereoEncoding)
                    client.appendSample(leftSample, rightSample);
                else
                    client.appendSample(static_cast<qint16>((leftSample + rightSample) / 2), 0);
            }
            if (mLeft > l.peak)
                l.peak = mLeft;
            c.blockSumLeft += mLeft;
            if (mRight > r.peak)
                r.peak = mRight;
            c.blockSumRight += mRight;
            if (++c.peakCount >= param.peakInterval) {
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
            if (soundActivated)
                client.checkTrigger(qMax(2 * l.vu, 2 * r.vu));
        }
        counts = c;
        left = l;
        right = r;
    }

    MeterDisplay takeDisplay(bool stereo);

    MeterCounts &counts;
    MeterParameters param;
    Channel left;
    Channel right;
};

#endif
