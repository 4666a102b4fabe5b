/*
 * Builds the list of recording devices from the PulseAudio server and from Qt, and keeps a saved
 * device choosable while it is absent. captureDevices() takes Qt's list alone when the server's
 * sources cannot be listed, and otherwise puts the two together. devicesToChoose() works on a list
 * fetched before and puts at most one entry in front of it.
 */
#include "record/CaptureDevices.h"

#include "record/PulseSources.h"
#include "record/QtAudio.h"

#include <QCoreApplication>
#include <QSet>

namespace
{

// What Qt's own PulseAudio input offered for every source: the server converts to any of them.
const QList<int> pulseRates{8000, 11025, 22050, 44100, 48000};
const QList<int> pulseChannelCounts{1, 2, 4, 6, 8};

CaptureDevice fromQt(const QtAudioDevice &device)
{
    return {device.name, device.description, CaptureDevice::BackEnd::QtMultimedia, device.sampleRates,
            device.channelCounts};
}

} // namespace

QList<CaptureDevice> captureDevices()
{
    QList<CaptureDevice> devices;
    const QList<QtAudioDevice> qtDevices = qtAudioDevices();
    QList<PulseSource> sources;
    if (!listPulseSources(sources)) {
        for (const QtAudioDevice &device : qtDevices)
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
    for (const QtAudioDevice &device : qtDevices) {
        // A name that a source already has is skipped, so no name is listed under both back ends.
        if (!device.throughServer && !pulseNames.contains(device.name))
            devices << fromQt(device);
    }
    // Monitors go behind Qt's devices too, so one comes first only when there is nothing else.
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
    // The added entry offers just the given rate and channel count, as no device is there to
    // report others.
    return QList<CaptureDevice>{{saved, shown, CaptureDevice::BackEnd::QtMultimedia, {rate}, {channels}}} + connected;
}
