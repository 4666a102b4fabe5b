#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "mp3/LameApi.h"

#include <QMainWindow>
#include <QString>

namespace Ui
{
class MainWindowForm;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The program always binds "libmp3lame"; tests bind other libraries.
    explicit MainWindow(QWidget *parent = nullptr, const QString &lameLibrary = QStringLiteral("libmp3lame"));
    ~MainWindow() override;

    // The base name of the output files, as typed in the main window now.
    QString fileName() const;

    LameApi lameApi;
    QString source;
    int rate = 0;
    int channels = 0;
    bool soundActivated = false;
    int startLevel = 0;
    int startTime = 0;
    int stopLevel = 0;
    int stopTime = 0;
    QString saveFolder;
    int mp3Channels = 0;
    int mp3Frequency = 0;
    int mp3Bitrate = 0;
    int mp3Encoding = 0;
    int mp3Quality = 0;
    int recLevel = 0;

public slots:
    void dosettings();
    void record();
    void about();
    void help();

private:
    void loadSettings();
    void bindEncoderLibrary(const QString &libraryName);

    Ui::MainWindowForm *form;
};

#endif
