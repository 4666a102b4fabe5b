#ifndef QTCAPTURE_H
#define QTCAPTURE_H

#include "record/Capture.h"
#include "record/QtAudio.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>

class QIODevice;

struct CaptureTiming {
    int silenceMs = 2000; // a healthy input delivers a batch every 10 to 100 ms
    int retryMs = 1000;   // how often a lost device is looked for
};

// Capture through Qt Multimedia, from a device of any of its audio back ends. An input that stops with an
// error, or delivers no audio for a while, is lost, as is a device not listed when opened: the input is stopped,
// and the device is looked for by name every second and whenever Qt reports a change of its devices, until it is
// listed again and a fresh input on it delivers audio.
class QtCapture : public Capture
{
    Q_OBJECT

public:
    QtCapture(const QString &deviceName, int sampleRate, int channelCount, CaptureTiming inputTiming = {},
              QObject *parent = nullptr);
    ~QtCapture() override;

    void open() override;
    void start() override;

private:
    bool makeInput();
    void startInput();
    void readBatch();
    void checkSilence();
    void inputFailed();
    void lookForDevice();
    void stopInput();
    void dropInput();

    const int rate;
    const int channels;
    const CaptureTiming timing;
    std::unique_ptr<QtAudioInput> input;
    QPointer<QIODevice> stream; // the back end may delete it when the device goes away
    QElapsedTimer sinceAudio;
    QTimer watchdog;
    QtAudioDeviceWatch devices;
};

#endif
