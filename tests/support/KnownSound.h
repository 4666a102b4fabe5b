// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef KNOWNSOUND_H
#define KNOWNSOUND_H

// A known sound, found again in what was decoded or heard of it.
#include <QVector>

#include <cmath>

// Noise of no period, kept below 4 kHz so that the encoder keeps it: any stretch of it is found again in the
// decoded sound at one lag only. Another seed gives other noise.
inline QVector<qint16> noise(int frames, quint32 seed = 12345)
{
    QVector<qint16> samples(frames);
    quint32 state = seed;
    double smooth = 0;
    for (int i = 0; i < frames; ++i) {
        state = state * 1664525u + 1013904223u;
        smooth = 0.6 * smooth + 0.4 * (double(state >> 16) - 32768.0);
        samples[i] = qint16(smooth * 0.4);
    }
    return samples;
}

struct SoundMatch {
    int lag = 0;
    double score = -2; // the normalised correlation there: 1 for the same sound
};

// The lag at which the window of decoded sound at `at` matches the played sound best, within [from, to]: decoded[at]
// is played[at - lag].
inline SoundMatch bestMatch(const QVector<qint16> &decoded, int at, const QVector<qint16> &played, int from, int to,
                            int window = 2048)
{
    SoundMatch best{from, -2};
    for (int lag = from; lag <= to; ++lag) {
        const int start = at - lag;
        if (start < 0 || start + window > played.size() || at < 0 || at + window > decoded.size())
            continue;
        double product = 0, decodedEnergy = 0, playedEnergy = 0;
        for (int i = 0; i < window; ++i) {
            const double d = decoded[at + i], p = played[start + i];
            product += d * p;
            decodedEnergy += d * d;
            playedEnergy += p * p;
        }
        const double score = product / std::sqrt(decodedEnergy * playedEnergy + 1);
        if (score > best.score)
            best = {lag, score};
    }
    return best;
}

inline int bestLag(const QVector<qint16> &decoded, int at, const QVector<qint16> &played, int from, int to)
{
    return bestMatch(decoded, at, played, from, to).lag;
}

#endif
