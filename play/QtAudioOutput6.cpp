// SPDX-License-Identifier: GPL-3.0-or-later
// Qt 6's audio output: QAudioDevice and QAudioSink.
#include "capture/QtAudioFormat.h"
#include "play/QtAudioOutputOf.h"

#include <QAudioDevice>
#include <QAudioSink>
#include <QMediaDevices>

std::unique_ptr<QtAudioOutput> QtAudioOutput::open(int rate, int channels)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return nullptr;
    return std::make_unique<QtAudioOutputOf<QAudioSink>>(device, qtPcmFormat(rate, channels), device.description());
}
