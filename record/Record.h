#ifndef RECORD_H
#define RECORD_H

#include "mp3/EncoderStream.h"
#include "record/LevelMeter.h"

#include <QAudioDeviceInfo>
#include <QDialog>
#include <QFile>
#include <QString>
#include <QStringList>

class MainWindow;
class QAudioInput;
class QIODevice;

namespace Ui
{
class RecordForm;
}

// The recording window. While it is open it captures from the device named in
// the settings, meters every batch, and either waits with the next numbered
// file open or records into it; sound activation and the Start/Stop button
// switch between the two.
class Record : public QDialog
{
    Q_OBJECT

public:
    // parent must be the MainWindow: settings, the encoder table and the file
    // name are read through it.
    explicit Record(QWidget *parent);
    ~Record() override;

    QString artist;
    QString album;
    QString comment;
    QString year;

public slots:
    void OneSec();
    void getaudio();
    void startstopRecording();
    void toggleShowLevel();
    void changeLevel(int level);

private:
    struct MeterClient;

    void startRecording();
    void stopRecording();
    void showStatus();
    void checkTrigger(int value);
    void resetMeters();
    void processSamples(const qint16 *samples, int count);
    void showMeters(const MeterDisplay &display);
    void openNextFile();
    void finishFile();
    void writeTag();
    Mp3Options mp3Settings() const;
    void startEncoderStream();
    void endEncoderStream();
    void reportWriteFailure();
    void watchCapture();
    void warn(const QString &text);
    void showPendingWarnings();

    Ui::RecordForm *form;
    MainWindow *mainWindow;
    QAudioDeviceInfo deviceInfo;
    QAudioInput *audioInput = nullptr;
    QIODevice *inputDevice = nullptr;
    LevelMeter meter;
    int recordingPeak = 0;
    int triggerCount = 0;
    bool recording = false;
    int trackNumber = 0;
    int tagTrack = 0;
    int elapsedSeconds = 0;
    bool showLevel = false;
    QFile outputFile;
    EncoderStream encoder; // writes into outputFile
    bool stereoEncoding = false;

    bool writeFailureReported = false; // for the file open now
    bool captureFailureReported = false;
    // Once the dialog is up, warnings wait for the event loop: a modal box
    // opened halfway through a batch or a stop would let the next batch in.
    bool deferWarnings = false;
    bool showingWarnings = false;
    QStringList pendingWarnings;
};

#endif
