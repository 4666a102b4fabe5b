#ifndef RECORDER_H
#define RECORDER_H

#include "record/Capture.h"
#include "record/QtCapture.h"
#include "record/RecordingSession.h"

#include <QTimer>

#include <memory>

// One Record window's work, without the window: the capture from the device named in the settings (through
// the back end that device belongs to), the recording session it feeds, the recording clock and the checks
// of the free space. It reports what changed; whoever shows it forwards the buttons and the level.
class Recorder : public QObject
{
    Q_OBJECT

public:
    // api and counts outlive the recorder.
    Recorder(const SettingsValues &settings, const LameApi &api, MeterCounts &counts, CaptureTiming captureTiming = {},
             QObject *parent = nullptr);
    ~Recorder() override;

    // Opens the device and the first free file, and starts capturing; false when the device is not there.
    bool begin();
    // Finishes a recording in progress and stops capturing.
    void close();

    void startStopRecording();
    // The recording level, 0 to 100.
    void setLevel(int level);
    // The clock, once a second: the recording time, and the free space every few seconds.
    void oneSecond();
    // A captured batch: interleaved samples, count values.
    void processSamples(const qint16 *samples, int count);

    const RecordingSession &session() const { return recording; }
    bool isLost() const { return capture && capture->isLost(); }
    // What the caller knows the device by.
    QString deviceDescription() const;

signals:
    void metersChanged(const MeterDisplay &display);
    // Recording started or stopped, a file opened or failed, the input lost or back.
    void stateChanged();
    // A second of recording was counted.
    void secondCounted();
    void warning(const QString &text);

private:
    void inputLost();
    void inputBack();

    RecordingSession recording;
    const CaptureTiming timing;
    std::unique_ptr<Capture> capture;
    QTimer clock;
    int secondsSinceSpaceCheck = 0;
};

#endif
