/*
 * Picks names for numbered MP3 files, builds the 128-byte ID3v1 tag, and writes blocks to a
 * device, with a cut back after a short write and a sync to disk. The functions share no state;
 * the caller keeps the file number and the device between calls.
 */
#include "mp3/OutputFile.h"

#include <QFileDevice>
#include <QFileInfo>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <unistd.h>
#endif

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

QString outputFileName(const QString &folder, const QString &baseName, int number)
{
    // Concatenated rather than filled in turn, so a '%' in the folder or the
    // base name is never taken for a placeholder.
    return folder + QLatin1Char('/') + baseName + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')) +
           QStringLiteral(".mp3");
}

QString nextFreeOutputFileName(const QString &folder, const QString &baseName, int &number)
{
    QString name;
    do {
        // Raised before the first test, so number comes in as the last one used: with 7, and 008
        // taken, the result is 009 and number 9.
        ++number;
        name = outputFileName(folder, baseName, number);
    } while (QFileInfo::exists(name));
    return name;
}

bool TagTexts::isEmpty() const { return artist.isEmpty() && album.isEmpty() && comment.isEmpty() && year.isEmpty(); }

QByteArray id3v1Tag(const TagTexts &texts, int track)
{
    QByteArray tag(id3v1TagSize, '\0');
    tag[0] = 'T';
    tag[1] = 'A';
    tag[2] = 'G';
    putText(tag, 33, 30, texts.artist);
    putText(tag, 63, 30, texts.album);
    // Ends at byte 124; the zero left at 125 tells readers that 126 holds a track.
    putText(tag, 97, 28, texts.comment);
    putText(tag, 93, 4, texts.year);
    tag[126] = static_cast<char>(track % 256);
    tag[127] = static_cast<char>(255);
    return tag;
}

bool writeWhole(QIODevice &device, const char *data, qint64 size)
{
    // Taken before the write, which can move the position even when it falls short.
    const qint64 start = device.pos();
    if (device.write(data, size) == size)
        return true;
    if (auto *file = qobject_cast<QFileDevice *>(&device))
        file->resize(start);
    return false;
}

void syncToDisk(QIODevice &device)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    if (!file || file->handle() < 0)
        return;
#ifdef Q_OS_WIN
    _commit(file->handle());
#else
    fdatasync(file->handle());
#endif
}
