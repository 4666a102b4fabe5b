// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef ID3V1TAG_H
#define ID3V1TAG_H

#include <QByteArray>
#include <QString>

struct TagTexts {
    QString artist;
    QString album;
    QString comment;
    QString year;

    bool isEmpty() const;
};

constexpr int id3v1TagSize = 128;

// The ID3v1.1 tag: Latin-1 texts ('?' for what Latin-1 lacks), no title,
// track modulo 256, no genre.
QByteArray id3v1Tag(const TagTexts &texts, int track);

// tag (an ID3v1 tag: 128 bytes that begin with "TAG") with title in its title field, cut to its 30 bytes of Latin-1
// as id3v1Tag() cuts the other texts; empty for bytes that are no ID3v1 tag.
QByteArray withId3v1Title(const QByteArray &tag, const QString &title);

#endif
