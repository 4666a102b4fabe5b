#include "record/RecordingSession.h"

#include "mp3/FileNames.h"
#include "mp3/FileWrites.h"
#include "mp3/Id3Chapters.h"
#include "mp3/Id3v1Tag.h"
#include "record/MarksFile.h"
#include "record/SoundTrigger.h"

#include <QDir>
#include <QFileInfo>

namespace
{

// About a second: a press this soon after the sound level changed the state was aimed at the state before.
constexpr int pressAfterTriggerChecks = 100 / checkHundredths;

qint64 milliseconds(qint64 frames, int rate)
{
    const qint64 perSecond = qMax(rate, 1);
    return (frames * 1000 + perSecond / 2) / perSecond;
}

} // namespace

RecordingSession::RecordingSession(const SettingsValues &settings, const LameApi &lameApi, MeterCounts &counts,
                                   QObject *parent)
    : QObject(parent), values(settings), meter(counts), encoder(lameApi, outputFile), note(settings.noteFolder)
{
}

RecordingSession::~RecordingSession() { close(); }

bool RecordingSession::begin()
{
    openNextFile();
    meter.reset(values.rate);
    triggerCount = 0;
    if (values.soundActivated && meter.accepts(values.channels))
        leadIn.resize(longestLeadInSeconds * values.rate, values.channels);
    return outputFile.isOpen();
}

MeterDisplay RecordingSession::processSamples(const qint16 *samples, int count)
{
    const int channels = values.channels;
    if (!meter.accepts(channels))
        return {};
    const int frames = count / channels;
    int done = 0;
    // The frame on which a stop fires is the last one recorded. While waiting,
    // frames go to the lead-in, which a start by the trigger puts in front of the file.
    while (done < frames) {
        const qint16 *stretch = samples + done * channels;
        const MeterStep step = meter.meterFrames(stretch, frames - done, channels);
        if (current == State::Recording) {
            encoder.appendFrames(stretch, step.frames, channels);
            recorded += step.frames;
        } else
            leadIn.push(stretch, step.frames);
        done += step.frames;
        if (step.published && values.soundActivated)
            checkTrigger(meter.triggerLevel(step));
    }
    const MeterDisplay display = meter.takeDisplay(channels == 2);
    if (display.peakChanged)
        peak = qMax(peak, display.peak);
    const SaveState before = saving;
    followWrites(encoder.writes());
    if (saving != before)
        emit stateChanged();
    return display;
}

void RecordingSession::startRecording()
{
    leadIn.clear();
    beginRecording();
}

void RecordingSession::beginRecording()
{
    // A folder that is back (a stick plugged in again) is used from this recording on.
    if (track != lastCreated)
        openFile();
    if (outputFile.isOpen())
        note.write(outputFile.fileName(), tagTexts(), tagTrack + 1);
    current = State::Recording;
    recorded = 0;
    peak = 0;
    marks.clear();
    handMarks = 0;
    marksFileFailed = false;
    emit recordingBegan();
    emit stateChanged();
}

void RecordingSession::stopRecording() { endRecording(State::Waiting); }

bool RecordingSession::pressFollowsTrigger()
{
    const bool follows = pressAfterTriggerChecksLeft > 0;
    pressAfterTriggerChecksLeft = 0;
    return follows;
}

void RecordingSession::endRecording(State next)
{
    current = next;
    finishFile();
    openNextFile();
    emit stateChanged();
}

void RecordingSession::close()
{
    if (current == State::Recording)
        finishFile();
    current = State::Waiting;
    removeIfEmpty();
}

// A file of this session's that holds nothing goes, and its number is used again: no empty files pile up over an
// evening, from the waiting file or from a recording that got no sound.
void RecordingSession::removeIfEmpty()
{
    if (outputFile.fileName().isEmpty() || track != lastCreated || outputFile.size() != 0)
        return;
    if (outputFile.remove())
        --lastCreated;
}

QString RecordingSession::fileName() const { return QFileInfo(outputFile.fileName()).fileName(); }

void RecordingSession::markByHand()
{
    if (current != State::Recording || !outputFile.isOpen())
        return;
    ++handMarks;
    mark(tr("Mark %1").arg(handMarks));
}

void RecordingSession::markAt(qint64 frame, const QString &text)
{
    if (current != State::Recording || !outputFile.isOpen())
        return;
    // A file of marks left over from an earlier evening under this name is started afresh.
    const bool first = marks.isEmpty();
    marks << Mark{milliseconds(frame, values.rate), text};
    const QString path = marksFileName(outputFile.fileName());
    if (!appendMark(path, marksLine(frame, values.rate, text), first) && !marksFileFailed) {
        marksFileFailed = true;
        // On a full disk the box about the MP3 file says it all.
        if (saving == SaveState::Saving || saving == SaveState::SavingAgain)
            emit warning(
                Warning::of(Warning::Cause::Other,
                            tr("Unable to write the marks to file %1. The recording goes on, and the MP3 file gets "
                               "its marks as chapters when it is finished.")
                                .arg(QDir::toNativeSeparators(path))));
    }
    emit stateChanged();
}

void RecordingSession::splitFile()
{
    if (current != State::Recording)
        return;
    if (outputFile.isOpen()) {
        encoder.flushNoGap();
        closeFile();
        encoder.goOnInNextOutput();
        if (encoding())
            saving = SaveState::Saving;
        if (!openFile())
            emit warning(
                Warning::of(Warning::Cause::Other, tr("Unable to open file. Check your File Name and Save to path.")));
    }
    // With sound activation the stop time counts from the start of the new file, as for a new recording.
    triggerCount = 0;
    beginRecording();
}

void RecordingSession::checkTrigger(int level)
{
    const TriggerSettings settings{values.startLevel, values.startTime, values.stopLevel, values.stopTime};
    const bool recording = current == State::Recording;
    if (!recording)
        leadIn.check(level < values.stopLevel, values.stopTime);
    const TriggerAction action = triggerCheck(settings, recording, level, triggerCount);
    if (action != TriggerAction::None)
        pressAfterTriggerChecksLeft = pressAfterTriggerChecks;
    else if (pressAfterTriggerChecksLeft > 0)
        --pressAfterTriggerChecksLeft;
    switch (action) {
    case TriggerAction::Start: {
        // From where the passage began, and never less than the start time that made it fire.
        const qint64 leadInFrames = qint64(leadInHundredths) * values.rate / 100 +
                                    qMax(leadIn.passageFrames(), qint64(values.startTime) * values.rate / 100);
        beginRecording();
        leadIn.drain(leadInFrames, [this](const qint16 *frames, int count) {
            encoder.appendFrames(frames, count, values.channels);
            recorded += count;
        });
        break;
    }
    case TriggerAction::Stop:
        stopRecording();
        break;
    case TriggerAction::None:
        break;
    }
}

void RecordingSession::openNextFile()
{
    // Settings the encoder refuses are said at every file, a missing library at the first.
    const EncoderStream::Start start = encoder.start(values.rate, values.mp3());
    if (start == EncoderStream::Start::Refused || (start == EncoderStream::Start::NoLibrary && track == 0))
        emit warning(Warning::of(Warning::Cause::Other, tr("Unable to open MP3 stream\nCheck your settings.")));
    switch (start) {
    case EncoderStream::Start::Ready:
        saving = SaveState::Saving;
        break;
    case EncoderStream::Start::NoLibrary:
        saving = SaveState::NoEncoder;
        break;
    case EncoderStream::Start::Refused:
        saving = SaveState::EncoderRefused;
        break;
    }
    if (!openFile())
        emit warning(
            Warning::of(Warning::Cause::Other, tr("Unable to open file. Check your File Name and Save to path.")));
}

bool RecordingSession::openFile()
{
    // A number whose file could not be created is tried again.
    track = lastCreated;
    outputFile.setFileName(nextFreeOutputFileName(values.saveFolder, values.fileName, track));
    // NewOnly: a file that appeared since the name was chosen is not overwritten.
    // Unbuffered: the whole frames of every encoded block reach the system at once,
    // so a killed program loses at most the block being gathered and a frame not yet whole.
    if (!outputFile.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        if (encoding())
            saving = SaveState::NoFile;
        return false;
    }
    lastCreated = track;
    if (saving == SaveState::NoFile)
        saving = SaveState::Saving;
    encoder.clearSamples();
    // The number the tags get if this file is recorded into: files are tagged in turn.
    encoder.setTag(tagTexts(), tagTrack + 1, QFileInfo(outputFile.fileName()).completeBaseName());
    return true;
}

void RecordingSession::finishFile()
{
    if (!outputFile.isOpen())
        return;
    encoder.end();
    closeFile();
}

void RecordingSession::closeFile()
{
    followWrites(encoder.writes());
    writeTag();
    // A file with audio begins with the tag, whose padding was left for its chapters.
    if (!marks.isEmpty() && outputFile.pos() > 0)
        writeChapters(outputFile, encoder.id3v2(), marks, milliseconds(recorded, values.rate));
    syncToDisk(outputFile);
    outputFile.close();
    note.remove();
    removeIfEmpty();
    // The marks of a recording that got no sound go with its file.
    if (!marks.isEmpty() && !outputFile.exists())
        QFile::remove(marksFileName(outputFile.fileName()));
}

void RecordingSession::writeTag()
{
    const TagTexts texts = tagTexts();
    // The file ends with a whole frame even after a failed write, so the tag is tried on a full disk too:
    // there may be room for its 128 bytes, and a tag that does not fit is cut back like a frame.
    if (outputFile.pos() == 0 || texts.isEmpty())
        return;
    ++tagTrack;
    const QByteArray tag = id3v1Tag(texts, tagTrack);
    if (!writeWhole(outputFile, tag.constData(), tag.size()))
        followWrites(EncoderStream::Writes::Failing);
}

// The first failed write into a file is said; the state follows the last write.
void RecordingSession::followWrites(EncoderStream::Writes writes)
{
    if (!encoding() || saving == SaveState::NoFile)
        return; // nothing is written
    const bool failedNow = saving == SaveState::Saving && writes != EncoderStream::Writes::Whole;
    const bool savingAgain = saving == SaveState::WritesFailing && writes == EncoderStream::Writes::FailedBefore;
    if (failedNow)
        emit warning(Warning::of(Warning::Cause::WritesFailing,
                                 tr("Unable to write to file %1. Check the free space and the Save to path.")
                                     .arg(QDir::toNativeSeparators(outputFile.fileName()))));
    switch (writes) {
    case EncoderStream::Writes::Whole:
        break;
    case EncoderStream::Writes::Failing:
        saving = SaveState::WritesFailing;
        break;
    case EncoderStream::Writes::FailedBefore:
        if (saving == SaveState::WritesFailing)
            emit warning(Warning::overOf(Warning::Cause::WritesFailing));
        saving = SaveState::SavingAgain;
        break;
    }
    // Marked once the state is what the writes say: a marks file that cannot be written either is said only while
    // the MP3 file can.
    if (failedNow)
        mark(tr("Disk full"));
    if (savingAgain)
        mark(tr("Saving again"));
}

void RecordingSession::inputLost()
{
    if (current == State::Recording)
        endRecording(values.soundActivated ? State::Waiting : State::Interrupted);
    triggerCount = 0;
    // What was heard before the loss does not lead into a recording after it.
    leadIn.clear();
}

void RecordingSession::inputBack()
{
    if (current != State::Interrupted)
        return;
    if (outputFile.isOpen())
        startRecording();
    else
        current = State::Waiting;
}
