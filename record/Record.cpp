/*
 * Shows the recording window and links its form, the capture device and the recording session.
 * Each captured batch goes through getaudio() into the session, and the display it returns is
 * painted on the meters. Button presses reach the session, whose stateChanged and warning signals
 * come back to showState() and warn(). A one-second timer drives the recording clock and the check
 * of the free space. The session's signals are connected before it begins, and the capture exists
 * by then, since showing the status asks it whether the input is lost.
 */
#include "record/Record.h"

#include "ui_RecordForm.h"

#include <QKeyEvent>
#include <QMessageBox>
#include <QTimer>

#include <cmath>

namespace
{

constexpr int spaceCheckSeconds = 5;

} // namespace

// Warnings raised in here open their box at once; both ways out then set deferWarnings, so later
// ones are queued. If the device does not open, the constructor returns before the session begins,
// so no file is created and no batch is awaited.
Record::Record(const SettingsValues &settings, const LameApi &api, MeterCounts &counts, QWidget *parent,
               CaptureTiming timing)
    : QDialog(parent), form(new Ui::RecordForm), session(settings, api, counts), level(settings.recLevel)
{
    form->setupUi(this);

    const bool stereo = settings.channels == 2;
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
    connect(&session, &RecordingSession::stateChanged, this, &Record::showState);
    connect(&session, &RecordingSession::warning, this, &Record::warn);

    // Signed 16-bit samples, because getaudio() takes the batches as qint16 values.
    QAudioFormat format;
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleType(QAudioFormat::SignedInt);
    format.setSampleSize(16);
    format.setChannelCount(settings.channels);
    format.setSampleRate(settings.rate);
    capture = new Capture(settings.source, format, timing, this);
    if (!capture->open()) {
        warn(tr("Audio input device not found"));
        deferWarnings = true;
        return;
    }
    connect(capture, &Capture::samplesArrived, this, &Record::getaudio);
    connect(capture, &Capture::inputLost, this, &Record::showInputLost);
    connect(capture, &Capture::inputBack, this, &Record::showInputBack);
    form->horizontalSliderLevel->setValue(settings.recLevel);
    // Set explicitly, because the slider emits valueChanged only when its value really changes: a
    // saved level equal to the form's own value would never reach the capture through
    // changeLevel().
    capture->setVolume(settings.recLevel / 100.0);

    // Capture runs even without a file: the meters help, and a start tries the file again.
    if (session.begin())
        session.checkFreeSpace();
    // Started after session.begin(), which opens the file and resets the meters, so that the first
    // batch finds both ready.
    capture->start();
    showState();
    deferWarnings = true;
}

// The queued call that warn() posts is not delivered to an object that is gone, so the warnings
// raised by closing the session are shown directly from here.
Record::~Record()
{
    // Finished here rather than by the session's own destructor, so that a failure is still shown.
    session.close();
    delete capture;
    // The dialog is closed and capture has stopped: what is left can be shown now.
    showPendingWarnings();
    delete form;
}

// The free space is checked on every fifth tick, recording or not; only the recording time depends
// on a recording being in progress.
void Record::OneSec()
{
    if (++secondsSinceSpaceCheck == spaceCheckSeconds) {
        secondsSinceSpaceCheck = 0;
        session.checkFreeSpace();
    }
    if (!session.isRecording())
        return;
    session.countSecond();
    showStatus();
}

void Record::getaudio(const qint16 *samples, int count) { showMeters(session.processSamples(samples, count)); }

// The button's text is not touched here: it follows from the session's stateChanged signal,
// through showState().
void Record::startstopRecording()
{
    if (session.isRecording())
        session.stopRecording();
    else
        session.startRecording();
}

// Switching on leaves the text as it is until the next batch whose VU level changed puts a
// percentage there.
void Record::toggleShowLevel()
{
    showLevel = !showLevel;
    if (!showLevel)
        form->pushButtonLevel->setText(tr("Level"));
}

// The level is a percentage of the amplitude, hence the factor 20: 100 gives 0.0dB and 50 gives
// -6.0dB.
void Record::changeLevel(int level)
{
    form->label_Level->setText(QStringLiteral("%1").arg(level));
    const double volume = level / 100.0;
    form->label_dB->setText(QStringLiteral("%1dB").arg(20 * std::log10(volume), 0, 'f', 1));
    capture->setVolume(volume);
    this->level = level;
}

void Record::keyPressEvent(QKeyEvent *event)
{
    // Escape would close the window and end the recording; the buttons take no Return either (the form).
    if (event->matches(QKeySequence::Cancel))
        return;
    QDialog::keyPressEvent(event);
}

void Record::showState()
{
    showStatus();
    form->pushButtonStartStopRecording->setText(session.isRecording() ? tr("&Stop Recording") : tr("&Start Recording"));
}

// A lost input hides any trouble with saving. The time is split into hours, minutes and seconds:
// 3725 seconds show as 1:02:05.
void Record::showStatus()
{
    const int elapsedSeconds = session.elapsedSeconds();
    const int hours = elapsedSeconds / 3600;
    const int minutes = elapsedSeconds / 60 % 60;
    const int seconds = elapsedSeconds % 60;
    const QLatin1Char zero('0');
    if (capture->isLost()) {
        form->labelStatus->setText(tr("Input lost: waiting for %1").arg(capture->deviceName()));
        return;
    }
    const QString track = QStringLiteral("%1").arg(session.trackNumber(), 3, 10, zero);
    QString status;
    switch (session.saveProblem()) {
    case RecordingSession::SaveProblem::NoEncoder:
        status = tr("Not saving: MP3 encoder missing");
        break;
    case RecordingSession::SaveProblem::NoFile:
        status = tr("Not saving: cannot create file %1").arg(track);
        break;
    case RecordingSession::SaveProblem::WritesFailing:
        status = tr("Not saving: cannot write file %1").arg(track);
        break;
    case RecordingSession::SaveProblem::None:
        status = session.isRecording() ? tr("Recording track %1 %2:%3:%4")
                                             .arg(track)
                                             .arg(hours)
                                             .arg(minutes, 2, 10, zero)
                                             .arg(seconds, 2, 10, zero)
                                       : tr("Waiting to record track %1").arg(track);
        // A negative number of minutes leaves the remark out.
        if (session.minutesLeft() >= 0)
            status = tr("%1 (%2 min left)").arg(status).arg(session.minutesLeft());
        break;
    }
    form->labelStatus->setText(status);
    // Without a recording the label keeps the time and peak it was last given.
    if (!session.isRecording())
        return;
    // 32768 is full scale for 16-bit samples, so a peak of 16384 shows as -6.0dB.
    const double peak = 20 * std::log10(session.recordingPeak() / 32768.0);
    form->label_Last->setText(
        tr("Last: %1:%2:%3 %4dB").arg(hours).arg(minutes, 2, 10, zero).arg(seconds, 2, 10, zero).arg(peak, 0, 'f', 1));
}

void Record::showMeters(const MeterDisplay &display)
{
    const bool stereo = session.settings().channels == 2;
    // setValue() repaints by itself, but only when the change is large enough to see: its
    // own repaint is held back so that every changed bar is painted once, here.
    auto show = [](QProgressBar *bar, int level) {
        // The bars run backwards, their value being what is missing from the maximum: with a
        // maximum of 100, a level of 30 sets 70.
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
    }
}

void Record::showInputLost()
{
    session.inputLost();
    // Needed even though the session reports its changes: it emits stateChanged for a loss only if
    // that ended a recording.
    showStatus();
    warn(tr("Audio input device %1 stopped with an error.").arg(capture->deviceName()));
}

void Record::showInputBack()
{
    session.inputBack();
    showStatus();
}

// Every deferred warning posts its own call; the first to run empties the whole list, and the rest
// find nothing to do.
void Record::warn(const QString &text)
{
    if (!deferWarnings) {
        QMessageBox::warning(boxParent(), tr("Error"), text);
        return;
    }
    pendingWarnings << text;
    QMetaObject::invokeMethod(this, &Record::showPendingWarnings, Qt::QueuedConnection);
}

// A message box runs an event loop, which can deliver another queued call while it is open. That
// call returns at the flag, and the loop here picks up the new text once the box is closed, so
// boxes come one at a time and in order.
void Record::showPendingWarnings()
{
    if (showingWarnings)
        return;
    showingWarnings = true;
    while (!pendingWarnings.isEmpty())
        QMessageBox::warning(boxParent(), tr("Error"), pendingWarnings.takeFirst());
    showingWarnings = false;
}

QWidget *Record::boxParent()
{
    // A box is centred on its parent; this window is not on the screen yet while it opens, nor once closed.
    return isVisible() ? this : parentWidget();
}
