// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/Id3v1Tag.h"

namespace
{

void putText(QByteArray &tag, int offset, int width, const QString &text)
{
    const QByteArray latin1 = text.toLatin1();
    const int length = qMin(width, latin1.size());
    for (int i = 0; i < length; ++i)
        tag[offset + i] = latin1.at(i);
}

} // namespace

bool TagTexts::isEmpty() const { return artist.isEmpty() && album.isEmpty() && comment.isEmpty() && year.isEmpty(); }

QByteArray id3v1Tag(const TagTexts &texts, int track)
{
    QByteArray tag(id3v1TagSize, '\0');
    tag[0] = 'T';
    tag[1] = 'A';
    tag[2] = 'G';
    putText(tag, 33, 30, texts.artist);
    putText(tag, 63, 30, texts.album);
    // 28 bytes, not 30: byte 125 stays zero, which marks byte 126 as a track number.
    putText(tag, 97, 28, texts.comment);
    putText(tag, 93, 4, texts.year);
    tag[126] = static_cast<char>(track % 256);
    tag[127] = static_cast<char>(255);
    return tag;
}

QByteArray withId3v1Title(const QByteArray &tag, const QString &title)
{
    if (tag.size() != id3v1TagSize || !tag.startsWith("TAG"))
        return {};
    QByteArray titled = tag;
    constexpr int offset = 3;
    constexpr int width = 30;
    titled.replace(offset, width, QByteArray(width, '\0'));
    putText(titled, offset, width, title);
    return titled;
}
