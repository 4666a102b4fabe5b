// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef ID3CHAPTERS_H
#define ID3CHAPTERS_H

#include <QByteArray>
#include <QString>
#include <QVector>

class QFileDevice;

// A moment of a recording the caller or the program marked.
struct Mark {
    qint64 ms = 0; // from the start of the file's sound
    QString text;

    bool operator==(const Mark &other) const { return ms == other.ms && text == other.text; }
};

// Room for about 140 chapters, left in the ID3v2 tag when a file starts so that they are written in place at its end.
constexpr int chapterRoom = 8192;

// tag (an ID3v2.3 tag, or nothing) with room more bytes of padding; a tag of padding alone for none.
QByteArray withChapterRoom(const QByteArray &tag, int room);

// tag of the same size with chapters in its padding: a CHAP frame for each stretch ("Start" from 0 to the first
// mark, then each mark to the next or to endMs) with its text as TIT2, and a top-level, ordered CTOC listing them.
// Where the padding has no room for all, the first that fit. Empty for a tag that is not ID3v2.3.
QByteArray withChapters(const QByteArray &tag, const QVector<Mark> &marks, qint64 endMs);

// The marks the chapters of tag hold, as withChapters() wrote them: each top-level CHAP's start and the text of its
// TIT2, in their order, without the "Start" put in front of the first mark. Only those that fitted, and none where the
// tag has no chapters or is no ID3v2.3 tag as this program writes it.
QVector<Mark> readChapters(const QByteArray &tag);

// Writes withChapters() over the tag at the front of file, in place, and goes back to where the file stood; false
// when the tag was not rewritten.
bool writeChapters(QFileDevice &file, const QByteArray &tag, const QVector<Mark> &marks, qint64 endMs);

#endif
