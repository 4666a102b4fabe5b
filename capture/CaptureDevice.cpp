// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/CaptureDevice.h"

namespace
{
// What Qt's own PulseAudio input offered for every source: the server converts to any of them.
const QList<int> serverRates{8000, 11025, 22050, 44100, 48000};
const QList<int> serverChannelCounts{1, 2, 4, 6, 8};
} // namespace

CaptureDevice::CaptureDevice(Kind kind, const QString &deviceName, const QString &shownAs, const QList<int> &rates,
                             const QList<int> &channels, bool server)
    : name(deviceName), description(shownAs), sampleRates(rates), channelCounts(channels), what(kind), onServer(server)
{
}

CaptureDevice CaptureDevice::serverSource(const QString &name, const QString &description, bool monitor,
                                          bool serverDefault)
{
    CaptureDevice device(Kind::ServerSource, name, description, serverRates, serverChannelCounts, true);
    device.monitor = monitor;
    device.serverDefault = serverDefault;
    return device;
}

CaptureDevice CaptureDevice::qtDevice(const QString &name, const QString &description, const QList<int> &sampleRates,
                                      const QList<int> &channelCounts, std::shared_ptr<const QtAudioHandle> handle)
{
    CaptureDevice device(Kind::QtDevice, name, description, sampleRates, channelCounts, false);
    device.handle = std::move(handle);
    return device;
}

CaptureDevice CaptureDevice::notConnected(const QString &name, const QString &description,
                                          const QList<int> &sampleRates, const QList<int> &channelCounts,
                                          bool waitedForOnServer)
{
    return {Kind::NotConnected, name, description, sampleRates, channelCounts, waitedForOnServer};
}
