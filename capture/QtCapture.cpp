// SPDX-License-Identifier: GPL-3.0-or-later
// Qt Multimedia's capture, which the program uses for Qt's devices beside the sound server (and for all of them
// where no server answers): a device lost is looked for by name among Qt's devices until a fresh input delivers.
#include "capture/QtCapture.h"

#include <QIODevice>

QtCapture::QtCapture(const CaptureDevice &device, int sampleRate, int channelCount, CaptureTiming inputTiming,
                     QObject *parent)
    : Capture(device.name, device.description, parent),
      listedDevice(device.qtHandle()),
      rate(sampleRate),
      channels(channelCount),
      timing(inputTiming),
      devices(device.name, timing.retryMs)
{
    watchdog.setInterval(qMax(1, timing.silenceMs / 4));
    connect(&watchdog, &QTimer::timeout, this, &QtCapture::checkSilence);
    connect(&devices, &QtAudioDeviceWatch::mayBeBack, this, &QtCapture::lookForDevice);
    connect(&devices, &QtAudioDeviceWatch::gone, this, &QtCapture::inputFailed);
}

QtCapture::~QtCapture() { dropInput(); }

void QtCapture::start()
{
    // A device not connected when the list was made is looked up by its name: it may be there by now.
    std::unique_ptr<QtAudioInput> first = listedDevice ? QtAudioInput::open(*listedDevice, rate, channels)
                                                       : QtAudioInput::open(deviceName(), rate, channels);
    if (!takeInput(std::move(first)))
        inputFailed();
    if (input)
        startInput();
}

bool QtCapture::takeInput(std::unique_ptr<QtAudioInput> fresh)
{
    if (!fresh)
        return false;
    dropInput();
    input = std::move(fresh);
    connect(input.get(), &QtAudioInput::failed, this, &QtCapture::inputFailed);
    return true;
}

void QtCapture::startInput()
{
    stream = input->start();
    if (stream)
        connect(stream, &QIODevice::readyRead, this, &QtCapture::readBatch);
    sinceAudio.start();
    watchdog.start();
}

void QtCapture::readBatch()
{
    const QByteArray bytes = stream->readAll();
    if (bytes.size() < 2)
        return;
    sinceAudio.start();
    if (isLost()) {
        setLost(false);
        devices.deviceLost(false);
        emit inputBack();
    }
    emit samplesArrived(reinterpret_cast<const qint16 *>(bytes.constData()), bytes.size() / 2);
}

void QtCapture::checkSilence()
{
    if (sinceAudio.hasExpired(timing.silenceMs))
        inputFailed();
}

void QtCapture::inputFailed()
{
    // A lost stream is stopped at once: the back end would otherwise go on polling it. While the
    // device is lost, a fresh input that fails too is dropped, and the search goes on.
    watchdog.stop();
    stopInput();
    if (isLost())
        return;
    setLost(true);
    devices.deviceLost(true);
    emit inputLost();
}

void QtCapture::lookForDevice()
{
    if (watchdog.isActive())
        return;
    if (takeInput(QtAudioInput::open(deviceName(), rate, channels)))
        startInput();
}

void QtCapture::stopInput()
{
    if (stream)
        stream->disconnect(this);
    stream = nullptr;
    if (input)
        input->stop();
}

void QtCapture::dropInput()
{
    stopInput();
    input.reset();
}
