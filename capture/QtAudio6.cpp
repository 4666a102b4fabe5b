/*
 * Implements the audio input with Qt 6's QAudioDevice, QAudioSource and QMediaDevices. A device is
 * known by its id as UTF-8 text, in the listing and in the lookup alike, so a listed name finds
 * its device again. Qt's ranges of rates and channels are turned into lists of single values. The
 * device watch joins a timer, running from construction on, with Qt's own change signal, and both
 * end in mayHaveChanged().
 */
#include "capture/QtAudio.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>

struct QtAudioHandle {
    QAudioDevice device;
};

namespace
{
QAudioDevice findDevice(const QString &name)
{
    const QList<QAudioDevice> devices = QMediaDevices::audioInputs();
    for (const QAudioDevice &device : devices) {
        if (QString::fromUtf8(device.id()) == name)
            return device;
    }
    return {};
}

// Qt 6 gives a range; these are the rates of that range that sound cards and the sound server commonly offer.
QList<int> ratesWithin(int lowest, int highest)
{
    // A range of 16000 to 48000 gives 16000, 22050, 32000, 44100 and 48000; one that falls between
    // two entries, such as 50000 to 60000, gives an empty list.
    QList<int> rates;
    for (int rate : {8000, 11025, 16000, 22050, 32000, 44100, 48000, 88200, 96000}) {
        if (rate >= lowest && rate <= highest)
            rates << rate;
    }
    return rates;
}

QList<int> countsWithin(int lowest, int highest)
{
    QList<int> counts;
    // Clamped to 1 to 8: a device reporting 0 to 32 channels gives 1 to 8, and one whose lowest
    // count is above 8 gives none.
    for (int count = qMax(lowest, 1); count <= qMin(highest, 8); ++count)
        counts << count;
    return counts;
}
} // namespace

// The argument is ignored: every input is listed for either value.
QList<QtAudioDevice> qtAudioDevices(QtAudioDevices)
{
    QList<QtAudioDevice> devices;
    const QList<QAudioDevice> qtDevices = QMediaDevices::audioInputs();
    for (const QAudioDevice &device : qtDevices) {
        devices << QtAudioDevice{QString::fromUtf8(device.id()), device.description(),
                                 ratesWithin(device.minimumSampleRate(), device.maximumSampleRate()),
                                 countsWithin(device.minimumChannelCount(), device.maximumChannelCount()),
                                 std::make_shared<QtAudioHandle>(QtAudioHandle{device})};
    }
    return devices;
}

bool qtAudioDeviceListed(const QString &name) { return !findDevice(name).isNull(); }

class QtAudioInput::Input : public QAudioSource
{
public:
    using QAudioSource::QAudioSource;
};

std::unique_ptr<QtAudioInput> QtAudioInput::open(const QString &deviceName, int rate, int channels)
{
    return open(QtAudioHandle{findDevice(deviceName)}, rate, channels);
}

std::unique_ptr<QtAudioInput> QtAudioInput::open(const QtAudioHandle &handle, int rate, int channels)
{
    const QAudioDevice &device = handle.device;
    // Also catches a name that was not found, as findDevice() then gives a null device.
    if (device.isNull())
        return nullptr;
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    format.setChannelCount(channels);
    format.setSampleRate(rate);
    std::unique_ptr<QtAudioInput> opened(new QtAudioInput);
    opened->input = std::make_unique<Input>(device, format);
    QtAudioInput *self = opened.get();
    connect(opened->input.get(), &QAudioSource::stateChanged, self, [self](QAudio::State state) {
        // A stop without an error stays silent; only an error reaches the owner.
        if (state == QAudio::StoppedState && self->input->error() != QAudio::NoError)
            emit self->failed();
    });
    return opened;
}

QtAudioInput::~QtAudioInput() = default;

QIODevice *QtAudioInput::start() { return input->start(); }

void QtAudioInput::stop()
{
    // Cut before stopping, so the state change that stop() causes does not reach the handler
    // above.
    input->disconnect(this);
    input->stop();
}

// The change signal needs a living QMediaDevices object, although listing goes through static
// functions; the watch owns this one for its whole life.
class QtAudioDeviceWatch::Reports : public QMediaDevices
{
};

QtAudioDeviceWatch::QtAudioDeviceWatch(int intervalMs) : reports(std::make_unique<Reports>())
{
    interval.setInterval(intervalMs);
    connect(&interval, &QTimer::timeout, this, &QtAudioDeviceWatch::mayHaveChanged);
    // Runs whether or not a device is lost, so a receiver must expect the signal in both states.
    interval.start();
    connect(reports.get(), &QMediaDevices::audioInputsChanged, this, &QtAudioDeviceWatch::mayHaveChanged);
}

QtAudioDeviceWatch::~QtAudioDeviceWatch() = default;

// Nothing to switch: the timer never stops.
void QtAudioDeviceWatch::deviceLost(bool) {}
