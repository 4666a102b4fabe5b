/*
 * Picks the capture class by the back end noted in the device when it was listed.
 */
#include "capture/HostCaptureSystem.h"

#include "capture/PulseCapture.h"
#include "capture/QtCapture.h"

QList<CaptureDevice> HostCaptureSystem::devices() { return captureDevices(); }

std::unique_ptr<Capture> HostCaptureSystem::makeCapture(const CaptureDevice &device, int rate, int channels)
{
    if (device.backEnd == CaptureDevice::BackEnd::PulseAudio)
        return std::make_unique<PulseCapture>(device.name, device.description, rate, channels);
    // Takes the whole device, since its Qt handle is needed to open it.
    return std::make_unique<QtCapture>(device, rate, channels, timing);
}
