#ifndef FILEWRITES_H
#define FILEWRITES_H

#include <QtGlobal>

class QIODevice;
class QString;

// Writes all of data or reports false. A file is cut back to where it stood,
// so a disk that fills up leaves whole MP3 frames behind, not half of one.
bool writeWhole(QIODevice &device, const char *data, qint64 size);

// Puts what was written to a file on the disk before returning, so that a
// power cut cannot take it; nothing for other devices.
void syncToDisk(QIODevice &device);

// Puts the entries of folder on the disk: a file made in it, or renamed into it, is there after a power cut.
void syncFolder(const QString &folder);

#endif
