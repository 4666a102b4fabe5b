// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef QUEUEDOUTPUT_H
#define QUEUEDOUTPUT_H

#include <QIODevice>

class DiskWriter;

// The output the encoder writes into: each write goes to the writer's queue with the place on the recording clock
// it reaches. A write the full queue refuses is lost, as one a full disk refuses, and its frames are counted as
// dropped; a stretch of them ends with the first write that gets through again.
class QueuedOutput : public QIODevice
{
public:
    explicit QueuedOutput(DiskWriter &diskWriter) : writer(diskWriter) {}

    // A new file: the clock and the count of dropped frames start again.
    void begin();
    // The recording clock the bytes written next reach.
    void setClock(qint64 frame) { clock = frame; }
    qint64 droppedFrames() const { return dropped; }
    bool dropping() const { return lastRefused && dropped > told; }
    // The frames of a stretch of refused writes that has ended, once; 0 while none has.
    qint64 takeEndedStretch();

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *data, qint64 size) override;

private:
    DiskWriter &writer;
    qint64 clock = 0;
    qint64 lastClock = 0;
    qint64 dropped = 0;
    qint64 told = 0; // of the dropped frames, in stretches taken
    bool lastRefused = false;
};

#endif
