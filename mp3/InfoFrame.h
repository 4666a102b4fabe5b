// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef INFOFRAME_H
#define INFOFRAME_H

#include "mp3/Mp3Frames.h"

#include <QByteArray>
#include <QtGlobal>

#include <optional>

class QFile;

// The frame LAME puts in front of the audio and fills in once the stream is finished: an "Info" (CBR) or "Xing"
// (ABR, VBR) tag with the number of frames and bytes, a seek table, and in its LAME part the encoder's delay and the
// padding it added at the end. Players take the length from it and play exactly the samples the encoder was given.
// While the file is being written its place holds the same frame reserved: its tag's name cleared, so that it is a
// silent frame to every player, a file cut by a crash plays all it holds, and the mending knows it for the tag.
struct InfoFrame {
    // What a decoder delays on top of the encoder's delay: players drop both from the start, and as much less of the
    // padding at the end, which LAME counts from what it gave the decoder.
    static constexpr int decoderDelay = 529;

    qint64 frames = 0; // of audio, after this one
    qint64 bytes = 0;  // of the stream, this frame included
    int delay = 0;     // the encoder's, in samples
    int padding = 0;   // samples the encoder added after the sound
    bool reserved = false;
};

// The tag of the frame at frame (size bytes available), reserved or filled in; nothing where it is no such frame.
std::optional<InfoFrame> readInfoFrame(const uchar *frame, qint64 size);

// Clears the tag's name in LAME's frame of size bytes, in place: the frame that holds its place until the end. False,
// and nothing changed, where it is no tag of LAME's.
bool reserveInfoFrame(uchar *frame, int size);

// Adds samples to the encoder's delay the Info frame of size bytes at frame tells (see InfoFrame), in place: sound the
// stream was given to begin from, which players skip. False, and nothing changed, where it is no tag of LAME's or the
// delay would not fit.
bool addDelay(uchar *frame, int size, int samples);

// The Info frame for the whole frames of size bytes at data, of which the first is a reserved or filled-in Info
// frame: its tag made true for the frames that follow it, with their number, bytes, seek table and checksums, and
// none of the padding, as the file ends where a cut left it; a filled-in frame that counts exactly these frames and
// bytes, as in a file that is whole, as it is. Empty where the first frame is no Info frame.
QByteArray infoFrameFor(const uchar *data, qint64 size);

// Writes the Info frame over the reserved or filled-in one at audioStart in file, which holds whole frames from there
// to its end: finished, LAME's frame for the stream, where the file holds exactly the bytes it counts, else the frame
// at audioStart made true for the frames the file holds (infoFrameFor()). False where there is no Info frame of the
// same size at audioStart, or it could not be written. The file stands at its end after.
bool writeInfoFrame(QFile &file, qint64 audioStart, const QByteArray &finished = QByteArray());

// The samples of sound the frames hold, as a player plays them: with an Info frame at their start less the
// encoder's delay and padding, where the tag counts these frames (and the delay alone where it does not); without
// one, every sample of every frame.
qint64 soundSamples(const Mp3Frames &frames, const std::optional<InfoFrame> &info);

// The length of that sound in milliseconds, rounded.
qint64 soundMs(const Mp3Frames &frames, const std::optional<InfoFrame> &info);

#endif
