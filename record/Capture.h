#ifndef CAPTURE_H
#define CAPTURE_H

#include <QObject>
#include <QString>

// Capture from one sound device, named as in the settings. Every batch is handed on as it arrives, on the
// thread that owns the capture. A device that goes away is lost; the capture looks for it by itself and
// says when it delivers again.
class Capture : public QObject
{
    Q_OBJECT

public:
    Capture(const QString &deviceName, const QString &description, QObject *parent = nullptr)
        : QObject(parent), name(deviceName), shownName(description)
    {
    }

    // Prepares an input on the device; false when the back end finds no device of that name. The PulseAudio
    // back end is made for a source the server lists and always says true: a source gone by then is lost as
    // soon as capture starts.
    virtual bool open() = 0;
    virtual void start() = 0;
    // 0 to 1, applied to every sample.
    virtual void setVolume(qreal volume) = 0;

    bool isLost() const { return lost; }
    QString deviceName() const { return name; }
    // What the caller knows the device by.
    QString description() const { return shownName; }

signals:
    // Interleaved samples; count is the number of values. They are valid during the call only.
    void samplesArrived(const qint16 *samples, int count);
    void inputLost();
    // The device delivers again; its first batch follows.
    void inputBack();

protected:
    bool lost = false;

private:
    const QString name;
    const QString shownName;
};

#endif
