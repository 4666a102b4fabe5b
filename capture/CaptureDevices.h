#ifndef CAPTUREDEVICES_H
#define CAPTUREDEVICES_H

#include <QList>
#include <QString>

#include <memory>

// Qt's own device, as Qt 5 or Qt 6 has it (QtAudio5.cpp, QtAudio6.cpp).
struct QtAudioHandle;

// A device a caller can record from, and the back end that records from it.
struct CaptureDevice {
    enum class BackEnd { PulseAudio, QtMultimedia };

    QString name;        // kept in the settings
    QString description; // shown to the caller
    BackEnd backEnd = BackEnd::QtMultimedia;
    QList<int> sampleRates;     // offered, as the device reports them
    QList<int> channelCounts;   // offered, as the device reports them
    bool monitor = false;       // of an output: records what the computer plays, not a microphone or a line
    bool serverDefault = false; // the sound service's default source, as the desktop's sound settings show it
    bool listed = true;         // false for a device known by its name alone, not connected when the list was made
    std::shared_ptr<const QtAudioHandle> qtDevice; // for one of Qt's devices: opened as it is, without listing again
};

// Where the device of that name is in the list; -1 when none has it. The one lookup by name in a list.
int deviceIndex(const QList<CaptureDevice> &devices, const QString &name);

// The device of that name in the list. One that is not listed is known by its name alone, shown by the description it
// had when it was last seen (its name if never), and waited for where it would appear: among the server's sources
// while a server answers (the list has one of them), else among Qt's devices.
CaptureDevice deviceNamed(const QList<CaptureDevice> &devices, const QString &name,
                          const QString &seenDescription = QString());

// The name of the device a recording uses: the saved one; with none saved (a first run), the sound service's default
// input, or where that is a monitor of an output or not listed, the first device listed (inputs come first); empty
// when nothing is listed.
QString deviceToRecord(const QList<CaptureDevice> &devices, const QString &saved);

// With a PulseAudio server: its inputs, then the devices of Qt's other audio back ends but ALSA's (whose
// cards the server holds, beside pseudo-devices that record nothing) and but those the server lists itself (Qt 6's
// audio goes through the server and names its devices as the server does), then the server's monitors of outputs.
// Without one: every device Qt lists. Each group in the order it comes.
QList<CaptureDevice> captureDevices();

// The devices to choose from: those connected, and in front of them the saved one when it is not connected.
// It is known by its name alone then, as deviceNamed() gives it, and offers the saved rate and channel count.
QList<CaptureDevice> devicesToChoose(const QList<CaptureDevice> &connected, const QString &saved, int rate,
                                     int channels, const QString &seenDescription = QString());

#endif
