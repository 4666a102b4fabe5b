// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef CUTFILERECOVERY_H
#define CUTFILERECOVERY_H

#include "mp3/Id3Chapters.h"
#include "mp3/Id3v1Tag.h"

#include <QString>
#include <QVector>

#include <optional>

// Mends an MP3 file that a crash or a power cut left unfinished: cuts the file at path back to the end of its last
// whole MP3 frame, makes its Info frame true for the frames it holds (writeInfoFrame(); a file without one keeps its
// frames as they are), appends the ID3v1.1 tag of texts and track it would have had (none for empty texts), writes
// marks as its chapters into the padding of its ID3v2 tag, as at a finish, and puts it on the disk. Returns the
// whole seconds of sound it holds as players play them (soundSamples()), or nothing where it is left alone: a path that
// does not name one file, a file that is gone, holds no whole frame or holds anything but frames after its ID3v2 tag
// (it was changed since). An empty file, the one a crash while waiting for a recording leaves, is removed.
std::optional<int> recoverCutFile(const QString &path, const TagTexts &texts, int track, const QVector<Mark> &marks);

#endif
