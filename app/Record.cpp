#include "app/Record.h"

#include "app/MeterBarAccessible.h"
#include "record/ClockText.h"
#include "record/DecibelText.h"
#include "ui_RecordForm.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTime>

#include <cmath>

Record::Record(const SettingsValues &settings, const CaptureDevice &device, CaptureSystem &system, const LameApi &api,
               MeterCounts &counts, QWidget *parent)
    : QDialog(parent), form(new Ui::RecordForm), recorder(settings, device, system, api, counts, this),
      level(settings.recLevel)
{
    // The level bars read in dB.
    QAccessible::installFactory(MeterBarAccessible::create);
    form->setupUi(this);
    // The window itself holds the focus, and a click leaves it there (the form): a key pressed by accident reaches
    // no button. Tab still goes to them, and their mnemonics press them.
    setFocus();

    const bool stereo = settings.channels == 2;
    form->label_Right->setVisible(stereo);
    form->label_RightLevel->setVisible(stereo);
    form->label_RightPeak->setVisible(stereo);
    form->progressBarVURight->setVisible(stereo);
    form->progressBarPeakRight->setVisible(stereo);

    connect(form->pushButtonExit, &QPushButton::clicked, this, &Record::close);
    connect(form->pushButtonStartStopRecording, &QPushButton::clicked, this, &Record::startstopRecording);
    connect(form->pushButtonLevel, &QPushButton::clicked, this, &Record::toggleShowLevel);
    connect(form->horizontalSliderLevel, &QSlider::valueChanged, this, &Record::changeLevel);
    connect(form->pushButtonClip, &QPushButton::clicked, &recorder, &Recorder::clearClipMark);
    connect(form->pushButtonMark, &QPushButton::clicked, &recorder, &Recorder::pressMark);
    connect(form->pushButtonNewFile, &QPushButton::clicked, &recorder, &Recorder::pressNewFile);
    connect(&recorder, &Recorder::stateChanged, this, &Record::showState);
    connect(&recorder, &Recorder::secondCounted, this, &Record::showStatus);
    connect(&recorder, &Recorder::metersChanged, this, &Record::showMeters);
    connect(&recorder, &Recorder::warning, this, &Record::showWarning);
    noteTimer.setSingleShot(true);
    connect(&noteTimer, &QTimer::timeout, this, &Record::showStatus);

    recorder.begin();
    form->horizontalSliderLevel->setValue(settings.recLevel);
    showState();
    boxes.deferFromNow();
}

Record::~Record()
{
    // Finished here rather than by the recorder's own destructor, so that a failure is still shown.
    recorder.close();
    // The dialog is closed and capture has stopped: what is left can be shown now.
    boxes.showPending();
    delete form;
}

void Record::startstopRecording() { recorder.pressStartStop(); }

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
    form->label_dB->setText(decibelText(20 * std::log10(volume)));
    recorder.setLevel(value);
    level = value;
}

// The status line is cut to the width it has: a new width shows more of it, or less.
void Record::resizeEvent(QResizeEvent *event)
{
    QDialog::resizeEvent(event);
    showStatus();
}

// A click beside the buttons takes the focus back from one that Tab gave it: a later Space then presses nothing.
void Record::mousePressEvent(QMouseEvent *event)
{
    setFocus();
    QDialog::mousePressEvent(event);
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
    const bool recording = recorder.recordingSession().isRecording();
    form->pushButtonStartStopRecording->setText(recording ? tr("&Stop Recording") : tr("&Start Recording"));
    form->pushButtonMark->setEnabled(recording);
    form->pushButtonNewFile->setEnabled(recording);
}

void Record::showStatus()
{
    const RecordingSession &session = recorder.recordingSession();
    const QString device = recorder.deviceDescription();
    const QString track = QStringLiteral("%1").arg(session.trackNumber(), 3, 10, QLatin1Char('0'));
    QString status;
    QString statusFrom; // the same, naming the device, where there is room for it
    switch (session.saveState()) {
    case RecordingSession::SaveState::NoEncoder:
        status = tr("Not saving: MP3 encoder missing");
        break;
    case RecordingSession::SaveState::EncoderRefused:
        status = tr("Not saving: MP3 settings refused");
        break;
    case RecordingSession::SaveState::NoFile:
        status = tr("Not saving: cannot create file %1").arg(track);
        break;
    case RecordingSession::SaveState::WritesFailing:
        status = tr("Not saving: cannot write file %1").arg(track);
        break;
    case RecordingSession::SaveState::Saving:
    case RecordingSession::SaveState::SavingAgain:
        if (session.isRecording()) {
            status = tr("Recording track %1 %2").arg(track, clockText(session.elapsedSeconds()));
        } else {
            status = tr("Waiting to record track %1").arg(track);
            // The device's place is left for setStatus, which cuts a long name to fit.
            if (!device.isEmpty())
                statusFrom = tr("Waiting to record track %1 from %2").arg(track, QStringLiteral("%1"));
        }
        if (const std::optional<int> left = recorder.freeSpace().minutesLeft()) {
            for (QString *text : {&status, &statusFrom}) {
                if (!text->isEmpty())
                    *text = tr("%1 (%2 min left)").arg(*text, QString::number(*left));
            }
        }
        break;
    }
    // What the caller must act on comes before what is saved, and what just happened before both.
    if (recorder.isMuted())
        silencedBy = recorder.inputSilence();
    if (recorder.isLost())
        setStatus(device.isEmpty() ? tr("No audio input device") : tr("Input lost: waiting for %1"), device);
    else if (recorder.inputSilence() == Capture::Silence::TurnedDown)
        setStatus(tr("Input turned down to zero: %1"), device);
    else if (recorder.isMuted())
        setStatus(tr("Input muted: %1"), device);
    else if (recorder.isSilent())
        setStatus(tr("No sound at all from %1"), device);
    else if (noteTimer.isActive() && !session.isRecording())
        setStatus(statusNote);
    else if (!statusFrom.isEmpty())
        setStatus(statusFrom, device, status);
    else
        setStatus(status);
    showRoom(recorder.freeSpace().minutesOfRoom());
    form->pushButtonClip->showClips(recorder.clips().isMarked(), recorder.clips().marked());
    if (!session.isRecording()) {
        // The note, if its while is not over, is in the status line now: under Last stays what the file itself had.
        form->labelLastFaults->setText(fileFaults);
        return;
    }
    const double peak = 20 * std::log10(session.recordingPeak() / 32768.0);
    form->label_Last->setText(tr("Last: %1 %2").arg(clockText(session.elapsedSeconds()), decibelText(peak)));
    QStringList faults;
    for (const QString &fault : {recorder.clips().fileText(), recorder.gaps().fileText()}) {
        if (!fault.isEmpty())
            faults << fault;
    }
    if (const int marks = session.marksInFile())
        faults << (marks == 1 ? tr("1 mark") : tr("%1 marks").arg(marks));
    fileFaults = faults.join(QStringLiteral(", "));
    // While recording, the recording time keeps the status line: what just happened is said below it.
    if (noteTimer.isActive())
        faults << statusNote;
    form->labelLastFaults->setText(faults.join(QStringLiteral(", ")));
}

void Record::showRoom(std::optional<int> minutes)
{
    if (!minutes) {
        form->labelRoom->clear();
        return;
    }
    constexpr int hoursOnlyFrom = 10 * 60;
    form->labelRoom->setText(*minutes >= hoursOnlyFrom
                                 ? tr("Room for %1 h").arg(*minutes / 60)
                                 : tr("Room for %1:%2").arg(*minutes / 60).arg(*minutes % 60, 2, 10, QLatin1Char('0')));
}

void Record::showMeters(const MeterDisplay &display)
{
    const bool stereo = recorder.recordingSession().settings().channels == 2;
    if (display.vuChanged) {
        form->progressBarVULeft->showLevel(display.vuLeft);
        if (stereo)
            form->progressBarVURight->showLevel(display.vuRight);
        if (showLevel)
            form->pushButtonLevel->setText(QStringLiteral("%1%").arg(display.soundLevel));
    }
    if (display.peakChanged) {
        form->progressBarPeakLeft->showLevel(display.peakLeft);
        if (stereo)
            form->progressBarPeakRight->showLevel(display.peakRight);
    }
}

// The status says what happened first, then where: a device's description is cut in the middle where the line has
// no room for the whole of it, and left out for withoutDevice where hardly any of it would show.
void Record::setStatus(const QString &text, const QString &device, const QString &withoutDevice)
{
    QLabel *label = form->labelStatus;
    label->ensurePolished();
    const QFontMetrics metrics = label->fontMetrics();
    QString shown = text;
    if (text.contains(QLatin1String("%1"))) {
        const int room = label->width() - metrics.horizontalAdvance(text.arg(QString()));
        constexpr int fewestCharacters = 8;
        if (!withoutDevice.isEmpty() && room < fewestCharacters * metrics.averageCharWidth() &&
            metrics.horizontalAdvance(device) > room)
            shown = withoutDevice;
        else
            shown = text.arg(metrics.elidedText(device, Qt::ElideMiddle, qMax(room, 0)));
    }
    label->setText(metrics.elidedText(shown, Qt::ElideRight, label->width()));
    // Whatever was cut short is there whole under the mouse.
    const QString whole = text.contains(QLatin1String("%1")) ? text.arg(device) : text;
    label->setToolTip(label->text() == whole ? QString() : whole);
}

// A box goes with its cause, and the status line then says for a while what happened.
void Record::showWarning(const Warning &warning)
{
    boxes.add(warning);
    if (warning.over)
        noteOver(warning.cause);
}

void Record::noteOver(Warning::Cause cause)
{
    const QString now = QTime::currentTime().toString(QStringLiteral("HH:mm:ss"));
    switch (cause) {
    case Warning::Cause::InputLost:
        statusNote = tr("Input back at %1").arg(now);
        break;
    case Warning::Cause::InputMuted:
        statusNote = silencedBy == Capture::Silence::TurnedDown ? tr("Input turned up at %1").arg(now)
                                                                : tr("Input unmuted at %1").arg(now);
        break;
    case Warning::Cause::NoSound:
        statusNote = tr("Sound back at %1").arg(now);
        break;
    case Warning::Cause::WritesFailing:
        statusNote = tr("Saving again since %1").arg(now);
        break;
    case Warning::Cause::SoundLost:
    case Warning::Cause::Other:
        return;
    }
    noteTimer.start(noteMs);
    showStatus();
}
