#include "app/Record.h"

#include "ui_RecordForm.h"

#include <QKeyEvent>
#include <QMessageBox>

#include <cmath>

Record::Record(const SettingsValues &settings, const LameApi &api, MeterCounts &counts, QWidget *parent,
               CaptureTiming timing)
    : QDialog(parent), form(new Ui::RecordForm), recorder(settings, api, counts, timing, this), level(settings.recLevel)
{
    form->setupUi(this);

    const bool stereo = settings.channels == 2;
    form->label_Right->setVisible(stereo);
    form->label_RightLevel->setVisible(stereo);
    form->label_RightPeak->setVisible(stereo);
    form->progressBarVURight->setVisible(stereo);
    form->progressBarPeakRight->setVisible(stereo);

    connect(form->pushButtonExit, SIGNAL(clicked()), this, SLOT(close()));
    connect(form->pushButtonStartStopRecording, SIGNAL(clicked()), this, SLOT(startstopRecording()));
    connect(form->pushButtonLevel, SIGNAL(clicked()), this, SLOT(toggleShowLevel()));
    connect(form->horizontalSliderLevel, SIGNAL(valueChanged(int)), this, SLOT(changeLevel(int)));
    connect(&recorder, &Recorder::stateChanged, this, &Record::showState);
    connect(&recorder, &Recorder::secondCounted, this, &Record::showStatus);
    connect(&recorder, &Recorder::metersChanged, this, &Record::showMeters);
    connect(&recorder, &Recorder::warning, this, &Record::warn);

    if (!recorder.begin()) {
        deferWarnings = true;
        return;
    }
    form->horizontalSliderLevel->setValue(settings.recLevel);
    showState();
    deferWarnings = true;
}

Record::~Record()
{
    // Finished here rather than by the recorder's own destructor, so that a failure is still shown.
    recorder.close();
    // The dialog is closed and capture has stopped: what is left can be shown now.
    showPendingWarnings();
    delete form;
}

void Record::startstopRecording() { recorder.startStopRecording(); }

void Record::toggleShowLevel()
{
    showLevel = !showLevel;
    if (!showLevel)
        form->pushButtonLevel->setText(tr("Level"));
}

void Record::changeLevel(int value)
{
    form->label_Level->setText(QStringLiteral("%1").arg(value));
    const double volume = value / 100.0;
    form->label_dB->setText(QStringLiteral("%1dB").arg(20 * std::log10(volume), 0, 'f', 1));
    recorder.setLevel(value);
    level = value;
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
    form->pushButtonStartStopRecording->setText(recorder.session().isRecording() ? tr("&Stop Recording")
                                                                                 : tr("&Start Recording"));
}

void Record::showStatus()
{
    const RecordingSession &session = recorder.session();
    const int elapsedSeconds = session.elapsedSeconds();
    const int hours = elapsedSeconds / 3600;
    const int minutes = elapsedSeconds / 60 % 60;
    const int seconds = elapsedSeconds % 60;
    const QLatin1Char zero('0');
    if (recorder.isLost()) {
        setStatus(tr("Input lost: waiting for %1").arg(recorder.deviceDescription()));
        return;
    }
    const QString track = QStringLiteral("%1").arg(session.trackNumber(), 3, 10, zero);
    QString status;
    switch (session.saveState()) {
    case RecordingSession::SaveState::NoEncoder:
        status = tr("Not saving: MP3 encoder missing");
        break;
    case RecordingSession::SaveState::EncoderRefused:
        status = tr("Not saving: the MP3 encoder refused these settings");
        break;
    case RecordingSession::SaveState::NoFile:
        status = tr("Not saving: cannot create file %1").arg(track);
        break;
    case RecordingSession::SaveState::WritesFailing:
        status = tr("Not saving: cannot write file %1").arg(track);
        break;
    case RecordingSession::SaveState::Saving:
    case RecordingSession::SaveState::SavingAgain:
        status = session.isRecording() ? tr("Recording track %1 %2:%3:%4")
                                             .arg(track)
                                             .arg(hours)
                                             .arg(minutes, 2, 10, zero)
                                             .arg(seconds, 2, 10, zero)
                                       : tr("Waiting to record track %1").arg(track);
        if (const std::optional<int> left = session.minutesLeft())
            status = tr("%1 (%2 min left)").arg(status).arg(*left);
        break;
    }
    setStatus(status);
    if (!session.isRecording())
        return;
    const double peak = 20 * std::log10(session.recordingPeak() / 32768.0);
    form->label_Last->setText(
        tr("Last: %1:%2:%3 %4dB").arg(hours).arg(minutes, 2, 10, zero).arg(seconds, 2, 10, zero).arg(peak, 0, 'f', 1));
}

void Record::showMeters(const MeterDisplay &display)
{
    const bool stereo = recorder.session().settings().channels == 2;
    // setValue() repaints by itself, but only when the change is large enough to see: its
    // own repaint is held back so that every changed bar is painted once, here.
    auto show = [](QProgressBar *bar, int shown) {
        const int value = bar->maximum() - shown;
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

// A long device name is cut at the end, so that the line always begins with what it says.
void Record::setStatus(const QString &text)
{
    QLabel *label = form->labelStatus;
    label->ensurePolished();
    label->setText(label->fontMetrics().elidedText(text, Qt::ElideRight, label->width()));
}

void Record::warn(const QString &text)
{
    if (!deferWarnings) {
        QMessageBox::warning(boxParent(), tr("Error"), text);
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
        QMessageBox::warning(boxParent(), tr("Error"), pendingWarnings.takeFirst());
    showingWarnings = false;
}

QWidget *Record::boxParent()
{
    // A box is centred on its parent; this window is not on the screen yet while it opens, nor once closed.
    return isVisible() ? this : parentWidget();
}
