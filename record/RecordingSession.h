// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef RECORDINGSESSION_H
#define RECORDINGSESSION_H

#include "record/FileUnderWay.h"
#include "record/LeadIn.h"
#include "record/LevelMeter.h"
#include "record/LevelsMeasurement.h"
#include "record/NumberedFiles.h"
#include "settings/SettingsValues.h"

#include <QObject>

// One stretch of an evening's recording, from one capture. It waits with the
// next numbered file open, or records into it. Batches of captured PCM go
// through processSamples(): they are metered, checked by the sound trigger and,
// while recording, encoded into the file; the frame on which the trigger stops
// a recording is the last one in it. A stop (button, trigger, a lost input
// or close) finishes and tags the file and opens the next one. The files, their
// tags, note and marks are its NumberedFiles'.
class RecordingSession : public QObject
{
    Q_OBJECT

public:
    // What the session does with the frames it is given.
    enum class State {
        Waiting,     // keeps them as the lead-in; the button or the trigger starts a recording
        Recording,   // encodes them into the file
        Interrupted, // the input went away during a recording started by hand, which goes on in the
                     // next file once the input is back
    };
    using SaveState = NumberedFiles::SaveState;

    // A recording started by the sound level begins this long before the passage
    // that made it fire (at least its start time): a call rises from below the levels.
    static constexpr int leadInHundredths = 50;
    static constexpr int longestLeadInSeconds = 10;

    // counts outlives the session: the meters of the next session go on from it.
    RecordingSession(const SettingsValues &settings, const LameApi &api, MeterCounts &counts,
                     QObject *parent = nullptr);
    ~RecordingSession() override;

    // Opens the first free numbered file and readies the meters; false when
    // the file could not be created (a recording start tries again).
    bool begin();

    // samples are interleaved left, right for two channels; count is the
    // number of values. Returns what the bars should show.
    MeterDisplay processSamples(const qint16 *samples, int count);

    // From the button: the file begins with the next frame captured. A stop while Interrupted calls off the recording
    // that would go on once the input is back.
    void startRecording();
    void stopRecording();
    // Finishes a recording in progress, or removes the waiting file while it is empty.
    void close();
    // Returns once the disk has what was recorded so far; what became of the writes is said as after a batch.
    void waitForDisk();

    // True, once, for a press of the button within about a second after the sound level started or stopped a
    // recording: the caller meant the state the button showed before, which is over already.
    bool pressFollowsTrigger();

    // The capture lost its input: a recording in progress is finished as at a stop and the next file waits.
    void inputLost();
    // The input delivers again: an interrupted recording goes on in the waiting file; with sound
    // activation the trigger decides, as usual.
    void inputBack();

    // The caller's mark, where the sound in the file stands now: "Mark 1", "Mark 2", ... in each file.
    void markByHand() { files.markByHand(); }
    // A mark of the program's, for a warning, where the sound in the file stands now or at frame. While recording,
    // each mark is added at once to the file's marks file, and the file gets them as chapters when it is finished.
    void mark(const QString &text) { markAt(recordedFrames(), text); }
    void markAt(qint64 frame, const QString &text) { files.markAt(frame, text); }
    void retitle(const QString &path, const QString &title) { files.retitle(path, title); }
    // Ends the file being recorded, tagged as at a stop, and goes on in the next one from the very next frame.
    void splitFile();

    // Set Levels: measures the hall and the calling (again, when measured before), with or without sound
    // activation; meanwhile the trigger does not act, and a recording under way goes on.
    void measureLevels();
    // The levels suggested are in force from the next check on, when there are any; either way the trigger acts
    // again, and what it heard while it held does not lead into a recording.
    void useSuggestedLevels();
    void cancelLevels();
    const LevelsMeasurement &levelsMeasurement() const { return levels; }
    // While a recording started by the sound level goes on with sound activation: trigger checks in a row at or
    // above the Stop Level, which keep it from stopping. Counted afresh with each recording and new levels.
    qint64 checksAboveStopLevel() const { return aboveStopChecks; }

    State state() const { return current; }
    bool isRecording() const { return current == State::Recording; }
    SaveState saveState() const { return files.saveState(); }
    int trackNumber() const { return files.trackNumber(); }
    // The time of the sound in the file being recorded (or the last one).
    qint64 recordedFrames() const { return files.recordedFrames(); }
    FileUnderWay fileUnderWay() const { return {isRecording(), recordedFrames(), fileName()}; }
    int elapsedSeconds() const { return int(recordedFrames() / qMax(values.rate, 1)); }
    int recordingPeak() const { return peak; }
    // The caller's own marks: those of the warnings are told by the warnings.
    int marksInFile() const { return files.marksInFile(); }
    QString fileName() const { return files.fileName(); }
    bool isOnDisk(int waitMs = 0) const { return files.isOnDisk(waitMs); }
    // Recordings begun since the session began, each into a file of its own: one more means the faults of a new
    // file count afresh.
    int recordingsBegun() const { return begunCount; }
    // Whose news tells what became of the encoder and the writes.
    const NumberedFiles &numberedFiles() const { return files; }
    const SettingsValues &settings() const { return values; }

signals:
    // Recording started or stopped, a file opened or failed, saving failed or recovered, a mark made.
    void stateChanged();
    // The file recorded into is finished: by a stop, a lost input or New File.
    void fileFinished();

private:
    // leadInFrames: put in front of the recording's sound right after.
    void beginRecording(qint64 leadInFrames = 0);
    void endRecording(State next);
    void checkTrigger(int level);
    void endMeasurement();

    SettingsValues values; // the trigger's levels change as Set Levels keeps them
    LevelMeter meter;
    LeadIn leadIn;
    NumberedFiles files;
    State current = State::Waiting;
    int triggerCount = 0;
    LevelsMeasurement levels;
    qint64 aboveStopChecks = 0;
    // Trigger checks left of the second after the trigger started or stopped a recording.
    int pressAfterTriggerChecksLeft = 0;
    int peak = 0; // largest peak magnitude of the recording under way, or the last one
    int begunCount = 0;
};

#endif
