// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef HOSTCAPTURESYSTEM_H
#define HOSTCAPTURESYSTEM_H

#include "capture/CaptureSystem.h"
#include "capture/CaptureTiming.h"
#include "capture/PulseClient.h"
#include "capture/PulseSources.h"

// The computer's own sound: the PulseAudio server's sources through PulseCapture, Qt Multimedia's other devices
// through QtCapture.
class HostCaptureSystem : public CaptureSystem
{
public:
    explicit HostCaptureSystem(PulseClient pulseClient = {}, CaptureTiming qtTiming = {})
        : client(std::move(pulseClient)), timing(qtTiming)
    {
    }

    // With a PulseAudio server: its inputs, then the devices of Qt's other audio back ends (qtAudioDevicesBeside()),
    // then the server's monitors of outputs. Without one: every device Qt lists. Each group in the order it comes.
    CaptureDeviceList devices() override;
    // The list while a server answers, from its sources and the devices Qt lists beside it.
    static CaptureDeviceList withServer(const QList<PulseSource> &sources, const QList<CaptureDevice> &qtDevices);
    std::unique_ptr<Capture> makeCapture(const CaptureDevice &device, int rate, int channels) override;

private:
    const PulseClient client;
    const CaptureTiming timing;
};

#endif
