#ifndef FILEWRITES_H
#define FILEWRITES_H

#include <QString>

class QIODevice;

// Writes all of data or reports false. A file is cut back to where it stood,
// so a disk that fills up leaves whole MP3 frames behind, not half of one.
bool writeWhole(QIODevice &device, const char *data, qint64 size);

// Puts what was written to a file on the disk before returning, so that a
// power cut cannot take it; nothing for other devices.
void syncToDisk(QIODevice &device);

// Puts the folder's list of names on the disk, so that a file just made there is still there after a power cut.
void syncFolder(const QString &folder);

#endif
