// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/Id3v2Tag.h"

#include <QVector>

namespace
{

// As LAME takes UTF-16: a byte order mark first, a zero last.
QVector<unsigned short> utf16(const QString &text)
{
    QVector<unsigned short> units;
    units.reserve(text.size() + 2);
    units << 0xfeff;
    for (const QChar c : text)
        units << c.unicode();
    units << 0;
    return units;
}

void addText(const LameApi &api, lame_t lame, const char *frame, const QString &text)
{
    if (text.isEmpty())
        return;
    // The temporary array lives until the call returns, so the pointer holds for its length.
    if (fitsLatin1(text))
        api.id3tag_set_textinfo_latin1(lame, frame, text.toLatin1().constData());
    else
        api.id3tag_set_textinfo_utf16(lame, frame, utf16(text).constData());
}

void addComment(const LameApi &api, lame_t lame, const QString &text)
{
    if (text.isEmpty())
        return;
    if (fitsLatin1(text))
        api.id3tag_set_comment_latin1(lame, "eng", "", text.toLatin1().constData());
    else
        api.id3tag_set_comment_utf16(lame, "eng", utf16(QString()).constData(), utf16(text).constData());
}

} // namespace

QByteArray id3v2Tag(const LameApi &api, lame_t lame, const TagTexts &texts, int track, const QString &title)
{
    if (!api.canTag() || !lame)
        return {};
    // Drops what an earlier file left on the same stream, so that an empty text does not keep its
    // old frame.
    api.id3tag_init(lame);
    addText(api, lame, "TIT2", title);
    addText(api, lame, "TPE1", texts.artist);
    addText(api, lame, "TALB", texts.album);
    addText(api, lame, "TYER", texts.year);
    addComment(api, lame, texts.comment);
    addText(api, lame, "TRCK", QString::number(track));
    // With no buffer the call returns the size needed; the second call fills the array.
    QByteArray tag(int(api.lame_get_id3v2_tag(lame, nullptr, 0)), '\0');
    if (api.lame_get_id3v2_tag(lame, reinterpret_cast<unsigned char *>(tag.data()), size_t(tag.size())) !=
        size_t(tag.size()))
        return {};
    return tag;
}
