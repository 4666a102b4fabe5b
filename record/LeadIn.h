#ifndef LEADIN_H
#define LEADIN_H

#include <QVector>
#include <QtGlobal>

// The most recent frames heard while waiting, so that a recording started by
// the sound level can begin before the moment it fired. Sized once; pushing
// never allocates, and a full ring drops its oldest frames.
class LeadIn
{
public:
    void resize(int frames, int channels);
    int capacity() const { return frameCapacity; }

    void push(const qint16 *samples, int frames);
    void clear() { count = 0; }

    // Hands the frames held to sink(samples, frames), oldest first, in at most
    // two stretches, and empties the ring.
    template <typename Sink> void drain(Sink &&sink)
    {
        const int start = (next - count + frameCapacity) % qMax(frameCapacity, 1);
        const int firstPart = qMin(count, frameCapacity - start);
        if (firstPart > 0)
            sink(buffer.constData() + start * channelCount, firstPart);
        if (count > firstPart)
            sink(buffer.constData(), count - firstPart);
        count = 0;
    }

private:
    QVector<qint16> buffer;
    int channelCount = 1;
    int frameCapacity = 0;
    int next = 0;  // frame slot the next frame goes into
    int count = 0; // frames held
};

#endif
