// SPDX-License-Identifier: GPL-3.0-or-later
// Qt 5's audio output: QAudioDeviceInfo and QAudioOutput.
#include "capture/QtAudioFormat.h"
#include "play/QtAudioOutputOf.h"

#include <QAudioDeviceInfo>
#include <QAudioOutput>

std::unique_ptr<QtAudioOutput> QtAudioOutput::open(int rate, int channels)
{
    const QAudioDeviceInfo device = QAudioDeviceInfo::defaultOutputDevice();
    if (device.isNull())
        return nullptr;
    return std::make_unique<QtAudioOutputOf<QAudioOutput>>(device, qtPcmFormat(rate, channels), device.deviceName());
}
