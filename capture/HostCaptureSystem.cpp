// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/HostCaptureSystem.h"

#include "capture/PulseCapture.h"
#include "capture/QtAudio.h"
#include "capture/QtCapture.h"

CaptureDeviceList HostCaptureSystem::devices()
{
    QList<PulseSource> sources;
    if (!listPulseSources(sources))
        return {qtAudioDevices(), false};
    QSet<QString> serverNames;
    for (const PulseSource &source : qAsConst(sources))
        serverNames << source.name;
    return withServer(sources, qtAudioDevicesBeside(serverNames));
}

CaptureDeviceList HostCaptureSystem::withServer(const QList<PulseSource> &sources,
                                                const QList<CaptureDevice> &qtDevices)
{
    QList<CaptureDevice> inputs;
    QList<CaptureDevice> monitors;
    for (const PulseSource &source : sources) {
        (source.monitor ? monitors : inputs)
            << CaptureDevice::serverSource(source.name, source.description, source.monitor, source.serverDefault);
    }
    return {inputs + qtDevices + monitors, true};
}

std::unique_ptr<Capture> HostCaptureSystem::makeCapture(const CaptureDevice &device, int rate, int channels)
{
    if (device.isOnServer())
        return std::make_unique<PulseCapture>(device.name, device.description, rate, channels, client);
    return std::make_unique<QtCapture>(device, rate, channels, timing);
}
