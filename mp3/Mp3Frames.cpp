// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/Mp3Frames.h"

#include <QByteArray>
#include <QIODevice>

namespace
{

struct FrameHeader {
    int length = 0;
    int samples = 0;
    int rate = 0;
};

// The four bytes at b as the header of a Layer III frame; false when they are none.
bool readHeader(const uchar *b, FrameHeader &header)
{
    static const int mpeg1Kbps[15] = {0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320};
    static const int mpeg2Kbps[15] = {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160};
    static const int mpeg1Rates[3] = {44100, 48000, 32000};
    const int version = (b[1] >> 3) & 3; // 3: MPEG-1, 2: MPEG-2, 0: MPEG-2.5
    const int layer = (b[1] >> 1) & 3;   // 1: Layer III
    const int bitrateIndex = b[2] >> 4;
    const int rateIndex = (b[2] >> 2) & 3;
    if (b[0] != 0xff || (b[1] & 0xe0) != 0xe0 || version == 1 || layer != 1 || bitrateIndex == 0 ||
        bitrateIndex == 15 || rateIndex == 3)
        return false;
    const bool mpeg1 = version == 3;
    header.rate = mpeg1Rates[rateIndex] >> (mpeg1 ? 0 : version == 2 ? 1 : 2);
    header.samples = mpeg1 ? 1152 : 576;
    const int kbps = (mpeg1 ? mpeg1Kbps : mpeg2Kbps)[bitrateIndex];
    header.length = header.samples / 8 * kbps * 1000 / header.rate + ((b[2] >> 1) & 1);
    return true;
}

// Version, layer and sample rate: what every frame of one stream shares.
bool sameStream(const uchar *a, const uchar *b) { return a[1] == b[1] && (a[2] & 0x0c) == (b[2] & 0x0c); }

// Whether the rest bytes at b, fewer than four, can begin a header of the stream whose first header is first: the
// bytes the cut took are judged as those of the first header.
bool beginsHeader(const uchar *b, qint64 rest, const uchar *first)
{
    uchar header[4] = {first[0], first[1], first[2], first[3]};
    for (qint64 i = 0; i < rest; ++i)
        header[i] = b[i];
    FrameHeader unused;
    return readHeader(header, unused) && sameStream(first, header);
}

qint64 id3v2Size(const uchar *data, qint64 size)
{
    if (size < 10 || data[0] != 'I' || data[1] != 'D' || data[2] != '3')
        return 0;
    const qint64 body =
        qint64(data[6] & 0x7f) << 21 | (data[7] & 0x7f) << 14 | (data[8] & 0x7f) << 7 | (data[9] & 0x7f);
    const bool footer = data[5] & 0x10;
    return 10 + body + (footer ? 10 : 0);
}

} // namespace

int mp3FrameLength(const uchar *header)
{
    FrameHeader frame;
    return readHeader(header, frame) ? frame.length : 0;
}

Mp3Frames scanMp3Frames(const uchar *data, qint64 size)
{
    Mp3Frames frames;
    frames.audioStart = id3v2Size(data, size);
    if (frames.audioStart > size)
        return frames;
    // Where the frames end, also where what follows the tag is none.
    frames.wholeEnd = frames.audioStart;
    const uchar *first = nullptr;
    qint64 at = frames.audioStart;
    FrameHeader header;
    while (size - at >= 4) {
        if (!readHeader(data + at, header) || (first && !sameStream(first, data + at)))
            return frames;
        if (!first) {
            first = data + at;
            frames.samplesPerFrame = header.samples;
            frames.sampleRate = header.rate;
        }
        if (at + header.length > size)
            break;
        at += header.length;
        ++frames.count;
        frames.wholeEnd = at;
    }
    // Fewer than four bytes left: the start of a header, cut short.
    const qint64 rest = size - at;
    frames.onlyFrames = rest >= 4 || rest == 0 || (first ? beginsHeader(data + at, rest, first) : data[at] == 0xff);
    return frames;
}

Mp3Frames scanMp3File(QIODevice &device)
{
    constexpr qint64 stretch = 1 << 20;
    Mp3Frames frames;
    if (!device.seek(0))
        return frames;
    const QByteArray header = device.read(10);
    frames.audioStart = id3v2Size(reinterpret_cast<const uchar *>(header.constData()), header.size());
    // A tag cut short, as scanMp3Frames() has it: no frame, nothing else.
    if (frames.audioStart > device.size())
        return frames;
    frames.wholeEnd = frames.audioStart;
    QByteArray first; // the header of the first frame, which every other shares
    for (;;) {
        const QByteArray bytes = device.seek(frames.wholeEnd) ? device.read(stretch) : QByteArray();
        const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
        // Each stretch begins where the last whole frame ended: with a frame, or with what follows the frames.
        const Mp3Frames part = bytes.startsWith("ID3") ? Mp3Frames{} : scanMp3Frames(data, bytes.size());
        if (part.sampleRate > 0 && first.isEmpty()) {
            first = bytes.left(4);
            frames.samplesPerFrame = part.samplesPerFrame;
            frames.sampleRate = part.sampleRate;
        } else if (part.count > 0 && !sameStream(reinterpret_cast<const uchar *>(first.constData()), data)) {
            return frames;
        }
        frames.count += part.count;
        frames.wholeEnd += part.wholeEnd;
        // A stretch read whole that ends within a frame goes on in the next; anything else ends the walk.
        if (bytes.size() < stretch || part.count == 0 || !part.onlyFrames) {
            frames.onlyFrames = part.onlyFrames;
            return frames;
        }
    }
}
