// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef CAPTURESYSTEM_H
#define CAPTURESYSTEM_H

#include "capture/Capture.h"
#include "capture/CaptureDeviceList.h"

#include <memory>

// Where sound comes from: the devices a caller can record from, and a capture from one of them. The program's own
// is the computer's sound service with Qt Multimedia beside it (HostCaptureSystem); tests drive one of their own.
class CaptureSystem
{
public:
    virtual ~CaptureSystem() = default;

    // Asks the system now; each listing may wait on a sound server.
    virtual CaptureDeviceList devices() = 0;
    // A capture from the device as the list gave it, 16-bit samples at this rate and channel count. A device that is
    // not connected is lost from the start, and waited for.
    virtual std::unique_ptr<Capture> makeCapture(const CaptureDevice &device, int rate, int channels) = 0;
};

#endif
