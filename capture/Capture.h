// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef CAPTURE_H
#define CAPTURE_H

#include <QObject>
#include <QString>

// Capture from one sound device, named as in the settings. Every batch is handed on as it arrives, on the
// thread that owns the capture, as the device gave it: the recording level is applied by whoever takes it. A
// device that goes away, or is not there when opened, is lost; the capture looks for it by itself and says when
// it delivers again.
class Capture : public QObject
{
    Q_OBJECT

public:
    // How the sound service keeps the device quiet, if it does.
    enum class Silence { None, Muted, TurnedDown };

    Capture(const QString &deviceName, const QString &description, QObject *parent = nullptr)
        : QObject(parent), name(deviceName), shownName(description)
    {
    }

    // Opens an input on the device and starts it; a device that is not there is lost from the start, and looked
    // for.
    virtual void start() = 0;

    bool isLost() const { return lost; }
    // The sound service mutes the device, or has its volume at zero: it records silence.
    bool isMuted() const { return silenced != Silence::None; }
    Silence silence() const { return silenced; }
    QString deviceName() const { return name; }
    // What the caller knows the device by: its name until the device has been seen, when it was not listed.
    const QString &description() const { return shownName; }

signals:
    // Interleaved samples; count is the number of values. They are valid during the call only.
    void samplesArrived(const qint16 *samples, int count);
    void inputLost();
    // The device delivers again; its first batch follows.
    void inputBack();
    void mutedChanged();
    // The sound service dropped this many values it had captured; silence stands in their place.
    void inputDropped(qint64 count);

protected:
    void setSilence(Silence silence)
    {
        if (silenced == silence)
            return;
        silenced = silence;
        emit mutedChanged();
    }
    void setDescription(const QString &description) { shownName = description; }
    void setLost(bool isLost) { lost = isLost; }

private:
    bool lost = false;
    Silence silenced = Silence::None;
    const QString name;
    QString shownName;
};

#endif
