#ifndef CLIPCOUNTER_H
#define CLIPCOUNTER_H

#include <QtGlobal>

// Counts clips in captured sound: runs of three or more samples in a row at full scale on one channel, which a
// sound card gives when its input is driven too hot. A run counts once, also when it goes on into the next batch.
class ClipCounter
{
public:
    static constexpr int clipRun = 3;

    explicit ClipCounter(int channelCount) : channels(channelCount) {}

    // Interleaved samples, count values; returns the clips that reached their third sample in them.
    int count(const qint16 *samples, int count);

private:
    static constexpr int maxChannels = 2;

    const int channels;
    int run[maxChannels] = {}; // full-scale samples in a row so far, per channel
};

#endif
