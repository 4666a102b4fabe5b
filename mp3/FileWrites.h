// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef FILEWRITES_H
#define FILEWRITES_H

#include <QtGlobal>

class QByteArray;
class QFileDevice;
class QIODevice;
class QString;

// Writes all of data or reports false. A file is cut back to where it stood,
// so a disk that fills up leaves whole MP3 frames behind, not half of one.
bool writeWhole(QIODevice &device, const char *data, qint64 size);

// Writes bytes over the file's own from at on, the file's size unchanged; false where they would not fit or the
// write failed. The file stands after them.
bool writeOver(QFileDevice &file, qint64 at, const QByteArray &bytes);

// Puts what was written to a file on the disk before returning, so that a
// power cut cannot take it; nothing for other devices.
void syncToDisk(QIODevice &device);

// Puts the entries of folder on the disk: a file made in it, or renamed into it, is there after a power cut.
void syncFolder(const QString &folder);

#endif
