#include "app/MainWindow.h"

#include "app/AboutText.h"
#include "app/HelpUrl.h"
#include "app/SettingsStore.h"
#include "record/Record.h"
#include "settings/Settings.h"
#include "ui_MainWindowForm.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QMessageBox>

MainWindow::MainWindow(QWidget *parent, const QString &lameLibrary) : QMainWindow(parent), form(new Ui::MainWindowForm)
{
    form->setupUi(this);
    connect(form->actionSettings, SIGNAL(triggered()), this, SLOT(dosettings()));
    connect(form->pushButtonRecord, SIGNAL(clicked()), this, SLOT(record()));
    connect(form->actionAbout, SIGNAL(triggered()), this, SLOT(about()));
    connect(form->actionHelp, SIGNAL(triggered()), this, SLOT(help()));
    loadSettings();
    bindEncoderLibrary(lameLibrary);
}

MainWindow::~MainWindow()
{
    SettingsStore store;
    store.setValue(SettingsKey::artist, form->lineEditArtist->text());
    store.setValue(SettingsKey::album, form->lineEditAlbum->text());
    store.setValue(SettingsKey::comment, form->lineEditComment->text());
    store.setValue(SettingsKey::year, form->lineEditYear->text());
    store.setValue(SettingsKey::fileName, form->lineEditFilename->text());
    store.setValue(SettingsKey::recLevel, recLevel);
    delete form;
}

QString MainWindow::fileName() const { return form->lineEditFilename->text(); }

void MainWindow::dosettings()
{
    Settings dialog(this);
    dialog.setSource(source);
    dialog.setRate(rate);
    dialog.setChannels(channels);
    dialog.setSoundActivated(soundActivated);
    dialog.setStartLevel(startLevel);
    dialog.setStartTime(startTime);
    dialog.setStopLevel(stopLevel);
    dialog.setStopTime(stopTime);
    dialog.setSaveFolder(saveFolder);
    dialog.setMp3Channels(mp3Channels);
    dialog.setMp3Frequency(mp3Frequency);
    dialog.setMp3Bitrate(mp3Bitrate);
    dialog.setMp3Encoding(mp3Encoding);
    dialog.setMp3Quality(mp3Quality);
    if (!dialog.exec())
        return;

    source = dialog.source();
    rate = dialog.rate();
    channels = dialog.channels();
    soundActivated = dialog.soundActivated();
    startLevel = dialog.startLevel();
    startTime = dialog.startTime();
    stopLevel = dialog.stopLevel();
    stopTime = dialog.stopTime();
    saveFolder = dialog.saveFolder();
    mp3Channels = dialog.mp3Channels();
    mp3Frequency = dialog.mp3Frequency();
    mp3Bitrate = dialog.mp3Bitrate();
    mp3Encoding = dialog.mp3Encoding();
    mp3Quality = dialog.mp3Quality();

    SettingsStore store;
    store.setValue(SettingsKey::source, source);
    store.setValue(SettingsKey::rate, rate);
    store.setValue(SettingsKey::channels, channels);
    store.setValue(SettingsKey::soundActivated, soundActivated);
    store.setValue(SettingsKey::startLevel, startLevel);
    store.setValue(SettingsKey::startTime, startTime);
    store.setValue(SettingsKey::stopLevel, stopLevel);
    store.setValue(SettingsKey::stopTime, stopTime);
    store.setValue(SettingsKey::saveFolder, saveFolder);
    store.setValue(SettingsKey::mp3Channels, mp3Channels);
    store.setValue(SettingsKey::mp3Frequency, mp3Frequency);
    store.setValue(SettingsKey::mp3Bitrate, mp3Bitrate);
    store.setValue(SettingsKey::mp3Encoding, mp3Encoding);
    store.setValue(SettingsKey::mp3Quality, mp3Quality);
}

void MainWindow::record()
{
    Record dialog(this);
    dialog.artist = form->lineEditArtist->text();
    dialog.album = form->lineEditAlbum->text();
    dialog.comment = form->lineEditComment->text();
    dialog.year = form->lineEditYear->text();
    dialog.exec();
}

void MainWindow::about() { QMessageBox::about(this, tr("About Floortaper"), aboutText(lameApi)); }

void MainWindow::help() { QDesktopServices::openUrl(helpUrl(QCoreApplication::applicationDirPath())); }

void MainWindow::loadSettings()
{
    SettingsStore store;
    source = store.value(SettingsKey::source).toString();
    rate = store.value(SettingsKey::rate, SettingsDefault::rate).toInt();
    channels = store.value(SettingsKey::channels, SettingsDefault::channels).toInt();
    soundActivated = store.value(SettingsKey::soundActivated).toBool();
    startLevel = store.value(SettingsKey::startLevel, SettingsDefault::startLevel).toInt();
    startTime = store.value(SettingsKey::startTime, SettingsDefault::startTime).toInt();
    stopLevel = store.value(SettingsKey::stopLevel, SettingsDefault::stopLevel).toInt();
    stopTime = store.value(SettingsKey::stopTime, SettingsDefault::stopTime).toInt();
    saveFolder = store.value(SettingsKey::saveFolder).toString();
    mp3Channels = store.value(SettingsKey::mp3Channels, SettingsDefault::mp3Channels).toInt();
    mp3Frequency = store.value(SettingsKey::mp3Frequency, SettingsDefault::mp3Frequency).toInt();
    mp3Bitrate = store.value(SettingsKey::mp3Bitrate, SettingsDefault::mp3Bitrate).toInt();
    mp3Encoding = store.value(SettingsKey::mp3Encoding, SettingsDefault::mp3Encoding).toInt();
    mp3Quality = store.value(SettingsKey::mp3Quality, SettingsDefault::mp3Quality).toInt();
    form->lineEditArtist->setText(store.value(SettingsKey::artist).toString());
    form->lineEditAlbum->setText(store.value(SettingsKey::album).toString());
    form->lineEditComment->setText(store.value(SettingsKey::comment).toString());
    form->lineEditYear->setText(store.value(SettingsKey::year).toString());
    form->lineEditFilename->setText(store.value(SettingsKey::fileName).toString());
    recLevel = store.value(SettingsKey::recLevel, SettingsDefault::recLevel).toInt();
}

void MainWindow::bindEncoderLibrary(const QString &libraryName)
{
    const LameBinding binding = bindLameApi(lameApi, libraryName);
    if (!binding.loaded)
        QMessageBox::warning(this, tr("Error"), tr("Failed to load libmp3lame library"));
    if (!binding.complete)
        QMessageBox::warning(this, tr("Error"), tr("Cannot initialize libmp3lame library"));
}
