#include "capture/QtAudio.h"

#include "capture/QtAudioVersion.h"

namespace
{
std::shared_ptr<const QtAudioHandle> findDevice(const QString &name)
{
    for (const std::shared_ptr<const QtAudioHandle> &device : qtInputs()) {
        if (qtInputName(*device) == name)
            return device;
    }
    return nullptr;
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
