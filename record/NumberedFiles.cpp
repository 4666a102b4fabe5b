#include "record/NumberedFiles.h"

#include "mp3/FileNames.h"
#include "mp3/FileWrites.h"
#include "mp3/Id3v1Tag.h"
#include "record/MarksFile.h"

#include <QDir>
#include <QFileInfo>

namespace
{

qint64 milliseconds(qint64 frames, int rate)
{
    const qint64 perSecond = qMax(rate, 1);
    return (frames * 1000 + perSecond / 2) / perSecond;
}

} // namespace

NumberedFiles::NumberedFiles(const SettingsValues &settings, const LameApi &lameApi)
    : values(settings), encoder(lameApi, outputFile), note(settings.noteFolder)
{
}

void NumberedFiles::openNextFile()
{
    // Settings the encoder refuses are said at every file, a missing library at the first.
    const EncoderStream::Start start = encoder.start(values.rate, values.mp3());
    if (start == EncoderStream::Start::Refused || (start == EncoderStream::Start::NoLibrary && track == 0))
        emit warning(Warning::of(Warning::Cause::Other, tr("Unable to open MP3 stream\nCheck your settings.")));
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
    if (!openFile())
        emit warning(
            Warning::of(Warning::Cause::Other, tr("Unable to open file. Check your File Name and Save to path.")));
}

void NumberedFiles::beginRecording()
{
    // A folder that is back (a stick plugged in again) is used from this recording on.
    if (track != lastCreated)
        openFile();
    recorded = 0;
    marks.clear();
    handMarks = 0;
    marksFileFailed = false;
}

bool NumberedFiles::openFile()
{
    // A number whose file could not be created is tried again.
    track = lastCreated;
    outputFile.setFileName(nextFreeOutputFileName(values.saveFolder, values.fileName, track));
    // NewOnly: a file that appeared since the name was chosen is not overwritten.
    // Unbuffered: the whole frames of every encoded block reach the system at once,
    // so a killed program loses at most the block being gathered and a frame not yet whole.
    if (!outputFile.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
        if (encoding())
            saving = SaveState::NoFile;
        return false;
    }
    lastCreated = track;
    // A crash while waiting leaves a note that names the empty file, which the next start then removes.
    note.write(outputFile.fileName(), tagTexts(), tagTrack + 1);
    if (saving == SaveState::NoFile)
        saving = SaveState::Saving;
    encoder.clearSamples();
    // The number the tags get if this file is recorded into: files are tagged in turn.
    encoder.setTag(tagTexts(), tagTrack + 1, QFileInfo(outputFile.fileName()).completeBaseName());
    return true;
}

bool NumberedFiles::followWrites(bool marking)
{
    const SaveState before = saving;
    follow(encoder.writes(), marking);
    return saving != before;
}

void NumberedFiles::finishFile(bool marking)
{
    if (!outputFile.isOpen())
        return;
    encoder.end();
    closeFile(marking);
}

void NumberedFiles::splitFile()
{
    if (!outputFile.isOpen())
        return;
    encoder.flushNoGap();
    closeFile(true);
    encoder.goOnInNextOutput();
    if (encoding())
        saving = SaveState::Saving;
    if (!openFile())
        emit warning(
            Warning::of(Warning::Cause::Other, tr("Unable to open file. Check your File Name and Save to path.")));
}

void NumberedFiles::closeFile(bool marking)
{
    follow(encoder.writes(), marking);
    writeTag(marking);
    // A file with audio begins with the tag, whose padding was left for its chapters.
    if (!marks.isEmpty() && outputFile.pos() > 0)
        writeChapters(outputFile, encoder.id3v2(), marks, milliseconds(recorded, values.rate));
    syncToDisk(outputFile);
    outputFile.close();
    note.remove();
    removeIfEmpty();
    // The marks of a recording that got no sound go with its file.
    if (!marks.isEmpty() && !outputFile.exists())
        QFile::remove(marksFileName(outputFile.fileName()));
}

// No empty files pile up over an evening, from the waiting file or from a recording that got no sound.
void NumberedFiles::removeIfEmpty()
{
    note.remove();
    if (outputFile.fileName().isEmpty() || track != lastCreated || outputFile.size() != 0)
        return;
    if (outputFile.remove())
        --lastCreated;
}

QString NumberedFiles::fileName() const { return QFileInfo(outputFile.fileName()).fileName(); }

void NumberedFiles::markByHand()
{
    if (!outputFile.isOpen())
        return;
    ++handMarks;
    markAt(recorded, tr("Mark %1").arg(handMarks));
}

void NumberedFiles::markAt(qint64 frame, const QString &text)
{
    if (!outputFile.isOpen())
        return;
    // A file of marks left over from an earlier evening under this name is started afresh.
    const bool first = marks.isEmpty();
    marks << Mark{milliseconds(frame, values.rate), text};
    const QString path = marksFileName(outputFile.fileName());
    if (!appendMark(path, marksLine(frame, values.rate, text), first) && !marksFileFailed) {
        marksFileFailed = true;
        // On a full disk the box about the MP3 file says it all.
        if (saving == SaveState::Saving || saving == SaveState::SavingAgain)
            emit warning(
                Warning::of(Warning::Cause::Other,
                            tr("Unable to write the marks to file %1. The recording goes on, and the MP3 file gets "
                               "its marks as chapters when it is finished.")
                                .arg(QDir::toNativeSeparators(path))));
    }
    emit marked();
}

void NumberedFiles::writeTag(bool marking)
{
    const TagTexts texts = tagTexts();
    // The file ends with a whole frame even after a failed write, so the tag is tried on a full disk too:
    // there may be room for its 128 bytes, and a tag that does not fit is cut back like a frame.
    if (outputFile.pos() == 0 || texts.isEmpty())
        return;
    ++tagTrack;
    const QByteArray tag = id3v1Tag(texts, tagTrack);
    if (!writeWhole(outputFile, tag.constData(), tag.size()))
        follow(EncoderStream::Writes::Failing, marking);
}

// The first failed write into a file is said; the state follows the last write.
void NumberedFiles::follow(EncoderStream::Writes writes, bool marking)
{
    if (!encoding() || saving == SaveState::NoFile)
        return; // nothing is written
    const bool failedNow = saving == SaveState::Saving && writes != EncoderStream::Writes::Whole;
    const bool savingAgain = saving == SaveState::WritesFailing && writes == EncoderStream::Writes::FailedBefore;
    if (failedNow)
        emit warning(Warning::of(Warning::Cause::WritesFailing,
                                 tr("Unable to write to file %1. Check the free space and the Save to path.")
                                     .arg(QDir::toNativeSeparators(outputFile.fileName()))));
    switch (writes) {
    case EncoderStream::Writes::Whole:
        break;
    case EncoderStream::Writes::Failing:
        saving = SaveState::WritesFailing;
        break;
    case EncoderStream::Writes::FailedBefore:
        if (saving == SaveState::WritesFailing)
            emit warning(Warning::overOf(Warning::Cause::WritesFailing, tr("Saving again since %1")));
        saving = SaveState::SavingAgain;
        break;
    }
    // Marked once the state is what the writes say: a marks file that cannot be written either is said only while
    // the MP3 file can.
    if (marking && failedNow)
        markAt(recorded, tr("Disk full"));
    if (marking && savingAgain)
        markAt(recorded, tr("Saving again"));
}
