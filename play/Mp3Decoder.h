// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef MP3DECODER_H
#define MP3DECODER_H

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>

struct mpg123_handle_struct;

// An MP3 file decoded by libmpg123 into interleaved 16-bit samples, at the file's own rate and channels. Positions
// are of the decoded sound: a file with a LAME or Info frame, as this program writes them, loses the encoder's delay
// and padding (gapless decoding), as every player then does; one without it keeps them.
class Mp3Decoder
{
    Q_DECLARE_TR_FUNCTIONS(Mp3Decoder)

public:
    // Opens the file and walks its frames for the exact length, also of a file cut since its Info frame was written.
    // One that cannot be played holds nothing but error().
    explicit Mp3Decoder(const QString &path);
    ~Mp3Decoder();
    Mp3Decoder(const Mp3Decoder &) = delete;
    Mp3Decoder &operator=(const Mp3Decoder &) = delete;

    // Why the file cannot be played, or stopped decoding, in words for the caller; empty while all is well.
    const QString &error() const { return problem; }

    int rate() const { return sampleRate; }
    int channels() const { return channelCount; }
    qint64 lengthFrames() const { return length; }
    qint64 lengthMs() const;

    // Decodes up to frames frames into samples (room for frames * channels() values); returns how many, 0 at the end
    // of the file, -1 when it cannot go on (error() says why).
    int decode(qint16 *samples, int frames);

    // The next decode() starts at ms into the sound, to the sample (at the end for ms past it); false when the file
    // cannot be read there (error() says why).
    bool seekMs(qint64 ms);
    // The frame the next decode() starts at.
    qint64 positionFrames() const { return position; }

private:
    void fail(const QString &why);

    const QString fileName;
    mpg123_handle_struct *handle = nullptr;
    QString problem;
    int sampleRate = 0;
    int channelCount = 0;
    qint64 length = 0;
    qint64 position = 0;
};

#endif
