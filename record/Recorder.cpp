#include "record/Recorder.h"

#include "record/ClockText.h"

namespace
{

constexpr int spaceCheckSeconds = 5;
constexpr qint64 nsPerSecond = 1000000000;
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
    : QObject(parent),
      session(settings, api, counts),
      inputDevice(device),
      captureSystem(system),
      readClock(clocks),
      gain(settings.recLevel, batchRoom(settings)),
      clipCounter(settings.channels, settings.rate),
      silence(settings.rate),
      gaps(settings.rate)
{
    connect(&session, &RecordingSession::stateChanged, this, &Recorder::stateChanged);
    connect(&session, &RecordingSession::warning, this, &Recorder::warning);
    connect(&session, &RecordingSession::warningOver, this, &Recorder::warningOver);
    connect(&clock, &QTimer::timeout, this, &Recorder::oneSecond);
    clock.start(1000);
}

Recorder::~Recorder() { close(); }

void Recorder::begin()
{
    capture = captureSystem.makeCapture(inputDevice, session.settings().rate, session.settings().channels);
    connect(capture.get(), &Capture::samplesArrived, this, &Recorder::processSamples);
    connect(capture.get(), &Capture::inputLost, this, &Recorder::inputLost);
    connect(capture.get(), &Capture::inputBack, this, &Recorder::inputBack);
    connect(capture.get(), &Capture::mutedChanged, this, &Recorder::inputMuted);
    connect(capture.get(), &Capture::inputDropped, this, &Recorder::inputDropped);
    // Capture runs even without a file: the meters help, and a start tries the file again.
    if (session.begin())
        session.checkFreeSpace();
    capture->open();
    capture->start();
}

void Recorder::close()
{
    session.close();
    capture.reset();
}

void Recorder::startStopRecording()
{
    if (samePressAgain(lastPress) || session.pressFollowsTrigger())
        return;
    if (session.isRecording())
        session.stopRecording();
    else
        session.startRecording();
}

void Recorder::mark()
{
    if (!samePressAgain(lastMark))
        session.markByHand();
}

void Recorder::newFile()
{
    if (!samePressAgain(lastSplit))
        session.splitFile();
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

void Recorder::setLevel(int level) { gain.setLevel(level); }

void Recorder::oneSecond()
{
    if (++secondsSinceSpaceCheck == spaceCheckSeconds) {
        secondsSinceSpaceCheck = 0;
        session.checkFreeSpace();
    }
    if (!heldGaps.isEmpty() && readClock().awakeNs - *gapBoxNs >= gapBoxSeconds * nsPerSecond)
        tellGaps();
}

void Recorder::processSamples(const qint16 *samples, int count)
{
    const int channels = qMax(session.settings().channels, 1);
    delivered = true;
    framesHeard += count / channels;
    // Clipping happens in the sound card: it is looked for before the level scales the samples.
    const int clips = clipCounter.count(samples, count);
    const bool silenceChanged = silence.feed(samples, count, channels);
    const qint64 secondsBefore = session.elapsedSeconds();
    emit metersChanged(session.processSamples(gain.apply(samples, count), count));
    session.noteClips(clips, clipCounter.clippedInLastBatch());
    if (const std::optional<SoundGap> gap = gaps.framesArrived(count / channels, readClock()))
        gapFound(*gap);
    if (silenceChanged) {
        emit stateChanged();
        if (!silence.isSilent()) {
            session.mark(tr("Sound back"));
            emit warningOver(RecordingSession::Cause::NoSound);
        } else if (!isMuted()) {
            // A muted input is silent on purpose: it was told, and marked, as muted.
            session.mark(tr("No sound"));
            emit warning(tr("No sound at all from %1 for a minute: check the microphone, its cable and the mixer.")
                             .arg(deviceDescription()),
                         RecordingSession::Cause::NoSound);
        }
    }
    if (session.isRecording() && session.elapsedSeconds() != secondsBefore)
        emit secondCounted();
}

QString Recorder::deviceDescription() const { return capture ? capture->description() : QString(); }

void Recorder::inputLost()
{
    session.mark(tr("Input lost"));
    session.inputLost();
    silence.restart();
    // Nothing is heard while the device is away.
    MeterDisplay nothing;
    nothing.vuChanged = nothing.peakChanged = true;
    emit metersChanged(nothing);
    emit stateChanged();
    emit warning(lossText(), RecordingSession::Cause::InputLost);
}

// What the caller is told of a loss: what happened, and what to do.
QString Recorder::lossText() const
{
    if (inputDevice.name.isEmpty())
        return tr("No audio input device is connected. Connect one, then close this window and press Record again.");
    const QString device = capture->description();
    const bool soundActivated = session.settings().soundActivated;
    if (!inputDevice.isConnected() && !delivered) {
        // Not there since the window opened: a recording started meanwhile takes its sound from the first batch on.
        if (soundActivated)
            return tr("Audio input device %1 not found. Recording starts as soon as it is there.").arg(device);
        return tr("Audio input device %1 not found. Press Start Recording now and it starts as soon as the device is "
                  "there.")
            .arg(device);
    }
    if (soundActivated || session.state() == RecordingSession::State::Interrupted)
        return tr("Audio input device %1 stopped. Plug it back in: the recording goes on by itself in the next file.")
            .arg(device);
    return tr("Audio input device %1 stopped. Plug it back in, then press Start Recording.").arg(device);
}

void Recorder::inputBack()
{
    // The time the device was away is a loss of its own, not a gap in what it delivered.
    gaps.restart();
    session.inputBack();
    emit stateChanged();
    emit warningOver(RecordingSession::Cause::InputLost);
}

void Recorder::inputMuted()
{
    session.mark(capture->silence() == Capture::Silence::None ? tr("Input unmuted") : tr("Input muted"));
    emit stateChanged();
    switch (capture->silence()) {
    case Capture::Silence::Muted:
        emit warning(tr("%1 is muted in the sound settings: nothing is being recorded. Unmute it there.")
                         .arg(capture->description()),
                     RecordingSession::Cause::InputMuted);
        break;
    case Capture::Silence::TurnedDown:
        emit warning(tr("%1 is turned down to zero in the sound settings: nothing is being recorded. Turn it up there.")
                         .arg(capture->description()),
                     RecordingSession::Cause::InputMuted);
        break;
    case Capture::Silence::None:
        emit warningOver(RecordingSession::Cause::InputMuted);
        break;
    }
}

void Recorder::inputDropped(qint64 count)
{
    gapFound({count / qMax(session.settings().channels, 1), 0, SoundGap::Cause::Dropped});
}

void Recorder::gapFound(const SoundGap &gap)
{
    if (!session.isRecording() || gap.lostFrames <= 0)
        return;
    session.noteGap(gap.lostFrames);
    const int rate = qMax(session.settings().rate, 1);
    const qint64 atFrame = qMax(qint64(0), session.recordedFrames() - gap.framesSince);
    const qint64 at = atFrame / rate;
    const QString lost = QString::number(double(gap.lostFrames) / rate, 'f', 1);
    session.markAt(atFrame, tr("Lost %1 s").arg(lost));
    QString why;
    switch (gap.cause) {
    case SoundGap::Cause::Asleep:
        why = tr(" The computer was asleep.");
        break;
    case SoundGap::Cause::Dropped:
        why = tr(" The sound service dropped it.");
        break;
    case SoundGap::Cause::Unknown:
        break;
    }
    heldGaps << tr("%1 s of sound were lost in %2 at %3.%4").arg(lost, session.fileName(), clockText(at), why);
    if (!gapBoxNs || readClock().awakeNs - *gapBoxNs >= gapBoxSeconds * nsPerSecond)
        tellGaps();
}

void Recorder::tellGaps()
{
    emit warning(tr("%1\nThe recording goes on in the same file.").arg(heldGaps.join(QLatin1Char('\n'))),
                 RecordingSession::Cause::SoundLost);
    heldGaps.clear();
    gapBoxNs = readClock().awakeNs;
}
