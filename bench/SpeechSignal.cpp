// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/SpeechSignal.h"

#include <QtMath>

namespace
{

// xorshift32: the same evening on every machine.
class Random
{
public:
    explicit Random(quint32 seed) : state(seed ? seed : 1) {}
    quint32 next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }
    double uniform() { return next() / 4294967296.0; } // 0 .. 1
    double between(double low, double high) { return low + (high - low) * uniform(); }
    double noise() { return 2.0 * uniform() - 1.0; } // -1 .. 1

private:
    quint32 state;
};

struct Syllable {
    int length = 0; // frames
    bool voiced = false;
    double pitch = 0; // Hz
    double level = 0; // peak amplitude on the sample scale
};

} // namespace

QVector<qint16> speechSignal(int rate, int channels, double seconds, quint32 seed)
{
    Random random(seed);
    const qint64 frames = static_cast<qint64>(rate * seconds);
    QVector<qint16> samples(static_cast<int>(frames * channels));

    Syllable syllable;
    int position = 0;      // frame within the syllable or pause
    int syllablesLeft = 0; // in the current utterance
    int pause = 0;         // frames of silence still to come
    double phase = 0;      // of the glottal pulse train, in periods
    double voice = 0;      // one-pole low pass of the pulse train
    double hiss = 0;       // one-pole high pass state of the noise
    double lastNoise = 0;
    double echo[64] = {}; // the right channel hears the left a little later
    int echoAt = 0;

    for (qint64 i = 0; i < frames; ++i) {
        if (pause == 0 && position >= syllable.length) {
            if (syllablesLeft == 0) {
                syllablesLeft = static_cast<int>(random.between(3, 20));
                pause = static_cast<int>(rate * random.between(0.3, 1.5));
            }
            --syllablesLeft;
            syllable.length = static_cast<int>(rate * random.between(0.12, 0.25));
            syllable.voiced = random.uniform() < 0.75;
            syllable.pitch = random.between(95, 220);
            syllable.level = random.between(3000, 16000);
            position = 0;
        }
        double value = 30 * random.noise(); // room
        if (pause > 0) {
            --pause;
        } else {
            const double envelope = 0.5 - 0.5 * qCos(2 * M_PI * position / syllable.length);
            double source;
            if (syllable.voiced) {
                const double vibrato = 1 + 0.03 * qSin(2 * M_PI * 5 * i / rate);
                phase += syllable.pitch * vibrato / rate;
                phase -= qFloor(phase);
                const double pulse = 1 - 2 * phase; // sawtooth: every harmonic
                voice += 0.25 * (pulse - voice);
                source = 0.8 * voice + 0.05 * random.noise();
            } else {
                const double n = random.noise();
                hiss = 0.7 * (hiss + n - lastNoise);
                lastNoise = n;
                source = 0.6 * hiss;
            }
            value += syllable.level * envelope * source;
            ++position;
        }
        value += 40; // a cheap sound card's offset
        const qint16 left = static_cast<qint16>(qBound(-32768.0, value, 32767.0));
        if (channels == 1) {
            samples[static_cast<int>(i)] = left;
            continue;
        }
        const double delayed = echo[echoAt];
        echo[echoAt] = value;
        echoAt = (echoAt + 1) % 64;
        samples[static_cast<int>(2 * i)] = left;
        samples[static_cast<int>(2 * i + 1)] =
            static_cast<qint16>(qBound(-32768.0, 0.7 * delayed + 20 * random.noise(), 32767.0));
    }
    return samples;
}
