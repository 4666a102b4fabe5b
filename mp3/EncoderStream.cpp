// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/EncoderStream.h"

#include "mp3/FileWrites.h"
#include "mp3/Id3Chapters.h"
#include "mp3/Id3v2Tag.h"
#include "mp3/InfoFrame.h"

#include <QIODevice>

#include <cstring>
#include <numeric>

EncoderStream::EncoderStream(const LameApi &lameApi, QIODevice &out) : api(lameApi), output(out) {}

EncoderStream::~EncoderStream()
{
    if (lame)
        api.lame_close(lame);
}

EncoderStream::Start EncoderStream::start(int inputRate, const Mp3Options &options)
{
    heard = false;
    stereo = options.stereo;
    rate = inputRate;
    writeState = Writes::Whole;
    held = 0;
    reserving = true;
    reserved = false;
    infoSize = 0;
    lead = 0;
    if (!api.isComplete())
        return Start::NoLibrary;
    if (lame)
        api.lame_close(lame);
    tag.clear();
    lame = api.lame_init();
    if (!lame)
        return Start::Refused;
    // The tags are ours to write: LAME would put its own into the audio.
    if (api.canTag())
        api.lame_set_write_id3tag_automatic(lame, 0);
    api.lame_set_in_samplerate(lame, inputRate);
    api.lame_set_num_channels(lame, options.channels);
    api.lame_set_out_samplerate(lame, options.outRate);
    api.lame_set_bWriteVbrTag(lame, 1);
    api.lame_set_quality(lame, options.quality);
    api.lame_set_mode(lame, options.mode);
    api.lame_set_brate(lame, options.bitrate);
    api.lame_set_copyright(lame, 0);
    api.lame_set_original(lame, 1);
    api.lame_set_error_protection(lame, 0);
    api.lame_set_VBR(lame, options.vbr);
    return api.lame_init_params(lame) == 0 ? Start::Ready : Start::Refused;
}

void EncoderStream::appendFrames(const qint16 *samples, int frames, int channels)
{
    heard = heard || frames > 0;
    given += frames;
    if (channels == 1) {
        for (int i = 0; i < frames; ++i)
            append(samples[i], samples[i]);
    } else if (stereo) {
        for (int i = 0; i < frames; ++i)
            append(samples[2 * i], samples[2 * i + 1]);
    } else {
        for (int i = 0; i < frames; ++i)
            append(static_cast<qint16>((samples[2 * i] + samples[2 * i + 1]) / 2), 0);
    }
}

void EncoderStream::setTag(const TagTexts &texts, int track, const QString &title)
{
    tag = withChapterRoom(texts.isEmpty() ? QByteArray() : id3v2Tag(api, lame, texts, track, title), chapterRoom);
}

void EncoderStream::encodeBlock()
{
    if (lame)
        write(api.lame_encode_buffer(lame, pcmLeft, pcmRight, pcmCount, mp3Buffer + held, outputBufferSize));
    pcmCount = 0;
}

void EncoderStream::end()
{
    if (!lame)
        return;
    // Given no audio, the encoder would still flush frames of padding: a file with no audio stays empty.
    if (!heard) {
        api.lame_close(lame);
        lame = nullptr;
        return;
    }
    keepSeam();
    encodePending();
    write(api.lame_encode_flush(lame, mp3Buffer + held, outputBufferSize));
    if (reserved) {
        const size_t size = api.lame_get_lametag_frame(lame, info, sizeof info);
        infoSize = size <= sizeof info && addDelay(info, int(size), lead) ? int(size) : 0;
    }
    api.lame_close(lame);
    lame = nullptr;
}

// The newest frames wait in the block; those before them, of the block encoded last, are still behind them.
// The encoder's delay is told in frames of its output: the frames kept are as many as make a whole number of them
// where it resamples (441 to 320 from 44100 to 32000 Hz). Without an Info frame the next stream could not have
// players skip them, and none are kept.
void EncoderStream::keepSeam()
{
    const int outRate = reserved ? scanMp3Frames(info, mp3FrameLength(info)).sampleRate : 0;
    const int step = outRate > 0 && rate > 0 ? rate / std::gcd(rate, outRate) : seamFrames + 1;
    seamCount = int(qMin<qint64>(seamFrames, given)) / step * step;
    seamDelay = seamCount > 0 ? int(qint64(seamCount) * outRate / rate) : 0;
    for (int i = 0; i < seamCount; ++i) {
        const int at = (pcmCount - seamCount + i + blockFrames) % blockFrames;
        seamLeft[i] = pcmLeft[at];
        seamRight[i] = pcmRight[at];
    }
}

void EncoderStream::startFromLastFrames()
{
    if (!lame)
        return;
    for (int i = 0; i < seamCount; ++i)
        append(seamLeft[i], seamRight[i]);
    given += seamCount;
    lead = seamDelay;
}

void EncoderStream::encodePending()
{
    if (pcmCount != 0)
        write(api.lame_encode_buffer(lame, pcmLeft, pcmRight, pcmCount, mp3Buffer + held, outputBufferSize));
    pcmCount = 0;
}

// The encoder's bytes do not end where a frame does: only whole frames are written, so that a write that fails and
// is cut back leaves the output ending with a whole frame, and the next write begins a frame.
void EncoderStream::write(int encoded)
{
    if (encoded <= 0)
        return;
    if (!output.isOpen()) {
        held = 0;
        reserving = false;
        return;
    }
    const int pending = held + encoded;
    if (reserving && !reserveInfoRoom(pending)) {
        held = pending;
        return;
    }
    const Mp3Frames frames = scanMp3Frames(mp3Buffer, pending);
    // Bytes that are no frames never come from the encoder; should they, they are written rather than held for ever.
    const int whole = frames.onlyFrames ? int(frames.wholeEnd) : pending;
    writeFrames(whole);
    held = pending - whole;
    std::memmove(mp3Buffer, mp3Buffer + whole, size_t(held));
}

// LAME's first bytes are the room for its Info frame: a frame header, then zeros. They become the frame LAME would
// write there now, reserved, which the mending of a cut file makes true. Before LAME has a frame of sound it can say
// nothing of that frame: false then, while its room is all there is, and the room waits for the sound.
bool EncoderStream::reserveInfoRoom(int pending)
{
    const int room = mp3FrameLength(mp3Buffer);
    bool empty = room > 0 && room <= pending;
    for (int i = 4; empty && i < room; ++i)
        empty = mp3Buffer[i] == 0;
    const size_t size = empty ? api.lame_get_lametag_frame(lame, info, sizeof info) : 0;
    if (empty && size == 0 && room == pending)
        return false;
    reserving = false;
    if (size == size_t(room) && mp3FrameLength(info) == room) {
        reserved = addDelay(info, room, lead) && reserveInfoFrame(info, room);
        if (reserved)
            std::memcpy(mp3Buffer, info, size);
    }
    return true;
}

void EncoderStream::writeFrames(int bytes)
{
    if (bytes == 0)
        return;
    const bool tagged = tag.isEmpty() || output.pos() != 0 || writeWhole(output, tag.constData(), tag.size());
    if (tagged && writeWhole(output, reinterpret_cast<const char *>(mp3Buffer), bytes)) {
        if (writeState == Writes::Failing)
            writeState = Writes::FailedBefore;
    } else {
        writeState = Writes::Failing;
    }
}
