#ifndef CAPTURE_H
#define CAPTURE_H

#include <QAudioDeviceInfo>
#include <QAudioFormat>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class QAudioInput;
class QIODevice;

struct CaptureTiming {
    int silenceMs = 2000; // a healthy input delivers a batch every 10 to 100 ms
    int retryMs = 1000;   // how often a lost device is looked for
};

// Capture from one sound device, named as in the settings. Every batch read is
// handed on as it arrives. An input that stops with an error, or delivers no
// audio for a while, is lost: it is stopped, and the device is looked for by
// name until it is listed again and a fresh input on it delivers audio.
class Capture : public QObject
{
    Q_OBJECT

public:
    Capture(const QString &deviceName, const QAudioFormat &format, CaptureTiming timing = {},
            QObject *parent = nullptr);
    ~Capture() override;

    // Finds the device and prepares an input on it; false when no device of that name is listed.
    bool open();
    void start();
    void setVolume(qreal volume);

    bool isLost() const { return lost; }
    QString deviceName() const { return name; }

signals:
    // Interleaved samples; count is the number of values. They are valid during the call only.
    void samplesArrived(const qint16 *samples, int count);
    void inputLost();
    // A fresh input on the device delivers audio again; its first batch follows.
    void inputBack();

private:
    void makeInput(const QAudioDeviceInfo &device);
    void startInput();
    void readBatch();
    void checkSilence();
    void inputFailed();
    void lookForDevice();
    void stopInput();
    void dropInput();

    const QString name;
    const QAudioFormat format;
    const CaptureTiming timing;
    qreal volume = 1.0;
    QAudioInput *input = nullptr;
    QPointer<QIODevice> stream; // the back end may delete it when the device goes away
    QElapsedTimer sinceAudio;
    QTimer watchdog;
    QTimer retry;
    bool lost = false;
};

#endif
