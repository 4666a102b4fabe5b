#include "record/LeadIn.h"

#include <algorithm>

void LeadIn::resize(int frames, int channels)
{
    channelCount = channels;
    frameCapacity = qMax(frames, 0);
    buffer = QVector<qint16>(frameCapacity * channels);
    next = 0;
    count = 0;
}

void LeadIn::push(const qint16 *samples, int frames)
{
    if (frameCapacity == 0)
        return;
    if (frames >= frameCapacity) {
        samples += (frames - frameCapacity) * channelCount;
        frames = frameCapacity;
    }
    const int firstPart = qMin(frames, frameCapacity - next);
    std::copy(samples, samples + firstPart * channelCount, buffer.data() + next * channelCount);
    std::copy(samples + firstPart * channelCount, samples + frames * channelCount, buffer.data());
    next = (next + frames) % frameCapacity;
    count = qMin(count + frames, frameCapacity);
}
