// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef NUMBEREDFILES_H
#define NUMBEREDFILES_H

#include "mp3/EncoderStream.h"
#include "record/DiskWriter.h"
#include "record/FaultNews.h"
#include "record/QueuedOutput.h"
#include "settings/SettingsValues.h"

#include <QObject>

// The numbered MP3 files of a recording session, one open at a time: the first free number, the encoder stream
// that writes into it, its tags, its marks, whether what is recorded reaches the disk, and the removal of a file
// that holds nothing. The disk itself is the DiskWriter's: the writes, the syncs, the marks file and the note are
// done on its thread, and what became of them is followed here.
class NumberedFiles : public QObject
{
    Q_OBJECT

public:
    // Whether what is recorded reaches the disk, for the file open now.
    enum class SaveState {
        Saving,
        SavingAgain,    // writes failed, and get through again; the failure was said
        NoEncoder,      // no MP3 library
        EncoderRefused, // the MP3 library refused the settings
        NoFile,         // the file could not be created; a start tries again
        WritesFailing,  // the file cannot be written to
        DiskTooSlow,    // the disk took nothing for as long as the writer's queue lasts, and sound is lost
    };

    NumberedFiles(const SettingsValues &settings, const LameApi &api);

    // Starts the encoder and opens the next free numbered file.
    void openNextFile();
    // A recording begins in the file open now, or in the file of its number once more where it could not be
    // created: the note names it, and its sound and marks count afresh. Its tag says when its sound began: now, less
    // the frames of lead-in put in front of it next.
    void beginRecording(qint64 leadInFrames = 0);
    // Frames of the recording, count of them, interleaved.
    void appendFrames(const qint16 *frames, int count, int channels)
    {
        output.setClock(recorded + count);
        encoder.appendFrames(frames, count, channels);
        recorded += count;
    }
    // What the writes did since they were last followed; true when the save state changed with it.
    bool followWrites();
    // Finishes the file: the encoder's last frames, the tags, the chapters. A file that holds nothing goes, and
    // its number is used again.
    void finishFile();
    // Ends the file, tagged as at a stop, and opens the next one, a stream of its own, for the very next frame.
    void splitFile();
    // A mark frame into the sound of the file recorded into now, added to its marks file at once; none while no
    // recording goes into a file.
    void markAt(qint64 frame, const QString &text);
    void markByHand();
    // The caller's title for the recording in the file at filePath, one of the evening's or the one under way
    // (FileWriter::title()).
    void retitle(const QString &filePath, const QString &title) { writer.title(filePath, title); }
    // Returns once the disk has what was recorded so far, and follows the writes as followWrites() does.
    bool waitForDisk();

    bool isOpen() const { return output.isOpen(); }
    // The disk has all that was recorded, waiting for it at most waitMs.
    bool isOnDisk(int waitMs = 0) const { return writer.isWritten(waitMs); }
    SaveState saveState() const { return saving; }
    int trackNumber() const { return track; }
    // Frames encoded since the recording began.
    qint64 recordedFrames() const { return recorded; }
    int marksInFile() const { return handMarks; }
    // The name of the file open now, or last opened, without its folder.
    QString fileName() const { return name; }

signals:
    // A mark was made.
    void marked();
    // What the encoder and the writes have to tell the caller, worded here.
    void news(const FaultNews &news);
    // Sound recorded into the file was lost, frames of it, because the disk took nothing for too long.
    void lostToDisk(qint64 frames);

private:
    bool openFile();
    void openFileOrTell();
    void closeFile();
    TagTexts tagTexts() const { return {values.artist, values.album, values.comment, values.year}; }
    void follow(const FileWriter::News &news);
    void tell(Warning warning);
    // The writes get through again after they failed or were refused: the box about it goes.
    void savingAgain();
    void followQueue();
    bool encoding() const { return saving != SaveState::NoEncoder && saving != SaveState::EncoderRefused; }
    bool takesMarks() const { return recording && output.isOpen(); }
    bool writing() const { return saving == SaveState::Saving || saving == SaveState::SavingAgain; }

    const SettingsValues values;
    DiskWriter writer;                       // outlives what writes into it
    QueuedOutput output;                     // into the writer, for the file open now
    EncoderStream encoder;                   // writes into output
    QString path;                            // of the file open now, or last opened
    QString name;                            // path's file name, asked for after every batch
    SaveState saving = SaveState::NoEncoder; // no stream before the first file
    int track = 0;                           // the number in the file name
    int lastCreated = 0; // of the last file this session created; below track when creating track's failed
    qint64 recorded = 0; // frames encoded since the recording began
    int handMarks = 0;
    bool recording = false; // from beginRecording() to the file's end
};

#endif
