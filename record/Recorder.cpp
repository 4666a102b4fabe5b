// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/Recorder.h"

namespace
{

constexpr qint64 highestCardRate = 768000;
// Room for the batches of two seconds, as the back ends deliver at most; none kept from the start for a rate or
// channel count beyond any sound card's (a hand-edited settings file), whose batches get room as they come.
int batchRoom(const SettingsValues &settings)
{
    constexpr qint64 batchRoomSeconds = 2;
    constexpr qint64 mostValues = batchRoomSeconds * highestCardRate * 32;
    const qint64 values = batchRoomSeconds * qMax(settings.rate, 0) * qMax(settings.channels, 0);
    return values <= mostValues ? int(values) : 0;
}

} // namespace

Recorder::Recorder(const SettingsValues &settings, const CaptureDevice &device, CaptureSystem &system,
                   const LameApi &api, MeterCounts &counts, QObject *parent, Clocks clocks)
    : QObject(parent), session(settings, api, counts), inputDevice(device), captureSystem(system), readClock(clocks),
      gain(settings.recLevel, batchRoom(settings)), clipWatch(settings.channels, settings.rate), silence(settings.rate),
      gapWatch(settings.rate), spaceWatch(settings)
{
    connect(&session, &RecordingSession::stateChanged, this, &Recorder::stateChanged);
    connect(&session, &RecordingSession::fileFinished, this, &Recorder::fileFinished);
    connect(&session.numberedFiles(), &NumberedFiles::news, this, &Recorder::tell);
    connect(&session.numberedFiles(), &NumberedFiles::lostToDisk, this, [this](qint64 frames) {
        followRecordings();
        tell(gapWatch.dropped(frames, SoundGap::Cause::DiskTooSlow, readClock().awakeNs, session.fileUnderWay()));
    });
    note.setSingleShot(true);
    connect(&note, &QTimer::timeout, this, &Recorder::stateChanged);
    connect(&clock, &QTimer::timeout, this, &Recorder::oneSecond);
    clock.start(1000);
}

Recorder::~Recorder() { close(); }

void Recorder::begin()
{
    capture = captureSystem.makeCapture(inputDevice, session.settings().rate, session.settings().channels);
    connect(capture.get(), &Capture::samplesArrived, this, &Recorder::takeBatch);
    connect(capture.get(), &Capture::inputLost, this, &Recorder::inputLost);
    connect(capture.get(), &Capture::inputBack, this, &Recorder::inputBack);
    connect(capture.get(), &Capture::mutedChanged, this, &Recorder::inputMuted);
    connect(capture.get(), &Capture::inputDropped, this, &Recorder::inputDropped);
    // Capture runs even without a file: the meters help, and a start tries the file again.
    if (session.begin())
        tell(spaceWatch.check());
    capture->start();
}

void Recorder::close()
{
    if (closed)
        return;
    closed = true;
    session.close();
    capture.reset();
    clearMeters();
}

// Nothing is heard: the bars are empty.
void Recorder::clearMeters()
{
    MeterDisplay nothing;
    nothing.vuChanged = nothing.peakChanged = true;
    emit metersChanged(nothing);
}

void Recorder::pressStartStop()
{
    if (samePressAgain(lastPress) || session.pressFollowsTrigger())
        return;
    const bool resumptionCalledOff = session.state() == RecordingSession::State::Interrupted;
    if (session.state() == RecordingSession::State::Waiting)
        session.startRecording();
    else
        session.stopRecording();
    followRecordings();
    // The box of the loss promised that the recording goes on by itself; now it must be started again.
    if (resumptionCalledOff)
        tell(inputWatch.calledOff(inputNow(false)));
}

void Recorder::pressMark()
{
    if (!samePressAgain(lastMark))
        session.markByHand();
}

void Recorder::pressNewFile()
{
    if (samePressAgain(lastSplit))
        return;
    session.splitFile();
    followRecordings();
}

// A double click presses once. Sound heard counts beside the clock, so that sound delivered faster than the clock (a
// stalled program catching up) still lets a later press through.
bool Recorder::samePressAgain(std::optional<Press> &last)
{
    const qint64 now = readClock().awakeNs;
    // A format the program cannot record (a hand-edited rate or channel count) gives no measure of sound: the clock
    // alone decides then.
    const int rate = session.settings().rate;
    const int channels = session.settings().channels;
    const bool measured = rate > 0 && rate <= highestCardRate && channels >= 1 && channels <= 2;
    const qint64 halfSecondOfFrames = measured ? rate / 2 : 0;
    if (last && now - last->awakeNs < nsPerSecond / 2 && framesHeard - last->frames < halfSecondOfFrames)
        return true;
    last = Press{now, framesHeard};
    return false;
}

bool Recorder::useLevels()
{
    if (!session.levelsMeasurement().hasSuggestion())
        return false;
    // The hall is judged afresh with new levels, before the window hears of them.
    stopLevelWatch.restart();
    session.useSuggestedLevels();
    return true;
}

void Recorder::setLevel(int level) { gain.setLevel(level); }

void Recorder::clearClipMark()
{
    clipWatch.clearMark();
    emit stateChanged();
}

void Recorder::oneSecond()
{
    tell(spaceWatch.oneSecond());
    tell(gapWatch.oneSecond(readClock().awakeNs));
}

void Recorder::takeBatch(const qint16 *samples, int count)
{
    const int channels = qMax(session.settings().channels, 1);
    delivered = true;
    framesHeard += count / channels;
    const qint64 secondsBefore = session.elapsedSeconds();
    emit metersChanged(session.processSamples(gain.apply(samples, count), count));
    followRecordings();
    const FileUnderWay file = session.fileUnderWay();
    // Clipping happens in the sound card: it is looked for in the samples as they came, not as the level scaled
    // them.
    tell(clipWatch.batch(samples, count, file));
    tell(gapWatch.framesArrived(count / channels, readClock(), file));
    // Batches come from the capture: it is there, and its words are read, not copied, on each.
    tell(silence.batch(samples, count, channels, capture->isMuted(), capture->description()));
    tell(stopLevelWatch.batch(session.checksAboveStopLevel(), file));
    if (session.isRecording() && session.elapsedSeconds() != secondsBefore)
        emit secondCounted();
}

QString Recorder::deviceDescription() const { return capture ? capture->description() : QString(); }

RecordStatus Recorder::status() const
{
    RecordStatus::Facts facts;
    facts.saveState = session.saveState();
    facts.recording = session.isRecording();
    facts.interrupted = session.state() == RecordingSession::State::Interrupted;
    facts.track = session.trackNumber();
    facts.recordedSeconds = session.elapsedSeconds();
    facts.device = inputDevice.name.isEmpty() ? QString() : deviceDescription();
    facts.lost = capture && capture->isLost();
    facts.silence = capture ? capture->silence() : Capture::Silence::None;
    facts.silent = silence.isSilent();
    facts.secondsLeft = spaceWatch.secondsLeft();
    facts.secondsOfRoom = spaceWatch.secondsOfRoom();
    facts.finishing = closed && !session.isOnDisk();
    facts.begun = session.recordingsBegun() > 0;
    facts.peak = session.recordingPeak();
    facts.clips = clipWatch.inFile();
    facts.gaps = gapWatch.inFile();
    facts.lostSeconds = double(gapWatch.lostFramesInFile()) / qMax(session.settings().rate, 1);
    facts.marks = session.marksInFile();
    facts.clipMark = clipWatch.marked();
    facts.hallAboveStopLevel = stopLevelWatch.isAbove();
    if (note.isActive())
        facts.note = overNote;
    return RecordStatus::of(facts);
}

// What a loss finds of the input; goesOnWhenBack as the session stands once it has taken the loss.
InputWatch::Device Recorder::inputNow(bool goesOnWhenBack) const
{
    InputWatch::Device device;
    device.chosen = !inputDevice.name.isEmpty();
    device.description = deviceDescription();
    device.connected = inputDevice.isConnected();
    device.delivered = delivered;
    device.soundActivated = session.settings().soundActivated;
    device.goesOnWhenBack = goesOnWhenBack;
    return device;
}

void Recorder::inputLost()
{
    // Marked in the file the loss ends, before the session ends it; a recording by hand then waits to go on.
    const bool goesOn = !session.settings().soundActivated &&
                        (session.isRecording() || session.state() == RecordingSession::State::Interrupted);
    tell(inputWatch.lost(inputNow(goesOn)));
    session.inputLost();
    silence.restart();
    clearMeters();
    emit stateChanged();
}

void Recorder::inputBack()
{
    gapWatch.restart();
    session.inputBack();
    followRecordings();
    tell(inputWatch.back());
}

void Recorder::inputMuted() { tell(inputWatch.silenceChanged(capture->silence(), capture->description())); }

void Recorder::inputDropped(qint64 count)
{
    tell(gapWatch.dropped(count / qMax(session.settings().channels, 1), SoundGap::Cause::Dropped, readClock().awakeNs,
                          session.fileUnderWay()));
}

void Recorder::followRecordings()
{
    if (session.recordingsBegun() == recordingsFollowed)
        return;
    recordingsFollowed = session.recordingsBegun();
    clipWatch.newFile();
    gapWatch.newFile();
    stopLevelWatch.restart();
}

void Recorder::tell(const FaultNews &news)
{
    if (!news.mark.isEmpty())
        session.markAt(news.markFrame.value_or(session.recordedFrames()), news.mark);
    if (news.warning)
        report(*news.warning);
    if (news.changed)
        emit stateChanged();
}

void Recorder::report(const Warning &told)
{
    if (told.over && !told.note.isEmpty()) {
        overNote = told.note;
        note.start(noteMs);
    }
    emit warning(told);
}
