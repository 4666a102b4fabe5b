// SPDX-License-Identifier: GPL-3.0-or-later
// The decoder of the recordings on files of the program's own encoder: their format and length, the sound as ffmpeg
// decodes it, seeks to the sample, a cut file and files that hold no MP3 sound.
#include "play/Mp3Decoder.h"
#include "tests/support/EncodedFile.h"
#include "tests/support/KnownSound.h"
#include "tests/support/Mp3Check.h"

#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

namespace
{

constexpr int mp3Frame = 1152; // samples in an MPEG-1 layer III frame, as at 32000 and 44100 Hz

// Three seconds of noise, the right channel (if any) other noise.
QVector<qint16> knownSound(int rate, int channels)
{
    const QVector<qint16> left = noise(3 * rate), right = noise(3 * rate, 777);
    QVector<qint16> samples;
    for (int i = 0; i < left.size(); ++i) {
        samples << left[i];
        if (channels == 2)
            samples << right[i];
    }
    return samples;
}

// The whole file, from where the decoder stands, as one vector.
QVector<qint16> decodeAll(Mp3Decoder &decoder)
{
    QVector<qint16> all;
    QVector<qint16> block(1000 * decoder.channels());
    for (int frames; (frames = decoder.decode(block.data(), 1000)) > 0;)
        all += block.mid(0, frames * decoder.channels());
    return all;
}

QVector<qint16> mono(const QVector<qint16> &samples, int channels)
{
    if (channels == 1)
        return samples;
    QVector<qint16> mixed;
    for (int i = 0; i + 1 < samples.size(); i += 2)
        mixed << qint16((samples[i] + samples[i + 1]) / 2);
    return mixed;
}

} // namespace

class TestMp3Decoder : public QObject
{
    Q_OBJECT

private slots:
    void decodesAsEveryPlayerAndSeeksToTheSample_data();
    void decodesAsEveryPlayerAndSeeksToTheSample();
    void cutFileDecodesToItsLastWholeFrame();
    void fileWithoutSound_data();
    void fileWithoutSound();

private:
    QTemporaryDir dir;
};

void TestMp3Decoder::decodesAsEveryPlayerAndSeeksToTheSample_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    QTest::newRow("mono 32000 Hz") << 32000 << 1;
    QTest::newRow("stereo 32000 Hz") << 32000 << 2;
    QTest::newRow("mono 44100 Hz") << 44100 << 1;
    QTest::newRow("stereo 44100 Hz") << 44100 << 2;
}

// The sound lies where ffmpeg puts it, the encoder's delay and padding left out as the file's Info frame says, so it
// is exactly as long as the sound played; after a seek the very samples of a decode from the start follow, at the
// sample asked for.
void TestMp3Decoder::decodesAsEveryPlayerAndSeeksToTheSample()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    const QString path = dir.filePath(QStringLiteral("%1-%2.mp3").arg(rate).arg(channels));
    const QVector<qint16> played = knownSound(rate, channels);
    QVERIFY(encodeMp3File(path, played, rate, channels, mp3Options(channels == 2 ? 1 : 0, rate == 32000 ? 7 : 8, 11, 0, 1)));

    Mp3Decoder decoder(path);
    QCOMPARE(decoder.error(), QString());
    QCOMPARE(decoder.rate(), rate);
    QCOMPARE(decoder.channels(), channels);
    const QVector<qint16> all = decodeAll(decoder);
    QCOMPARE(decoder.error(), QString());
    const qint64 frames = all.size() / channels;
    QCOMPARE(decoder.lengthFrames(), frames);
    QCOMPARE(decoder.lengthMs(), frames * 1000 / rate);
    QCOMPARE(frames, qint64(played.size() / channels));

    const QVector<qint16> ffmpeg = decodedMono(path);
    const QVector<qint16> ours = mono(all, channels);
    for (const int at : {rate / 2, rate * 2}) {
        const SoundMatch match = bestMatch(ours, at, ffmpeg, -mp3Frame, mp3Frame);
        QCOMPARE(match.lag, 0);
        QVERIFY2(match.score > 0.99, qPrintable(QString::number(match.score)));
    }

    for (const qint64 ms : {0, 1, 1234, 2500}) {
        QVERIFY(decoder.seekMs(ms));
        const qint64 frame = ms * rate / 1000;
        QCOMPARE(decoder.positionFrames(), frame);
        QVector<qint16> after(4096 * channels);
        QCOMPARE(decoder.decode(after.data(), 4096), 4096);
        int differs = 0;
        for (int i = 0; i < after.size(); ++i)
            differs = std::max(differs, qAbs(after[i] - all[int(frame * channels) + i]));
        QVERIFY2(differs <= 1, qPrintable(QStringLiteral("%1 ms: off by up to %2").arg(ms).arg(differs)));
    }
    QVERIFY(decoder.seekMs(decoder.lengthMs() + 1000));
    QCOMPARE(decoder.positionFrames(), frames);
    QVector<qint16> none(1000 * channels);
    QCOMPARE(decoder.decode(none.data(), 1000), 0);
    QCOMPARE(decoder.error(), QString());
}

// A recording cut by a crash or a full disk plays to its last whole frame, and says so in its length.
void TestMp3Decoder::cutFileDecodesToItsLastWholeFrame()
{
    const QString path = dir.filePath(QStringLiteral("cut.mp3"));
    QVERIFY(encodeMp3File(path, knownSound(32000, 1), 32000, 1, mp3Options(0, 7, 7, 0, 1)));
    QFile file(path);
    QVERIFY(file.resize(file.size() / 2 + 77));

    Mp3Decoder decoder(path);
    QCOMPARE(decoder.error(), QString());
    const QVector<qint16> all = decodeAll(decoder);
    QCOMPARE(decoder.error(), QString());
    QCOMPARE(all.size(), int(decoder.lengthFrames()));
    QVERIFY2(all.size() > 30000 && all.size() < 2 * 32000, qPrintable(QString::number(all.size())));
}

void TestMp3Decoder::fileWithoutSound_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("error");
    QTest::newRow("the marks file beside it") << QByteArray("1.015375\t1.015375\tMark 1\n")
                                              << "marks.mp3 holds no MP3 sound";
    QTest::newRow("empty") << QByteArray("") << "marks.mp3 holds no MP3 sound";
    QTest::newRow("not there") << QByteArray() << "Cannot open marks.mp3: No such file or directory";
}

void TestMp3Decoder::fileWithoutSound()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, error);
    const QString path = dir.filePath(QStringLiteral("marks.mp3"));
    QFile::remove(path);
    if (!bytes.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    Mp3Decoder decoder(path);
    QCOMPARE(decoder.error(), error);
    qint16 samples[16];
    QCOMPARE(decoder.decode(samples, 8), -1);
    QVERIFY(!decoder.seekMs(0));
}

QTEST_GUILESS_MAIN(TestMp3Decoder)
#include "tst_mp3decoder.moc"
