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
// ID3v2 tag, if it has one.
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
    // frames writes nothing.
    void end();

    // Encodes what is left and ends the output with the encoder's last frames, padded to a whole frame but holding
    // no silence: the stream goes on into the next output, after goOnInNextOutput(), from the very next frame
    // appended, and the two outputs played one after the other leave out and repeat nothing.
    void flushNoGap();
    void goOnInNextOutput();

    // Forgets the frames gathered so far; done when a new file has been opened.
    void clearSamples()
    {
        pcmCount = 0;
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
    // Encodes the frames waiting in the block, however few.
    void encodePending();
    void write(int encoded);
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
    // Encoded bytes, behind the start of a frame that was not whole at the last write (held bytes).
    unsigned char mp3Buffer[longestMp3Frame + outputBufferSize] = {};
    int held = 0;
};

#endif
