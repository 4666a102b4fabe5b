#ifndef BASENAME_H
#define BASENAME_H

#include <QString>

// Whether a File Name can start the names of files in the Save To folder: it holds no path separator
// (/ or \) and no "..", which would write elsewhere, and is not all spaces, which would name nothing.
// An empty name gives plain numbers and is allowed.
bool isUsableBaseName(const QString &baseName);

#endif
