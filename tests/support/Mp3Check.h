#ifndef MP3CHECK_H
#define MP3CHECK_H

#include <QString>

// Checks an MP3 file the way a player would see it: it decodes with no error
// message from ffmpeg, has the expected channel count, holds no Xing/Info
// frame, and lasts as long as the frames fed in plus the encoder's delay and
// padding (at most three MP3 frames).
// Returns an empty string when all holds, otherwise what went wrong.
QString mp3Problem(const QString &path, qint64 inputFrames, int inputRate, int channels);

// What ffmpeg says while decoding the whole file: empty for a clean decode.
QString mp3DecodeErrors(const QString &path);

// Decoded length in seconds, or -1 when the file could not be probed.
double mp3Seconds(const QString &path);

#endif
