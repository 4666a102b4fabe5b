// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef FILENAMES_H
#define FILENAMES_H

#include <QString>

// "<folder>/<base><number>.mp3", the number with at least three digits.
QString outputFileName(const QString &folder, const QString &baseName, int number);

// The number in fileName (a name without its folder) where outputFileName() makes that very name for baseName; 0 for
// any other name.
int outputFileNumber(const QString &fileName, const QString &baseName);

// Raises number by one until outputFileName() names no existing file, and
// returns that name.
QString nextFreeOutputFileName(const QString &folder, const QString &baseName, int &number);

// Whether a File Name can start the names of files in the Save To folder: it holds no path separator
// (/ or \) and no "..", which would write elsewhere, and is not all spaces, which would name nothing.
// An empty name gives plain numbers and is allowed.
bool isUsableBaseName(const QString &baseName);

// The longest name of a file, in bytes of its UTF-8 name, on the file systems recordings go to.
constexpr int longestFileName = 255;

// What keeps a File Name from making the names of a recording's files, in a few words to show beside the field;
// empty where nothing does: the rules of isUsableBaseName(), and room for a three-digit number and ".mp3" (or
// ".txt", for the marks file beside it) within longestFileName.
QString baseNameProblem(const QString &baseName);

#endif
