// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/CaptureDeviceList.h"

int CaptureDeviceList::find(const QString &name) const
{
    for (int i = 0; i < listed.size(); ++i) {
        if (listed.at(i).name == name)
            return i;
    }
    return -1;
}

CaptureDevice CaptureDeviceList::named(const QString &name, const QString &seenDescription) const
{
    const int index = find(name);
    if (index >= 0)
        return listed.at(index);
    return notConnected(name, {}, {}, seenDescription);
}

CaptureDevice CaptureDeviceList::notConnected(const QString &name, const QList<int> &sampleRates,
                                              const QList<int> &channelCounts, const QString &seenDescription) const
{
    return CaptureDevice::notConnected(name, seenDescription.isEmpty() ? name : seenDescription, sampleRates,
                                       channelCounts, serverAnswers);
}

QString CaptureDeviceList::toRecord(const QString &saved) const
{
    if (!saved.isEmpty())
        return saved;
    for (const CaptureDevice &device : listed) {
        if (device.serverDefault && !device.monitor)
            return device.name;
    }
    return listed.isEmpty() ? QString() : listed.first().name;
}

CaptureDeviceList CaptureDeviceList::toChoose(const QString &saved, int rate, int channels,
                                              const QString &seenDescription) const
{
    if (saved.isEmpty() || find(saved) >= 0)
        return *this;
    return {QList<CaptureDevice>{notConnected(saved, {rate}, {channels}, seenDescription)} + listed, serverAnswers};
}
