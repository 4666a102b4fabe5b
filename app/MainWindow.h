// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef MAINWINDOW_H
#define MAINWINDOW_H

#include "app/DesktopOpener.h"
#include "capture/CaptureSystem.h"
#include "mp3/LameApi.h"
#include "record/LevelMeter.h"
#include "settings/SettingsValues.h"

#include <QHash>
#include <QMainWindow>

namespace Ui
{
class MainWindowForm;
}

class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    // The program always binds "libmp3lame"; tests bind other libraries. system outlives the window.
    explicit MainWindow(CaptureSystem &system, QWidget *parent = nullptr,
                        const QString &lameLibrary = QStringLiteral("libmp3lame"));
    ~MainWindow() override;

    // The values now: those from the settings file or the Settings dialog, with
    // the texts of the main window's fields.
    SettingsValues settingsValues() const;
    // Takes the values and shows their texts in the fields.
    void setSettingsValues(const SettingsValues &values);

public slots:
    void dosettings();
    void record();
    void about();
    void help();

private:
    void bindEncoderLibrary(const QString &libraryName);
    // The words beside File Name and Year; Record waits for a File Name that makes the files' names.
    void checkFileName();
    void checkYear();
    void guideNotShown(const QUrl &guide);
    // The devices now, whose descriptions are remembered for when one of them is away.
    CaptureDeviceList listDevices();

    Ui::MainWindowForm *form;
    // Lists the devices for the Settings dialog and as each Record dialog opens, and makes its capture.
    CaptureSystem &captureSystem;
    SettingsValues values;
    // Bound once; each Record dialog and the About box are handed it.
    LameApi lameApi;
    // The settings file's folder, where a recording keeps its note.
    const QString noteFolder;
    // The meters' counts carry over from one Record dialog to the next.
    MeterCounts meterCounts;
    // What each device listed since the start was shown as, by name: a device away is still named so.
    QHash<QString, QString> seenDescriptions;
    DesktopOpener guideOpener;
};

#endif
