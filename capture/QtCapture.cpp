#include "capture/QtCapture.h"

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

QAudioFormat pcmFormat(int rate, int channels)
{
    QAudioFormat format;
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleType(QAudioFormat::SignedInt);
    format.setSampleSize(16);
    format.setChannelCount(channels);
    format.setSampleRate(rate);
    return format;
}
} // namespace

QtCapture::QtCapture(const CaptureDevice &device, int rate, int channels, CaptureTiming inputTiming, QObject *parent)
    : Capture(device.name, device.description, parent), listedDevice(device.qtDevice),
      format(pcmFormat(rate, channels)), timing(inputTiming)
{
    watchdog.setInterval(qMax(1, timing.silenceMs / 4));
    connect(&watchdog, &QTimer::timeout, this, &QtCapture::checkSilence);
    retry.setInterval(timing.retryMs);
    connect(&retry, &QTimer::timeout, this, &QtCapture::lookForDevice);
}

QtCapture::~QtCapture() { dropInput(); }

void QtCapture::open()
{
    if (listedDevice.canConvert<QAudioDeviceInfo>())
        makeInput(listedDevice.value<QAudioDeviceInfo>());
    else
        inputFailed();
}

void QtCapture::start()
{
    if (input)
        startInput();
}

void QtCapture::makeInput(const QAudioDeviceInfo &device)
{
    input = new QAudioInput(device, format, this);
    connect(input, &QAudioInput::stateChanged, this, [this](QAudio::State state) {
        if (state == QAudio::StoppedState && input->error() != QAudio::NoError)
            inputFailed();
    });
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
    if (lost) {
        lost = false;
        retry.stop();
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
    if (lost)
        return;
    lost = true;
    retry.start();
    emit inputLost();
}

void QtCapture::lookForDevice()
{
    if (watchdog.isActive())
        return;
    const QAudioDeviceInfo device = findDevice(deviceName());
    if (device.isNull())
        return;
    dropInput();
    makeInput(device);
    startInput();
}

void QtCapture::stopInput()
{
    if (stream)
        stream->disconnect(this);
    stream = nullptr;
    if (!input)
        return;
    input->disconnect(this);
    input->stop();
}

void QtCapture::dropInput()
{
    stopInput();
    delete input;
    input = nullptr;
}
