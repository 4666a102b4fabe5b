/*
 * Records 16-bit samples from a named audio input and keeps going when the device disappears.
 * open() finds the device and start() begins reading; each batch goes out through
 * samplesArrived(). The watchdog timer or an error from the input leads to inputFailed(), which
 * starts the retry timer; lookForDevice() then makes new inputs until one delivers audio, and only
 * that batch clears lost and reports inputBack().
 */
#include "record/Capture.h"

#include <QAudioInput>

namespace
{
QAudioDeviceInfo findDevice(const QString &name)
{
    const QList<QAudioDeviceInfo> devices = QAudioDeviceInfo::availableDevices(QAudio::AudioInput);
    for (const QAudioDeviceInfo &device : devices) {
        if (device.deviceName() == name)
            return device;
    }
    return {};
}
} // namespace

Capture::Capture(const QString &deviceName, const QAudioFormat &format, CaptureTiming timing, QObject *parent)
    : QObject(parent), name(deviceName), format(format), timing(timing)
{
    // Checked four times per silence limit: with 2000 ms, every 500 ms. The floor of 1 avoids an
    // interval of 0, which would fire without pause.
    watchdog.setInterval(qMax(1, timing.silenceMs / 4));
    connect(&watchdog, &QTimer::timeout, this, &Capture::checkSilence);
    retry.setInterval(timing.retryMs);
    connect(&retry, &QTimer::timeout, this, &Capture::lookForDevice);
}

Capture::~Capture() { dropInput(); }

bool Capture::open()
{
    const QAudioDeviceInfo device = findDevice(name);
    if (device.isNull())
        return false;
    makeInput(device);
    return true;
}

void Capture::start()
{
    if (input)
        startInput();
}

void Capture::setVolume(qreal volume)
{
    this->volume = volume;
    if (input)
        input->setVolume(volume);
}

void Capture::makeInput(const QAudioDeviceInfo &device)
{
    input = new QAudioInput(device, format, this);
    input->setVolume(volume);
    connect(input, &QAudioInput::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::StoppedState && input->error() != QAudio::NoError)
            inputFailed();
    });
}

void Capture::startInput()
{
    stream = input->start();
    if (stream)
        connect(stream, &QIODevice::readyRead, this, &Capture::readBatch);
    // Counted from the start, so an input that never delivers anything is noticed too.
    sinceAudio.start();
    watchdog.start();
}

void Capture::readBatch()
{
    const QByteArray bytes = stream->readAll();
    if (bytes.size() < 2)
        return;
    sinceAudio.start();
    if (lost) {
        lost = false;
        retry.stop();
        emit inputBack();
    }
    emit samplesArrived(reinterpret_cast<const qint16 *>(bytes.constData()), bytes.size() / 2);
}

void Capture::checkSilence()
{
    if (sinceAudio.hasExpired(timing.silenceMs))
        inputFailed();
}

void Capture::inputFailed()
{
    // A lost stream is stopped at once: the back end would otherwise go on polling it. While the
    // device is lost, a fresh input that fails too is dropped, and the search goes on.
    watchdog.stop();
    // This can run inside a signal of input, so it is only stopped here; lookForDevice() deletes
    // it.
    stopInput();
    if (lost)
        return;
    lost = true;
    retry.start();
    emit inputLost();
}

void Capture::lookForDevice()
{
    // A running watchdog means a fresh input is still on trial; if it fails, inputFailed() stops
    // the watchdog and the next tick searches again.
    if (watchdog.isActive())
        return;
    const QAudioDeviceInfo device = findDevice(name);
    if (device.isNull())
        return;
    dropInput();
    makeInput(device);
    startInput();
}

void Capture::stopInput()
{
    if (stream)
        stream->disconnect(this);
    stream = nullptr;
    if (!input)
        return;
    // Disconnected first, so that stop() cannot come back through stateChanged.
    input->disconnect(this);
    input->stop();
}

void Capture::dropInput()
{
    stopInput();
    delete input;
    input = nullptr;
}
