#include "capture/CaptureDevices.h"

#include "capture/PulseSources.h"

#include <QCoreApplication>
#include <QSet>

namespace
{

// What Qt's own PulseAudio input offered for every source: the server converts to any of them.
const QList<int> pulseRates{8000, 11025, 22050, 44100, 48000};
const QList<int> pulseChannelCounts{1, 2, 4, 6, 8};

CaptureDevice fromQt(const QAudioDeviceInfo &device)
{
    return {device.deviceName(), device.deviceName(), CaptureDevice::BackEnd::QtMultimedia,
            device.supportedSampleRates(), device.supportedChannelCounts()};
}

} // namespace

QList<CaptureDevice> captureDevices()
{
    QList<CaptureDevice> devices;
    const QList<QAudioDeviceInfo> qtDevices = QAudioDeviceInfo::availableDevices(QAudio::AudioInput);
    QList<PulseSource> sources;
    if (!listPulseSources(sources)) {
        for (const QAudioDeviceInfo &device : qtDevices)
            devices << fromQt(device);
        return devices;
    }
    QSet<QString> pulseNames;
    QList<CaptureDevice> monitors;
    for (const PulseSource &source : qAsConst(sources)) {
        (source.monitor ? monitors : devices)
            << CaptureDevice{source.name, source.description, CaptureDevice::BackEnd::PulseAudio,
                             pulseRates,  pulseChannelCounts, source.monitor};
        pulseNames << source.name;
    }
    for (const QAudioDeviceInfo &device : qtDevices) {
        // Qt's PulseAudio plugin is the realm "default": its devices are the server's sources.
        const QString realm = device.realm();
        if (realm != QLatin1String("default") && realm != QLatin1String("alsa") &&
            !pulseNames.contains(device.deviceName()))
            devices << fromQt(device);
    }
    return devices + monitors;
}

QList<CaptureDevice> devicesToChoose(const QList<CaptureDevice> &connected, const QString &saved, int rate,
                                     int channels)
{
    if (saved.isEmpty())
        return connected;
    for (const CaptureDevice &device : connected) {
        if (device.name == saved)
            return connected;
    }
    const QString shown = QCoreApplication::translate("CaptureDevices", "%1 (not connected)").arg(saved);
    return QList<CaptureDevice>{{saved, shown, CaptureDevice::BackEnd::QtMultimedia, {rate}, {channels}}} + connected;
}
