#include "record/RecordingSession.h"

#include "mp3/OutputFile.h"
#include "record/SoundTrigger.h"

#include <QDir>

RecordingSession::RecordingSession(const SettingsValues &settings, const LameApi &api, MeterCounts &counts,
                                   QObject *parent)
    : QObject(parent), values(settings), meter(counts), encoder(api, outputFile)
{
}

RecordingSession::~RecordingSession() { close(); }

bool RecordingSession::begin()
{
    openNextFile();
    if (!outputFile.isOpen())
        return false;
    meter.reset(values.rate);
    triggerCount = 0;
    return true;
}

MeterDisplay RecordingSession::processSamples(const qint16 *samples, int count)
{
    const int channels = values.channels;
    if (!meter.accepts(channels))
        return {};
    const int frames = count / channels;
    int done = 0;
    // The frame on which a start fires is not recorded, the one on which a stop fires is.
    while (done < frames) {
        const qint16 *stretch = samples + done * channels;
        const MeterStep step = meter.meterFrames(stretch, frames - done, channels);
        if (recording)
            encoder.appendFrames(stretch, step.frames, channels);
        done += step.frames;
        if (step.published && values.soundActivated)
            checkTrigger(step.triggerValue);
    }
    const MeterDisplay display = meter.takeDisplay(channels == 2);
    if (display.peakChanged)
        peak = qMax(peak, display.peak);
    if (encoder.takeWriteFailure())
        reportWriteFailure();
    return display;
}

void RecordingSession::startRecording()
{
    recording = true;
    elapsed = 0;
    peak = 0;
    emit recordingStarted();
}

void RecordingSession::stopRecording()
{
    recording = false;
    finishFile();
    openNextFile();
}

void RecordingSession::close()
{
    if (!recording)
        return;
    recording = false;
    finishFile();
}

void RecordingSession::countSecond()
{
    if (recording)
        ++elapsed;
}

void RecordingSession::checkTrigger(int value)
{
    const TriggerSettings settings{values.startLevel, values.startTime, values.stopLevel, values.stopTime};
    switch (triggerCheck(settings, recording, soundLevel(value, meter.parameters().vuScale), triggerCount)) {
    case TriggerAction::Start:
        startRecording();
        break;
    case TriggerAction::Stop:
        stopRecording();
        break;
    case TriggerAction::None:
        break;
    }
}

void RecordingSession::openNextFile()
{
    if (!encoder.start(values.rate, values.mp3()))
        emit warning(tr("Unable to open MP3 stream\nCheck your settings."));
    outputFile.setFileName(nextFreeOutputFileName(values.saveFolder, values.fileName, track));
    // NewOnly: a file that appeared since the name was chosen is not overwritten.
    // Unbuffered: every encoded block reaches the system at once, so a killed
    // program loses at most the block being gathered.
    if (!outputFile.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        emit warning(tr("Unable to open file. Check your File Name and Save to path."));
        return;
    }
    encoder.clearSamples();
    writeFailureReported = false;
    emit waiting();
}

void RecordingSession::finishFile()
{
    if (!outputFile.isOpen())
        return;
    encoder.end();
    writeTag();
    if (encoder.takeWriteFailure())
        reportWriteFailure();
    outputFile.close();
}

void RecordingSession::writeTag()
{
    const TagTexts texts{values.artist, values.album, values.comment, values.year};
    // Encoded blocks can end inside an MP3 frame; a tag right behind such a
    // cut would spoil the last frame instead of following it.
    if (outputFile.pos() == 0 || texts.isEmpty() || encoder.lostOutput())
        return;
    ++tagTrack;
    const QByteArray tag = id3v1Tag(texts, tagTrack);
    if (!writeWhole(outputFile, tag.constData(), tag.size()))
        reportWriteFailure();
}

void RecordingSession::reportWriteFailure()
{
    if (writeFailureReported)
        return;
    writeFailureReported = true;
    emit warning(tr("Unable to write to file %1. Check the free space and the Save to path.")
                     .arg(QDir::toNativeSeparators(outputFile.fileName())));
}

void RecordingSession::inputLost()
{
    resumeAfterLoss = recording && !values.soundActivated;
    if (recording)
        stopRecording();
    triggerCount = 0;
}

void RecordingSession::inputBack()
{
    if (resumeAfterLoss && outputFile.isOpen())
        startRecording();
    resumeAfterLoss = false;
}
