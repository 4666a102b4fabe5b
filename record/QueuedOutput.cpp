// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/QueuedOutput.h"

#include "record/DiskWriter.h"

void QueuedOutput::begin()
{
    if (isOpen())
        close();
    open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    clock = lastClock = dropped = told = 0;
    lastRefused = false;
}

qint64 QueuedOutput::takeEndedStretch()
{
    if (lastRefused)
        return 0;
    return dropped - std::exchange(told, dropped);
}

qint64 QueuedOutput::writeData(const char *data, qint64 size)
{
    const bool taken = writer.write(data, size, clock, dropped);
    if (!taken)
        dropped += clock - lastClock;
    lastClock = clock;
    lastRefused = !taken;
    return taken ? size : -1;
}
