// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/NumberedFiles.h"

#include "mp3/FileNames.h"
#include "mp3/Id3v1Tag.h"
#include "mp3/StartTime.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

NumberedFiles::NumberedFiles(const SettingsValues &settings, const LameApi &lameApi)
    : values(settings), writer(settings.noteFolder), output(writer), encoder(lameApi, output)
{
}

void NumberedFiles::openNextFile()
{
    // Settings the encoder refuses are said at every file, a missing library at the first.
    const EncoderStream::Start start = encoder.start(values.rate, values.mp3());
    if (start == EncoderStream::Start::Refused || (start == EncoderStream::Start::NoLibrary && track == 0))
        tell(Warning::of(Warning::Cause::Other, tr("Unable to open MP3 stream\nCheck your settings.")));
    switch (start) {
    case EncoderStream::Start::Ready:
        saving = SaveState::Saving;
        break;
    case EncoderStream::Start::NoLibrary:
        saving = SaveState::NoEncoder;
        break;
    case EncoderStream::Start::Refused:
        saving = SaveState::EncoderRefused;
        break;
    }
    openFileOrTell();
}

void NumberedFiles::beginRecording(qint64 leadInFrames)
{
    // A folder that is back (a stick plugged in again) is used from this recording on.
    if (track != lastCreated)
        openFile();
    recorded = 0;
    handMarks = 0;
    recording = true;
    // Nothing of the file is written yet: the encoder writes the stamped tag in front of its first audio, and the
    // writer keeps it for the chapters.
    const QDateTime start = QDateTime::currentDateTime().addMSecs(-leadInFrames * 1000 / qMax(values.rate, 1));
    const QByteArray tag = withStartTime(encoder.id3v2(), start);
    if (output.isOpen() && output.pos() == 0 && !tag.isEmpty()) {
        encoder.setId3v2(tag);
        writer.retag(tag);
    }
}

void NumberedFiles::openFileOrTell()
{
    if (!openFile())
        tell(Warning::of(Warning::Cause::Other, tr("Unable to open file. Check your File Name and Save to path.")));
}

bool NumberedFiles::openFile()
{
    // A number whose file could not be created is tried again.
    track = lastCreated;
    auto file = std::make_unique<QFile>(nextFreeOutputFileName(values.saveFolder, values.fileName, track));
    path = file->fileName();
    name = QFileInfo(path).fileName();
    // NewOnly: a file that appeared since the name was chosen is not overwritten.
    // Unbuffered: the whole frames of every encoded block reach the system at once,
    // so a killed program loses at most the block being gathered and a frame not yet whole.
    // Read as well: at the finish the writer reads the frames back where the disk lost some (writeInfoFrame()).
    if (!file->open(QIODevice::ReadWrite | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        if (encoding())
            saving = SaveState::NoFile;
        return false;
    }
    lastCreated = track;
    if (saving == SaveState::NoFile)
        saving = SaveState::Saving;
    encoder.clearSamples();
    // The track is the file's number, so that players list the evening in order, also across windows and starts.
    encoder.setTag(tagTexts(), track, QFileInfo(path).completeBaseName());
    output.begin();
    // A crash while waiting leaves a note that names the empty file, which the next start then removes.
    writer.open({std::move(file), encoder.id3v2(), values.rate, tagTexts(), track});
    return true;
}

bool NumberedFiles::followWrites()
{
    const SaveState before = saving;
    for (const FileWriter::News &news : writer.takeNews())
        follow(news);
    followQueue();
    return saving != before;
}

bool NumberedFiles::waitForDisk()
{
    writer.waitUntilWritten();
    return followWrites();
}

void NumberedFiles::finishFile()
{
    if (!output.isOpen())
        return;
    encoder.end();
    closeFile();
}

void NumberedFiles::splitFile()
{
    if (!output.isOpen())
        return;
    encoder.end();
    closeFile();
    openNextFile();
    encoder.startFromLastFrames();
}

// No empty files pile up over an evening, from the waiting file or from a recording that got no sound.
void NumberedFiles::closeFile()
{
    recording = false;
    followQueue();
    const bool gotSound = output.pos() > 0;
    QByteArray tag;
    if (gotSound && !tagTexts().isEmpty())
        tag = id3v1Tag(tagTexts(), track);
    const bool removed = !gotSound && track == lastCreated && QFile::remove(path);
    if (removed)
        --lastCreated;
    writer.close(tag, encoder.infoFrame(), recorded, output.droppedFrames(), removed);
    output.close();
}

void NumberedFiles::markByHand()
{
    if (!takesMarks())
        return;
    ++handMarks;
    markAt(recorded, QStringLiteral("Mark %1").arg(handMarks));
}

void NumberedFiles::markAt(qint64 frame, const QString &text)
{
    if (!takesMarks())
        return;
    writer.mark(frame, output.droppedFrames(), text);
    emit marked();
}

// The first failed write into a file is said; the state follows the last write into the file open now.
void NumberedFiles::follow(const FileWriter::News &news)
{
    const bool current = news.path == path && output.isOpen();
    switch (news.kind) {
    case FileWriter::News::Kind::WritesFailed:
        if (!current || saving == SaveState::Saving)
            tell(Warning::of(Warning::Cause::WritesFailing,
                             tr("Unable to write to file %1. Check the free space and the Save to path.")
                                 .arg(QDir::toNativeSeparators(news.path))));
        if (current)
            saving = SaveState::WritesFailing;
        break;
    case FileWriter::News::Kind::WritesBack:
        if (current && saving == SaveState::WritesFailing) {
            savingAgain();
        }
        break;
    case FileWriter::News::Kind::MarksFileFailed:
        // On a full disk the box about the MP3 file says it all.
        if (writing())
            tell(Warning::of(Warning::Cause::Other,
                             tr("Unable to write the marks to file %1. The recording goes on, and the MP3 file gets "
                                "its marks as chapters when it is finished.")
                                 .arg(QDir::toNativeSeparators(news.path))));
        break;
    case FileWriter::News::Kind::TitleFailed:
        tell(Warning::of(Warning::Cause::Other,
                         tr("Unable to write the title into file %1. Check that it is there and can be written to.")
                             .arg(QDir::toNativeSeparators(news.path))));
        break;
    }
}

// A queue the stalled disk let fill up is said when it first refuses sound, and the sound lost is told, as a gap,
// once the writes get through again.
void NumberedFiles::followQueue()
{
    if (output.dropping() && writing()) {
        saving = SaveState::DiskTooSlow;
        tell(Warning::of(Warning::Cause::WritesFailing,
                         tr("The disk has taken nothing of file %1 for minutes. Until it does, the sound is "
                            "lost, and each loss is marked. Check the Save to path.")
                             .arg(QDir::toNativeSeparators(path))));
    }
    if (const qint64 lost = output.takeEndedStretch()) {
        if (saving == SaveState::DiskTooSlow) {
            savingAgain();
        }
        emit lostToDisk(lost);
    }
}

void NumberedFiles::tell(Warning warning)
{
    FaultNews told;
    told.warning = std::move(warning);
    emit news(told);
}

void NumberedFiles::savingAgain()
{
    tell(Warning::overOf(Warning::Cause::WritesFailing, tr("Saving again since %1")));
    saving = SaveState::SavingAgain;
}
