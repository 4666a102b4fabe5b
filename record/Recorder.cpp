#include "record/Recorder.h"

#include "record/CaptureDevices.h"
#include "record/PulseCapture.h"

namespace
{

constexpr int spaceCheckSeconds = 5;

// The back end of the device of that name: PulseAudio for the server's sources, Qt Multimedia for the rest
// (which finds the device itself, or not).
std::unique_ptr<Capture> makeCapture(const SettingsValues &settings, CaptureTiming timing)
{
    const QList<CaptureDevice> devices = captureDevices();
    for (const CaptureDevice &device : devices) {
        if (device.name == settings.source && device.backEnd == CaptureDevice::BackEnd::PulseAudio)
            return std::make_unique<PulseCapture>(device.name, device.description, settings.rate, settings.channels);
    }
    QAudioFormat format;
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleType(QAudioFormat::SignedInt);
    format.setSampleSize(16);
    format.setChannelCount(settings.channels);
    format.setSampleRate(settings.rate);
    return std::make_unique<QtCapture>(settings.source, format, timing);
}

} // namespace

Recorder::Recorder(const SettingsValues &settings, const LameApi &api, MeterCounts &counts, CaptureTiming captureTiming,
                   QObject *parent)
    : QObject(parent), recording(settings, api, counts), timing(captureTiming)
{
    connect(&recording, &RecordingSession::stateChanged, this, &Recorder::stateChanged);
    connect(&recording, &RecordingSession::warning, this, &Recorder::warning);
    connect(&clock, &QTimer::timeout, this, &Recorder::oneSecond);
    clock.start(1000);
}

Recorder::~Recorder() { close(); }

bool Recorder::begin()
{
    capture = makeCapture(recording.settings(), timing);
    if (!capture->open()) {
        capture.reset();
        emit warning(tr("Audio input device not found"));
        return false;
    }
    connect(capture.get(), &Capture::samplesArrived, this, &Recorder::processSamples);
    connect(capture.get(), &Capture::inputLost, this, &Recorder::inputLost);
    connect(capture.get(), &Capture::inputBack, this, &Recorder::inputBack);
    capture->setVolume(recording.settings().recLevel / 100.0);
    // Capture runs even without a file: the meters help, and a start tries the file again.
    if (recording.begin())
        recording.checkFreeSpace();
    capture->start();
    return true;
}

void Recorder::close()
{
    recording.close();
    capture.reset();
}

void Recorder::startStopRecording()
{
    if (recording.pressFollowsTrigger())
        return;
    if (recording.isRecording())
        recording.stopRecording();
    else
        recording.startRecording();
}

void Recorder::setLevel(int level)
{
    if (capture)
        capture->setVolume(level / 100.0);
}

void Recorder::oneSecond()
{
    if (++secondsSinceSpaceCheck == spaceCheckSeconds) {
        secondsSinceSpaceCheck = 0;
        recording.checkFreeSpace();
    }
    if (!recording.isRecording())
        return;
    recording.countSecond();
    emit secondCounted();
}

void Recorder::processSamples(const qint16 *samples, int count)
{
    emit metersChanged(recording.processSamples(samples, count));
}

QString Recorder::deviceDescription() const { return capture ? capture->description() : QString(); }

void Recorder::inputLost()
{
    recording.inputLost();
    // Nothing is heard while the device is away.
    MeterDisplay silence;
    silence.vuChanged = silence.peakChanged = true;
    emit metersChanged(silence);
    emit stateChanged();
    emit warning(tr("Audio input device %1 stopped with an error.").arg(capture->description()));
}

void Recorder::inputBack()
{
    recording.inputBack();
    emit stateChanged();
}
