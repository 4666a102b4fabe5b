#include "record/Record.h"

#include "app/MainWindow.h"
#include "mp3/OutputFile.h"
#include "record/SoundTrigger.h"
#include "ui_RecordForm.h"

#include <QAudioInput>
#include <QDir>
#include <QMessageBox>
#include <QTimer>

#include <cmath>

struct Record::MeterClient {
    Record &dialog;

    bool recording() const { return dialog.recording; }
    void appendSample(qint16 left, qint16 right) { dialog.encoder.appendSample(left, right); }
    void checkTrigger(int value) { dialog.checkTrigger(value); }
};

Record::Record(QWidget *parent)
    : QDialog(parent), form(new Ui::RecordForm), mainWindow(static_cast<MainWindow *>(parent)),
      encoder(mainWindow->lameApi, outputFile)
{
    form->setupUi(this);

    const bool stereo = mainWindow->channels == 2;
    form->label_Right->setVisible(stereo);
    form->label_RightLevel->setVisible(stereo);
    form->label_RightPeak->setVisible(stereo);
    form->progressBarVURight->setVisible(stereo);
    form->progressBarPeakRight->setVisible(stereo);

    auto *timer = new QTimer(this);
    connect(timer, SIGNAL(timeout()), this, SLOT(OneSec()));
    timer->start(1000);

    connect(form->pushButtonExit, SIGNAL(clicked()), this, SLOT(close()));
    connect(form->pushButtonStartStopRecording, SIGNAL(clicked()), this, SLOT(startstopRecording()));
    connect(form->pushButtonLevel, SIGNAL(clicked()), this, SLOT(toggleShowLevel()));
    connect(form->horizontalSliderLevel, SIGNAL(valueChanged(int)), this, SLOT(changeLevel(int)));

    const QList<QAudioDeviceInfo> devices = QAudioDeviceInfo::availableDevices(QAudio::AudioInput);
    for (const QAudioDeviceInfo &device : devices) {
        if (device.deviceName() == mainWindow->source) {
            deviceInfo = device;
            break;
        }
    }
    if (deviceInfo.isNull()) {
        warn(tr("Audio input device not found"));
        deferWarnings = true;
        return;
    }

    QAudioFormat format;
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleType(QAudioFormat::SignedInt);
    format.setSampleSize(16);
    format.setChannelCount(mainWindow->channels);
    format.setSampleRate(mainWindow->rate);
    audioInput = new QAudioInput(deviceInfo, format, this);
    watchCapture();
    form->horizontalSliderLevel->setValue(mainWindow->recLevel);
    audioInput->setVolume(mainWindow->recLevel / 100.0);

    openNextFile();

    if (outputFile.isOpen()) {
        inputDevice = audioInput->start();
        if (inputDevice)
            connect(inputDevice, SIGNAL(readyRead()), this, SLOT(getaudio()));
        resetMeters();
    }
    deferWarnings = true;
}

Record::~Record()
{
    if (recording) {
        recording = false;
        finishFile();
    }
    if (audioInput) {
        audioInput->disconnect(this);
        audioInput->stop();
        delete audioInput;
    }
    // The dialog is closed and capture has stopped: what is left can be shown now.
    showPendingWarnings();
    delete form;
}

void Record::OneSec()
{
    if (!recording)
        return;
    ++elapsedSeconds;
    showStatus();
}

void Record::getaudio()
{
    const QByteArray bytes = inputDevice->readAll();
    processSamples(reinterpret_cast<const qint16 *>(bytes.constData()), bytes.size() / 2);
}

void Record::startstopRecording()
{
    if (recording)
        stopRecording();
    else
        startRecording();
}

void Record::toggleShowLevel()
{
    showLevel = !showLevel;
    if (!showLevel)
        form->pushButtonLevel->setText(tr("Level"));
}

void Record::changeLevel(int level)
{
    form->label_Level->setText(QStringLiteral("%1").arg(level));
    const double volume = level / 100.0;
    form->label_dB->setText(QStringLiteral("%1dB").arg(20 * std::log10(volume), 0, 'f', 1));
    if (audioInput)
        audioInput->setVolume(volume);
    mainWindow->recLevel = level;
}

void Record::startRecording()
{
    recording = true;
    elapsedSeconds = 0;
    recordingPeak = 0;
    showStatus();
    form->pushButtonStartStopRecording->setText(tr("&Stop Recording"));
}

void Record::stopRecording()
{
    recording = false;
    finishFile();
    openNextFile();
}

void Record::showStatus()
{
    const int hours = elapsedSeconds / 3600;
    const int minutes = elapsedSeconds / 60 % 60;
    const int seconds = elapsedSeconds % 60;
    const QLatin1Char zero('0');
    if (!recording) {
        form->labelStatus->setText(tr("Waiting to record track %1").arg(trackNumber, 3, 10, zero));
        return;
    }
    form->labelStatus->setText(tr("Recording track %1 %2:%3:%4")
                                   .arg(trackNumber, 3, 10, zero)
                                   .arg(hours)
                                   .arg(minutes, 2, 10, zero)
                                   .arg(seconds, 2, 10, zero));
    const double peak = 20 * std::log10(recordingPeak / 32768.0);
    form->label_Last->setText(
        tr("Last: %1:%2:%3 %4dB").arg(hours).arg(minutes, 2, 10, zero).arg(seconds, 2, 10, zero).arg(peak, 0, 'f', 1));
}

void Record::checkTrigger(int value)
{
    const TriggerSettings settings{mainWindow->startLevel, mainWindow->startTime, mainWindow->stopLevel,
                                   mainWindow->stopTime};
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

void Record::resetMeters()
{
    meter.reset(mainWindow->rate);
    triggerCount = 0;
}

void Record::processSamples(const qint16 *samples, int count)
{
    MeterClient client{*this};
    showMeters(meter.process(samples, count, mainWindow->channels, mainWindow->soundActivated, stereoEncoding, client));
    if (encoder.takeWriteFailure())
        reportWriteFailure();
}

void Record::showMeters(const MeterDisplay &display)
{
    const bool stereo = mainWindow->channels == 2;
    // setValue() repaints by itself, but only when the change is large enough to see: its
    // own repaint is held back so that every changed bar is painted once, here.
    auto show = [](QProgressBar *bar, int level) {
        const int value = bar->maximum() - level;
        if (value == bar->value())
            return;
        bar->setUpdatesEnabled(false);
        bar->setValue(value);
        bar->setUpdatesEnabled(true);
        bar->repaint();
    };
    if (display.vuChanged) {
        show(form->progressBarVULeft, display.vuLeft);
        if (stereo)
            show(form->progressBarVURight, display.vuRight);
        if (showLevel)
            form->pushButtonLevel->setText(QStringLiteral("%1%").arg(display.soundLevel));
    }
    if (display.peakChanged) {
        show(form->progressBarPeakLeft, display.peakLeft);
        if (stereo)
            show(form->progressBarPeakRight, display.peakRight);
        recordingPeak = qMax(recordingPeak, display.peak);
    }
}

void Record::openNextFile()
{
    startEncoderStream();
    outputFile.setFileName(nextFreeOutputFileName(mainWindow->saveFolder, mainWindow->fileName(), trackNumber));
    // NewOnly: a file that appeared since the name was chosen is not overwritten.
    // Unbuffered: every encoded block reaches the system at once, so a killed
    // program loses at most the block being gathered.
    if (!outputFile.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        warn(tr("Unable to open file. Check your File Name and Save to path."));
        return;
    }
    encoder.clearSamples();
    stereoEncoding = mp3Settings().stereo;
    writeFailureReported = false;
    showStatus();
    form->pushButtonStartStopRecording->setText(tr("&Start Recording"));
}

void Record::finishFile()
{
    if (!outputFile.isOpen())
        return;
    endEncoderStream();
    writeTag();
    if (encoder.takeWriteFailure())
        reportWriteFailure();
    outputFile.close();
}

void Record::writeTag()
{
    const TagTexts texts{artist, album, comment, year};
    // Encoded blocks can end inside an MP3 frame; a tag right behind such a
    // cut would spoil the last frame instead of following it.
    if (outputFile.pos() == 0 || texts.isEmpty() || encoder.lostOutput())
        return;
    ++tagTrack;
    const QByteArray tag = id3v1Tag(texts, tagTrack);
    if (!writeWhole(outputFile, tag.constData(), tag.size()))
        reportWriteFailure();
}

Mp3Options Record::mp3Settings() const
{
    return mp3Options(mainWindow->mp3Channels, mainWindow->mp3Frequency, mainWindow->mp3Bitrate,
                      mainWindow->mp3Encoding, mainWindow->mp3Quality);
}

void Record::startEncoderStream()
{
    if (!encoder.start(mainWindow->rate, mp3Settings()))
        warn(tr("Unable to open MP3 stream\nCheck your settings."));
}

void Record::endEncoderStream() { encoder.end(); }

void Record::reportWriteFailure()
{
    if (writeFailureReported)
        return;
    writeFailureReported = true;
    warn(tr("Unable to write to file %1. Check the free space and the Save to path.")
             .arg(QDir::toNativeSeparators(outputFile.fileName())));
}

void Record::watchCapture()
{
    connect(audioInput, &QAudioInput::stateChanged, this, [this](QAudio::State state) {
        if (state != QAudio::StoppedState || audioInput->error() == QAudio::NoError || captureFailureReported)
            return;
        captureFailureReported = true;
        warn(tr("Audio input device %1 stopped with an error.").arg(deviceInfo.deviceName()));
    });
}

void Record::warn(const QString &text)
{
    if (!deferWarnings) {
        QMessageBox::warning(this, tr("Error"), text);
        return;
    }
    pendingWarnings << text;
    QMetaObject::invokeMethod(this, &Record::showPendingWarnings, Qt::QueuedConnection);
}

void Record::showPendingWarnings()
{
    if (showingWarnings)
        return;
    showingWarnings = true;
    while (!pendingWarnings.isEmpty())
        QMessageBox::warning(this, tr("Error"), pendingWarnings.takeFirst());
    showingWarnings = false;
}
