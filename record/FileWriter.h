// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef FILEWRITER_H
#define FILEWRITER_H

#include "mp3/Id3Chapters.h"
#include "mp3/Id3v1Tag.h"
#include "record/RecordingNote.h"

#include <QCoreApplication>
#include <QFile>
#include <QVector>

#include <memory>
#include <optional>

// The disk's side of the file being recorded, done where a disk that takes seconds to write or to sync holds up
// nothing but itself (DiskWriter's thread): the MP3 bytes in order, the file's ID3v2 tag in front of its first
// audio, on the disk at least once a second of sound; the marks, each placed where its moment is in the sound the
// file holds, in the marks file beside it; the recording note; and at the finish the ID3v1 tag and the chapters.
// Positions come on the recording clock (frames recorded so far) with the frames the queue had to drop by then;
// what the disk refused is subtracted as well, so that no mark runs ahead of the sound around it.
class FileWriter
{
    Q_DECLARE_TR_FUNCTIONS(FileWriter)

public:
    // What became of the writes, for the recording side to tell.
    struct News {
        enum class Kind {
            WritesFailed,    // a write into the MP3 file failed after writes that got through
            WritesBack,      // a write got through again after failing
            MarksFileFailed, // the marks file could not be written; it is written in full when writes work again
            TitleFailed,     // a title could not be written into the file
        };
        Kind kind;
        QString path;
    };

    struct Opening {
        std::unique_ptr<QFile> file; // created and open for writing
        QByteArray tag;              // the ID3v2 tag that goes in front of the audio, with room for chapters
        int rate = 0;                // frames a second on the recording clock
        TagTexts texts;              // for the recording note
        int track = 0;
    };

    explicit FileWriter(const QString &noteFolder) : note(noteFolder) {}
    FileWriter(const FileWriter &) = delete;
    FileWriter &operator=(const FileWriter &) = delete;

    // Takes over a file that is recorded into or waits for a recording, noting it for the mending after a crash.
    void open(Opening opening);
    // Bytes of whole MP3 frames, encoded from the recording up to frame; dropped of those never reached here.
    void write(const char *bytes, qint64 size, qint64 frame, qint64 dropped);
    void mark(qint64 frame, qint64 dropped, const QString &text);
    // The file's ID3v2 tag once more, while none of the file is written: the tag of the opening with the recording's
    // start in it.
    void retag(const QByteArray &tag);
    // The caller's title for the recording at path: written into a finished file's tags in place at once, into the
    // tags of the file under way when it is finished.
    void title(const QString &path, const QString &text);
    // Ends the file with its Info frame info (LAME's, written over the one reserved for it, or made again from the
    // frames the file holds where the disk lost some; see writeInfoFrame()), tag (its ID3v1 tag, or nothing) and its
    // chapters up to frame; removed: the file was taken away for holding nothing, and only its marks file is left to
    // go.
    void close(const QByteArray &tag, const QByteArray &info, qint64 frame, qint64 dropped, bool removed);
    // Puts the file on the disk once a second of sound or more is waiting for it.
    void syncIfDue();

    QVector<News> takeNews() { return std::exchange(news, {}); }

private:
    struct Placed {
        qint64 frame; // in the sound of the file
        QString text;
    };
    void place(qint64 frame, const QString &text);
    void refusedAt(qint64 end);
    void writeMarksFile(bool whole);
    qint64 placeOf(qint64 frame, qint64 dropped) const { return frame - dropped - refused; }

    RecordingNote note;
    std::unique_ptr<QFile> file;
    QByteArray id3v2;
    std::optional<QString> titled; // the caller's title for the file under way
    int rate = 1;
    QString marksPath;
    QVector<Placed> marks;
    bool marksFileBroken = false;
    bool failing = false;
    qint64 lastFrame = 0;   // recording clock at the end of the last write
    qint64 lastDropped = 0; // frames the queue dropped by then
    qint64 refused = 0;     // frames whose bytes the disk refused
    qint64 unsyncedFrames = 0;
    QVector<News> news;
};

#endif
