// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"

#include "app/AboutText.h"
#include "app/FieldWord.h"
#include "app/HelpUrl.h"
#include "app/Record.h"
#include "app/Settings.h"
#include "mp3/FileNames.h"
#include "record/RecordingNote.h"
#include "record/RecordingSetup.h"
#include "settings/SettingsStore.h"
#include "ui_MainWindowForm.h"

#include <QCoreApplication>
#include <QDir>
#include <QMessageBox>
#include <QRegularExpressionValidator>

MainWindow::MainWindow(CaptureSystem &system, QWidget *parent, const QString &lameLibrary)
    : QMainWindow(parent), form(new Ui::MainWindowForm), captureSystem(system),
      noteFolder(settingsFolder())
{
    form->setupUi(this);
    connect(form->actionSettings, &QAction::triggered, this, &MainWindow::dosettings);
    connect(form->pushButtonRecord, &QPushButton::clicked, this, &MainWindow::record);
    connect(form->actionAbout, &QAction::triggered, this, &MainWindow::about);
    connect(form->actionHelp, &QAction::triggered, this, &MainWindow::help);
    connect(&guideOpener, &DesktopOpener::failed, this, &MainWindow::guideNotShown);
    connect(form->lineEditFilename, &QLineEdit::textChanged, this, &MainWindow::checkFileName);
    connect(form->lineEditYear, &QLineEdit::textChanged, this, &MainWindow::checkYear);
    // Empty, or four digits as they are typed.
    form->lineEditYear->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("([0-9]{4})?")), form->lineEditYear));
    // The first field, so that typing a name at once fills it in.
    form->lineEditArtist->setFocus();
    setSettingsValues(loadSettings());
    checkFileName();
    checkYear();
    bindEncoderLibrary(lameLibrary);
    const QString recovered = recoverLastRun(noteFolder);
    if (!recovered.isEmpty())
        QMessageBox::information(this, tr("Floortaper"), recovered);
}

MainWindow::~MainWindow()
{
    saveSettings(settingsValues(), SettingsGroup::Window);
    delete form;
}

SettingsValues MainWindow::settingsValues() const
{
    SettingsValues current = values;
    current.artist = form->lineEditArtist->text();
    current.album = form->lineEditAlbum->text();
    current.comment = form->lineEditComment->text();
    current.year = form->lineEditYear->text();
    current.fileName = form->lineEditFilename->text();
    current.noteFolder = noteFolder;
    return current;
}

void MainWindow::setSettingsValues(const SettingsValues &settings)
{
    values = settings;
    form->lineEditArtist->setText(values.artist);
    form->lineEditAlbum->setText(values.album);
    form->lineEditComment->setText(values.comment);
    form->lineEditYear->setText(values.year);
    form->lineEditFilename->setText(values.fileName);
}

void MainWindow::dosettings()
{
    Settings dialog(settingsValues(), listDevices(), this, seenDescriptions.value(settingsValues().source));
    QList<PulseSink> outputs;
    if (listPulseSinks(outputs, settingsValues().source))
        dialog.setOutputs(outputs);
    if (!dialog.exec())
        return;
    values = dialog.values();
    saveSettings(values, SettingsGroup::Dialog);
}

void MainWindow::record()
{
    if (!isUsableBaseName(form->lineEditFilename->text())) {
        QMessageBox::warning(this, tr("Error"),
                             tr("The File Name must not contain / or \\ or .., nor be only spaces: it starts the "
                                "names of the files in the Save to folder. Change it and press Record again."));
        return;
    }
    // Written now as well as at the end: a crash or a power cut during the evening keeps the texts.
    saveSettings(settingsValues(), SettingsGroup::Window);
    // One list for the format and the capture: a device unplugged meanwhile cannot mix the two.
    const RecordingSetup setup =
        setUpRecording(settingsValues(), listDevices(), seenDescriptions.value(settingsValues().source));
    Record dialog(setup.values, setup.device, captureSystem, lameApi, meterCounts, this);
    // Saved at once, as the Settings dialog saves them: the rest of the evening and the next start use them.
    connect(&dialog, &Record::levelsKept, this, [this](int startLevel, int stopLevel) {
        values.startLevel = startLevel;
        values.stopLevel = stopLevel;
        saveSettings(values, SettingsGroup::Levels);
    });
    dialog.exec();
    values.recLevel = dialog.recordingLevel();
}

CaptureDeviceList MainWindow::listDevices()
{
    const CaptureDeviceList devices = captureSystem.devices();
    for (const CaptureDevice &device : devices)
        seenDescriptions.insert(device.name, device.description);
    return devices;
}

void MainWindow::about() { QMessageBox::about(this, tr("About Floortaper"), aboutText(lameApi)); }

void MainWindow::help() { guideOpener.open(helpUrl(QCoreApplication::applicationDirPath())); }

void MainWindow::guideNotShown(const QUrl &guide)
{
    QMessageBox::warning(this, tr("Error"),
                         tr("No web browser could be started to show the guide. Open %1 in a web browser.")
                             .arg(QDir::toNativeSeparators(guide.toLocalFile())));
}

void MainWindow::checkFileName()
{
    const QString problem = baseNameProblem(form->lineEditFilename->text());
    showFieldWord(form->labelFileNameProblem, form->lineEditFilename, problem);
    form->pushButtonRecord->setEnabled(problem.isEmpty());
}

void MainWindow::checkYear()
{
    showFieldWord(form->labelYearProblem, form->lineEditYear,
                  form->lineEditYear->hasAcceptableInput() ? QString() : tr("A year has four digits"));
}

void MainWindow::bindEncoderLibrary(const QString &libraryName)
{
    // Neither failure stops the window from opening: lameApi is handed on as it is, and aboutText
    // leaves out the texts of entry points that are null.
    const LameBinding binding = bindLameApi(lameApi, libraryName);
    if (!binding.loaded)
        QMessageBox::warning(this, tr("Error"), tr("Failed to load libmp3lame library"));
    if (!binding.complete)
        QMessageBox::warning(this, tr("Error"), tr("Cannot initialize libmp3lame library"));
}
