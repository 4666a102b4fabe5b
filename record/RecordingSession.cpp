// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/RecordingSession.h"

#include "record/SoundTrigger.h"

namespace
{

// About a second: a press this soon after the sound level changed the state was aimed at the state before.
constexpr int pressAfterTriggerChecks = 100 / checkHundredths;

} // namespace

RecordingSession::RecordingSession(const SettingsValues &settings, const LameApi &lameApi, MeterCounts &counts,
                                   QObject *parent)
    : QObject(parent), values(settings), meter(counts), files(settings, lameApi)
{
    connect(&files, &NumberedFiles::marked, this, &RecordingSession::stateChanged);
}

RecordingSession::~RecordingSession() { close(); }

bool RecordingSession::begin()
{
    files.openNextFile();
    meter.reset(values.rate);
    triggerCount = 0;
    if (values.soundActivated && meter.accepts(values.channels))
        leadIn.resize(longestLeadInSeconds * values.rate, values.channels);
    return files.isOpen();
}

MeterDisplay RecordingSession::processSamples(const qint16 *samples, int count)
{
    const int channels = values.channels;
    if (!meter.accepts(channels))
        return {};
    const int frames = count / channels;
    int done = 0;
    bool measured = false;
    // The frame on which a stop fires is the last one recorded. While waiting,
    // frames go to the lead-in, which a start by the trigger puts in front of the file.
    while (done < frames) {
        const qint16 *stretch = samples + done * channels;
        const MeterStep step = meter.meterFrames(stretch, frames - done, channels);
        if (current == State::Recording)
            files.appendFrames(stretch, step.frames, channels);
        else
            leadIn.push(stretch, step.frames);
        done += step.frames;
        if (!step.published)
            continue;
        const int level = meter.triggerLevel(step);
        measured = levels.take(level) || measured;
        if (values.soundActivated)
            checkTrigger(level);
    }
    const MeterDisplay display = meter.takeDisplay(channels == 2);
    if (display.peakChanged && current == State::Recording)
        peak = qMax(peak, display.peak);
    if (files.followWrites() || measured)
        emit stateChanged();
    return display;
}

void RecordingSession::startRecording()
{
    leadIn.clear();
    beginRecording();
}

void RecordingSession::beginRecording(qint64 leadInFrames)
{
    files.beginRecording(leadInFrames);
    current = State::Recording;
    peak = 0;
    aboveStopChecks = 0;
    ++begunCount;
    emit stateChanged();
}

void RecordingSession::stopRecording()
{
    // A recording waiting to go on has its file finished already: only the waiting is called off.
    if (current == State::Interrupted) {
        current = State::Waiting;
        emit stateChanged();
        return;
    }
    endRecording(State::Waiting);
}

bool RecordingSession::pressFollowsTrigger()
{
    const bool follows = pressAfterTriggerChecksLeft > 0;
    pressAfterTriggerChecksLeft = 0;
    return follows;
}

void RecordingSession::endRecording(State next)
{
    current = next;
    files.finishFile();
    emit fileFinished();
    files.openNextFile();
    emit stateChanged();
}

void RecordingSession::close()
{
    current = State::Waiting;
    files.finishFile();
}

void RecordingSession::waitForDisk()
{
    if (files.waitForDisk())
        emit stateChanged();
}

void RecordingSession::splitFile()
{
    if (current != State::Recording)
        return;
    files.splitFile();
    emit fileFinished();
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
    if (levels.holdsTrigger())
        return;
    aboveStopChecks = recording && level >= values.stopLevel ? aboveStopChecks + 1 : 0;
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
        beginRecording(qMin(leadInFrames, leadIn.heldFrames()));
        leadIn.drain(leadInFrames,
                     [this](const qint16 *frames, int count) { files.appendFrames(frames, count, values.channels); });
        break;
    }
    case TriggerAction::Stop:
        stopRecording();
        break;
    case TriggerAction::None:
        break;
    }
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
    if (files.isOpen())
        startRecording();
    else
        current = State::Waiting;
}

void RecordingSession::measureLevels()
{
    levels.start(values.startTime);
    emit stateChanged();
}

void RecordingSession::useSuggestedLevels()
{
    if (levels.hasSuggestion()) {
        values.startLevel = levels.suggestion().startLevel;
        values.stopLevel = levels.suggestion().stopLevel;
        aboveStopChecks = 0;
    }
    endMeasurement();
}

void RecordingSession::cancelLevels() { endMeasurement(); }

void RecordingSession::endMeasurement()
{
    levels.stop();
    triggerCount = 0;
    // The caller's trial calling is no passage to lead into the next recording.
    if (current != State::Recording)
        leadIn.clear();
    emit stateChanged();
}
