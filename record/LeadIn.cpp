// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/LeadIn.h"

#include "record/SoundTrigger.h"

#include <algorithm>

void LeadIn::resize(int frames, int channels)
{
    channelCount = channels;
    frameCapacity = qMax(frames, 0);
    buffer = QVector<qint16>(frameCapacity * channels);
    next = 0;
    clear();
}

void LeadIn::push(const qint16 *samples, int frames)
{
    heard += frames;
    if (frameCapacity == 0)
        return;
    if (frames >= frameCapacity) {
        // Only the last frameCapacity frames can stay, so earlier ones are skipped and each copy
        // below runs once around at most.
        samples += (frames - frameCapacity) * channelCount;
        frames = frameCapacity;
    }
    const int firstPart = qMin(frames, frameCapacity - next);
    std::copy(samples, samples + firstPart * channelCount, buffer.data() + next * channelCount);
    std::copy(samples + firstPart * channelCount, samples + frames * channelCount, buffer.data());
    next = (next + frames) % frameCapacity;
    count = qMin(count + frames, frameCapacity);
}

void LeadIn::check(bool quiet, int stopTime)
{
    if (quiet) {
        ++quietChecks;
    } else {
        // The passage starts where this check's frames began, so the sound that ended the quiet is
        // included.
        if (quietChecks > 0 && qint64(quietChecks) * checkHundredths >= stopTime)
            passageStart = checkStart;
        quietChecks = 0;
    }
    checkStart = heard;
}

void LeadIn::clear()
{
    count = 0;
    heard = 0;
    checkStart = 0;
    passageStart = 0;
    quietChecks = 0;
}
