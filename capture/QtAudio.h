// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef QTAUDIO_H
#define QTAUDIO_H

#include "capture/CaptureDevice.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <memory>

class QIODevice;

// Qt's audio input as both Qt versions have it. The listing, the lookup by name (QtAudio.cpp) and the input on Qt's
// input class (QtAudioInputOf.h) are shared; the device type, the format and the input class differ (QtAudio5.cpp or
// QtAudio6.cpp, one of which the build takes, behind QtAudioVersion.h). When to look at the devices again is
// QtAudioDeviceWatch.h.

// Qt's capture devices, in the order it lists them.
QList<CaptureDevice> qtAudioDevices();
// Those beside a sound server: not those Qt reaches through the server or through a card the server holds, which
// are not even asked for their formats (asking opens them: slow, and each card complains in the program's output),
// nor those whose names the server lists itself (Qt 6 cannot tell the others and names its devices as the server).
QList<CaptureDevice> qtAudioDevicesBeside(const QSet<QString> &serverNames);
bool qtAudioDeviceListed(const QString &name);

// A pull-mode input of 16-bit little-endian PCM on one of Qt's devices.
class QtAudioInput : public QObject
{
    Q_OBJECT

public:
    // On a device as the list gave it.
    static std::unique_ptr<QtAudioInput> open(const QtAudioHandle &handle, int rate, int channels);
    // On the device of that name, looked up among Qt's devices; null when Qt lists none.
    static std::unique_ptr<QtAudioInput> open(const QString &deviceName, int rate, int channels);

    // The stream to read from; null when the input could not start.
    virtual QIODevice *start() = 0;
    virtual void stop() = 0;

signals:
    // The input stopped with an error.
    void failed();
};

#endif
