// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/ClipCounter.h"

namespace
{
bool atFullScale(qint16 sample) { return sample >= 32767 || sample <= -32767; }
} // namespace

ClipCounter::ClipCounter(int channelCount, int rate)
    : channels(channelCount), sameClipFrames(qMax(rate / 2, 1)), framesSinceClipped(sameClipFrames + clipRun)
{
}

int ClipCounter::count(const qint16 *samples, int count)
{
    if (channels < 1 || channels > maxChannels)
        return 0;
    int clips = 0;
    clippedLately = false;
    for (int frame = 0; frame + channels <= count; frame += channels) {
        bool clipped = false;
        for (int c = 0; c < channels; ++c) {
            if (atFullScale(samples[frame + c]))
                clipped = ++run[c] >= clipRun || clipped;
            else
                run[c] = 0;
        }
        // A run that just became a clip began clipRun - 1 frames ago: the half second is reckoned from there.
        if (clipped) {
            clippedLately = true;
            // At 44100 Hz, 22052 unclipped frames before this one give 22052 - 2 = 22050, a new
            // clip; 22051 still continue the old one.
            clips += framesSinceClipped - (clipRun - 1) >= sameClipFrames;
            framesSinceClipped = 0;
        } else if (framesSinceClipped < sameClipFrames + clipRun) {
            ++framesSinceClipped;
        }
    }
    return clips;
}
