// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef CLIPCOUNTER_H
#define CLIPCOUNTER_H

#include <QtGlobal>

// Counts clips in captured sound as a caller can find them: a clip is a stretch of clipped sound, where clipped
// sound is a run of three or more samples in a row at full scale on a channel (what a sound card gives when its
// input is driven too hot). Clipped sound less than half a second after the last belongs to the same clip, on
// either channel and across batches: a clap or a shout is one clip, not hundreds.
class ClipCounter
{
public:
    static constexpr int clipRun = 3;

    ClipCounter(int channelCount, int rate);

    // Interleaved samples, count values; returns the clips that began in them.
    int count(const qint16 *samples, int count);
    // Whether the samples last counted held clipped sound, of a clip that began in them or before.
    bool clippedInLastBatch() const { return clippedLately; }

private:
    static constexpr int maxChannels = 2;

    const int channels;
    const qint64 sameClipFrames; // half a second
    int run[maxChannels] = {};   // full-scale samples in a row so far, per channel
    qint64 framesSinceClipped;   // since the last clipped frame, counted up to a clip's run past the half second
    bool clippedLately = false;
};

#endif
