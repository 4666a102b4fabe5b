// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/Id3Chapters.h"

#include "mp3/Id3Frames.h"

#include <QFileDevice>

#include <algorithm>

namespace
{

constexpr int headerSize = 10;

void appendSyncSafe(QByteArray &bytes, quint32 value)
{
    for (int shift = 21; shift >= 0; shift -= 7)
        bytes += char(value >> shift & 0x7f);
}

void appendBigEndian(QByteArray &bytes, quint32 value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes += char(value >> shift & 0xff);
}

// Where the frames end and the padding begins.
int framesEnd(const QByteArray &tag)
{
    int at = headerSize;
    while (at + headerSize <= tag.size() && tag[at] != 0) {
        const QByteArray sizeBytes = tag.mid(at + 4, 4);
        quint32 size = 0;
        for (const char c : sizeBytes)
            size = size << 8 | uchar(c);
        // A size that runs past the tag counts as no padding at all, so withChapters() finds no
        // room and leaves the tag as it is.
        if (size > quint32(tag.size() - at - headerSize))
            return tag.size();
        at += headerSize + int(size);
    }
    return at;
}

QByteArray frame(const char *id, const QByteArray &body)
{
    QByteArray bytes(id);
    // The size leaves out the ten header bytes and, unlike the tag's own, uses all eight bits of a
    // byte.
    appendBigEndian(bytes, quint32(body.size()));
    bytes += QByteArray(2, '\0');
    return bytes + body;
}

QByteArray titleFrame(const QString &text) { return frame("TIT2", id3TextBody(text)); }

QByteArray elementId(int index) { return "chp" + QByteArray::number(index) + '\0'; }

QByteArray chapterFrame(int index, qint64 startMs, qint64 endMs, const QString &text)
{
    QByteArray body = elementId(index);
    appendBigEndian(body, quint32(startMs));
    appendBigEndian(body, quint32(endMs));
    // No byte offsets: the times say where a chapter is.
    appendBigEndian(body, 0xffffffff);
    appendBigEndian(body, 0xffffffff);
    return frame("CHAP", body + titleFrame(text));
}

QByteArray tableOfContents(int chapters)
{
    constexpr char topLevelOrdered = 0x03;
    // The length of 4 takes in the zero that ends the element ID.
    QByteArray body = QByteArray("toc", 4) + topLevelOrdered + char(chapters);
    for (int i = 0; i < chapters; ++i)
        body += elementId(i);
    return frame("CTOC", body);
}

} // namespace

QByteArray withChapterRoom(const QByteArray &tag, int room)
{
    const QByteArray body = isId3v23Tag(tag) ? tag.mid(headerSize) : QByteArray();
    QByteArray bytes("ID3\x03\x00\x00", 6);
    appendSyncSafe(bytes, quint32(body.size() + room));
    return bytes + body + QByteArray(room, '\0');
}

QByteArray withChapters(const QByteArray &tag, const QVector<Mark> &marks, qint64 endMs)
{
    if (!isId3v23Tag(tag))
        return {};
    const int end = framesEnd(tag);
    // A loss is marked where it happened, found after marks made since.
    QVector<Mark> sorted = marks;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Mark &a, const Mark &b) { return a.ms < b.ms; });
    QVector<Mark> stretches;
    // A mark at the very start begins the first chapter itself.
    if (sorted.isEmpty() || sorted.first().ms > 0)
        stretches << Mark{0, QStringLiteral("Start")};
    stretches += sorted;
    constexpr int mostChapters = 255; // the count in the CTOC is one byte
    QByteArray chapters;
    int count = 0;
    for (; count < stretches.size() && count < mostChapters; ++count) {
        const qint64 until = count + 1 < stretches.size() ? stretches[count + 1].ms : endMs;
        const QByteArray next =
            chapterFrame(count, stretches[count].ms, qMax(until, stretches[count].ms), stretches[count].text);
        if (end + chapters.size() + next.size() + tableOfContents(count + 1).size() > tag.size())
            break;
        chapters += next;
    }
    if (count == 0)
        return tag;
    const QByteArray frames = tag.left(end) + chapters + tableOfContents(count);
    return frames + QByteArray(tag.size() - frames.size(), '\0');
}

bool writeChapters(QFileDevice &file, const QByteArray &tag, const QVector<Mark> &marks, qint64 endMs)
{
    const QByteArray chaptered = withChapters(tag, marks, endMs);
    if (chaptered.isEmpty() || chaptered == tag)
        return false;
    const qint64 at = file.pos();
    // The tag's own bytes are written over: the file does not grow, and its audio is not touched.
    const bool written = file.seek(0) && file.write(chaptered) == chaptered.size();
    file.flush();
    // The seek stands first so that the position is restored even when the write failed.
    return file.seek(at) && written;
}

QVector<Mark> readChapters(const QByteArray &tag)
{
    QVector<Mark> marks;
    const std::optional<QVector<Id3Frame>> frames = id3Frames(tag);
    if (!frames)
        return marks;
    constexpr int timesSize = 16; // start and end in ms, and the byte offsets
    for (const Id3Frame &chapter : *frames) {
        const int idEnd = chapter.body.indexOf('\0');
        if (chapter.id != "CHAP" || idEnd < 0 || chapter.body.size() < idEnd + 1 + timesSize)
            continue;
        quint32 startMs = 0;
        for (int i = idEnd + 1; i < idEnd + 5; ++i)
            startMs = startMs << 8 | uchar(chapter.body[i]);
        // Its own frames follow, laid out as the tag's: its title among them.
        QString title;
        for (int at = idEnd + 1 + timesSize; at + headerSize <= chapter.body.size();) {
            quint32 size = 0;
            for (int i = at + 4; i < at + 8; ++i)
                size = size << 8 | uchar(chapter.body[i]);
            if (size > quint32(chapter.body.size() - at - headerSize))
                break;
            if (chapter.body.mid(at, 4) == "TIT2") {
                title = id3Text(chapter.body.mid(at + headerSize, int(size)));
                break;
            }
            at += headerSize + int(size);
        }
        // The chapter withChapters() puts in front of the first mark is no mark.
        if (chapter.body.left(idEnd) == "chp0" && startMs == 0 && title == QLatin1String("Start"))
            continue;
        marks << Mark{qint64(startMs), title};
    }
    return marks;
}
