// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/LevelGain.h"

#include <algorithm>

LevelGain::LevelGain(int level, int room)
{
    setLevel(level);
    scaled.reserve(size_t(qMax(room, 0)));
}

void LevelGain::setLevel(int level) { gain = static_cast<float>(level / 100.0); }

const qint16 *LevelGain::apply(const qint16 *samples, int count)
{
    if (gain >= 1)
        return samples;
    scaled.resize(size_t(count));
    std::transform(samples, samples + count, scaled.begin(),
                   [this](qint16 v) { return static_cast<qint16>(v * gain); });
    return scaled.data();
}
