// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/Mp3Options.h"

#include <QtTest>

class TestMp3Options : public QObject
{
    Q_OBJECT

private slots:
    void listPositionsGiveEncoderValues_data();
    void listPositionsGiveEncoderValues();
};

void TestMp3Options::listPositionsGiveEncoderValues_data()
{
    QTest::addColumn<QVector<int>>("indices"); // channels, frequency, bitrate, encoding, quality
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("outRate");
    QTest::addColumn<int>("bitrate");
    QTest::addColumn<int>("vbr");
    QTest::addColumn<int>("quality");

    // Position 7 is 32000 Hz in the frequency list and 64 kbit/s in the bitrate list. These values
    // are also what the rows with bad positions fall back to.
    QTest::newRow("defaults") << QVector<int>{0, 7, 7, 0, 1} << int(MONO) << 1 << 32000 << 64 << int(vbr_off) << 5;
    QTest::newRow("first items") << QVector<int>{0, 0, 0, 0, 0} << int(MONO) << 1 << 0 << 8 << int(vbr_off) << 7;
    QTest::newRow("stereo") << QVector<int>{1, 1, 1, 1, 2} << int(STEREO) << 2 << 8000 << 16 << int(vbr_abr) << 2;
    QTest::newRow("last items") << QVector<int>{2, 9, 17, 2, 2} << int(JOINT_STEREO) << 2 << 48000 << 320
                                << int(vbr_mtrh) << 2;
    QTest::newRow("middle") << QVector<int>{1, 5, 11, 1, 1} << int(STEREO) << 2 << 22050 << 128 << int(vbr_abr) << 5;
    // Past either end of a list: that option's default, the others as given.
    QTest::newRow("all -1") << QVector<int>{-1, -1, -1, -1, -1} << int(MONO) << 1 << 32000 << 64 << int(vbr_off) << 5;
    // The first positions past the end, which fixes the list lengths at 3, 10, 18, 3 and 3.
    QTest::newRow("all one past") << QVector<int>{3, 10, 18, 3, 3} << int(MONO) << 1 << 32000 << 64 << int(vbr_off)
                                  << 5;
    // Only the channel position is bad and becomes mono; 2, 16, 2 and 0 still give 11025 Hz, 256
    // kbit/s, vbr_mtrh and quality 7.
    QTest::newRow("huge channel index") << QVector<int>{1000000, 2, 16, 2, 0} << int(MONO) << 1 << 11025 << 256
                                        << int(vbr_mtrh) << 7;
    QTest::newRow("negative bitrate") << QVector<int>{2, 8, -5, 1, 0} << int(JOINT_STEREO) << 2 << 44100 << 64
                                      << int(vbr_abr) << 7;
}

void TestMp3Options::listPositionsGiveEncoderValues()
{
    QFETCH(QVector<int>, indices);
    // The order of the arguments is that of the indices column; all five are ints, so the compiler
    // would not notice two swapped.
    const Mp3Options options = mp3Options(indices[0], indices[1], indices[2], indices[3], indices[4]);
    QTEST(int(options.mode), "mode");
    QTEST(options.channels, "channels");
    // The flag and the count say the same thing twice and must agree, also after a fallback.
    QCOMPARE(options.stereo, options.channels == 2);
    QTEST(options.outRate, "outRate");
    QTEST(options.bitrate, "bitrate");
    QTEST(int(options.vbr), "vbr");
    QTEST(options.quality, "quality");
}

QTEST_APPLESS_MAIN(TestMp3Options)
#include "tst_mp3options.moc"
