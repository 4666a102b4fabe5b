// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Record.h"

#include "app/MeterBarAccessible.h"
#include "record/DecibelText.h"
#include "ui_RecordForm.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimer>

#include <cmath>

namespace
{

// A healthy disk takes the end of a recording in a few milliseconds; only a slow one keeps the window.
constexpr int closeWaitMs = 250;
constexpr int closeCheckMs = 100;

} // namespace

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
    connect(form->pushButtonSetLevels, &QPushButton::clicked, &recorder, &Recorder::pressSetLevels);
    connect(form->pushButtonUseLevels, &QPushButton::clicked, this, &Record::useLevels);
    connect(form->pushButtonCancelLevels, &QPushButton::clicked, &recorder, &Recorder::cancelLevels);
    connect(&recorder, &Recorder::stateChanged, this, &Record::showState);
    connect(&recorder, &Recorder::secondCounted, this, &Record::showStatus);
    connect(&recorder, &Recorder::metersChanged, this, &Record::showMeters);
    connect(&recorder, &Recorder::warning, &boxes, &WarningBoxes::add);
    connect(&recorder, &Recorder::fileFinished, &boxes, &WarningBoxes::fileFinished);
    // The keys of the buttons work while a box beside the window has the keyboard.
    boxes.passKeysTo({form->pushButtonStartStopRecording, form->pushButtonMark, form->pushButtonNewFile,
                      form->pushButtonSetLevels, form->pushButtonUseLevels, form->pushButtonCancelLevels,
                      form->pushButtonExit});

    form->tonight->follow(recorder, settings, device.name, boxes);
    recorder.begin();
    form->horizontalSliderLevel->setValue(settings.recLevel);
    markLevels();
    showState();
    connect(form->pushButtonTonight, &QPushButton::toggled, this, &Record::showTonight);
    showTonight(false);
}

// Laid out for this size, with the evening's list below or without it: smaller hides the buttons, larger shows
// nothing more.
void Record::showTonight(bool shown)
{
    form->tonight->setVisible(shown);
    const QRect panel = form->tonight->geometry();
    setFixedSize(width(), shown ? panel.bottom() + 1 : panel.top());
}

Record::~Record()
{
    // Finished here rather than by the recorder's own destructor, so that a failure is still shown.
    recorder.close();
    // The dialog is closed and capture has stopped: what is left can be shown now.
    boxes.showPending();
    delete form;
}

// A slow disk may not have the end of the recording yet: the window says so and goes once the disk has it, the
// main window answering meanwhile.
void Record::closeEvent(QCloseEvent *event)
{
    // Waited for once; after that the window only looks, so that it answers all the while.
    const bool first = !recorder.isClosed();
    recorder.close();
    if (recorder.isOnDisk(first ? closeWaitMs : 0)) {
        QDialog::closeEvent(event);
        return;
    }
    event->ignore();
    showState();
    QTimer::singleShot(closeCheckMs, this, &Record::close);
}

void Record::startstopRecording() { recorder.pressStartStop(); }

void Record::useLevels()
{
    if (!recorder.useLevels())
        return;
    markLevels();
    const SettingsValues &now = recorder.recordingSession().settings();
    emit levelsKept(now.startLevel, now.stopLevel);
}

void Record::toggleShowLevel()
{
    showLevel = !showLevel;
    if (!showLevel) {
        form->pushButtonLevel->setText(tr("Level"));
        form->pushButtonLevel->setAccessibleName(QString());
    }
}

void Record::changeLevel(int value)
{
    form->label_Level->setText(QStringLiteral("%1").arg(value));
    const double volume = value / 100.0;
    form->label_dB->setText(decibelText(20 * std::log10(volume)));
    recorder.setLevel(value);
    level = value;
}

// Boxes raised while the window opened wait for it: beside it they leave its meters and buttons working.
void Record::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    boxes.showPending();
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
    const RecordingSession &session = recorder.recordingSession();
    const bool recording = session.isRecording();
    // While a lost input is waited for to go on recording, Stop calls that off.
    const bool stoppable = session.state() != RecordingSession::State::Waiting;
    form->pushButtonStartStopRecording->setText(stoppable ? tr("&Stop Recording") : tr("&Start Recording"));
    form->pushButtonStartStopRecording->setEnabled(!recorder.isClosed());
    form->pushButtonMark->setEnabled(recording);
    form->pushButtonNewFile->setEnabled(recording);
    showLevels();
}

void Record::showLevels()
{
    const LevelsMeasurement &measurement = recorder.recordingSession().levelsMeasurement();
    const SettingsValues &now = recorder.recordingSession().settings();
    form->labelLevels->setText(measurement.words(now.startLevel, now.stopLevel));
    const LevelsMeasurement::Step step = measurement.step();
    const bool measuring = step == LevelsMeasurement::Step::Hall || step == LevelsMeasurement::Step::Calling;
    form->pushButtonSetLevels->setEnabled(!measuring && !recorder.isClosed());
    form->pushButtonUseLevels->setVisible(measurement.hasSuggestion());
    form->pushButtonCancelLevels->setVisible(measurement.holdsTrigger());
}

// The levels in force, on the level bars, where the sound starts and stops recordings.
void Record::markLevels()
{
    const SettingsValues &now = recorder.recordingSession().settings();
    QList<MeterBar::Mark> marks;
    if (now.soundActivated && now.startLevel > 0)
        marks.append({vuBarLevel(now.startLevel), false, tr("Start Level %1").arg(now.startLevel)});
    if (now.soundActivated && now.stopLevel > 0)
        marks.append({vuBarLevel(now.stopLevel), true, tr("Stop Level %1").arg(now.stopLevel)});
    form->progressBarVULeft->setMarks(marks);
    form->progressBarVURight->setMarks(marks);
}

void Record::showStatus()
{
    const RecordStatus status = recorder.status();
    QLabel *line = form->labelStatus;
    const QString shown = line->fontMetrics().elidedText(status.line, Qt::ElideRight, line->width());
    line->setText(shown);
    line->setToolTip(shown == status.line ? QString() : status.line);
    form->labelInput->setText(status.input);
    form->labelRoom->setText(status.room);
    form->pushButtonClip->showClips(status.clipMark > 0, status.clipMark);
    // Before the first recording the form's own "Last:" stands.
    if (status.last.isEmpty())
        return;
    form->label_Last->setText(status.last);
    form->labelLastFaults->setText(status.faults);
}

void Record::showMeters(const MeterDisplay &display)
{
    const bool stereo = recorder.recordingSession().settings().channels == 2;
    if (display.vuChanged) {
        form->progressBarVULeft->showLevel(display.vuLeft);
        if (stereo)
            form->progressBarVURight->showLevel(display.vuRight);
        if (showLevel) {
            const QString reading = QStringLiteral("%1%").arg(display.soundLevel);
            if (form->pushButtonLevel->text() != reading) {
                form->pushButtonLevel->setText(reading);
                form->pushButtonLevel->setAccessibleName(tr("Level, %1").arg(reading));
            }
        }
    }
    if (display.peakChanged) {
        form->progressBarPeakLeft->showLevel(display.peakLeft);
        if (stereo)
            form->progressBarPeakRight->showLevel(display.peakRight);
    }
}
