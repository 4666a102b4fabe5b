#ifndef RECORD_H
#define RECORD_H

#include "record/RecordingSession.h"

#include <QAudioDeviceInfo>
#include <QDialog>
#include <QString>
#include <QStringList>

class QAudioInput;
class QIODevice;

namespace Ui
{
class RecordForm;
}

// The recording window. While it is open it captures from the device named in
// the settings and hands every batch to its recording session; it paints the
// meters and shows the session's state and warnings.
class Record : public QDialog
{
    Q_OBJECT

public:
    // api and counts outlive the dialog.
    Record(const SettingsValues &settings, const LameApi &api, MeterCounts &counts, QWidget *parent = nullptr);
    ~Record() override;

    // The recording level as the slider last set it.
    int recordingLevel() const { return level; }

public slots:
    void OneSec();
    void getaudio();
    void startstopRecording();
    void toggleShowLevel();
    void changeLevel(int level);

private:
    void showState();
    void showStatus();
    void showMeters(const MeterDisplay &display);
    void watchCapture();
    void warn(const QString &text);
    void showPendingWarnings();

    Ui::RecordForm *form;
    RecordingSession session;
    int level;
    QAudioDeviceInfo deviceInfo;
    QAudioInput *audioInput = nullptr;
    QIODevice *inputDevice = nullptr;
    bool showLevel = false;
    int secondsSinceSpaceCheck = 0;
    bool captureFailureReported = false;
    // Once the dialog is up, warnings wait for the event loop: a modal box
    // opened halfway through a batch or a stop would let the next batch in.
    bool deferWarnings = false;
    bool showingWarnings = false;
    QStringList pendingWarnings;
};

#endif
