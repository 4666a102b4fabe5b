#ifndef RECORD_H
#define RECORD_H

#include "app/WarningBoxes.h"
#include "record/Recorder.h"
#include "record/SleepInhibitor.h"

#include <QDialog>
#include <QString>
#include <QTimer>

namespace Ui
{
class RecordForm;
}

// The recording window. While it is open its recorder captures from the device
// it was given; the window paints the meters, shows the state and the
// warnings the recorder reports, and forwards the buttons and the level.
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

public slots:
    // The buttons and the slider, connected in the constructor.
    void startstopRecording();
    void toggleShowLevel();
    void changeLevel(int level);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void showState();
    void showStatus();
    void showRoom(std::optional<int> minutes);
    void showMeters(const MeterDisplay &display);
    // text may hold %1 for the device's description.
    void setStatus(const QString &text, const QString &device = QString(), const QString &withoutDevice = QString());
    void showWarning(const Warning &warning);
    void noteOver(Warning::Cause cause);

    Ui::RecordForm *form;
    // How the input was last kept quiet, for the note when it is heard again.
    Capture::Silence silencedBy = Capture::Silence::None;
    // Held for as long as the window is open, waiting or recording: a suspend would lose the evening.
    const SleepInhibitor sleepInhibitor;
    Recorder recorder; // a child of the window, as tests find it to drive its clock
    int level;
    bool showLevel = false;
    WarningBoxes boxes{this};
    // What just happened, said in the status line for a while.
    static constexpr int noteMs = 10000;
    QString statusNote;
    QTimer noteTimer;
    // The line under Last without the note, shown once the recording has ended.
    QString fileFaults;
};

#endif
