// SPDX-License-Identifier: GPL-3.0-or-later
// Qt 6's watch: devices are looked at all the time, since the sound server moves an input whose source went away
// to another source instead of ending it.
#include "capture/QtAudioDeviceWatch.h"

#include <QMediaDevices>

// Qt's reports of a change come from a QMediaDevices, a child of the watch, which Qt deletes with it.
QtAudioDeviceWatch::QtAudioDeviceWatch(const QString &deviceName, int intervalMs) : name(deviceName)
{
    interval.setInterval(intervalMs);
    connect(&interval, &QTimer::timeout, this, &QtAudioDeviceWatch::look);
    interval.start();
    connect(new QMediaDevices(this), &QMediaDevices::audioInputsChanged, this, &QtAudioDeviceWatch::look);
}

void QtAudioDeviceWatch::deviceLost(bool isLost) { lost = isLost; }
