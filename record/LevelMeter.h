#ifndef LEVELMETER_H
#define LEVELMETER_H

#include <QtGlobal>

// Filter and meter constants for one input rate.
struct MeterParameters {
    int hpGain = 0;       // high-pass gain, corner near 20 Hz
    int hpDivisor = 1;    // hpGain + 1
    int vuScale = 0;      // VU time constant (about 65 ms) in blocks of 16 frames
    int vuPeriod = 0;     // blocks from one VU publication to the next (about 50 ms)
    int peakInterval = 0; // frames in one peak window (half a second)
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
    static int magnitude(int value) { return value < 0 ? -value : value; }
    int filter(int &accumulator, int &previous, int sample) const
    {
        accumulator = accumulator - accumulator / param.hpDivisor + (sample - previous) * param.hpGain;
        previous = sample;
        return magnitude(accumulator / param.hpDivisor);
    }

    template <typename Client> void processMono(const qint16 *samples, int count, bool soundActivated, Client &client)
    {
        MeterCounts &c = counts;
        for (int i = 0; i < count; ++i) {
            const qint16 x = samples[i];
            if (client.recording())
                client.appendSample(x, x);
            const int m = filter(hpLeft, prevLeft, x);
            if (m > peakLeft)
                peakLeft = m;
            c.blockSumLeft += m;
            if (++c.peakCount >= param.peakInterval) {
                c.peakCount = 0;
                if (peakLeft > c.peakShowLeft)
                    c.peakShowLeft = peakLeft;
                peakLeft = 0;
            }
            if (++c.blockCount < 16)
                continue;
            c.blockCount = 0;
            vuLeft = vuLeft + c.blockSumLeft / 16 - vuLeft / param.vuScale;
            c.blockSumLeft = 0;
            if (++c.vuCount < param.vuPeriod)
                continue;
            c.vuCount = 0;
            c.vuShowLeft = 2 * vuLeft;
            if (soundActivated)
                client.checkTrigger(2 * vuLeft);
        }
    }

    template <typename Client>
    void processStereo(const qint16 *samples, int frames, bool soundActivated, bool stereoEncoding, Client &client)
    {
        MeterCounts &c = counts;
        for (int i = 0; i < frames; ++i) {
            const qint16 left = samples[2 * i];
            const qint16 right = samples[2 * i + 1];
            const int mLeft = filter(hpLeft, prevLeft, left);
            const int mRight = filter(hpRight, prevRight, right);
            if (client.recording()) {
                if (stereoEncoding)
                    client.appendSample(left, right);
                else
                    client.appendSample(static_cast<qint16>((left + right) / 2), 0);
            }
            if (mLeft > peakLeft)
                peakLeft = mLeft;
            c.blockSumLeft += mLeft;
            if (mRight > peakRight)
                peakRight = mRight;
            c.blockSumRight += mRight;
            if (++c.peakCount >= param.peakInterval) {
                c.peakCount = 0;
                c.peakShowLeft = qMax(c.peakShowLeft, peakLeft);
                c.peakShowRight = qMax(c.peakShowRight, peakRight);
                peakLeft = 0;
                peakRight = 0;
            }
            if (++c.blockCount < 16)
                continue;
            c.blockCount = 0;
            vuLeft = vuLeft + c.blockSumLeft / 16 - vuLeft / param.vuScale;
            vuRight = vuRight + c.blockSumRight / 16 - vuRight / param.vuScale;
            c.blockSumLeft = 0;
            c.blockSumRight = 0;
            if (++c.vuCount < param.vuPeriod)
                continue;
            c.vuCount = 0;
            c.vuShowLeft = 2 * vuLeft;
            c.vuShowRight = 2 * vuRight;
            if (soundActivated)
                client.checkTrigger(qMax(2 * vuLeft, 2 * vuRight));
        }
    }

    MeterDisplay takeDisplay(bool stereo);

    MeterCounts &counts;
    MeterParameters param;
    int prevLeft = 0;
    int prevRight = 0;
    int hpLeft = 0;
    int hpRight = 0;
    int vuLeft = 0;
    int vuRight = 0;
    int peakLeft = 0;
    int peakRight = 0;
};

#endif
