// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef QTCAPTURE_H
#define QTCAPTURE_H

#include "capture/Capture.h"
#include "capture/CaptureDevice.h"
#include "capture/CaptureTiming.h"
#include "capture/QtAudio.h"
#include "capture/QtAudioDeviceWatch.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

class QIODevice;

// Capture through Qt Multimedia, from a device of any of its audio back ends. An input that stops with an
// error, or delivers no audio for a while, is lost, as is a device not listed when opened: the input is stopped,
// and the device is looked for by name every second (QtAudioDeviceWatch), until it is listed again and a fresh input
// on it delivers audio. A listed device is opened as the list gave it.
class QtCapture : public Capture
{
    Q_OBJECT

public:
    // rate and channels of the 16-bit samples handed on.
    QtCapture(const CaptureDevice &device, int sampleRate, int channelCount, CaptureTiming inputTiming = {},
              QObject *parent = nullptr);
    ~QtCapture() override;

    void start() override;

private:
    bool takeInput(std::unique_ptr<QtAudioInput> fresh);
    void startInput();
    void readBatch();
    void checkSilence();
    void inputFailed();
    void lookForDevice();
    void stopInput();
    void dropInput();

    const std::shared_ptr<const QtAudioHandle> listedDevice;
    const int rate;
    const int channels;
    const CaptureTiming timing;
    std::unique_ptr<QtAudioInput> input;
    QPointer<QIODevice> stream; // the back end may delete it when the device goes away
    QElapsedTimer sinceAudio;
    QTimer watchdog;
    QtAudioDeviceWatch devices;
};

#endif
