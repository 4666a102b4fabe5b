// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef CAPTUREDEVICE_H
#define CAPTUREDEVICE_H

#include <QList>
#include <QString>

#include <memory>

// Qt's own device, as Qt 5 or Qt 6 has it (QtAudio5.cpp, QtAudio6.cpp).
struct QtAudioHandle;

// A device a caller can record from, as the list made it: what the device is says which back end records it.
class CaptureDevice
{
public:
    enum class Kind {
        ServerSource, // a source of the PulseAudio server, recorded by its name
        QtDevice,     // one of Qt's devices, opened as Qt listed it
        NotConnected, // known by its saved name alone: not there when the list was made
    };

    // Offers every rate and channel count the server converts to.
    static CaptureDevice serverSource(const QString &name, const QString &description, bool monitor = false,
                                      bool serverDefault = false);
    // handle: Qt's own device; null for a device of a test's own, which no QtCapture opens.
    static CaptureDevice qtDevice(const QString &name, const QString &description, const QList<int> &sampleRates,
                                  const QList<int> &channelCounts,
                                  std::shared_ptr<const QtAudioHandle> handle = nullptr);

    Kind kind() const { return what; }
    bool isConnected() const { return what != Kind::NotConnected; }
    // Recorded through the sound server: one of its sources, or a device not connected that is waited for among them.
    bool isOnServer() const { return onServer; }
    // Qt's own device, for one of Qt's devices; null otherwise.
    const std::shared_ptr<const QtAudioHandle> &qtHandle() const { return handle; }

    QString name;               // kept in the settings
    QString description;        // shown to the caller
    QList<int> sampleRates;     // offered, as the device reports them
    QList<int> channelCounts;   // offered, as the device reports them
    bool monitor = false;       // of an output: records what the computer plays, not a microphone or a line
    bool serverDefault = false; // the sound service's default source, as the desktop's sound settings show it

private:
    CaptureDevice(Kind kind, const QString &name, const QString &description, const QList<int> &sampleRates,
                  const QList<int> &channelCounts, bool onServer);
    friend class CaptureDeviceList; // the one that makes a device not connected: it knows where it would appear
    static CaptureDevice notConnected(const QString &name, const QString &description, const QList<int> &sampleRates,
                                      const QList<int> &channelCounts, bool waitedForOnServer);

    Kind what = Kind::NotConnected;
    bool onServer = false;
    std::shared_ptr<const QtAudioHandle> handle;
};

#endif
