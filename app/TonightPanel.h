// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TONIGHTPANEL_H
#define TONIGHTPANEL_H

#include "app/DesktopOpener.h"
#include "play/Playback.h"
#include "record/EveningReader.h"
#include "record/Recorder.h"

#include <QHash>
#include <QTimer>
#include <QWidget>

namespace Ui
{
class TonightForm;
}
class QTreeWidgetItem;
class WarningBoxes;

// The evening in the Record window: the list of its recordings read from the Save To folder, the Title of the one
// selected, its playback through the output chosen in Settings, with its marks to jump to, and the folder opened in
// the file manager. Nothing plays while a recording is under way: a start, by the button or the sound level, stops
// the playback at once.
class TonightPanel : public QWidget
{
    Q_OBJECT

public:
    explicit TonightPanel(QWidget *parent = nullptr);
    ~TonightPanel() override;

    // Shows the evening of settings' File Name and Save To folder as recorder records it; boxes shows what fails.
    // recordedSource: the server's source recorded from, whose own device playback never goes to.
    void follow(Recorder &recorder, const SettingsValues &settings, const QString &recordedSource, WarningBoxes &boxes);

private:
    void readList();
    void readWhenOnDisk();
    void showList(const QVector<EveningRecording> &recordings);
    void showRecordingUnderWay();
    static void showRow(QTreeWidgetItem *item, const EveningRecording &recording);
    void showSelected();
    void titleEdited();
    void pressPlay();
    using MarkStep = std::optional<qint64> (*)(const QVector<Mark> &marks, qint64 positionMs);
    // While playing: to the mark step finds from where the played recording stands.
    void jumpTo(MarkStep step);
    void showPlayback();
    void recorderChanged();
    // The row the list's current item shows, -1 for none; selected() is its recording.
    int selectedRow() const;
    const EveningRecording *selected() const;

    Ui::TonightForm *form;
    Recorder *recorder = nullptr;
    WarningBoxes *boxes = nullptr;
    QString folder;
    QString fileName;
    QString playThrough;
    EveningReader reader;
    QVector<EveningRecording> recordings;
    QHash<QString, QString> titles; // typed in this window, by path: the disk may not have them yet
    std::unique_ptr<Playback> playback;
    QString chosen;   // the path of the row the caller chose; the newest row where none
    int playing = -1; // the row played
    QTimer playbackClock;
    DesktopOpener folderOpener;
    bool wasRecording = false;
    bool waitingForDisk = false;
};

#endif
