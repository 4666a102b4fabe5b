// SPDX-License-Identifier: GPL-3.0-or-later
// Qt 6's audio input: QAudioDevice, QAudioSource and QMediaDevices::audioInputs().
#include "capture/QtAudioFormat.h"
#include "capture/QtAudioInputOf.h"
#include "capture/QtAudioVersion.h"

#include <QAudioDevice>
#include <QAudioSource>
#include <QMediaDevices>

struct QtAudioHandle {
    QAudioDevice device;
};

namespace
{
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

QList<std::shared_ptr<const QtAudioHandle>> qtInputs()
{
    QList<std::shared_ptr<const QtAudioHandle>> devices;
    for (const QAudioDevice &device : QMediaDevices::audioInputs())
        devices << std::make_shared<const QtAudioHandle>(QtAudioHandle{device});
    return devices;
}

QString qtInputName(const QtAudioHandle &device) { return QString::fromUtf8(device.device.id()); }

// Qt 6 has no realm: its devices are those of the sound server, which the server's names tell.
bool reachedThroughServer(const QtAudioHandle &) { return false; }

CaptureDevice describedQtInput(const std::shared_ptr<const QtAudioHandle> &device)
{
    const QAudioDevice &info = device->device;
    return CaptureDevice::qtDevice(QString::fromUtf8(info.id()), info.description(),
                                   ratesWithin(info.minimumSampleRate(), info.maximumSampleRate()),
                                   countsWithin(info.minimumChannelCount(), info.maximumChannelCount()), device);
}

QAudioFormat qtPcmFormat(int rate, int channels)
{
    QAudioFormat format;
    format.setSampleFormat(QAudioFormat::Int16);
    format.setChannelCount(channels);
    format.setSampleRate(rate);
    return format;
}

std::unique_ptr<QtAudioInput> QtAudioInput::open(const QtAudioHandle &handle, int rate, int channels)
{
    return std::make_unique<QtAudioInputOf<QAudioSource>>(handle.device, qtPcmFormat(rate, channels));
}
