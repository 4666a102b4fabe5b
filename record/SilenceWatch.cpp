/*
 * Carries the run of zeros from batch to batch.
 */
#include "record/SilenceWatch.h"

#include <algorithm>

bool SilenceWatch::feed(const qint16 *samples, int count, int channels)
{
    const bool before = isSilent();
    const qint16 *end = samples + count;
    const qint16 *lastSound = std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(samples),
                                           [](qint16 sample) { return sample != 0; })
                                  .base();
    // Of 8 stereo values with the last sound at index 3, lastSound is samples + 4 and zeros
    // becomes 4 / 2 = 2 frames.
    if (lastSound == samples)
        zeros += count / qMax(channels, 1);
    else
        zeros = (end - lastSound) / qMax(channels, 1);
    return isSilent() != before;
}
