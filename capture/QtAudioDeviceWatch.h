// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef QTAUDIODEVICEWATCH_H
#define QTAUDIODEVICEWATCH_H

#include <QObject>
#include <QString>
#include <QTimer>

// Says when to look at Qt's devices again for one device. Every interval while the device is lost, and on Qt 6 all
// the time and also whenever Qt reports a change (Qt 6.4's PulseAudio back end updates its list without that
// report, so the interval stays): the sound server moves a Qt 6 input whose source went away to another one
// instead of ending it, so on Qt 6 a device no longer listed is gone. What is looked at is shared
// (QtAudioDeviceWatch.cpp); when differs (QtAudioDeviceWatch5.cpp or QtAudioDeviceWatch6.cpp, one of which the
// build takes).
class QtAudioDeviceWatch : public QObject
{
    Q_OBJECT

public:
    QtAudioDeviceWatch(const QString &deviceName, int intervalMs);

    void deviceLost(bool lost);

signals:
    // While the device is lost: it may be listed again.
    void mayBeBack();
    // While it is not: it is no longer listed.
    void gone();

private:
    void look();

    const QString name;
    bool lost = false;
    QTimer interval;
};

#endif
