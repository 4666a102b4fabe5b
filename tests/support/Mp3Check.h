// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef MP3CHECK_H
#define MP3CHECK_H

#include "mp3/Mp3Frames.h"

#include <QMap>
#include <QString>
#include <QVector>

// Checks an MP3 file the way a player would see it: it decodes with no error
// message from ffmpeg, has the expected channel count, starts with an Info
// frame that counts its frames (where its frames have room for one), and
// played as players play it (the encoder's delay and padding left out) lasts
// as long as the frames fed in; without an Info frame, longer by at most three
// MP3 frames.
// Returns an empty string when all holds, otherwise what went wrong.
QString mp3Problem(const QString &path, qint64 inputFrames, int inputRate, int channels);

// What ffmpeg says while decoding the whole file: empty for a clean decode.
QString mp3DecodeErrors(const QString &path);

// Decoded length in seconds, as ffmpeg plays the file, or -1 when the file could not be probed.
double mp3Seconds(const QString &path);
// The length ffprobe reports, as players show it before they play the file; -1 where it reports none.
double ffprobeSeconds(const QString &path);

// The file's bytes; empty when it cannot be read.
QByteArray fileBytes(const QString &path);
// Makes the file at path hold bytes, and fails the test where it cannot.
void writeFileBytes(const QString &path, const QByteArray &bytes);
// The frame walk over bytes held in memory.
Mp3Frames framesOf(const QByteArray &bytes);

// What keeps the bytes from being an MP3 file as this program writes it, walked frame by frame: an ID3v2 tag (if
// any), whole MP3 frames one right after the other, and an ID3v1 tag (if any), nothing else. Empty when all holds.
QString mp3FrameProblems(const QByteArray &bytes);

// What mp3val, an MP3 checker of its own, finds wrong with the file: its warnings and errors, empty for none.
QString mp3valProblems(const QString &path);

// The tags as ffprobe reports them (title, artist, album, date, comment, track, ...): ID3v2 before ID3v1.
QMap<QString, QString> ffprobeTags(const QString &path);

// The ID3v2 tag at the front as mutagen reads it, the ID3v1 tag left aside: "version" (e.g. "2.3.0") and the
// text of each frame by its ID (COMM: language, then the text: "eng:..."; CTOC: its flags, then its entries:
// "3:chp0,chp1"); empty without an ID3v2 tag.
QMap<QString, QString> id3v2Frames(const QString &path);

// The ID3v1 tag in the last 128 bytes of the file as mutagen reads it, as the ID3v2.3 frames it makes of it (TIT2,
// TPE1, TALB, TYER, COMM, TRCK: their texts); empty without one.
QMap<QString, QString> id3v1Frames(const QString &path);

struct Mp3Chapter {
    qint64 startMs;
    qint64 endMs;
    QString title;
    bool operator==(const Mp3Chapter &other) const
    {
        return startMs == other.startMs && endMs == other.endMs && title == other.title;
    }
};

// The chapters as ffprobe reads them from the file, in their order.
QVector<Mp3Chapter> mp3Chapters(const QString &path);

// The file decoded by ffmpeg, as one channel at the file's rate.
QVector<qint16> decodedMono(const QString &path);

#endif
