// SPDX-License-Identifier: GPL-3.0-or-later
// The frame walk and the mending of a cut file, on a file of any bytes that a note of an earlier run names.
// Checked against a walk of its own, written from the frame layout rather than from scanMp3Frames: the file is
// cut back (and tagged) exactly when everything after its ID3v2 tag is frames of one stream, the last perhaps
// cut short; then it keeps every whole frame and ends on one, the first changed only where it is an Info frame,
// which then counts the frames after it and their bytes; otherwise not one byte of it changes. The length told is
// the sound's, less the delay and padding an Info frame tells. Nothing else in its folder changes and the note is
// dropped.

#include "mp3/Id3v1Tag.h"
#include "mp3/InfoFrame.h"
#include "mp3/Mp3Frames.h"
#include "record/RecordingNote.h"
#include "settings/IniFile.h"
#include "tests/fuzz/FuzzSupport.h"

namespace
{

struct Header {
    bool valid = false;
    int length = 0;
    int samples = 0;
    int rate = 0;
};

// b holds the first bytes of a Layer III frame header, up to four of them.
Header header(const uchar *b)
{
    static const int kbps[2][16] = {{0, 32, 40, 48, 56, 64, 80, 96, 112, 128, 160, 192, 224, 256, 320, 0},
                                    {0, 8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 0}};
    // By the version bits: MPEG-2.5, reserved, MPEG-2, MPEG-1.
    static const int rates[4][3] = {{11025, 12000, 8000}, {0, 0, 0}, {22050, 24000, 16000}, {44100, 48000, 32000}};
    Header h;
    const int version = b[1] >> 3 & 3;
    const bool sync = b[0] == 0xff && (b[1] & 0xe0) == 0xe0;
    const bool layer3 = (b[1] >> 1 & 3) == 1;
    const int bitrate = kbps[version == 3 ? 0 : 1][b[2] >> 4];
    const int rateIndex = b[2] >> 2 & 3;
    if (!sync || !layer3 || version == 1 || bitrate == 0 || rateIndex == 3)
        return h;
    h.valid = true;
    h.rate = rates[version][rateIndex];
    h.samples = version == 3 ? 1152 : 576;
    h.length = h.samples / 8 * bitrate * 1000 / h.rate + (b[2] >> 1 & 1);
    return h;
}

// Whether the up to four bytes at b can begin a frame of the stream whose first header is at first.
bool beginsFrame(const uchar *b, qint64 available, const uchar *first)
{
    uchar padded[4] = {first[0], first[1], first[2], first[3]};
    for (qint64 i = 0; i < qMin<qint64>(available, 4); ++i)
        padded[i] = b[i];
    // A bitrate index that is not there yet may be any valid one.
    if (available < 3)
        padded[2] = first[2];
    return header(padded).valid && padded[1] == first[1] && (padded[2] & 0x0c) == (first[2] & 0x0c);
}

struct Expected {
    bool mended = false;
    qint64 audioStart = 0;
    qint64 firstLength = 0; // of the first frame
    qint64 end = 0;         // of the last whole frame
    qint64 frames = 0;
    int seconds = 0;
};

Expected expected(const QByteArray &bytes)
{
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const qint64 size = bytes.size();
    qint64 at = 0;
    if (size >= 10 && bytes.startsWith("ID3"))
        at = 10 + (qint64(data[6] & 0x7f) << 21) + ((data[7] & 0x7f) << 14) + ((data[8] & 0x7f) << 7) +
             (data[9] & 0x7f) + (data[5] & 0x10 ? 10 : 0);
    Expected e;
    if (at > size)
        return e;
    e.audioStart = at;
    const uchar *first = nullptr;
    Header stream;
    while (at < size) {
        const qint64 left = size - at;
        if (!first) {
            if (left < 4 || !header(data + at).valid)
                return e;
            first = data + at;
            stream = header(first);
        } else if (!beginsFrame(data + at, left, first)) {
            return e;
        }
        if (left < 4 || header(data + at).length > left)
            break;
        at += header(data + at).length;
        ++e.frames;
        e.end = at;
    }
    e.mended = e.frames > 0;
    if (!e.mended)
        return e;
    e.firstLength = header(data + e.audioStart).length;
    qint64 samples = e.frames * stream.samples;
    if (const std::optional<InfoFrame> info = readInfoFrame(data + e.audioStart, e.end - e.audioStart)) {
        const qint64 audio = e.frames - 1;
        const int padding = !info->reserved && info->frames == audio ? info->padding : 0;
        samples = qMax<qint64>(0, audio * stream.samples - info->delay - qMax(padding, 529));
    }
    e.seconds = int((samples * 1000 + stream.rate / 2) / stream.rate / 1000);
    return e;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), int(size));
    const Expected want = expected(bytes);

    const Mp3Frames walked = scanMp3Frames(data, qint64(size));
    FUZZ_CHECK((walked.onlyFrames && walked.count > 0) == want.mended);
    if (want.mended) {
        FUZZ_CHECK(walked.count == want.frames);
        FUZZ_CHECK(walked.wholeEnd == want.end);
    }

    InputFolder folder;
    const QString path = folder.filePath("cut.mp3");
    const QByteArray beside = "not to be touched";
    writeFile(path, bytes);
    writeFile(folder.filePath("beside.mp3"), beside);
    const TagTexts texts{"Cora", "Spring Fling", "Plus", "2025"};
    {
        IniFile note(RecordingNote::notePath(folder.path()));
        note.setValue("path", path);
        note.setValue("artist", texts.artist);
        note.setValue("album", texts.album);
        note.setValue("comment", texts.comment);
        note.setValue("year", texts.year);
        note.setValue("track", 7);
    }

    const QString told = recoverLastRun(folder.path());
    if (want.mended) {
        FUZZ_CHECK(told == QStringLiteral("Recovered cut.mp3 (%1:%2) from the last run")
                               .arg(want.seconds / 60)
                               .arg(want.seconds % 60, 2, 10, QLatin1Char('0')));
        const QByteArray mended = fileBytes(path);
        const int first = int(want.audioStart), firstEnd = int(want.audioStart + want.firstLength);
        FUZZ_CHECK(mended.size() == want.end + 128);
        FUZZ_CHECK(mended.left(first) == bytes.left(first));
        FUZZ_CHECK(mended.mid(firstEnd) == bytes.mid(firstEnd, int(want.end) - firstEnd) + id3v1Tag(texts, 7));
        if (mended.mid(first, int(want.firstLength)) != bytes.mid(first, int(want.firstLength))) {
            const std::optional<InfoFrame> info =
                readInfoFrame(reinterpret_cast<const uchar *>(mended.constData()) + first, want.firstLength);
            FUZZ_CHECK(info && !info->reserved);
            FUZZ_CHECK(info->frames == want.frames - 1 && info->bytes == want.end - want.audioStart);
        }
    } else {
        FUZZ_CHECK(told.isEmpty());
        FUZZ_CHECK(fileBytes(path) == bytes);
    }
    FUZZ_CHECK(fileBytes(folder.filePath("beside.mp3")) == beside);
    // An empty file is what a crash while waiting leaves: it goes.
    FUZZ_CHECK(folder.entries() ==
               (bytes.isEmpty() ? QStringList{"beside.mp3"} : QStringList{"beside.mp3", "cut.mp3"}));
    return 0;
}
