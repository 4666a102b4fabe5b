// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef ENCODEDFILE_H
#define ENCODEDFILE_H

// An MP3 file made by the program's own encoder stream, as a recording is made: an ID3v2 tag with room for chapters
// in front of the frames, the first of them its Info frame.
#include "mp3/EncoderStream.h"
#include "mp3/InfoFrame.h"
#include "mp3/LameApi.h"

#include <QFile>
#include <QVector>

// Encodes interleaved samples of rate and channels into the file at path with the options; false when the encoder
// cannot be loaded or the file written.
inline bool encodeMp3File(const QString &path, const QVector<qint16> &samples, int rate, int channels,
                          const Mp3Options &options)
{
    LameApi api;
    bindLameApi(api, QStringLiteral("libmp3lame"));
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite | QIODevice::Truncate))
        return false;
    EncoderStream stream(api, file);
    if (stream.start(rate, options) != EncoderStream::Start::Ready)
        return false;
    stream.setTag({"Ann Caller", "Club", "Plus", "2024"}, 1, QStringLiteral("known"));
    stream.appendFrames(samples.constData(), samples.size() / channels, channels);
    stream.end();
    return stream.writes() == EncoderStream::Writes::Whole &&
           writeInfoFrame(file, stream.id3v2().size(), stream.infoFrame());
}

#endif
