// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/EncoderStream.h"
#include "mp3/Id3Chapters.h"
#include "mp3/InfoFrame.h"
#include "tests/support/LameSpy.h"
#include "tests/support/Mp3Check.h"

#include <QBuffer>
#include <QTemporaryDir>
#include <QtTest>

// Lets Mp3Options travel in a QVariant, which the test data columns need. It has to stand outside
// the namespaces and before the first addColumn or QFETCH with this type.
Q_DECLARE_METATYPE(Mp3Options)

namespace
{

// Has room for `room` bytes and refuses a write that does not fit, as a full disk leaves a file once the write
// is cut back; keeps what it took.
class FullDevice : public QIODevice
{
public:
    // Opens itself, since QIODevice::write() turns data away before it gets to writeData() while
    // the device is closed.
    explicit FullDevice(qint64 initialRoom) : room(initialRoom) { open(QIODevice::WriteOnly); }
    // Raises the limit on the total size, not on the next write: what is already held still counts
    // against it.
    void grow(qint64 bytes) { room += bytes; }
    QByteArray data;

protected:
    qint64 readData(char *, qint64) override { return -1; }
    qint64 writeData(const char *bytes, qint64 size) override
    {
        // All or nothing: with room for 2000 bytes and 1728 held, a write of 288 would make 2016,
        // so it returns -1 and data stays at 1728.
        if (data.size() + size > room)
            return -1;
        data.append(bytes, int(size));
        return size;
    }

private:
    qint64 room;
};

// Mono, 64 kbit/s at 32 kHz, no VBR. The tests start it with 8000 Hz input, so LAME also resamples
// by four.
const Mp3Options monoDefaults = mp3Options(0, 7, 7, 0, 1);

QStringList repeated(const QString &line, int times)
{
    QStringList lines;
    for (int i = 0; i < times; ++i)
        lines << line;
    return lines;
}

// A sawtooth that wraps around the sample range.
QVector<qint16> sawtooth(int frames)
{
    // The count is of single samples, so stereo callers pass frames times channels. The step of 7
    // reaches 32767 at i = 4681, and the next value, 32774, wraps to -32762.
    QVector<qint16> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = qint16(i * 7);
    return samples;
}

// With one channel a frame is one sample, so the vector's size is the frame count.
void appendMono(EncoderStream &stream, const QVector<qint16> &samples)
{
    stream.appendFrames(samples.constData(), samples.size(), 1);
}

} // namespace

class TestEncoderStream : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void setsUpTheEncoder();
    void appendsFramesByChannels_data();
    void appendsFramesByChannels();
    void encodesWholeBlocks_data();
    void encodesWholeBlocks();
    void clearedSamplesAreNotEncoded();
    void restartReleasesAnUnendedStream();
    void rejectedSettingsAreReported();
    void incompleteTableCallsNothing();
    void failedInitCallsNothingMore();
    void shortWritesAreDetected();
    void writesWhatTheEncoderGives_data();
    void writesWhatTheEncoderGives();
    void onlyWholeFramesAroundAFullDisk_data();
    void onlyWholeFramesAroundAFullDisk();
    void nothingIsWrittenWhileNoFileIsOpen();
    void tagGoesBeforeTheFirstAudio();

private:
    // Bound once and shared by the tests. A test that needs a function missing takes a copy and
    // clears the entry there, so that the later tests still get a complete table.
    LameApi api;
};

// The real library is bound first and the spy put over it afterwards; the other way round, binding
// would overwrite the spy's entries. If the library is absent, the failed check here keeps Qt Test
// from running the tests at all.
void TestEncoderStream::initTestCase()
{
    QVERIFY(bindLameApi(api, QStringLiteral("libmp3lame")).complete);
    LameSpy::install(api);
}

// Runs before each test and each data row. The two failure switches are static, so one left on
// would make start() fail in the tests that follow.
void TestEncoderStream::init()
{
    LameSpy::clear();
    LameSpy::failInit = false;
    LameSpy::failInitParams = false;
}

// Compares the log as one list, so the order counts too: init comes first, init_params after the
// last setting. The list positions 2, 0, 17, 2, 2 stand for joint stereo, output rate 0, 320
// kbit/s, vbr_mtrh and quality 2.
void TestEncoderStream::setsUpTheEncoder()
{
    QBuffer out;
    EncoderStream stream(api, out);
    QCOMPARE(stream.start(44100, mp3Options(2, 0, 17, 2, 2)), EncoderStream::Start::Ready);
    QCOMPARE(LameSpy::log, QStringList{"init"} + LameSpy::setup(44100, 2, 0, 2, JOINT_STEREO, 320, vbr_mtrh) +
                               QStringList{"init_params"});
}

void TestEncoderStream::appendsFramesByChannels_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<bool>("stereoEncoding");
    QTest::addColumn<QVector<qint16>>("samples");
    QTest::addColumn<QVector<qint16>>("left");
    QTest::addColumn<QVector<qint16>>("right");

    QTest::newRow("mono") << 1 << false << QVector<qint16>{5, -7, 32767} << QVector<qint16>{5, -7, 32767}
                          << QVector<qint16>{5, -7, 32767};
    QTest::newRow("mono, stereo mp3") << 1 << true << QVector<qint16>{-32768, 1} << QVector<qint16>{-32768, 1}
                                      << QVector<qint16>{-32768, 1};
    QTest::newRow("stereo") << 2 << true << QVector<qint16>{1, 2, -3, -4, 32767, -32768}
                            << QVector<qint16>{1, -3, 32767} << QVector<qint16>{2, -4, -32768};
    // Each pair becomes its mean on the left side, and the right side gets zeros. -3 and -4 give
    // -7 / 2 = -3, rounded towards zero, and 3 and -4 give 0. Twice 32767 must give 32767 again,
    // so the sum needs more than 16 bits.
    QTest::newRow("stereo to mono") << 2 << false << QVector<qint16>{-3, -4, 3, -4, 32767, 32767, -32768, -32768}
                                    << QVector<qint16>{-3, 0, 32767, -32768} << QVector<qint16>{0, 0, 0, 0};
    // Three samples make 3 / 2 = 1 stereo frame, so the third sample is never handed over.
    QTest::newRow("stereo, odd count") << 2 << true << QVector<qint16>{1, 2, 3} << QVector<qint16>{1}
                                       << QVector<qint16>{2};
}

// The inputs are far shorter than a block and reach the encoder only through end(), so the sides
// are compared after it.
void TestEncoderStream::appendsFramesByChannels()
{
    QFETCH(int, channels);
    QFETCH(bool, stereoEncoding);
    QFETCH(QVector<qint16>, samples);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EncoderStream stream(api, out);
    QCOMPARE(stream.start(8000, mp3Options(stereoEncoding ? 1 : 0, 7, 7, 0, 1)), EncoderStream::Start::Ready);
    LameSpy::clear();
    stream.appendFrames(samples.constData(), samples.size() / channels, channels);
    stream.end();
    QTEST(LameSpy::left, "left");
    QTEST(LameSpy::right, "right");
}

void TestEncoderStream::encodesWholeBlocks_data()
{
    QTest::addColumn<int>("pairs");
    QTest::addColumn<int>("channels");
    QTest::addColumn<QStringList>("whileRecording");
    QTest::addColumn<QStringList>("atTheEnd");

    const int block = EncoderStream::blockFrames;
    const QString whole = QStringLiteral("encode %1").arg(block);
    auto encode = [](int frames) { return QStringLiteral("encode %1").arg(frames); };
    QTest::newRow("two blocks and a part")
        << 2 * block + 904 << 1 << repeated(whole, 2) << QStringList{encode(904), "flush", "close"};
    QTest::newRow("exactly two blocks") << 2 * block << 2 << repeated(whole, 2) << QStringList{"flush", "close"};
    QTest::newRow("less than a block") << 300 << 2 << QStringList{} << QStringList{"encode 300", "flush", "close"};
    QTest::newRow("a block less one") << block - 1 << 1 << QStringList{}
                                      << QStringList{encode(block - 1), "flush", "close"};
    QTest::newRow("a block") << block << 1 << QStringList{whole} << QStringList{"flush", "close"};
}

void TestEncoderStream::encodesWholeBlocks()
{
    QFETCH(int, pairs);
    QFETCH(int, channels);
    QTemporaryDir dir;
    QFile out(dir.filePath("out.mp3"));
    QVERIFY(out.open(QIODevice::ReadWrite));
    {
        EncoderStream stream(api, out);
        QCOMPARE(stream.start(8000, mp3Options(channels - 1, 7, 7, 0, 1)), EncoderStream::Start::Ready);
        LameSpy::clear();
        // Mono input reaches the encoder on both sides.
        QVector<qint16> samples;
        QVector<qint16> left;
        QVector<qint16> right;
        for (int i = 0; i < pairs; ++i) {
            left << qint16(3000 * std::sin(i / 10.0));
            right << (channels == 2 ? qint16(-i) : left.last());
            samples << left.last();
            if (channels == 2)
                samples << right.last();
        }
        // In stretches as the session hands them over, so that blocks end inside a call.
        const int stretch = 300;
        for (int first = 0; first < pairs; first += stretch)
            stream.appendFrames(samples.constData() + first * channels, qMin(stretch, pairs - first), channels);
        QTEST(LameSpy::log, "whileRecording");
        LameSpy::log.clear();
        stream.end();
        QTEST(LameSpy::log, "atTheEnd");
        QCOMPARE(LameSpy::left, left);
        QCOMPARE(LameSpy::right, right);
        QCOMPARE(stream.writes(), EncoderStream::Writes::Whole);
        QVERIFY(writeInfoFrame(out, 0, stream.infoFrame()));
    }
    out.close();
    const QString problem = mp3Problem(out.fileName(), pairs, 8000, channels);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestEncoderStream::clearedSamplesAreNotEncoded()
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EncoderStream stream(api, out);
    stream.start(8000, monoDefaults);
    appendMono(stream, QVector<qint16>(1000, 1));
    stream.clearSamples();
    appendMono(stream, QVector<qint16>(EncoderStream::blockFrames - 1, 1));
    LameSpy::clear();
    stream.end();
    QCOMPARE(LameSpy::log,
             (QStringList{QStringLiteral("encode %1").arg(EncoderStream::blockFrames - 1), "flush", "close"}));
}

void TestEncoderStream::restartReleasesAnUnendedStream()
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        EncoderStream stream(api, out);
        stream.start(8000, monoDefaults);
        appendMono(stream, QVector<qint16>(100, 1));
        LameSpy::clear();
        stream.start(8000, monoDefaults);
        QCOMPARE(LameSpy::log.mid(0, 2), (QStringList{"close", "init"}));
        // The old stream's close and the new init, eleven setting calls, and init_params. That
        // leaves no room for an encode or a flush of the 100 waiting samples, which are dropped.
        QCOMPARE(LameSpy::log.size(), 2 + 11 + 1);
        LameSpy::clear();
    }
    // Going away with a stream that was never ended releases it without output.
    QCOMPARE(LameSpy::log, QStringList{"close"});
    QCOMPARE(out.size(), 0);
}

void TestEncoderStream::rejectedSettingsAreReported()
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EncoderStream stream(api, out);
    LameSpy::failInitParams = true;
    QCOMPARE(stream.start(8000, monoDefaults), EncoderStream::Start::Refused);
    appendMono(stream, QVector<qint16>(EncoderStream::blockFrames + 952, 1));
    stream.end();
    QCOMPARE(
        LameSpy::log.mid(LameSpy::log.size() - 4),
        (QStringList{QStringLiteral("encode %1").arg(EncoderStream::blockFrames), "encode 952", "flush", "close"}));
    QCOMPARE(LameSpy::nullHandles, 0);
}

// One missing function is enough to refuse the whole table. The log is read after the stream is
// gone, so this covers the destructor and a second start() as well.
void TestEncoderStream::incompleteTableCallsNothing()
{
    LameApi incomplete = api;
    incomplete.lame_get_brate = nullptr;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        EncoderStream stream(incomplete, out);
        QCOMPARE(stream.start(8000, monoDefaults), EncoderStream::Start::NoLibrary);
        appendMono(stream, QVector<qint16>(5000, 1));
        stream.end();
        stream.start(8000, monoDefaults);
    }
    QCOMPARE(LameSpy::log, QStringList{});
    QCOMPARE(out.size(), 0);
}

// Without a handle there is nothing to close either, so the log holds init alone, even after end()
// and the destructor. This differs from a failed init_params, where a handle exists and encoding
// goes on.
void TestEncoderStream::failedInitCallsNothingMore()
{
    LameSpy::failInit = true;
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        EncoderStream stream(api, out);
        QCOMPARE(stream.start(8000, monoDefaults), EncoderStream::Start::Refused);
        appendMono(stream, QVector<qint16>(5000, 1));
        stream.end();
    }
    QCOMPARE(LameSpy::log, QStringList{"init"});
    QCOMPARE(LameSpy::nullHandles, 0);
    QCOMPARE(out.size(), 0);
}

void TestEncoderStream::shortWritesAreDetected()
{
    // Room for the first block's frames but not the second's: at 64 kbit/s a block of 8000 Hz input is about as many
    // bytes as it has frames, less the encoder's delay in the first.
    FullDevice out(EncoderStream::blockFrames * 5 / 4);
    EncoderStream stream(api, out);
    stream.start(8000, monoDefaults);
    appendMono(stream, sawtooth(EncoderStream::blockFrames));
    QCOMPARE(stream.writes(), EncoderStream::Writes::Whole);
    const qint64 firstBlock = out.data.size();
    QVERIFY(firstBlock > 0);
    appendMono(stream, sawtooth(EncoderStream::blockFrames));
    QCOMPARE(stream.writes(), EncoderStream::Writes::Failing);

    // Later blocks are tried again: with room again, they are written after the gap.
    const qint64 afterFailure = out.data.size();
    out.grow(1 << 20);
    appendMono(stream, sawtooth(5000));
    stream.end();
    QCOMPARE(stream.writes(), EncoderStream::Writes::FailedBefore);
    QVERIFY(out.data.size() > afterFailure);

    // The next stream starts whole, and writes again.
    QBuffer next;
    next.open(QIODevice::WriteOnly);
    EncoderStream nextStream(api, next);
    nextStream.start(8000, monoDefaults);
    appendMono(nextStream, sawtooth(EncoderStream::blockFrames));
    QVERIFY(next.size() > 0);
    QCOMPARE(nextStream.writes(), EncoderStream::Writes::Whole);
    stream.start(8000, monoDefaults);
    QCOMPARE(stream.writes(), EncoderStream::Writes::Whole);
}

void TestEncoderStream::writesWhatTheEncoderGives_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<Mp3Options>("options");
    QTest::addColumn<int>("frames");

    QTest::newRow("mono 64 kbit/s at 32 kHz from 8000 Hz") << 8000 << 1 << mp3Options(0, 7, 7, 0, 1) << 40000;
    QTest::newRow("stereo 128 kbit/s at 44.1 kHz") << 44100 << 2 << mp3Options(1, 8, 11, 0, 1) << 100000;
    QTest::newRow("joint stereo VBR from 48000 Hz") << 48000 << 2 << mp3Options(2, 0, 17, 2, 2) << 100000;
    // An odd count that fits neither the blocks nor the stretches: 50001 is 24 blocks and 849
    // frames, or 62 stretches of 800 and 401 frames.
    QTest::newRow("mono 8 kbit/s ABR at 8 kHz from 16000 Hz") << 16000 << 1 << mp3Options(0, 1, 0, 1, 0) << 50001;
    QTest::newRow("mono 320 kbit/s at 48 kHz, stereo input") << 48000 << 2 << mp3Options(0, 9, 17, 0, 0) << 70000;
    // Shorter than one block, so the encoder gets no samples until end() and the output is made
    // there.
    QTest::newRow("less than a frame") << 44100 << 1 << mp3Options(0, 8, 11, 0, 1) << 100;
}

// Frames are written whole, but without a failed write every byte the encoder gives reaches the output, in order,
// the room for its Info frame filled with the frame reserved. Without an Info frame the encoder gives the very same
// audio; at the end the stream's Info frame counts the frames and bytes written.
void TestEncoderStream::writesWhatTheEncoderGives()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(Mp3Options, options);
    QFETCH(int, frames);
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EncoderStream stream(api, out);
    QCOMPARE(stream.start(rate, options), EncoderStream::Start::Ready);
    LameSpy::clear();
    const QVector<qint16> samples = sawtooth(frames * channels);
    // In stretches as a capture hands them over, so that blocks end inside a call.
    const int stretch = rate / 20;
    for (int first = 0; first < frames; first += stretch)
        stream.appendFrames(samples.constData() + first * channels, qMin(stretch, frames - first), channels);
    stream.end();
    QCOMPARE(stream.writes(), EncoderStream::Writes::Whole);
    QVERIFY(!LameSpy::encoded.isEmpty());
    const QByteArray written = out.data();
    const Mp3Frames walked = framesOf(written);
    const auto *data = reinterpret_cast<const uchar *>(written.constData());
    const int infoBytes = mp3FrameLength(data);
    QCOMPARE(written.size(), LameSpy::encoded.size());
    QVERIFY(written.mid(infoBytes) == LameSpy::encoded.mid(infoBytes));
    const QString problems = mp3FrameProblems(written);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    const std::optional<InfoFrame> reserved = readInfoFrame(data, written.size());
    QVERIFY(reserved && reserved->reserved);
    const QByteArray finished = stream.infoFrame();
    QCOMPARE(finished.size(), infoBytes);
    const std::optional<InfoFrame> info =
        readInfoFrame(reinterpret_cast<const uchar *>(finished.constData()), finished.size());
    QVERIFY(info && !info->reserved);
    QCOMPARE(info->frames, walked.count - 1);
    QCOMPARE(info->bytes, qint64(written.size()));

    LameApi untagged = api;
    untagged.lame_set_bWriteVbrTag = [](lame_t lame, int) { return LameSpy::real.lame_set_bWriteVbrTag(lame, 0); };
    QBuffer plain;
    plain.open(QIODevice::WriteOnly);
    EncoderStream plainStream(untagged, plain);
    QCOMPARE(plainStream.start(rate, options), EncoderStream::Start::Ready);
    for (int first = 0; first < frames; first += stretch)
        plainStream.appendFrames(samples.constData() + first * channels, qMin(stretch, frames - first), channels);
    plainStream.end();
    QVERIFY(plainStream.infoFrame().isEmpty());
    QVERIFY(plain.data() == written.mid(infoBytes));
}

void TestEncoderStream::onlyWholeFramesAroundAFullDisk_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::addColumn<Mp3Options>("options");
    QTest::addColumn<int>("frameBytes"); // 0: they vary
    QTest::addColumn<int>("room");
    QTest::addColumn<int>("roomAgainAtBlock"); // -1: full until the end

    // 64 kbit/s at 32 kHz: frames of 288 bytes, a block of 8000 Hz input about as many bytes as it has frames.
    const Mp3Options mono32k = mp3Options(0, 7, 7, 0, 1);
    const int block = EncoderStream::blockFrames;
    // 128 kbit/s at 48 kHz: frames of 384 bytes, fewer than two to a block.
    const Mp3Options stereo48k = mp3Options(1, 9, 11, 0, 1);
    const Mp3Options vbr = mp3Options(2, 0, 17, 2, 2);
    for (int room : {3 * block / 2, 2 * block + 225, 5 * block / 2 - 120}) {
        QTest::addRow("288-byte frames, room for %d bytes, full until the end", room)
            << 8000 << 1 << mono32k << 288 << room << -1;
        QTest::addRow("288-byte frames, room for %d bytes, room again", room)
            << 8000 << 1 << mono32k << 288 << room << 6;
    }
    QTest::newRow("384-byte frames, full until the end") << 48000 << 2 << stereo48k << 384 << 2000 << -1;
    QTest::newRow("384-byte frames, room again") << 48000 << 2 << stereo48k << 384 << 2000 << 8;
    QTest::newRow("VBR, full until the end") << 44100 << 2 << vbr << 0 << 2500 << -1;
    QTest::newRow("VBR, room again") << 44100 << 2 << vbr << 0 << 2500 << 10;
}

// After a write that did not fit, the output still ends with a whole frame, and what follows once there is room
// again begins a frame: the output holds the encoder's frames, whole, with some left out.
void TestEncoderStream::onlyWholeFramesAroundAFullDisk()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    QFETCH(Mp3Options, options);
    QFETCH(int, frameBytes);
    QFETCH(int, room);
    QFETCH(int, roomAgainAtBlock);
    FullDevice out(room);
    EncoderStream stream(api, out);
    QCOMPARE(stream.start(rate, options), EncoderStream::Start::Ready);
    LameSpy::clear();
    const int blocks = 20;
    const QVector<qint16> samples = sawtooth(blocks * EncoderStream::blockFrames * channels);
    qint64 encodedWhileFull = -1;
    for (int block = 0; block < blocks; ++block) {
        if (block == roomAgainAtBlock) {
            out.grow(1 << 20);
            encodedWhileFull = LameSpy::encoded.size();
        }
        stream.appendFrames(samples.constData() + block * EncoderStream::blockFrames * channels,
                            EncoderStream::blockFrames, channels);
        const QString problems = out.data.isEmpty() ? QString() : mp3FrameProblems(out.data);
        QVERIFY2(problems.isEmpty(), qPrintable(QStringLiteral("after block %1: %2").arg(block).arg(problems)));
    }
    stream.end();
    QVERIFY(stream.writes() != EncoderStream::Writes::Whole);
    const QString problems = mp3FrameProblems(out.data);
    QVERIFY2(problems.isEmpty(), qPrintable(problems));
    QVERIFY(out.data.size() < LameSpy::encoded.size());
    // Everything encoded once there was room again is there.
    if (roomAgainAtBlock >= 0)
        QVERIFY(out.data.endsWith(LameSpy::encoded.mid(encodedWhileFull)));
    if (frameBytes == 0)
        return;
    QCOMPARE(LameSpy::encoded.size() % frameBytes, 0);
    QCOMPARE(out.data.size() % frameBytes, 0);
    // The first frame is the Info frame, reserved: LAME's empty one is not written.
    const std::optional<InfoFrame> info =
        readInfoFrame(reinterpret_cast<const uchar *>(out.data.constData()), out.data.size());
    QVERIFY(info && info->reserved);
    int at = frameBytes;
    for (int written = frameBytes; written < out.data.size(); written += frameBytes) {
        while (at < LameSpy::encoded.size() &&
               LameSpy::encoded.mid(at, frameBytes) != out.data.mid(written, frameBytes))
            at += frameBytes;
        QVERIFY2(at < LameSpy::encoded.size(),
                 qPrintable(QStringLiteral("frame at %1 is none of the encoder's, in order").arg(written)));
        at += frameBytes;
    }
}

void TestEncoderStream::nothingIsWrittenWhileNoFileIsOpen()
{
    FullDevice out(0);
    out.close();
    EncoderStream stream(api, out);
    stream.start(8000, monoDefaults);
    appendMono(stream, sawtooth(2 * EncoderStream::blockFrames + 904));
    stream.end();
    QCOMPARE(stream.writes(), EncoderStream::Writes::Whole);
    QCOMPARE(LameSpy::log.count(QStringLiteral("encode %1").arg(EncoderStream::blockFrames)), 2);
}

// The ID3v2 tag comes once, right before the first encoded bytes; the audio is byte for byte what it is without
// it, and neither LAME's own ID3v1 nor ID3v2 tag gets into it.
void TestEncoderStream::tagGoesBeforeTheFirstAudio()
{
    // Unlike lame_get_brate, this function may be missing: start() still works, and only the tag
    // texts are left out.
    LameApi untagged = api;
    untagged.id3tag_init = nullptr;
    const TagTexts texts{"Ann", "Club", "Plus", "2024"};
    auto encode = [&](const LameApi &with, const TagTexts &tagTexts) {
        QBuffer out;
        out.open(QIODevice::WriteOnly);
        EncoderStream stream(with, out);
        stream.start(8000, monoDefaults);
        stream.setTag(tagTexts, 3, "B003");
        // Measured after start() and setTag() but before any audio. If either had written
        // something, the lambda returns a text in place of the file, and the comparisons fail with
        // it.
        const qint64 emptyUntil = out.size();
        appendMono(stream, sawtooth(9000));
        stream.end();
        return emptyUntil == 0 ? out.data() : QByteArray("written before the first audio");
    };
    // Without texts, or without the tag functions, the tag is the room kept for chapters alone.
    const QByteArray untaggedFile = encode(untagged, texts);
    // An ID3v2 size holds seven bits in each of its four bytes, so 00 00 40 00 means 0x40 << 7 =
    // 8192 bytes after the ten of the header. The explicit length of 10 is needed because the
    // literal contains zero bytes.
    QCOMPARE(untaggedFile.left(10 + chapterRoom),
             QByteArray("ID3\x03\x00\x00\x00\x00\x40\x00", 10) + QByteArray(chapterRoom, '\0'));
    const QByteArray audio = untaggedFile.mid(10 + chapterRoom);
    QVERIFY(audio.startsWith("\xff"));
    QVERIFY(!audio.contains("TAG"));
    QVERIFY(!audio.contains("ID3"));
    QCOMPARE(encode(api, {}), untaggedFile);

    const QByteArray tagged = encode(api, texts);
    QVERIFY(tagged.startsWith(QByteArray("ID3\x03\x00", 5)));
    // Puts the four seven-bit size bytes together and adds the header, which the stored size
    // leaves out. The top bit of each is clear, so the signed char does no harm.
    const int tagSize = 10 + (tagged.at(6) << 21 | tagged.at(7) << 14 | tagged.at(8) << 7 | tagged.at(9));
    QVERIFY(tagged.left(tagSize).contains("TIT2"));
    QVERIFY(tagged.left(tagSize).endsWith(QByteArray(chapterRoom, '\0')));
    // As hex, so that a failure prints readable bytes.
    QCOMPARE(tagged.mid(tagSize).toHex(), audio.toHex());
}

// None of these tests needs an application object or an event loop. The moc file is included below
// because the Q_OBJECT class is declared in this source file.
QTEST_APPLESS_MAIN(TestEncoderStream)
#include "tst_encoderstream.moc"
