// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/TitleTag.h"

#include "mp3/FileWrites.h"
#include "mp3/Id3Frames.h"
#include "mp3/Id3v1Tag.h"
#include "mp3/Mp3Frames.h"

#include <QDateTime>
#include <QFile>

QString titleOf(const QByteArray &tag) { return id3TextOf(tag, "TIT2"); }

QByteArray withTitle(const QByteArray &tag, const QString &title) { return withId3Text(tag, "TIT2", title); }

bool writeTitle(const QString &path, const QString &title)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::ExistingOnly))
        return false;
    const QDateTime changed = file.fileTime(QFileDevice::FileModificationTime);
    const QByteArray tag = readId3v2Tag(file);
    const QByteArray titled = withTitle(tag, title);
    if (titled.isEmpty())
        return false;
    // The ID3v1 tag is the 128 bytes right after the last whole frame, where the file ends with them.
    const Mp3Frames frames = scanMp3File(file);
    QByteArray id3v1;
    if (frames.count > 0 && file.size() == frames.wholeEnd + id3v1TagSize && file.seek(frames.wholeEnd))
        id3v1 = withId3v1Title(file.read(id3v1TagSize), title);
    const bool written =
        writeOver(file, 0, titled) && (id3v1.isEmpty() || writeOver(file, frames.wholeEnd, id3v1)) && file.flush();
    syncToDisk(file);
    if (changed.isValid())
        file.setFileTime(changed, QFileDevice::FileModificationTime);
    return written;
}
