/*
 * Implements the audio input with Qt 5's QAudioDeviceInfo and QAudioInput. Listing wraps each Qt
 * device in a handle; opening takes that handle, or a name that is looked up in a fresh listing
 * and then goes the same way. An opened input records nothing until start(), and failed() tells
 * only of stops that carry an error. The device watch is a plain timer, running from
 * deviceLost(true) to deviceLost(false).
 */
#include "capture/QtAudio.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>

struct QtAudioHandle {
    QAudioDeviceInfo device;
};

namespace
{
QAudioDeviceInfo findDevice(const QString &name)
{
    const QList<QAudioDeviceInfo> devices = QAudioDeviceInfo::availableDevices(QAudio::AudioInput);
    for (const QAudioDeviceInfo &device : devices) {
        if (device.deviceName() == name)
            return device;
    }
    // A null device stands for "not listed"; the callers test it with isNull().
    return {};
}
} // namespace

QList<QtAudioDevice> qtAudioDevices(QtAudioDevices which)
{
    QList<QtAudioDevice> devices;
    const QList<QAudioDeviceInfo> qtDevices = QAudioDeviceInfo::availableDevices(QAudio::AudioInput);
    for (const QAudioDeviceInfo &device : qtDevices) {
        // Qt's PulseAudio plugin is the realm "default": its devices are the server's sources.
        const QString realm = device.realm();
        // Must stay ahead of the format queries below: filtering the finished list would already
        // have opened these devices.
        if (which == QtAudioDevices::BesideSoundServer &&
            (realm == QLatin1String("default") || realm == QLatin1String("alsa")))
            continue;
        devices << QtAudioDevice{device.deviceName(), device.deviceName(), device.supportedSampleRates(),
                                 device.supportedChannelCounts(), std::make_shared<QtAudioHandle>(QtAudioHandle{device})};
    }
    return devices;
}

bool qtAudioDeviceListed(const QString &name) { return !findDevice(name).isNull(); }

class QtAudioInput::Input : public QAudioInput
{
public:
    using QAudioInput::QAudioInput;
};

std::unique_ptr<QtAudioInput> QtAudioInput::open(const QString &deviceName, int rate, int channels)
{
    return open(QtAudioHandle{findDevice(deviceName)}, rate, channels);
}

std::unique_ptr<QtAudioInput> QtAudioInput::open(const QtAudioHandle &handle, int rate, int channels)
{
    const QAudioDeviceInfo &device = handle.device;
    if (device.isNull())
        return nullptr;
    QAudioFormat format;
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleType(QAudioFormat::SignedInt);
    format.setSampleSize(16);
    format.setChannelCount(channels);
    format.setSampleRate(rate);
    // The constructor is private, which rules out make_unique here.
    std::unique_ptr<QtAudioInput> opened(new QtAudioInput);
    opened->input = std::make_unique<Input>(device, format);
    QtAudioInput *self = opened.get();
    // self points to the heap object, so it stays valid when the unique_ptr is moved to the
    // caller.
    connect(opened->input.get(), &QAudioInput::stateChanged, self, [self](QAudio::State state) {
        if (state == QAudio::StoppedState && self->input->error() != QAudio::NoError)
            emit self->failed();
    });
    return opened;
}

QtAudioInput::~QtAudioInput() = default;

QIODevice *QtAudioInput::start() { return input->start(); }

void QtAudioInput::stop()
{
    // Disconnected first, so that a deliberate stop cannot come out as failed(). The connection is
    // not made again: a new input is opened rather than this one restarted.
    input->disconnect(this);
    input->stop();
}

// Qt 5 does not report changes of its devices.
class QtAudioDeviceWatch::Reports
{
};

QtAudioDeviceWatch::QtAudioDeviceWatch(int intervalMs)
{
    interval.setInterval(intervalMs);
    connect(&interval, &QTimer::timeout, this, &QtAudioDeviceWatch::mayHaveChanged);
}

QtAudioDeviceWatch::~QtAudioDeviceWatch() = default;

void QtAudioDeviceWatch::deviceLost(bool lost)
{
    // The first signal comes one full interval after the loss, and a repeated call with true
    // begins the interval anew.
    if (lost)
        interval.start();
    else
        interval.stop();
}
