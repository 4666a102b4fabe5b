// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef ENCODERSTREAM_H
#define ENCODERSTREAM_H

#include "mp3/Id3v1Tag.h"
#include "mp3/LameApi.h"
#include "mp3/Mp3Frames.h"
#include "mp3/Mp3Options.h"

#include <QByteArray>
#include <QtGlobal>

class QIODevice;

// One LAME stream per output file: frames are gathered into blocks of 8192,
// each full block is encoded and the whole MP3 frames among its bytes are
// written to the output at once; the start of a frame the encoder has not
// finished waits for the next block.
// The first bytes written to an empty output are preceded by the stream's
// ID3v2 tag, if it has one. The stream's first frame is its Info frame, reserved
// (see InfoFrame.h) until the stream ends and infoFrame() has it filled in.
// With an incomplete LameApi table, or when lame_init failed, nothing is called
// and nothing is written; the output file itself is still the caller's to open
// and close.
class EncoderStream
{
public:
    // Large enough that the encoder runs warm, each block in one go; small enough that what waits here for the disk
    // stays a fifth of a second at 44100 Hz (a second at 8000 Hz) on top of the writer's second between syncs.
    static constexpr int blockFrames = 8192;
    // 1.25 * 8192 + 7200: the encoder's worst case for one block.
    static constexpr int outputBufferSize = 17440;
    // A frame of 32 to 48 kHz: what the encoder needs before a sound to start it without a click.
    static constexpr int seamFrames = 1152;
    static_assert(seamFrames <= blockFrames, "the seam is taken from the last two blocks");

    EncoderStream(const LameApi &lameApi, QIODevice &out);
    ~EncoderStream();
    EncoderStream(const EncoderStream &) = delete;
    EncoderStream &operator=(const EncoderStream &) = delete;

    enum class Start {
        Ready,
        NoLibrary, // the LameApi table is incomplete
        Refused,   // lame_init failed, or the encoder refused the settings
    };

    // Releases a stream that was never ended, then starts a new one and says
    // what became of it. A refused stream is still used as it is (a failed
    // lame_init leaves no stream at all).
    Start start(int inputRate, const Mp3Options &options);

    // Appends interleaved frames of 1 or 2 channels. Stereo input goes to a mono
    // stream as the mean of its channels; mono input is given to both sides.
    void appendFrames(const qint16 *samples, int frames, int channels);

    // The ID3v2 tag that goes in front of the output's first audio (see id3v2Tag(); no text frames for empty texts),
    // with chapterRoom bytes of padding that writeChapters() fills when the file is finished.
    void setTag(const TagTexts &texts, int track, const QString &title);
    const QByteArray &id3v2() const { return tag; }
    // The same tag as bytes once more, before the output's first audio: stamped with the recording's start.
    void setId3v2(const QByteArray &bytes) { tag = bytes; }

    // Encodes what is left, flushes the encoder into the output and closes the stream; a stream that was given no
    // frames writes nothing. Each output is a stream of its own, so that a player that honours the Info frames joins
    // two outputs split from one recording with nothing left out, repeated or clicking.
    void end();
    // The stream started last begins with the last seamFrames frames the stream before it was given (all it had, if
    // fewer; a whole number of the encoder's output frames), which its Info frame tells players to skip: a file split
    // from the one before then starts as that one's sound went on, and the two join without a click, where a stream of
    // its own would start on a step out of silence.
    void startFromLastFrames();
    // The Info frame of the stream that ended last, to be written over the reserved one at the start of its audio;
    // empty where the stream put none there.
    QByteArray infoFrame() const { return QByteArray(reinterpret_cast<const char *>(info), infoSize); }

    // Forgets the frames gathered so far; done when a new file has been opened.
    void clearSamples()
    {
        pcmCount = 0;
        given = 0;
        heard = false;
    }

    // How the writes into the output went since the start. A write that reached
    // the output short or not at all is cut back to where it began, so the output
    // still ends with a whole frame; its frames are lost and the next ones are tried
    // again, so a disk that has room again goes on, at the start of a frame, after a
    // gap of the failed frames, where a decoder picks up at the next frame.
    enum class Writes {
        Whole,
        Failing,      // the last write failed
        FailedBefore, // a write failed, the last one got through
    };
    Writes writes() const { return writeState; }

private:
    void append(qint16 left, qint16 right)
    {
        pcmLeft[pcmCount] = left;
        pcmRight[pcmCount] = right;
        if (++pcmCount == blockFrames)
            encodeBlock();
    }
    void encodeBlock();
    void keepSeam();
    // Encodes the frames waiting in the block, however few.
    void encodePending();
    void write(int encoded);
    bool reserveInfoRoom(int pending);
    void writeFrames(int bytes);

    const LameApi &api;
    QIODevice &output;
    lame_t lame = nullptr;
    bool stereo = false; // stereo input is encoded as two channels
    bool heard = false;  // frames were appended since the start
    QByteArray tag;
    Writes writeState = Writes::Whole;

    qint16 pcmLeft[blockFrames] = {};
    qint16 pcmRight[blockFrames] = {};
    int pcmCount = 0;
    qint64 given = 0; // frames given to the stream, those it started from included
    int rate = 0;     // of the frames given
    // The last frames of the stream that ended last, and as how many frames of its output they are encoded; how many
    // of those the stream under way started from.
    qint16 seamLeft[seamFrames] = {};
    qint16 seamRight[seamFrames] = {};
    int seamCount = 0;
    int seamDelay = 0;
    int lead = 0;
    // Encoded bytes, behind the start of a frame that was not whole at the last write (held bytes).
    unsigned char mp3Buffer[longestMp3Frame + outputBufferSize] = {};
    int held = 0;
    bool reserving = false; // the next bytes are the stream's first, which begin with LAME's empty Info frame
    bool reserved = false;  // the stream's output begins with its reserved Info frame
    unsigned char info[longestMp3Frame] = {};
    int infoSize = 0;
};

#endif
