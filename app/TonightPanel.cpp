// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/TonightPanel.h"

#include "app/WarningBoxes.h"
#include "record/EveningText.h"
#include "ui_TonightForm.h"

#include <QDir>
#include <QFileInfo>

namespace
{
constexpr int playbackShownMs = 250;
constexpr int diskLookMs = 100;
} // namespace

TonightPanel::TonightPanel(QWidget *parent) : QWidget(parent), form(new Ui::TonightForm)
{
    form->setupUi(this);
    QHeaderView *header = form->treeTonight->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(1, QHeaderView::Stretch);
    connect(&reader, &EveningReader::listRead, this, &TonightPanel::showList);
    connect(form->treeTonight, &QTreeWidget::currentItemChanged, this, &TonightPanel::showSelected);
    connect(form->lineEditTitle, &QLineEdit::editingFinished, this, &TonightPanel::titleEdited);
    connect(form->pushButtonPlay, &QPushButton::clicked, this, &TonightPanel::pressPlay);
    connect(form->pushButtonNextMark, &QPushButton::clicked, this, [this] { jumpTo(nextMark); });
    connect(form->pushButtonPreviousMark, &QPushButton::clicked, this, [this] { jumpTo(previousMark); });
    connect(form->pushButtonOpenFolder, &QPushButton::clicked, this,
            [this] { folderOpener.open(QUrl::fromLocalFile(folder)); });
    connect(&folderOpener, &DesktopOpener::failed, this, [this] {
        boxes->add(
            Warning::of(Warning::Cause::Other,
                        tr("No file manager could be started to open %1.").arg(QDir::toNativeSeparators(folder))));
    });
    connect(&playbackClock, &QTimer::timeout, this, &TonightPanel::showPlayback);
    playbackClock.setInterval(playbackShownMs);
}

TonightPanel::~TonightPanel() { delete form; }

void TonightPanel::follow(Recorder &recorded, const SettingsValues &settings, const QString &recordedSource,
                          WarningBoxes &shownBoxes)
{
    recorder = &recorded;
    boxes = &shownBoxes;
    folder = settings.saveFolder;
    fileName = settings.fileName;
    playThrough = settings.playThrough;
    playback = std::make_unique<Playback>(recordedSource);
    connect(playback.get(), &Playback::started, this, &TonightPanel::showPlayback);
    connect(playback.get(), &Playback::stopped, this, &TonightPanel::showPlayback);
    connect(playback.get(), &Playback::failed, this, [this](const QString &why) {
        boxes->add(Warning::of(Warning::Cause::Other, why));
        showPlayback();
    });
    connect(recorder, &Recorder::stateChanged, this, &TonightPanel::recorderChanged);
    connect(recorder, &Recorder::secondCounted, this, &TonightPanel::showRecordingUnderWay);
    connect(recorder, &Recorder::fileFinished, this, &TonightPanel::readWhenOnDisk);
    recorderChanged();
    readList();
}

void TonightPanel::readList() { reader.read(folder, fileName); }

// A finished file is read back once the disk has all of it, looked at without waiting for a slow one.
void TonightPanel::readWhenOnDisk()
{
    if (waitingForDisk)
        return;
    if (recorder->isOnDisk()) {
        readList();
        return;
    }
    waitingForDisk = true;
    QTimer::singleShot(diskLookMs, this, [this] {
        waitingForDisk = false;
        readWhenOnDisk();
    });
}

void TonightPanel::showList(const QVector<EveningRecording> &read)
{
    const QString playedPath = playing >= 0 ? recordings.at(playing).path : QString();
    recordings = read;
    for (EveningRecording &recording : recordings) {
        const auto typed = titles.constFind(recording.path);
        if (typed != titles.cend())
            recording.title = *typed;
    }
    playing = -1;
    // Shown again without telling: the row the caller chose stays chosen, the newest while they chose none. Rows
    // are rewritten in place, so that a screen reader does not lose its place in the list.
    const QSignalBlocker rebuilding(form->treeTonight);
    QTreeWidget *list = form->treeTonight;
    while (list->topLevelItemCount() > recordings.size())
        delete list->takeTopLevelItem(list->topLevelItemCount() - 1);
    QTreeWidgetItem *current = nullptr;
    for (int row = 0; row < recordings.size(); ++row) {
        QTreeWidgetItem *item = row < list->topLevelItemCount() ? list->topLevelItem(row) : new QTreeWidgetItem(list);
        showRow(item, recordings.at(row));
        if (recordings.at(row).path == chosen)
            current = item;
        if (recordings.at(row).path == playedPath)
            playing = row;
    }
    showRecordingUnderWay();
    form->treeTonight->setCurrentItem(current ? current : form->treeTonight->topLevelItem(recordings.size() - 1));
    showSelected();
}

// The recording under way is the last row while it grows: its length and marks as the recorder counts them.
void TonightPanel::showRecordingUnderWay()
{
    const RecordingSession &session = recorder->recordingSession();
    if (!session.isRecording())
        return;
    const QString path = QDir(folder).filePath(session.fileName());
    if (recordings.isEmpty() || recordings.constLast().path != path) {
        EveningRecording underWay;
        underWay.number = session.trackNumber();
        underWay.path = path;
        underWay.title = titles.value(path, QFileInfo(path).completeBaseName());
        underWay.began = QDateTime::currentDateTime().addSecs(-session.elapsedSeconds());
        recordings << underWay;
        auto *item = new QTreeWidgetItem(form->treeTonight);
        if (chosen.isEmpty()) {
            const QSignalBlocker newest(form->treeTonight);
            form->treeTonight->setCurrentItem(item);
            showSelected();
        }
    }
    EveningRecording &underWay = recordings.last();
    underWay.lengthMs = qint64(session.elapsedSeconds()) * 1000;
    underWay.marks.resize(session.marksInFile());
    showRow(form->treeTonight->topLevelItem(recordings.size() - 1), underWay);
}

void TonightPanel::showRow(QTreeWidgetItem *item, const EveningRecording &recording)
{
    const QStringList columns = eveningColumns(recording);
    for (int column = 0; column < columns.size(); ++column) {
        if (item->text(column) != columns.at(column))
            item->setText(column, columns.at(column));
    }
}

int TonightPanel::selectedRow() const
{
    const int row = form->treeTonight->indexOfTopLevelItem(form->treeTonight->currentItem());
    return row < recordings.size() ? row : -1;
}

const EveningRecording *TonightPanel::selected() const
{
    const int row = selectedRow();
    return row >= 0 ? &recordings.at(row) : nullptr;
}

void TonightPanel::showSelected()
{
    const EveningRecording *recording = selected();
    if (!form->treeTonight->signalsBlocked())
        chosen = recording && recording != &recordings.constLast() ? recording->path : QString();
    form->lineEditTitle->setEnabled(recording);
    form->lineEditTitle->setText(recording ? recording->title : QString());
    recorderChanged();
}

void TonightPanel::titleEdited()
{
    const int row = selectedRow();
    const QString title = form->lineEditTitle->text().trimmed();
    if (row < 0 || title.isEmpty() || title == recordings.at(row).title)
        return;
    EveningRecording &recording = recordings[row];
    recording.title = title;
    titles.insert(recording.path, title);
    form->treeTonight->topLevelItem(row)->setText(1, title);
    recorder->retitle(recording.path, title);
}

void TonightPanel::pressPlay()
{
    if (playback->isPlaying()) {
        playback->stop();
        return;
    }
    if (recorder->recordingSession().isRecording() || recordings.isEmpty())
        return;
    const EveningRecording *recording = selected() ? selected() : &recordings.constLast();
    playing = int(recording - recordings.constData());
    playback->play(recording->path, 0, playThrough);
    showPlayback();
}

void TonightPanel::jumpTo(MarkStep step)
{
    if (playing < 0 || !playback->isPlaying())
        return;
    if (const std::optional<qint64> ms = step(recordings.at(playing).marks, playback->positionMs()))
        playback->seek(*ms);
}

void TonightPanel::showPlayback()
{
    const bool playingNow = playback->isPlaying();
    if (playingNow && !playbackClock.isActive())
        playbackClock.start();
    else if (!playingNow)
        playbackClock.stop();
    form->pushButtonPlay->setText(playingNow ? tr("Stop &Playing") : tr("&Play"));
    const bool marked = playingNow && playing >= 0 && !recordings.at(playing).marks.isEmpty();
    form->pushButtonNextMark->setEnabled(marked);
    form->pushButtonPreviousMark->setEnabled(marked);
    const bool heard = playingNow && !playback->sinkDescription().isEmpty() && playing >= 0;
    form->labelPlayback->setText(
        heard ? playbackLine(playback->sinkDescription(), playback->positionMs(), recordings.at(playing).lengthMs)
              : tr("Not playing"));
}

// A recording under way is never played over: its start stops the playback at once.
void TonightPanel::recorderChanged()
{
    const bool recording = recorder && recorder->recordingSession().isRecording();
    if (recording && playback && playback->isPlaying())
        playback->stop();
    if (recording && !wasRecording)
        showRecordingUnderWay();
    wasRecording = recording;
    form->pushButtonPlay->setEnabled(!recording && !recordings.isEmpty());
    if (playback)
        showPlayback();
}
