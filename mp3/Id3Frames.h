// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef ID3FRAMES_H
#define ID3FRAMES_H

#include <QByteArray>
#include <QString>
#include <QVector>

#include <optional>

class QIODevice;

// The frames of an ID3v2.3 tag as this program writes them and reads them back: a header of ten bytes without flags
// (neither unsynchronised nor with an extended header), then the frames one after the other, then padding of zeros up
// to the size the header gives.

constexpr int id3HeaderSize = 10;

// The size of the ID3v2 tag whose header is the first ten bytes of header, header and footer included; 0 where they are
// no ID3v2 header.
qint64 id3v2TagSize(const QByteArray &header);

// Whether tag is one whole ID3v2.3 tag as this program writes it: version 3, no flags, as long as its header says.
bool isId3v23Tag(const QByteArray &tag);

struct Id3Frame {
    QByteArray id; // four characters, A-Z and 0-9
    quint16 flags = 0;
    QByteArray body; // a CHAP's holds its own frames
};

// The frames at the top level of tag, in their order (the frames inside a CHAP are part of its body); nothing where
// tag is no ID3v2.3 tag as this program writes it or a frame in it is not whole.
std::optional<QVector<Id3Frame>> id3Frames(const QByteArray &tag);

// frames laid out as a tag of tag's size, the rest of it padding; empty where they do not fit, or tag is no ID3v2.3
// tag as this program writes it.
QByteArray withId3Frames(const QByteArray &tag, const QVector<Id3Frame> &frames);

// A text frame's body as LAME writes the texts of its tags: Latin-1 where the text fits (fitsLatin1()), else UTF-16
// with a byte order mark; no terminator.
QByteArray id3TextBody(const QString &text);

// The text a text frame's body holds, in any of its encodings, up to its first terminator.
QString id3Text(const QByteArray &body);

// The text of the first frame id at the top level of tag; empty where it has none.
QString id3TextOf(const QByteArray &tag, const char *id);

// tag with text in the frame id at its top level, in the place of the first (any more of them, which ID3v2.3 does not
// allow, go), the frames laid out again in the same room and the padding taking up the difference; added after the
// others where there is none, and taken away for an empty text. Empty where the frames do not fit, or tag is no
// ID3v2.3 tag as this program writes it.
QByteArray withId3Text(const QByteArray &tag, const char *id, const QString &text);

// The ID3v2 tag at the front of device, read whole, from its start; empty where it begins with none or ends within it.
QByteArray readId3v2Tag(QIODevice &device);

#endif
