/*
 * Merges the sound server's sources and Qt's devices into one list, and resolves a saved name
 * against such a list. Only captureDevices() asks the system; the other functions work on the list
 * handed to them, so one listing can serve several lookups. A name that is not found still becomes
 * a CaptureDevice through notListed(), which picks the back end from the entries of that same
 * list.
 */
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
    // Filled in the order the struct declares its members; monitor and serverDefault stay false,
    // so deviceToRecord() can reach such a device only as the first in the list.
    CaptureDevice value{device.name, device.description, CaptureDevice::BackEnd::QtMultimedia, device.sampleRates,
                        device.channelCounts};
    value.qtDevice = device.handle;
    return value;
}

// A device known by its name alone, waited for where it would appear: among the server's sources while a server
// answers (the list has one of them), else among Qt's devices.
CaptureDevice notListed(const QList<CaptureDevice> &listed, const QString &name, const QList<int> &rates,
                        const QList<int> &channelCounts, const QString &seenDescription)
{
    // A server that answers but has no sources leaves no entry, so it counts as not answering.
    bool serverAnswers = false;
    for (const CaptureDevice &device : listed)
        serverAnswers = serverAnswers || device.backEnd == CaptureDevice::BackEnd::PulseAudio;
    CaptureDevice device{name, seenDescription.isEmpty() ? name : seenDescription,
                         serverAnswers ? CaptureDevice::BackEnd::PulseAudio : CaptureDevice::BackEnd::QtMultimedia,
                         rates, channelCounts};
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
    return notListed(devices, name, {}, {}, seenDescription);
}

QString deviceToRecord(const QList<CaptureDevice> &devices, const QString &saved)
{
    // Returned without a lookup: a saved device that is away is waited for, not replaced by
    // another.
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
        // Monitors count too, or Qt's entry of the same name would stand among the inputs, ahead
        // of the monitor, and deviceIndex() would find it first.
        pulseNames << source.name;
    }
    for (const QtAudioDevice &device : qtAudioDevices(QtAudioDevices::BesideSoundServer)) {
        if (!pulseNames.contains(device.name))
            devices << fromQt(device);
    }
    // Source A, monitor B and Qt's device C come out as A, C, B.
    return devices + monitors;
}

QList<CaptureDevice> devicesToChoose(const QList<CaptureDevice> &connected, const QString &saved, int rate,
                                     int channels, const QString &seenDescription)
{
    if (saved.isEmpty() || deviceIndex(connected, saved) >= 0)
        return connected;
    // With 44100 and 2 saved, the entry offers just these, so offeredOrFirst() keeps both.
    return QList<CaptureDevice>{notListed(connected, saved, {rate}, {channels}, seenDescription)} + connected;
}
