// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef RECORD_H
#define RECORD_H

#include "app/WarningBoxes.h"
#include "record/Recorder.h"
#include "record/SleepInhibitor.h"

#include <QDialog>
#include <QString>

namespace Ui
{
class RecordForm;
}

// The recording window. While it is open its recorder captures from the device
// it was given; the window paints the meters, shows the state and the
// warnings the recorder reports, and forwards the buttons and the level.
// Closed before the disk has the end of the recording, it stays, saying so,
// until the disk has it, so that the main window answers meanwhile.
class Record : public QDialog
{
    Q_OBJECT

public:
    // device as Recorder takes it; system, api and counts outlive the dialog.
    Record(const SettingsValues &settings, const CaptureDevice &device, CaptureSystem &system, const LameApi &api,
           MeterCounts &counts, QWidget *parent = nullptr);
    ~Record() override;

    // The recording level as the slider last set it.
    int recordingLevel() const { return level; }

signals:
    // Use These Levels: the trigger's levels now, for the settings.
    void levelsKept(int startLevel, int stopLevel);

public slots:
    // The buttons and the slider, connected in the constructor.
    void startstopRecording();
    void toggleShowLevel();
    void changeLevel(int level);
    void showTonight(bool shown);
    void useLevels();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showState();
    void showStatus();
    void showMeters(const MeterDisplay &display);
    void showLevels();
    void markLevels();

    Ui::RecordForm *form;
    // Held for as long as the window is open, waiting or recording: a suspend would lose the evening.
    const SleepInhibitor sleepInhibitor;
    Recorder recorder; // a child of the window, as tests find it to drive its clock
    int level;
    bool showLevel = false;
    WarningBoxes boxes{this};
};

#endif
