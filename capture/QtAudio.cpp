// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/QtAudio.h"

#include "capture/CaptureDeviceList.h"
#include "capture/QtAudioVersion.h"

namespace
{
// Without their formats, which Qt 5 would open each device to find: a lost device is looked for every second.
std::shared_ptr<const QtAudioHandle> findDevice(const QString &name)
{
    QList<CaptureDevice> named;
    for (const std::shared_ptr<const QtAudioHandle> &device : qtInputs())
        named << CaptureDevice::qtDevice(qtInputName(*device), QString(), {}, {}, device);
    const CaptureDeviceList devices(named, false);
    const int index = devices.find(name);
    return index < 0 ? nullptr : devices.at(index).qtHandle();
}
} // namespace

QList<CaptureDevice> qtAudioDevices()
{
    QList<CaptureDevice> devices;
    for (const std::shared_ptr<const QtAudioHandle> &device : qtInputs())
        devices << describedQtInput(device);
    return devices;
}

QList<CaptureDevice> qtAudioDevicesBeside(const QSet<QString> &serverNames)
{
    QList<CaptureDevice> devices;
    for (const std::shared_ptr<const QtAudioHandle> &device : qtInputs()) {
        if (!reachedThroughServer(*device) && !serverNames.contains(qtInputName(*device)))
            devices << describedQtInput(device);
    }
    return devices;
}

bool qtAudioDeviceListed(const QString &name) { return findDevice(name) != nullptr; }

std::unique_ptr<QtAudioInput> QtAudioInput::open(const QString &deviceName, int rate, int channels)
{
    const std::shared_ptr<const QtAudioHandle> device = findDevice(deviceName);
    return device ? open(*device, rate, channels) : nullptr;
}
