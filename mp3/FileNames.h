#ifndef FILENAMES_H
#define FILENAMES_H

#include <QString>

// "<folder>/<base><number>.mp3", the number with at least three digits.
QString outputFileName(const QString &folder, const QString &baseName, int number);

// Raises number by one until outputFileName() names no existing file, and
// returns that name.
QString nextFreeOutputFileName(const QString &folder, const QString &baseName, int &number);

// Whether a File Name can start the names of files in the Save To folder: it holds no path separator
// (/ or \) and no "..", which would write elsewhere, and is not all spaces, which would name nothing.
// An empty name gives plain numbers and is allowed.
bool isUsableBaseName(const QString &baseName);

#endif
