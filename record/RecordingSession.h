#ifndef RECORDINGSESSION_H
#define RECORDINGSESSION_H

#include "mp3/EncoderStream.h"
#include "record/LevelMeter.h"
#include "settings/SettingsValues.h"

#include <QFile>
#include <QObject>

// One evening's recording in one Record dialog, without the window: it waits
// with the next numbered file open, or records into it. Batches of captured
// PCM go through processSamples(): they are metered, checked by the sound
// trigger and, while recording, encoded into the file. A stop (button,
// trigger or close) finishes and tags the file and opens the next one.
class RecordingSession : public QObject
{
    Q_OBJECT

public:
    // counts outlives the session: the meters of the next dialog go on from it.
    RecordingSession(const SettingsValues &settings, const LameApi &api, MeterCounts &counts,
                     QObject *parent = nullptr);
    ~RecordingSession() override;

    // Opens the first free numbered file and readies the meters. Capture
    // should only start when this returns true.
    bool begin();

    // samples are interleaved left, right for two channels; count is the
    // number of values. Returns what the bars should show.
    MeterDisplay processSamples(const qint16 *samples, int count);

    void startRecording();
    void stopRecording();
    // Finishes a recording in progress.
    void close();
    // The recording clock, once a second.
    void countSecond();

    // The capture lost its input: a recording in progress is finished as at a stop and the next file waits.
    void inputLost();
    // The input delivers again: a recording started by hand goes on in the waiting file; with sound
    // activation the trigger decides, as usual.
    void inputBack();

    bool isRecording() const { return recording; }
    int trackNumber() const { return track; }
    int elapsedSeconds() const { return elapsed; }
    int recordingPeak() const { return peak; }
    const SettingsValues &settings() const { return values; }

signals:
    void recordingStarted();
    // The next numbered file is open and waits for a recording.
    void waiting();
    void warning(const QString &text);

private:
    void checkTrigger(int value);
    void openNextFile();
    void finishFile();
    void writeTag();
    void reportWriteFailure();

    const SettingsValues values;
    LevelMeter meter;
    QFile outputFile;
    EncoderStream encoder; // writes into outputFile
    bool recording = false;
    int triggerCount = 0;
    int track = 0;                     // the number in the file name
    int tagTrack = 0;                  // the number in the tag: files tagged so far in this dialog
    int elapsed = 0;                   // seconds
    int peak = 0;                      // largest peak magnitude since the recording started
    bool writeFailureReported = false; // for the file open now
    bool resumeAfterLoss = false;
};

#endif
