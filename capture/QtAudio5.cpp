// SPDX-License-Identifier: GPL-3.0-or-later
// Qt 5's audio input: QAudioDeviceInfo and QAudioInput.
#include "capture/QtAudioFormat.h"
#include "capture/QtAudioInputOf.h"
#include "capture/QtAudioVersion.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>

struct QtAudioHandle {
    QAudioDeviceInfo device;
};

QList<std::shared_ptr<const QtAudioHandle>> qtInputs()
{
    QList<std::shared_ptr<const QtAudioHandle>> devices;
    for (const QAudioDeviceInfo &device : QAudioDeviceInfo::availableDevices(QAudio::AudioInput))
        devices << std::make_shared<const QtAudioHandle>(QtAudioHandle{device});
    return devices;
}

QString qtInputName(const QtAudioHandle &device) { return device.device.deviceName(); }

// Qt's PulseAudio plugin is the realm "default": its devices are the server's sources.
bool reachedThroughServer(const QtAudioHandle &device)
{
    const QString realm = device.device.realm();
    return realm == QLatin1String("default") || realm == QLatin1String("alsa");
}

CaptureDevice describedQtInput(const std::shared_ptr<const QtAudioHandle> &device)
{
    const QAudioDeviceInfo &info = device->device;
    return CaptureDevice::qtDevice(info.deviceName(), info.deviceName(), info.supportedSampleRates(),
                                   info.supportedChannelCounts(), device);
}

QAudioFormat qtPcmFormat(int rate, int channels)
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

std::unique_ptr<QtAudioInput> QtAudioInput::open(const QtAudioHandle &handle, int rate, int channels)
{
    return std::make_unique<QtAudioInputOf<QAudioInput>>(handle.device, qtPcmFormat(rate, channels));
}
