#include "record/QueuedOutput.h"

#include "record/DiskWriter.h"

void QueuedOutput::begin()
{
    if (isOpen())
        close();
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    clock = lastClock = dropped = stretchFrames = 0;
    lastRefused = false;
}

qint64 QueuedOutput::takeEndedStretch()
{
    if (lastRefused)
        return 0;
    return std::exchange(stretchFrames, 0);
}

qint64 QueuedOutput::writeData(const char *data, qint64 size)
{
    const bool taken = writer.write(data, size, clock, dropped);
    if (!taken) {
        dropped += clock - lastClock;
        stretchFrames += clock - lastClock;
    }
    lastClock = clock;
    lastRefused = !taken;
    return taken ? size : -1;
}
