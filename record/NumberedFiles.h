#ifndef NUMBEREDFILES_H
#define NUMBEREDFILES_H

#include "mp3/EncoderStream.h"
#include "mp3/Id3Chapters.h"
#include "record/RecordingNote.h"
#include "record/Warning.h"
#include "settings/SettingsValues.h"

#include <QFile>
#include <QObject>

// The numbered MP3 files of a recording session, one open at a time: the first free number, the encoder stream
// that writes into it, its tags, the note kept while it is recorded into, its marks (the marks file beside it and
// the chapters it gets at the finish), whether what is recorded reaches the disk, and the removal of a file that
// holds nothing. Whether the session records, and so takes marks, is the session's to say (marking).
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
    };

    NumberedFiles(const SettingsValues &settings, const LameApi &api);

    // Starts the encoder and opens the next free numbered file.
    void openNextFile();
    // A recording begins in the file open now, or in the file of its number once more where it could not be
    // created: the note names it, and its sound and marks count afresh.
    void beginRecording();
    // Frames of the recording, count of them, interleaved.
    void appendFrames(const qint16 *frames, int count, int channels)
    {
        encoder.appendFrames(frames, count, channels);
        recorded += count;
    }
    // What the writes did since they were last followed; true when the save state changed with it.
    bool followWrites(bool marking);
    // Finishes the file: the encoder's last frames, the tags, the chapters, the disk.
    void finishFile(bool marking);
    // Ends the file without a gap, tagged as at a stop, and opens the next one on the same stream.
    void splitFile();
    // A file of this session's that holds nothing goes, and its number is used again.
    void removeIfEmpty();
    // A mark frame into the sound of the file open now, added to its marks file at once.
    void markAt(qint64 frame, const QString &text);
    void markByHand();

    bool isOpen() const { return outputFile.isOpen(); }
    SaveState saveState() const { return saving; }
    int trackNumber() const { return track; }
    // Frames encoded since the recording began.
    qint64 recordedFrames() const { return recorded; }
    int marksInFile() const { return handMarks; }
    QString fileName() const;

signals:
    // A mark was made.
    void marked();
    void warning(const Warning &warning);

private:
    bool openFile();
    void closeFile(bool marking);
    void writeTag(bool marking);
    TagTexts tagTexts() const { return {values.artist, values.album, values.comment, values.year}; }
    void follow(EncoderStream::Writes writes, bool marking);
    bool encoding() const { return saving != SaveState::NoEncoder && saving != SaveState::EncoderRefused; }

    const SettingsValues values;
    QFile outputFile;
    EncoderStream encoder; // writes into outputFile
    RecordingNote note;    // while outputFile is recorded into
    SaveState saving = SaveState::NoEncoder; // no stream before the first file
    int track = 0;       // the number in the file name
    int lastCreated = 0; // of the last file this session created; below track when creating track's failed
    int tagTrack = 0;    // the number in the tag: files tagged so far in this session
    qint64 recorded = 0; // frames encoded since the recording began
    QVector<Mark> marks; // of the file being recorded, in the order they were made
    int handMarks = 0;
    bool marksFileFailed = false; // the marks file of this recording could not be written
};

#endif
