// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SETTINGS_H
#define SETTINGS_H

#include "capture/CaptureDeviceList.h"
#include "play/PulseSinks.h"
#include "settings/SettingsValues.h"

#include <QDialog>
#include <QList>
#include <QString>

namespace Ui
{
class SettingsForm;
}

// The modal dialog for the capture device, its input format, sound activation,
// the save folder and the MP3 options. It edits a copy of the settings values;
// values() hands them back with the dialog's choices.
class Settings : public QDialog
{
    Q_OBJECT

public:
    // connected: the devices listed as the dialog opens; seenDescription: what the saved device was shown as when it
    // was last listed, for when it is not connected now.
    Settings(const SettingsValues &values, const CaptureDeviceList &connected, QWidget *parent = nullptr,
             const QString &seenDescription = QString());
    ~Settings() override;

    SettingsValues values() const;
    // The outputs of the sound server, for Play Through; those that belong with the recorded input are shown but
    // cannot be chosen. Without them the list holds the desktop's default output and the saved one.
    void setOutputs(const QList<PulseSink> &outputs);

public slots:
    // OK: a Save To folder typed anew that is not there is made first, and one that cannot be used keeps the
    // dialog open.
    void accept() override;
    void doBrowseSaveFolder();
    void deviceSelected(int item);

private:
    void fillDeviceList(const CaptureDeviceList &connected, const QString &seenDescription);
    // The place in devices of the device a list item shows; -1 for none or the separator.
    int listIndex(int item) const;
    // Choosing a device rebuilds the rate and channel lists, so it comes first.
    void selectSource(const QString &deviceName);
    void checkSaveFolder();

    Ui::SettingsForm *form;
    CaptureDeviceList devices;
    const SettingsValues original;
    // The Save To folder as the dialog showed it when it opened.
    QString openedFolder;
};

#endif
