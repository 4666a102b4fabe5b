// SPDX-License-Identifier: GPL-3.0-or-later
// Qt 5's watch: devices are looked at again only while lost.
#include "capture/QtAudioDeviceWatch.h"

// Qt 5 does not report changes of its devices, and an input whose device goes away ends.
QtAudioDeviceWatch::QtAudioDeviceWatch(const QString &deviceName, int intervalMs) : name(deviceName)
{
    interval.setInterval(intervalMs);
    connect(&interval, &QTimer::timeout, this, &QtAudioDeviceWatch::look);
}

void QtAudioDeviceWatch::deviceLost(bool isLost)
{
    lost = isLost;
    if (lost)
        interval.start();
    else
        interval.stop();
}
