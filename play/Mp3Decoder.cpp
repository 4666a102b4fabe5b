// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/Mp3Decoder.h"

#include <QFile>
#include <QFileInfo>

#include <mpg123.h>

Mp3Decoder::Mp3Decoder(const QString &path) : fileName(QFileInfo(path).fileName())
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(tr("Cannot open %1: %2").arg(fileName, file.errorString()));
        return;
    }
    file.close();
    handle = mpg123_new(nullptr, nullptr);
    if (!handle) {
        fail(tr("Cannot decode %1: the MP3 decoder did not start").arg(fileName));
        return;
    }
    // No MPG123_FUZZY: a seek never guesses a byte offset, it finds its frame through the index the scan of the
    // frames built and decodes from there (with the frames before it that the bit reservoir needs) to the sample.
    // MPG123_GAPLESS makes a position one of the sound as the encoder was given it, as the file's Info frame says how
    // much the encoder added. MPG123_QUIET keeps the decoder's complaints about a damaged frame out of the program's
    // output.
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0);
    // Fixes the output to 16 bits at the file's rate and channels.
    long rate = 0;
    int encoding = 0;
    if (mpg123_open_fixed(handle, QFile::encodeName(path).constData(), MPG123_MONO | MPG123_STEREO,
                          MPG123_ENC_SIGNED_16) != MPG123_OK ||
        mpg123_getformat(handle, &rate, &channelCount, &encoding) != MPG123_OK || rate <= 0) {
        fail(QStringLiteral("%1 holds no MP3 sound").arg(fileName));
        return;
    }
    sampleRate = int(rate);
    // The frames walked for the length: a file cut since its Info frame was written holds fewer than it counts.
    mpg123_scan(handle);
    length = qMax<qint64>(mpg123_length(handle), 0);
}

Mp3Decoder::~Mp3Decoder()
{
    if (handle)
        mpg123_delete(handle);
}

qint64 Mp3Decoder::lengthMs() const { return sampleRate > 0 ? length * 1000 / sampleRate : 0; }

int Mp3Decoder::decode(qint16 *samples, int frames)
{
    if (!handle || frames <= 0)
        return handle ? 0 : -1;
    const size_t frameBytes = size_t(channelCount) * sizeof(qint16);
    size_t bytes = 0;
    const int result = mpg123_read(handle, samples, size_t(frames) * frameBytes, &bytes);
    if (result != MPG123_OK && result != MPG123_DONE) {
        fail(tr("Cannot decode %1: %2").arg(fileName, QString::fromUtf8(mpg123_strerror(handle))));
        return -1;
    }
    const int decoded = int(bytes / frameBytes);
    position += decoded;
    return decoded;
}

bool Mp3Decoder::seekMs(qint64 ms)
{
    if (!handle)
        return false;
    const qint64 frame = qBound<qint64>(0, ms * sampleRate / 1000, length);
    const off_t reached = mpg123_seek(handle, off_t(frame), SEEK_SET);
    if (reached < 0) {
        fail(tr("Cannot decode %1: %2").arg(fileName, QString::fromUtf8(mpg123_strerror(handle))));
        return false;
    }
    position = reached;
    return true;
}

void Mp3Decoder::fail(const QString &why)
{
    problem = why;
    if (handle)
        mpg123_delete(handle);
    handle = nullptr;
}
