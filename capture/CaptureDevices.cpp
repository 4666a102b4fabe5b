#include "capture/CaptureDevices.h"

#include "capture/PulseSources.h"
#include "capture/QtAudio.h"

#include <QSet>

namespace
{

// What Qt's own PulseAudio input offered for every source: the server converts to any of them.
const QList<int> pulseRates{8000, 11025, 22050, 44100, 48000};
const QList<int> pulseChannelCounts{1, 2, 4, 6, 8};

CaptureDevice fromQt(const QtAudioDevice &device)
{
    CaptureDevice value{device.name, device.description, CaptureDevice::BackEnd::QtMultimedia, device.sampleRates,
                        device.channelCounts};
    value.qtDevice = device.handle;
    return value;
}

CaptureDevice notListed(const QString &name, CaptureDevice::BackEnd backEnd, const QList<int> &rates,
                        const QList<int> &channelCounts, const QString &shown)
{
    CaptureDevice device{name, shown, backEnd, rates, channelCounts};
    device.listed = false;
    return device;
}

} // namespace

int deviceIndex(const QList<CaptureDevice> &devices, const QString &name)
{
    for (int i = 0; i < devices.size(); ++i) {
        if (devices.at(i).name == name)
            return i;
    }
    return -1;
}

CaptureDevice deviceNamed(const QList<CaptureDevice> &devices, const QString &name, const QString &seenDescription)
{
    const int index = deviceIndex(devices, name);
    if (index >= 0)
        return devices.at(index);
    bool serverAnswers = false;
    for (const CaptureDevice &device : devices)
        serverAnswers = serverAnswers || device.backEnd == CaptureDevice::BackEnd::PulseAudio;
    return notListed(name, serverAnswers ? CaptureDevice::BackEnd::PulseAudio : CaptureDevice::BackEnd::QtMultimedia,
                     {}, {}, seenDescription.isEmpty() ? name : seenDescription);
}

QString deviceToRecord(const QList<CaptureDevice> &devices, const QString &saved)
{
    if (!saved.isEmpty())
        return saved;
    for (const CaptureDevice &device : devices) {
        if (device.serverDefault && !device.monitor)
            return device.name;
    }
    return devices.isEmpty() ? QString() : devices.first().name;
}

QList<CaptureDevice> captureDevices()
{
    QList<CaptureDevice> devices;
    QList<PulseSource> sources;
    if (!listPulseSources(sources)) {
        for (const QtAudioDevice &device : qtAudioDevices())
            devices << fromQt(device);
        return devices;
    }
    QSet<QString> pulseNames;
    QList<CaptureDevice> monitors;
    for (const PulseSource &source : qAsConst(sources)) {
        CaptureDevice device{source.name, source.description, CaptureDevice::BackEnd::PulseAudio,
                             pulseRates,  pulseChannelCounts, source.monitor};
        device.serverDefault = source.serverDefault;
        (source.monitor ? monitors : devices) << device;
        pulseNames << source.name;
    }
    for (const QtAudioDevice &device : qtAudioDevices(QtAudioDevices::BesideSoundServer)) {
        if (!pulseNames.contains(device.name))
            devices << fromQt(device);
    }
    return devices + monitors;
}

QList<CaptureDevice> devicesToChoose(const QList<CaptureDevice> &connected, const QString &saved, int rate,
                                     int channels, const QString &seenDescription)
{
    if (saved.isEmpty() || deviceIndex(connected, saved) >= 0)
        return connected;
    return QList<CaptureDevice>{notListed(saved, CaptureDevice::BackEnd::QtMultimedia, {rate}, {channels},
                                          seenDescription.isEmpty() ? saved : seenDescription)} +
           connected;
}
