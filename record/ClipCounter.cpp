#include "record/ClipCounter.h"

namespace
{
bool atFullScale(qint16 sample) { return sample >= 32767 || sample <= -32767; }
} // namespace

int ClipCounter::count(const qint16 *samples, int count)
{
    if (channels < 1 || channels > maxChannels)
        return 0;
    int clips = 0;
    for (int c = 0; c < channels; ++c) {
        int inRow = run[c];
        for (int i = c; i < count; i += channels) {
            if (!atFullScale(samples[i])) {
                inRow = 0;
                continue;
            }
            if (++inRow == clipRun)
                ++clips;
        }
        run[c] = inRow;
    }
    return clips;
}
