// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/Id3Frames.h"

#include "mp3/Id3v2Tag.h"

#include <QIODevice>

#include <algorithm>

namespace
{

quint32 bigEndian(const QByteArray &bytes, int at)
{
    quint32 value = 0;
    for (int i = at; i < at + 4; ++i)
        value = value << 8 | uchar(bytes[i]);
    return value;
}

void appendBigEndian(QByteArray &bytes, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += char(value >> shift & 0xff);
}

bool isFrameId(const QByteArray &id)
{
    return std::all_of(id.cbegin(), id.cend(), [](char c) { return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9'); });
}

// UTF-16 of either byte order, up to a terminator of two zeros; a byte order mark, where one leads, decides the order.
QString fromUtf16(const QByteArray &bytes, bool bigEndianFirst)
{
    bool big = bigEndianFirst;
    int at = 0;
    if (bytes.size() >= 2 && uchar(bytes[0]) == 0xff && uchar(bytes[1]) == 0xfe) {
        big = false;
        at = 2;
    } else if (bytes.size() >= 2 && uchar(bytes[0]) == 0xfe && uchar(bytes[1]) == 0xff) {
        big = true;
        at = 2;
    }
    QString text;
    for (; at + 1 < bytes.size(); at += 2) {
        const ushort unit = big ? ushort(uchar(bytes[at]) << 8 | uchar(bytes[at + 1]))
                                : ushort(uchar(bytes[at + 1]) << 8 | uchar(bytes[at]));
        if (unit == 0)
            break;
        text += QChar(unit);
    }
    return text;
}

} // namespace

qint64 id3v2TagSize(const QByteArray &header)
{
    if (header.size() < id3HeaderSize || !header.startsWith("ID3"))
        return 0;
    const auto byte = [&header](int i) { return qint64(uchar(header[i]) & 0x7f); };
    const bool footer = uchar(header[5]) & 0x10;
    return id3HeaderSize + (byte(6) << 21 | byte(7) << 14 | byte(8) << 7 | byte(9)) + (footer ? id3HeaderSize : 0);
}

bool isId3v23Tag(const QByteArray &tag)
{
    return tag.size() >= id3HeaderSize && tag.startsWith("ID3") && tag[3] == 3 && tag[4] == 0 && tag[5] == 0 &&
           id3v2TagSize(tag) == tag.size();
}

std::optional<QVector<Id3Frame>> id3Frames(const QByteArray &tag)
{
    if (!isId3v23Tag(tag))
        return std::nullopt;
    QVector<Id3Frame> frames;
    int at = id3HeaderSize;
    // Padding begins where a frame's ID would begin with a zero, or where there is no room left for a frame header.
    while (at + id3HeaderSize <= tag.size() && tag[at] != 0) {
        Id3Frame frame;
        frame.id = tag.mid(at, 4);
        const quint32 size = bigEndian(tag, at + 4);
        if (!isFrameId(frame.id) || size > quint32(tag.size() - at - id3HeaderSize))
            return std::nullopt;
        frame.flags = quint16(uchar(tag[at + 8]) << 8 | uchar(tag[at + 9]));
        frame.body = tag.mid(at + id3HeaderSize, int(size));
        frames << frame;
        at += id3HeaderSize + int(size);
    }
    return frames;
}

QByteArray withId3Frames(const QByteArray &tag, const QVector<Id3Frame> &frames)
{
    if (!isId3v23Tag(tag))
        return {};
    QByteArray laid = tag.left(id3HeaderSize);
    for (const Id3Frame &frame : frames) {
        laid += frame.id;
        appendBigEndian(laid, quint32(frame.body.size()));
        laid += char(frame.flags >> 8);
        laid += char(frame.flags & 0xff);
        laid += frame.body;
        if (laid.size() > tag.size())
            return {};
    }
    return laid + QByteArray(tag.size() - laid.size(), '\0');
}

QByteArray id3TextBody(const QString &text)
{
    if (fitsLatin1(text))
        return '\0' + text.toLatin1();
    QByteArray body("\x01\xff\xfe", 3);
    for (const QChar c : text) {
        body += char(c.unicode() & 0xff);
        body += char(c.unicode() >> 8);
    }
    return body;
}

QString id3Text(const QByteArray &body)
{
    if (body.isEmpty())
        return {};
    const QByteArray bytes = body.mid(1);
    switch (body[0]) {
    case 0:
        return QString::fromLatin1(bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0')));
    case 1: // UTF-16 with a byte order mark
        return fromUtf16(bytes, false);
    // ID3v2.4's two, which a tag of another program's may hold all the same: UTF-16BE and UTF-8.
    case 2:
        return fromUtf16(bytes, true);
    case 3:
        return QString::fromUtf8(bytes.left(bytes.indexOf('\0') < 0 ? bytes.size() : bytes.indexOf('\0')));
    default:
        return {};
    }
}

QString id3TextOf(const QByteArray &tag, const char *id)
{
    const std::optional<QVector<Id3Frame>> frames = id3Frames(tag);
    if (!frames)
        return {};
    for (const Id3Frame &frame : *frames)
        if (frame.id == id)
            return id3Text(frame.body);
    return {};
}

QByteArray withId3Text(const QByteArray &tag, const char *id, const QString &text)
{
    const std::optional<QVector<Id3Frame>> frames = id3Frames(tag);
    if (!frames)
        return {};
    // In the place of the first frame id; a tag of another program's that has more of them keeps none of those.
    QVector<Id3Frame> laid;
    int place = -1;
    for (const Id3Frame &frame : *frames) {
        if (frame.id != id)
            laid << frame;
        else if (place < 0)
            place = laid.size();
    }
    // Neither compressed nor encrypted, as the frame perhaps was: the text as it stands.
    if (!text.isEmpty())
        laid.insert(place < 0 ? laid.size() : place, Id3Frame{id, 0, id3TextBody(text)});
    return withId3Frames(tag, laid);
}

QByteArray readId3v2Tag(QIODevice &device)
{
    if (!device.seek(0))
        return {};
    const QByteArray header = device.read(id3HeaderSize);
    const qint64 size = id3v2TagSize(header);
    if (size == 0 || size > device.size())
        return {};
    const QByteArray tag = header + device.read(size - id3HeaderSize);
    return tag.size() == size ? tag : QByteArray();
}
