#ifndef RECORDINGSESSION_H
#define RECORDINGSESSION_H

#include "mp3/EncoderStream.h"
#include "mp3/Id3Chapters.h"
#include "record/LeadIn.h"
#include "record/LevelMeter.h"
#include "record/RecordingNote.h"
#include "record/Warning.h"
#include "settings/SettingsValues.h"

#include <QFile>
#include <QObject>


// One stretch of an evening's recording, from one capture. It waits with the
// next numbered file open, or records into it. Batches of captured PCM go
// through processSamples(): they are metered, checked by the sound trigger and,
// while recording, encoded into the file. A stop (button, trigger, a lost input
// or close) finishes and tags the file and opens the next one.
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

    // Whether what is recorded reaches the disk, for the file open now.
    enum class SaveState {
        Saving,
        SavingAgain,    // writes failed, and get through again; the failure was said
        NoEncoder,      // no MP3 library
        EncoderRefused, // the MP3 library refused the settings
        NoFile,         // the file could not be created; a start tries again
        WritesFailing,  // the file cannot be written to
    };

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

    // From the button: the file begins with the next frame captured.
    void startRecording();
    void stopRecording();
    // Finishes a recording in progress, or removes the waiting file while it is empty.
    void close();

    // True, once, for a press of the button within about a second after the sound level started or stopped a
    // recording: the caller meant the state the button showed before, which is over already.
    bool pressFollowsTrigger();

    // The capture lost its input: a recording in progress is finished as at a stop and the next file waits.
    void inputLost();
    // The input delivers again: an interrupted recording goes on in the waiting file; with sound
    // activation the trigger decides, as usual.
    void inputBack();

    // The caller's mark, where the sound in the file stands now: "Mark 1", "Mark 2", ... in each file.
    void markByHand();
    // A mark of the program's, for a warning, where the sound in the file stands now or at frame. While recording,
    // each mark is added at once to the file's marks file, and the file gets them as chapters when it is finished.
    void mark(const QString &text) { markAt(recorded, text); }
    void markAt(qint64 frame, const QString &text);
    // Ends the file being recorded, tagged as at a stop, and goes on in the next one from the very next frame.
    void splitFile();

    State state() const { return current; }
    bool isRecording() const { return current == State::Recording; }
    SaveState saveState() const { return saving; }
    int trackNumber() const { return track; }
    // The time of the sound in the file being recorded (or the last one).
    qint64 recordedFrames() const { return recorded; }
    int elapsedSeconds() const { return int(recorded / qMax(values.rate, 1)); }
    int recordingPeak() const { return peak; }
    // The caller's own marks: those of the warnings are told by the warnings.
    int marksInFile() const { return handMarks; }
    QString fileName() const;
    const SettingsValues &settings() const { return values; }

signals:
    // Recording started or stopped, a file opened or failed, saving failed or recovered.
    void stateChanged();
    // A recording begins, into a file of its own, before the state change says so: its faults count afresh.
    void recordingBegan();
    void warning(const Warning &warning);

private:
    void beginRecording();
    void endRecording(State next);
    void checkTrigger(int level);
    void openNextFile();
    bool openFile();
    void finishFile();
    void closeFile();
    void removeIfEmpty();
    void writeTag();
    TagTexts tagTexts() const { return {values.artist, values.album, values.comment, values.year}; }
    void followWrites(EncoderStream::Writes writes);
    bool encoding() const { return saving != SaveState::NoEncoder && saving != SaveState::EncoderRefused; }

    const SettingsValues values;
    LevelMeter meter;
    LeadIn leadIn;
    QFile outputFile;
    EncoderStream encoder; // writes into outputFile
    RecordingNote note;    // while outputFile is recorded into
    State current = State::Waiting;
    SaveState saving = SaveState::NoEncoder; // no stream before the first file
    int triggerCount = 0;
    // Trigger checks left of the second after the trigger started or stopped a recording.
    int pressAfterTriggerChecksLeft = 0;
    int track = 0;       // the number in the file name
    int lastCreated = 0; // of the last file this session created; below track when creating track's failed
    int tagTrack = 0;    // the number in the tag: files tagged so far in this session
    qint64 recorded = 0; // frames encoded since the recording started
    int peak = 0;        // largest peak magnitude since the recording started
    QVector<Mark> marks; // of the file being recorded, in the order they were made
    int handMarks = 0;
    bool marksFileFailed = false; // the marks file of this recording could not be written
};

#endif
