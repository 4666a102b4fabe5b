// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef RECORDER_H
#define RECORDER_H

#include "capture/Capture.h"
#include "capture/CaptureSystem.h"
#include "record/ClipWatch.h"
#include "record/FreeSpaceWatch.h"
#include "record/GapWatch.h"
#include "record/InputWatch.h"
#include "record/LevelGain.h"
#include "record/RecordStatus.h"
#include "record/RecordingSession.h"
#include "record/SilenceWatch.h"
#include "record/StopLevelWatch.h"
#include "record/Warning.h"

#include <QTimer>

#include <memory>
#include <optional>

// One Record window's work, without the window: the capture from the device chosen when the window opened (through
// the back end that device belongs to), the recording level, the recording session it feeds and the watches of
// what arrives (lost sound, clips, a muted or silent input) and of the free space, each of which finds, counts and
// words its fault; the recorder puts their marks into the file and reports what changed. Whoever shows it forwards
// the buttons and the level.
class Recorder : public QObject
{
    Q_OBJECT

public:
    using Clocks = ClockReading (*)();

    // device is the one named in the settings, from the list made as the window opened (CaptureDeviceList::named()),
    // and system its source; system, api and counts outlive the recorder; clocks are read as each batch arrives.
    Recorder(const SettingsValues &settings, const CaptureDevice &device, CaptureSystem &system, const LameApi &api,
             MeterCounts &counts, QObject *parent = nullptr, Clocks clocks = readClocks);
    ~Recorder() override;

    // Opens the first free file and the device, and starts capturing. A device that is not there is waited for.
    void begin();
    // Finishes a recording in progress and stops capturing. The disk may take a while longer: isOnDisk() says when
    // it has all of it, which the status line waits for.
    void close();
    bool isOnDisk(int waitMs = 0) const { return session.isOnDisk(waitMs); }
    bool isClosed() const { return closed; }

    // The Start/Stop button: starts or stops a recording, or calls off one waiting to go on once its lost input is
    // back; a double click is one press.
    void pressStartStop();
    // The recording level, 0 to 100.
    void setLevel(int level);
    // The clock, once a second: the free space every few seconds, and gaps held back for their box.
    void oneSecond();
    // A captured batch, before the recording level: interleaved samples as the device gave them, count values. The
    // checks of what arrives look at it, and the session processes it at the level.
    void takeBatch(const qint16 *samples, int count);
    void clearClipMark();
    // The Mark and New File buttons: see RecordingSession::markByHand() and splitFile(). Like Start/Stop, a
    // double click is one press.
    void pressMark();
    void pressNewFile();
    // The title the caller gave the recording at path, one of the evening's or the one under way; written off the
    // sound's way, and said where it could not be.
    void retitle(const QString &path, const QString &title) { session.retitle(path, title); }
    // Returns once the disk has what was recorded so far, with what became of the writes told.
    void waitForDisk() { session.waitForDisk(); }
    // Set Levels, Use These Levels and Cancel: see RecordingSession::measureLevels().
    void pressSetLevels() { session.measureLevels(); }
    // Whether there were levels to keep.
    bool useLevels();
    void cancelLevels() { session.cancelLevels(); }

    const RecordingSession &recordingSession() const { return session; }
    // What the window says of the recording, the input and the room left, now.
    RecordStatus status() const;
    // What the caller knows the device by.
    QString deviceDescription() const;

signals:
    void metersChanged(const MeterDisplay &display);
    // Recording started or stopped, a file opened or failed, the input lost, back, muted or silent, a clip or a gap.
    void stateChanged();
    // The recording time reached another second.
    void secondCounted();
    void warning(const Warning &warning);
    // See RecordingSession::fileFinished().
    void fileFinished();

private:
    void clearMeters();
    void inputLost();
    InputWatch::Device inputNow(bool goesOnWhenBack) const;
    void inputBack();
    void inputMuted();
    void inputDropped(qint64 count);
    // After a call into the session: a recording begun since counts its faults afresh.
    void followRecordings();
    int recordingsFollowed = 0;
    // Puts what a watch found into the file and reports it.
    void tell(const FaultNews &news);
    // Every warning leaves by this: the note of a cause that is over is shown for a while, from the state change
    // that follows each.
    void report(const Warning &warning);

    RecordingSession session;
    const CaptureDevice inputDevice;
    CaptureSystem &captureSystem;
    bool closed = false;
    const Clocks readClock;
    LevelGain gain;
    ClipWatch clipWatch;
    SilenceWatch silence;
    InputWatch inputWatch;
    GapWatch gapWatch;
    FreeSpaceWatch spaceWatch;
    StopLevelWatch stopLevelWatch;
    std::unique_ptr<Capture> capture;
    bool delivered = false; // the device delivered since the window opened
    qint64 framesHeard = 0; // since the window opened
    struct Press {
        qint64 awakeNs;
        qint64 frames; // framesHeard then
    };
    // A press within half a second of the last one taken, by the clock and by the sound heard since, is the same
    // press again; otherwise it is taken, as last.
    bool samePressAgain(std::optional<Press> &last);
    std::optional<Press> lastPress; // the last press of Start/Stop that was taken
    std::optional<Press> lastMark;
    std::optional<Press> lastSplit;
    QTimer clock;
    static constexpr int noteMs = 10000;
    QString overNote;
    QTimer note;
};

#endif
