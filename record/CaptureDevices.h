#ifndef CAPTUREDEVICES_H
#define CAPTUREDEVICES_H

#include <QAudioDeviceInfo>
#include <QList>
#include <QString>

// A device a caller can record from, and the back end that records from it.
struct CaptureDevice {
    enum class BackEnd { PulseAudio, QtMultimedia };

    QString name;        // kept in the settings
    QString description; // shown to the caller
    BackEnd backEnd = BackEnd::QtMultimedia;
    QList<int> sampleRates;   // offered, as the device reports them
    QList<int> channelCounts; // offered, as the device reports them
};

// With a PulseAudio server: its sources, then the devices of Qt's other audio back ends but ALSA's (whose
// cards the server holds, beside pseudo-devices that record nothing). Without one: every device Qt lists.
QList<CaptureDevice> captureDevices();

#endif
