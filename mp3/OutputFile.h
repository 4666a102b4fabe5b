#ifndef OUTPUTFILE_H
#define OUTPUTFILE_H

#include <QByteArray>
#include <QString>

class QIODevice;

// "<folder>/<base><number>.mp3", the number with at least three digits.
QString outputFileName(const QString &folder, const QString &baseName, int number);

// Raises number by one until outputFileName() names no existing file, and
// returns that name.
QString nextFreeOutputFileName(const QString &folder, const QString &baseName, int &number);

struct TagTexts {
    QString artist;
    QString album;
    QString comment;
    QString year;

    bool isEmpty() const;
};

constexpr int id3v1TagSize = 128;

// The ID3v1.1 tag: Latin-1 texts ('?' for what Latin-1 lacks), no title,
// track modulo 256, no genre.
QByteArray id3v1Tag(const TagTexts &texts, int track);

// Writes all of data or reports false. A file is cut back to where it stood,
// so a disk that fills up leaves whole MP3 frames behind, not half of one.
bool writeWhole(QIODevice &device, const char *data, qint64 size);

// Puts what was written to a file on the disk before returning, so that a
// power cut cannot take it; nothing for other devices.
void syncToDisk(QIODevice &device);

#endif
