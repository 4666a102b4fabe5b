// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef LEADIN_H
#define LEADIN_H

#include <QVector>
#include <QtGlobal>

// The most recent frames heard while waiting, so that a recording started by
// the sound level can begin where the passage that made it fire began. Sized
// once; pushing never allocates, and a full ring drops its oldest frames.
class LeadIn
{
public:
    void resize(int frames, int channels);

    void push(const qint16 *samples, int frames);
    // One trigger check (checkHundredths in SoundTrigger.h) over the frames pushed since the check before:
    // the first check that is not quiet after at least stopTime hundredths of quiet ones begins a passage.
    void check(bool quiet, int stopTime);
    // Forgets what was heard: the frames held and where the passage began.
    void clear();

    // Frames pushed since the passage being heard began; since the last clear when no quiet
    // stretch was long enough.
    qint64 passageFrames() const { return heard - passageStart; }
    // Frames held, the most drain() hands on.
    qint64 heldFrames() const { return count; }

    // Hands the last frames held, at most the given number, to sink(samples, frames), oldest
    // first, in at most two stretches, and clears.
    template <typename Sink> void drain(qint64 frames, Sink &&sink)
    {
        const int taken = int(qMin(frames, qint64(count)));
        const int start = (next - taken + frameCapacity) % qMax(frameCapacity, 1);
        const int firstPart = qMin(taken, frameCapacity - start);
        if (firstPart > 0)
            sink(buffer.constData() + start * channelCount, firstPart);
        if (taken > firstPart)
            sink(buffer.constData(), taken - firstPart);
        clear();
    }

private:
    QVector<qint16> buffer;
    int channelCount = 1;
    int frameCapacity = 0;
    int next = 0;            // frame slot the next frame goes into
    int count = 0;           // frames held
    qint64 heard = 0;        // frames pushed since the last clear
    qint64 checkStart = 0;   // heard when the last check was made
    qint64 passageStart = 0; // heard when the passage began
    int quietChecks = 0;     // in a row, up to the last check
};

#endif
