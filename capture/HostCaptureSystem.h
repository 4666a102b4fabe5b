#ifndef HOSTCAPTURESYSTEM_H
#define HOSTCAPTURESYSTEM_H

#include "capture/CaptureSystem.h"
#include "capture/CaptureTiming.h"

// The computer's own sound: the PulseAudio server's sources through PulseCapture, Qt Multimedia's other devices
// through QtCapture.
class HostCaptureSystem : public CaptureSystem
{
public:
    explicit HostCaptureSystem(CaptureTiming qtTiming = {}) : timing(qtTiming) {}

    QList<CaptureDevice> devices() override;
    std::unique_ptr<Capture> makeCapture(const CaptureDevice &device, int rate, int channels) override;

private:
    const CaptureTiming timing;
};

#endif
