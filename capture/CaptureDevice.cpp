#include "capture/CaptureDevice.h"

namespace
{
// What Qt's own PulseAudio input offered for every source: the server converts to any of them.
const QList<int> serverRates{8000, 11025, 22050, 44100, 48000};
const QList<int> serverChannelCounts{1, 2, 4, 6, 8};
} // namespace

CaptureDevice CaptureDevice::serverSource(const QString &name, const QString &description, bool monitor,
                                          bool serverDefault)
{
    CaptureDevice device;
    device.name = name;
    device.description = description;
    device.sampleRates = serverRates;
    device.channelCounts = serverChannelCounts;
    device.monitor = monitor;
    device.serverDefault = serverDefault;
    device.what = Kind::ServerSource;
    device.onServer = true;
    return device;
}

CaptureDevice CaptureDevice::qtDevice(const QString &name, const QString &description, const QList<int> &sampleRates,
                                      const QList<int> &channelCounts, std::shared_ptr<const QtAudioHandle> handle)
{
    CaptureDevice device;
    device.name = name;
    device.description = description;
    device.sampleRates = sampleRates;
    device.channelCounts = channelCounts;
    device.what = Kind::QtDevice;
    device.handle = std::move(handle);
    return device;
}

CaptureDevice CaptureDevice::notConnected(const QString &name, const QString &description,
                                          const QList<int> &sampleRates, const QList<int> &channelCounts,
                                          bool waitedForOnServer)
{
    CaptureDevice device;
    device.name = name;
    device.description = description;
    device.sampleRates = sampleRates;
    device.channelCounts = channelCounts;
    device.onServer = waitedForOnServer;
    return device;
}
