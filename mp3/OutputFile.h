#ifndef OUTPUTFILE_H
#define OUTPUTFILE_H

#include <QByteArray>
#include <QString>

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

#endif
