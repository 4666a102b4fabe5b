// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef LEVELGAIN_H
#define LEVELGAIN_H

#include <QtGlobal>

#include <vector>

// The recording level applied to captured samples, as one factor from 0 to 1.
class LevelGain
{
public:
    // level 0 to 100; room for a batch of this many values is kept from the start.
    explicit LevelGain(int level, int room = 0);

    void setLevel(int level);
    // The samples at the level: the given ones themselves at full level, else scaled copies that stay
    // valid until the next call.
    const qint16 *apply(const qint16 *samples, int count);

private:
    float gain = 1;
    std::vector<qint16> scaled;
};

#endif
