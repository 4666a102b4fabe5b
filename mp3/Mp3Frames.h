// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef MP3FRAMES_H
#define MP3FRAMES_H

#include <QtGlobal>

class QIODevice;

// The longest Layer III frame: 320 kbit/s at 32 kHz (or 160 kbit/s at 8 kHz) with its padding byte.
constexpr int longestMp3Frame = 1441;

// What an MP3 file as this program writes it holds: an ID3v2 tag, if any, then MPEG Layer III frames of one
// version and sample rate, one after the other.
struct Mp3Frames {
    qint64 audioStart = 0; // where the first frame begins, past the ID3v2 tag
    qint64 wholeEnd = 0;   // where the last whole frame ends
    qint64 count = 0;      // whole frames
    int samplesPerFrame = 0;
    int sampleRate = 0;
    // The file ends at wholeEnd or inside the frame that begins there: nothing else follows the frames.
    bool onlyFrames = false;
};

// The length in bytes of the Layer III frame whose header is the four bytes at header; 0 where they are none.
int mp3FrameLength(const uchar *header);

// Walks the frame headers of the size bytes at data.
Mp3Frames scanMp3Frames(const uchar *data, qint64 size);

// As scanMp3Frames() over the bytes of device, read from its start a stretch at a time rather than mapped: a file that
// is being written reads as far as it has whole frames, and one that is cut meanwhile costs no more than a short read.
Mp3Frames scanMp3File(QIODevice &device);

#endif
