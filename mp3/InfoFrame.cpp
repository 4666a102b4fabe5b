// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/InfoFrame.h"

#include "mp3/FileWrites.h"

#include <QFile>
#include <QtEndian>

#include <array>
#include <cstring>

namespace
{

// The fields of the tag as LAME writes them all: frames, bytes, seek table, quality.
constexpr quint32 allFields = 0x0f;
constexpr int tocEntries = 100;
// The LAME part, after those fields: its encoder's name, then the delay and padding, the music's length and its
// checksum, and the checksum of the frame up to there.
constexpr int lamePartSize = 36;
constexpr int delayAt = 21;
constexpr int musicLengthAt = 28;
constexpr int musicCrcAt = 32;
constexpr int tagCrcAt = 34;

// Where the tag begins in a frame with the header at b: after the header, its checksum if any and the side
// information, which a tag frame leaves all zero.
int tagOffset(const uchar *b)
{
    const bool mpeg1 = ((b[1] >> 3) & 3) == 3;
    const bool mono = (b[3] >> 6) == 3;
    const int sideInfo = mpeg1 ? (mono ? 17 : 32) : (mono ? 9 : 17);
    const bool checksum = (b[1] & 1) == 0;
    return 4 + (checksum ? 2 : 0) + sideInfo;
}

// LAME's checksum: CRC-16 of the polynomial 0x8005, bits reflected.
constexpr std::array<quint16, 256> crcTable()
{
    std::array<quint16, 256> table{};
    for (unsigned i = 0; i < 256; ++i) {
        unsigned crc = i;
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? (crc >> 1) ^ 0xa001 : crc >> 1;
        table[i] = quint16(crc);
    }
    return table;
}

quint16 crc16(const uchar *data, qint64 size)
{
    static constexpr std::array<quint16, 256> table = crcTable();
    quint16 crc = 0;
    for (qint64 i = 0; i < size; ++i)
        crc = quint16((crc >> 8) ^ table[(crc ^ data[i]) & 0xff]);
    return crc;
}

bool allZero(const uchar *data, int size)
{
    for (int i = 0; i < size; ++i) {
        if (data[i])
            return false;
    }
    return true;
}

struct Layout {
    int length = 0;   // of the frame
    int tag = 0;      // where its name is
    int lamePart = 0; // where the LAME part is; 0 where the frame has none
    quint32 fields = 0;
};

std::optional<Layout> layoutOf(const uchar *frame, qint64 size)
{
    Layout layout;
    layout.length = size >= 4 ? mp3FrameLength(frame) : 0;
    if (layout.length == 0 || layout.length > size)
        return std::nullopt;
    layout.tag = tagOffset(frame);
    if (layout.tag + 8 > layout.length || !allZero(frame + 4, layout.tag - 4))
        return std::nullopt;
    layout.fields = qFromBigEndian<quint32>(frame + layout.tag + 4);
    int at = layout.tag + 8;
    at += (layout.fields & 1 ? 4 : 0) + (layout.fields & 2 ? 4 : 0) + (layout.fields & 4 ? tocEntries : 0) +
          (layout.fields & 8 ? 4 : 0);
    const uchar *lame = frame + at;
    if (at + lamePartSize <= layout.length &&
        (std::memcmp(lame, "LAME", 4) == 0 || std::memcmp(lame, "Lavf", 4) == 0 || std::memcmp(lame, "Lavc", 4) == 0))
        layout.lamePart = at;
    return layout;
}

} // namespace

std::optional<InfoFrame> readInfoFrame(const uchar *frame, qint64 size)
{
    const std::optional<Layout> layout = layoutOf(frame, size);
    if (!layout)
        return std::nullopt;
    const uchar *name = frame + layout->tag;
    InfoFrame info;
    info.reserved = allZero(name, 4);
    // A reserved frame is known by what LAME writes: every field and its own part.
    if (info.reserved ? layout->fields != allFields || layout->lamePart == 0
                      : std::memcmp(name, "Xing", 4) != 0 && std::memcmp(name, "Info", 4) != 0)
        return std::nullopt;
    const uchar *field = name + 8;
    if (layout->fields & 1) {
        info.frames = qFromBigEndian<quint32>(field);
        field += 4;
    }
    if (layout->fields & 2)
        info.bytes = qFromBigEndian<quint32>(field);
    if (layout->lamePart) {
        const uchar *delays = frame + layout->lamePart + delayAt;
        const int both = delays[0] << 16 | delays[1] << 8 | delays[2];
        info.delay = both >> 12;
        info.padding = both & 0xfff;
    }
    return info;
}

bool reserveInfoFrame(uchar *frame, int size)
{
    const std::optional<InfoFrame> info = readInfoFrame(frame, size);
    const std::optional<Layout> layout = layoutOf(frame, size);
    // Only a frame with every field and a LAME part is known again as reserved.
    if (!info || info->reserved || layout->fields != allFields || layout->lamePart == 0)
        return false;
    std::memset(frame + layout->tag, 0, 4);
    return true;
}

namespace
{

void putDelays(uchar *lame, int delay, int padding)
{
    lame[delayAt] = uchar(delay >> 4);
    lame[delayAt + 1] = uchar((delay & 0x0f) << 4 | padding >> 8);
    lame[delayAt + 2] = uchar(padding);
}

void putTagCrc(uchar *frame, int lamePart)
{
    qToBigEndian(crc16(frame, lamePart + tagCrcAt), frame + lamePart + tagCrcAt);
}

} // namespace

bool addDelay(uchar *frame, int size, int samples)
{
    const std::optional<InfoFrame> info = readInfoFrame(frame, size);
    const std::optional<Layout> layout = layoutOf(frame, size);
    if (!info || layout->lamePart == 0 || info->delay + samples > 0xfff)
        return false;
    putDelays(frame + layout->lamePart, info->delay + samples, info->padding);
    putTagCrc(frame, layout->lamePart);
    return true;
}

QByteArray infoFrameFor(const uchar *data, qint64 size)
{
    const std::optional<InfoFrame> info = readInfoFrame(data, size);
    const std::optional<Layout> layout = layoutOf(data, size);
    if (!info || layout->fields != allFields || layout->lamePart == 0)
        return {};
    // The whole frames after it; what follows them, if anything, is none of the stream's.
    qint64 frames = 0;
    for (qint64 at = layout->length, length = 0;
         at + 4 <= size && (length = mp3FrameLength(data + at)) > 0 && at + length <= size; at += length)
        ++frames;
    // LAME's own, where the file holds all it counted.
    if (!info->reserved && info->frames == frames && info->bytes == size)
        return QByteArray(reinterpret_cast<const char *>(data), layout->length);
    uchar frame[longestMp3Frame];
    std::memcpy(frame, data, size_t(layout->length));
    uchar *name = frame + layout->tag;
    uchar *lame = frame + layout->lamePart;
    if (info->reserved) {
        // LAME names the tag Info for a constant bit rate, as its part says: method 1, or 8 for two passes.
        const int method = lame[9] & 0x0f;
        std::memcpy(name, method == 1 || method == 8 ? "Info" : "Xing", 4);
    }
    qToBigEndian(quint32(frames), name + 8);
    qToBigEndian(quint32(size), name + 12);
    // Each hundredth of the sound's frames: where it begins, as a share of 256 of the stream's bytes.
    uchar *toc = name + 16;
    qint64 at = layout->length;
    qint64 passed = 0;
    for (int entry = 0; entry < tocEntries; ++entry) {
        const qint64 wanted = entry * frames / tocEntries;
        for (; passed < wanted; ++passed)
            at += mp3FrameLength(data + at);
        toc[entry] = uchar(qMin<qint64>(255, at * 256 / size));
    }
    putDelays(lame, info->delay, 0);
    qToBigEndian(quint32(size), lame + musicLengthAt);
    qToBigEndian(crc16(data + layout->length, size - layout->length), lame + musicCrcAt);
    putTagCrc(frame, layout->lamePart);
    return QByteArray(reinterpret_cast<const char *>(frame), layout->length);
}

bool writeInfoFrame(QFile &file, qint64 audioStart, const QByteArray &finished)
{
    const qint64 size = file.size() - audioStart;
    const QByteArray first = file.seek(audioStart) ? file.read(longestMp3Frame) : QByteArray();
    const auto *firstBytes = reinterpret_cast<const uchar *>(first.constData());
    const std::optional<InfoFrame> there = readInfoFrame(firstBytes, first.size());
    const auto *finishedBytes = reinterpret_cast<const uchar *>(finished.constData());
    const std::optional<InfoFrame> made = readInfoFrame(finishedBytes, finished.size());
    QByteArray frame;
    if (there && made && made->bytes == size && mp3FrameLength(finishedBytes) == mp3FrameLength(firstBytes)) {
        frame = finished;
    } else if (there) {
        // Read from the file: where the disk lost frames, or the file was cut.
        if (uchar *audio = size > 0 ? file.map(audioStart, size) : nullptr) {
            frame = infoFrameFor(audio, size);
            file.unmap(audio);
        }
    }
    const bool written = !frame.isEmpty() && writeOver(file, audioStart, frame);
    file.seek(file.size());
    return written;
}

qint64 soundSamples(const Mp3Frames &frames, const std::optional<InfoFrame> &info)
{
    if (!info)
        return frames.count * frames.samplesPerFrame;
    const qint64 audio = frames.count - 1;
    const int padding = !info->reserved && info->frames == audio ? info->padding : 0;
    return qMax<qint64>(0, audio * frames.samplesPerFrame - info->delay - qMax(padding, InfoFrame::decoderDelay));
}

qint64 soundMs(const Mp3Frames &frames, const std::optional<InfoFrame> &info)
{
    return frames.sampleRate > 0 ? (soundSamples(frames, info) * 1000 + frames.sampleRate / 2) / frames.sampleRate : 0;
}
