// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TITLETAG_H
#define TITLETAG_H

#include <QByteArray>
#include <QString>

// The title of a recording: the TIT2 frame at the top level of its ID3v2.3 tag (not the TIT2 of a CHAP, which names a
// chapter), and the title field of its ID3v1.1 tag.

// The top-level TIT2 of tag; empty where it has none (a tag without texts), or tag is no ID3v2.3 tag.
QString titleOf(const QByteArray &tag);

// tag of the same size with title as its top-level TIT2, in Latin-1 where it fits and UTF-16 where it does not, as LAME
// writes the other texts: the frames laid out again, in their order, the padding taking up the difference, the
// chapters (CHAP, CTOC) as they were. An empty title takes the frame away. Empty where the frames do not fit, or tag
// is no ID3v2.3 tag as this program writes it.
QByteArray withTitle(const QByteArray &tag, const QString &title);

// Writes title into the recording at path in place: into its ID3v2.3 tag as withTitle() does and, where the file ends
// with an ID3v1 tag after its MP3 frames, into that tag's title field (withId3v1Title()). Not one byte of the audio
// moves or changes, and the file keeps its modification time, from which the start of a recording without TIME is
// reckoned. False, with nothing written, where the file cannot be opened for writing, has no ID3v2.3 tag as this
// program writes it, or the title does not fit in its tag; false too where a write failed.
// For a finished file: the tag of the recording under way is the writer's, which writes it again at the finish.
bool writeTitle(const QString &path, const QString &title);

#endif
