// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef ID3V2TAG_H
#define ID3V2TAG_H

#include "mp3/Id3v1Tag.h"
#include "mp3/LameApi.h"

#include <QByteArray>
#include <QString>

// The ID3v2.3 tag LAME builds on the stream lame: TIT2 title, TPE1 artist, TALB album, TYER year, COMM comment and
// TRCK track, each in full, in Latin-1 where the text fits and in UTF-16 where it does not; LAME adds its own TSSE.
// An empty text gets no frame. Empty without the library's tag functions (api.canTag()).
QByteArray id3v2Tag(const LameApi &api, lame_t lame, const TagTexts &texts, int track, const QString &title);

// Whether an ID3v2 text frame can hold the text in Latin-1, or needs UTF-16.
inline bool fitsLatin1(const QString &text)
{
    for (const QChar c : text)
        if (c.unicode() > 0xff)
            return false;
    return true;
}

#endif
