// SPDX-License-Identifier: GPL-3.0-or-later
// The checks on what arrives from the capture (lost sound against the clock, clips and a dead input) and on the room
// left on the disk.
#include "record/ClipCounter.h"
#include "record/FreeSpaceWatch.h"
#include "record/GapDetector.h"
#include "record/LevelGain.h"
#include "record/RoomText.h"
#include "record/SilenceWatch.h"

#include <QtTest>

#include <vector>

namespace
{

constexpr qint64 nsPerMs = 1000000;

// A capture delivering batches to a gap detector, on clocks the test moves.
struct Feed {
    explicit Feed(int framesPerSecond) : rate(framesPerSecond), detector(framesPerSecond) {}

    // Batches of batchMs for the given time, each with the frames a card whose clock runs at speed would give.
    void play(qint64 ms, int batchMs = 50, double speed = 1.0)
    {
        for (qint64 done = 0; done < ms; done += batchMs) {
            advance(batchMs);
            owed += batchMs * rate * speed / 1000.0;
            const qint64 frames = qint64(owed);
            owed -= double(frames);
            arrive(frames);
        }
    }
    // The program stood still; the service then hands on what it kept in one go.
    void freeze(qint64 ms, qint64 keptMs)
    {
        advance(ms);
        arrive(keptMs * rate / 1000);
    }
    void sleep(qint64 ms) { now.awakeOrAsleepNs += ms * nsPerMs; }
    void advance(qint64 ms)
    {
        now.awakeOrAsleepNs += ms * nsPerMs;
        now.awakeNs += ms * nsPerMs;
    }
    void arrive(qint64 frames)
    {
        if (const std::optional<SoundGap> gap = detector.framesArrived(frames, now))
            gaps.push_back(*gap);
    }
    double lostSeconds(size_t i) const { return double(gaps.at(i).lostFrames) / rate; }

    const int rate;
    GapDetector detector;
    ClockReading now{1000 * nsPerMs, 1000 * nsPerMs};
    double owed = 0;
    std::vector<SoundGap> gaps;
};

} // namespace

class TestInputChecks : public QObject
{
    Q_OBJECT

private slots:
    void driftIsNeverAGap_data();
    void driftIsNeverAGap();
    void stallsAndGaps_data();
    void stallsAndGaps();
    void suspendIsAGapWhileAsleep();
    void gapIsToldOnceTheBacklogHasArrived();
    void restartForgetsTheTimeAway();
    void clips_data();
    void clips();
    void clipRunGoesOnIntoTheNextBatch();
    void silenceIsExactZerosForAMinute();
    void levelScales();
    void lowSpaceIsWarnedOnce();
    void roomInWords_data();
    void roomInWords();
};

void TestInputChecks::driftIsNeverAGap_data()
{
    QTest::addColumn<double>("speed");
    QTest::addColumn<int>("batchMs");
    QTest::newRow("card 0.1 % slow") << 0.999 << 50;
    QTest::newRow("card 0.1 % fast") << 1.001 << 50;
    QTest::newRow("card 0.1 % slow, batches of 1 s") << 0.999 << 1000;
}

// Four hours of a card whose clock is off by 0.1 %: 14 s behind or ahead by the end, and never a gap.
void TestInputChecks::driftIsNeverAGap()
{
    QFETCH(double, speed);
    QFETCH(int, batchMs);
    Feed feed(48000);
    feed.play(4 * 3600 * 1000, batchMs, speed);
    QCOMPARE(feed.gaps.size(), size_t(0));
}

void TestInputChecks::stallsAndGaps_data()
{
    QTest::addColumn<int>("frozenMs");
    QTest::addColumn<int>("keptMs");
    QTest::addColumn<double>("lostSeconds");
    QTest::newRow("3 s frozen, all kept") << 3000 << 3000 << 0.0;
    QTest::newRow("10 s frozen, all kept") << 10000 << 10000 << 0.0;
    QTest::newRow("a late batch") << 400 << 400 << 0.0;
    QTest::newRow("32 s frozen, 24 s kept") << 32000 << 24000 << 8.0;
    QTest::newRow("1 s frozen, nothing kept") << 1000 << 0 << 1.0;
    QTest::newRow("0.3 s lost: too little to tell from jitter") << 300 << 0 << 0.0;
}

// A stall that the backlog makes up for is no gap; what the service did not keep is, once, at its length.
void TestInputChecks::stallsAndGaps()
{
    QFETCH(int, frozenMs);
    QFETCH(int, keptMs);
    QFETCH(double, lostSeconds);
    Feed feed(44100);
    feed.play(60000);
    feed.freeze(frozenMs, keptMs);
    feed.play(60000);
    if (lostSeconds == 0) {
        QCOMPARE(feed.gaps.size(), size_t(0));
        return;
    }
    QCOMPARE(feed.gaps.size(), size_t(1));
    QVERIFY2(qAbs(feed.lostSeconds(0) - lostSeconds) < 0.1, qPrintable(QString::number(feed.lostSeconds(0))));
    QVERIFY(feed.gaps.at(0).cause == SoundGap::Cause::Unknown);
}

// The computer slept for ten minutes: the clock that runs on in sleep tells the gap and why.
void TestInputChecks::suspendIsAGapWhileAsleep()
{
    Feed feed(48000);
    feed.play(30000);
    feed.sleep(600000);
    feed.play(30000);
    QCOMPARE(feed.gaps.size(), size_t(1));
    QVERIFY2(qAbs(feed.lostSeconds(0) - 600) < 0.1, qPrintable(QString::number(feed.lostSeconds(0))));
    QVERIFY(feed.gaps.at(0).cause == SoundGap::Cause::Asleep);
}

// The backlog after a stall arrives in pieces; the gap is told when it has all come, placed behind what was kept.
void TestInputChecks::gapIsToldOnceTheBacklogHasArrived()
{
    Feed feed(44100);
    feed.play(10000);
    feed.advance(32000);
    for (int piece = 0; piece < 24; ++piece) {
        feed.advance(10);
        feed.arrive(44100);
    }
    QCOMPARE(feed.gaps.size(), size_t(0));
    feed.play(GapDetector::settleMs + 200);
    QCOMPARE(feed.gaps.size(), size_t(1));
    QVERIFY2(qAbs(feed.lostSeconds(0) - 8.2) < 0.1, qPrintable(QString::number(feed.lostSeconds(0))));
    const double sinceSeconds = double(feed.gaps.at(0).framesSince) / 44100;
    QVERIFY2(sinceSeconds > 1.4 && sinceSeconds < 1.8, qPrintable(QString::number(sinceSeconds)));
    feed.play(60000);
    QCOMPARE(feed.gaps.size(), size_t(1));
}

void TestInputChecks::restartForgetsTheTimeAway()
{
    Feed feed(8000);
    feed.play(5000);
    feed.advance(20000);
    feed.detector.restart();
    feed.play(5000);
    QCOMPARE(feed.gaps.size(), size_t(0));
}

// At a rate of 8 frames a second, half a second is 4 frames.
void TestInputChecks::clips_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<QVector<qint16>>("samples");
    QTest::addColumn<int>("clips");
    const qint16 top = 32767;
    const qint16 bottom = -32768;
    QTest::newRow("two at full scale") << 1 << QVector<qint16>{0, top, top, 0} << 0;
    QTest::newRow("three at full scale") << 1 << QVector<qint16>{0, top, top, top, 0} << 1;
    QTest::newRow("a long run is one clip") << 1 << QVector<qint16>(500, top) << 1;
    QTest::newRow("-32768 and -32767") << 1 << QVector<qint16>{bottom, bottom, -32767, 5, bottom} << 1;
    QTest::newRow("one below full scale breaks the run") << 1 << QVector<qint16>{top, 32766, top, top} << 0;
    QTest::newRow("runs under half a second apart are one clip")
        << 1 << QVector<qint16>{top, top, top, 0, 0, 0, bottom, bottom, bottom} << 1;
    QTest::newRow("runs half a second apart are two clips")
        << 1 << QVector<qint16>{top, top, top, 0, 0, 0, 0, bottom, bottom, bottom} << 2;
    QVector<qint16> claps;
    for (int clap = 0; clap < 10; ++clap)
        claps << QVector<qint16>{top, bottom, top, top, 0, 0, 0, 0};
    QTest::newRow("ten claps a second apart are ten clips") << 1 << claps << 10;
    QTest::newRow("stereo: three in a row on the left") << 2 << QVector<qint16>{top, 0, top, 0, top, 0} << 1;
    QTest::newRow("stereo: alternating channels are no run")
        << 2 << QVector<qint16>{top, 0, 0, top, top, 0, 0, top} << 0;
    QTest::newRow("stereo: both channels at once are one clip") << 2 << QVector<qint16>(6, bottom) << 1;
    QTest::newRow("stereo: one channel then the other, close together")
        << 2 << QVector<qint16>{top, 0, top, 0, top, 0, 0, top, 0, top, 0, top} << 1;
}

void TestInputChecks::clips()
{
    QFETCH(int, channels);
    QFETCH(QVector<qint16>, samples);
    QFETCH(int, clips);
    ClipCounter counter(channels, 8);
    QCOMPARE(counter.count(samples.constData(), samples.size()), clips);
}

// A run and the half second after it go on into the next batch.
void TestInputChecks::clipRunGoesOnIntoTheNextBatch()
{
    ClipCounter counter(2, 8);
    const QVector<qint16> first{0, 32767, 0, 32767};
    const QVector<qint16> second{0, 32767, 0, 0, 0, 0};
    const QVector<qint16> quiet(8, 0);
    QCOMPARE(counter.count(first.constData(), first.size()), 0);
    QCOMPARE(counter.count(second.constData(), second.size()), 1);
    QCOMPARE(counter.count(first.constData(), first.size()), 0);
    QCOMPARE(counter.count(second.constData(), second.size()), 0); // clipped again within half a second
    QCOMPARE(counter.count(quiet.constData(), quiet.size()), 0);
    QCOMPARE(counter.count(first.constData(), first.size()), 0);
    QCOMPARE(counter.count(second.constData(), second.size()), 1);
}

// Exact zeros for a minute are no sound at all; the faintest noise, even once a second, is a live input.
void TestInputChecks::silenceIsExactZerosForAMinute()
{
    SilenceWatch watch(8000);
    const QString device = QStringLiteral("USB Audio CODEC");
    const QVector<qint16> zeros(8000 * 2, 0);
    QVector<qint16> faint(8000 * 2, 0);
    faint[7] = 1;
    for (int second = 0; second < 120; ++second)
        QVERIFY(!watch.batch(faint.constData(), faint.size(), 2, false, device).changed);
    QVERIFY(!watch.isSilent());

    for (int second = 1; second < 60; ++second)
        QVERIFY(!watch.batch(zeros.constData(), zeros.size(), 2, false, device).changed);
    QVERIFY(!watch.isSilent());
    const FaultNews silent = watch.batch(zeros.constData(), zeros.size(), 2, false, device);
    QVERIFY(watch.isSilent());
    QCOMPARE(silent.mark, QStringLiteral("No sound"));
    QVERIFY(silent.warning && silent.warning->text().startsWith("No sound at all from USB Audio CODEC for a minute"));
    QVERIFY(!watch.batch(zeros.constData(), zeros.size(), 2, false, device).changed);
    QVERIFY(watch.batch(faint.constData(), faint.size(), 2, false, device).changed);
    QVERIFY(!watch.isSilent());

    // The zeros after the last sound in a batch count toward the minute.
    for (int second = 0; second < 59; ++second)
        watch.batch(zeros.constData(), zeros.size(), 2, false, device).changed;
    QVERIFY(watch.batch(zeros.constData(), zeros.size(), 2, false, device).changed);
    watch.restart();
    QVERIFY(!watch.isSilent());
}

void TestInputChecks::levelScales()
{
    const QVector<qint16> samples{-32768, -3, 0, 1000, 32767};
    LevelGain gain(100);
    QCOMPARE(gain.apply(samples.constData(), samples.size()), samples.constData());
    gain.setLevel(50);
    const qint16 *half = gain.apply(samples.constData(), samples.size());
    QCOMPARE(QVector<qint16>(half, half + samples.size()), (QVector<qint16>{-16384, -1, 0, 500, 16383}));
    gain.setLevel(0);
    const qint16 *none = gain.apply(samples.constData(), samples.size());
    QCOMPARE(QVector<qint16>(none, none + samples.size()), QVector<qint16>(samples.size(), 0));
}

void TestInputChecks::lowSpaceIsWarnedOnce()
{
    SettingsValues settings; // 64 kbit/s: 480000 bytes a minute
    settings.saveFolder = QStringLiteral("/media/stick/evening");
    FreeSpaceWatch watch(settings);
    const FaultNews enough = watch.noteFreeSpace(qint64(480000) * 10);
    QVERIFY(!watch.secondsLeft());
    QCOMPARE(watch.secondsOfRoom(), std::optional<qint64>(600));
    QVERIFY(enough.changed && !enough.warning);
    const FaultNews low = watch.noteFreeSpace(qint64(480000) * 10 - 1);
    QCOMPARE(watch.secondsLeft(), std::optional<qint64>(599));
    QVERIFY(low.warning);
    QCOMPARE(low.warning->cause, Warning::Cause::Other);
    QCOMPARE(low.warning->text(), QStringLiteral("Only 9 min of recording fit into /media/stick/evening. Free "
                                                 "some space or choose another Save to folder."));
    const FaultNews lower = watch.noteFreeSpace(qint64(480000) * 3 + 16000);
    QCOMPARE(watch.secondsLeft(), std::optional<qint64>(182));
    QVERIFY(lower.changed && !lower.warning);
    // Less room in the same words is nothing new.
    QVERIFY(!watch.noteFreeSpace(qint64(480000) * 3 + 8000).changed);
    const FaultNews seconds = watch.noteFreeSpace(160000);
    QVERIFY(seconds.changed && !seconds.warning);
    QCOMPARE(watch.secondsLeft(), std::optional<qint64>(20));
}

void TestInputChecks::roomInWords_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("words");
    QTest::newRow("none") << qint64(0) << "0 s";
    QTest::newRow("seconds") << qint64(20) << "20 s";
    QTest::newRow("a minute") << qint64(60) << "1 min";
    QTest::newRow("minutes, seconds dropped") << qint64(3 * 60 + 59) << "3 min";
    QTest::newRow("an hour") << qint64(3600) << "1 h";
    QTest::newRow("hours and minutes") << qint64(3 * 3600 + 25 * 60 + 7) << "3 h 25 min";
    QTest::newRow("ten hours and more: hours") << qint64(41 * 3600 + 59 * 60) << "41 h";
}

void TestInputChecks::roomInWords()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, words);
    QCOMPARE(roomText(seconds), words);
}

QTEST_APPLESS_MAIN(TestInputChecks)
#include "tst_inputchecks.moc"
