// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/LevelsMeasurement.h"
#include "record/StopLevelWatch.h"
#include "record/SuggestedLevels.h"

#include <QtTest>

Q_DECLARE_METATYPE(SuggestedLevels::Outcome)

namespace
{

using Outcome = SuggestedLevels::Outcome;
constexpr int perSecond = 100 / checkHundredths;

// seconds of readings going round the levels given: a steady sound as {11}, a wavering one as {10, 12, 11}.
QVector<int> sound(double seconds, const QVector<int> &levels)
{
    QVector<int> readings;
    for (int i = 0; i < int(seconds * perSecond); ++i)
        readings << levels.at(i % levels.size());
    return readings;
}

// The hall of a noisy evening, chatter and fans, read as the meter reads pink noise at -29 dBFS: 11 give or take 1.
QVector<int> noisyHall(double seconds) { return sound(seconds, {11, 10, 12, 11, 11}); }

// The calling: a second of the hall while the caller draws breath, then calling with the hall behind, then the hall.
QVector<int> calling(const QVector<int> &levels, const QVector<int> &hall = noisyHall(10))
{
    return hall.mid(0, perSecond) + sound(8, levels) + hall.mid(0, perSecond);
}

} // namespace

class TestSetLevels : public QObject
{
    Q_OBJECT

private slots:
    void rule_data();
    void rule();
    void measurementListensThenAsksThenSuggests();
    void hallAboveStopLevelForAQuarterOfAnHour();
};

void TestSetLevels::rule_data()
{
    QTest::addColumn<QVector<int>>("hall");
    QTest::addColumn<QVector<int>>("calling");
    QTest::addColumn<int>("startTime");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<int>("hallLevel");
    QTest::addColumn<int>("callingLevel");
    QTest::addColumn<int>("startLevel");
    QTest::addColumn<int>("stopLevel");

    // A calling as the meter reads it over 65 ms: around its level, dipping a little between words.
    const QVector<int> calling35 = {30, 35, 33, 35, 32, 35, 28, 34, 35, 31};
    QTest::newRow("noisy hall") << noisyHall(10) << calling(calling35) << 75 << Outcome::Found << 11 << 35 << 24 << 16;
    QTest::newRow("quiet hall") << sound(10, {2, 2, 3, 2, 2}) << calling(calling35, sound(10, {2})) << 75
                                << Outcome::Found << 2 << 35 << 13 << 5;
    QTest::newRow("silent input") << sound(10, {0}) << calling({20}, sound(10, {0})) << 75 << Outcome::Found << 0 << 20
                                  << 7 << 3;
    QTest::newRow("loud hall, loud calling")
        << sound(10, {30, 29, 31, 30, 30}) << calling({80, 75, 85}, sound(10, {30})) << 75 << Outcome::Found << 30 << 85
        << 60 << 42;
    // Laughter and a cough (a fifth of the readings) leave the hall's level where its floor is.
    QTest::newRow("chatter bursts") << sound(10, {11, 11, 30, 11, 11, 12, 10, 45, 11, 11}) << calling(calling35) << 75
                                    << Outcome::Found << 11 << 35 << 24 << 16;
    // Calling above the levels the Settings offer: Start stays at their highest.
    QTest::newRow("hot input") << sound(10, {40}) << calling({200}, sound(10, {40})) << 75 << Outcome::Found << 40
                               << 200 << 100 << 68;
    QTest::newRow("barely above the hall")
        << noisyHall(10) << calling({15, 17, 14, 16}) << 75 << Outcome::NotLouder << 11 << 0 << 0 << 0;
    QTest::newRow("no calling") << noisyHall(10) << noisyHall(10) << 75 << Outcome::NotLouder << 11 << 0 << 0 << 0;
    // Laughter while the caller stays silent: loud now and then, never a calling.
    QTest::newRow("no calling, laughter") << noisyHall(10) << sound(10, {11, 11, 40, 11, 11, 11, 11, 11, 11, 11}) << 75
                                          << Outcome::NotLouder << 11 << 0 << 0 << 0;
    QTest::newRow("a cough") << noisyHall(10) << noisyHall(4) + sound(0.5, {40}) + noisyHall(5.5) << 75
                             << Outcome::NotLouder << 11 << 0 << 0 << 0;
    // Words that fall to the hall's level every 0.2 s hold nothing above it for 0.75 s, but do for 0.05 s.
    QTest::newRow("choppy calling") << noisyHall(10) << calling({35, 35, 35, 11}) << 75 << Outcome::NotHeld << 11 << 35
                                    << 11 << 16;
    QTest::newRow("choppy calling, start time 0")
        << noisyHall(10) << calling({35, 35, 35, 11}) << 0 << Outcome::Found << 11 << 35 << 24 << 16;
}

void TestSetLevels::rule()
{
    QFETCH(QVector<int>, hall);
    QFETCH(QVector<int>, calling);
    QFETCH(int, startTime);
    QFETCH(Outcome, outcome);
    const SuggestedLevels levels = suggestLevels(hall, calling, startTime);
    QCOMPARE(levels.outcome, outcome);
    QTEST(levels.hall, "hallLevel");
    if (outcome == Outcome::NotLouder)
        return;
    QTEST(levels.calling, "callingLevel");
    QTEST(levels.startLevel, "startLevel");
    QTEST(levels.stopLevel, "stopLevel");
}

void TestSetLevels::measurementListensThenAsksThenSuggests()
{
    LevelsMeasurement measurement;
    QCOMPARE(measurement.words(8, 5), QString("Start Level 8, Stop Level 5"));
    QVERIFY(!measurement.holdsTrigger());
    QVERIFY(!measurement.take(50));

    measurement.start(75);
    QVERIFY(measurement.holdsTrigger());
    QCOMPARE(measurement.words(8, 5), QString("Listening to the hall: leave it as it is between tips"));
    const QVector<int> hall = noisyHall(LevelsMeasurement::stepSeconds);
    for (int i = 0; i < hall.size() - 1; ++i)
        QVERIFY(!measurement.take(hall.at(i)));
    QVERIFY(measurement.take(hall.last()));
    QCOMPARE(measurement.words(8, 5), QString("Now call as you would, for about 10 seconds"));

    // The calling's step lasts as long as the hall's.
    const QVector<int> heard = calling({35}, noisyHall(10));
    QCOMPARE(heard.size(), LevelsMeasurement::readingsPerStep);
    for (int i = 0; i < heard.size() - 1; ++i)
        QVERIFY(!measurement.take(heard.at(i)));
    QVERIFY(!measurement.hasSuggestion());
    QVERIFY(measurement.take(heard.last()));
    QVERIFY(measurement.hasSuggestion());
    QVERIFY(measurement.holdsTrigger()); // until the caller decides
    QCOMPARE(measurement.words(8, 5), QString("The hall reads 11, your calling 35. Start Level 24, Stop Level 16."));
    QVERIFY(!measurement.take(11));

    // Again, with nothing called.
    measurement.start(75);
    QVERIFY(!measurement.hasSuggestion());
    for (int i = 0; i < 2 * LevelsMeasurement::readingsPerStep; ++i)
        measurement.take(11);
    QCOMPARE(measurement.step(), LevelsMeasurement::Step::Suggested);
    QVERIFY(!measurement.hasSuggestion());
    QCOMPARE(measurement.words(8, 5), QString("Your calling is not clearly louder than the hall: move the microphone "
                                              "closer or turn the level up."));
    measurement.stop();
    QVERIFY(!measurement.holdsTrigger());
    QCOMPARE(measurement.words(8, 5), QString("Start Level 8, Stop Level 5"));
}

void TestSetLevels::hallAboveStopLevelForAQuarterOfAnHour()
{
    const qint64 quarterHour = qint64(StopLevelWatch::minutes) * 60 * perSecond;
    const FileUnderWay recording{true, 44100 * 900, QStringLiteral("hall-001.mp3")};
    StopLevelWatch watch;
    FaultNews news = watch.batch(quarterHour - 1, recording);
    QVERIFY(!news.changed && news.mark.isEmpty() && !watch.isAbove());
    news = watch.batch(quarterHour, recording);
    QVERIFY(news.changed && watch.isAbove());
    QCOMPARE(news.mark, QString("Hall above Stop Level"));
    QVERIFY(!news.warning); // told on the input's line, not in a box
    // Marked once, and told while the recording goes on, though the hall dips below for a moment.
    news = watch.batch(quarterHour + 1, recording);
    QVERIFY(!news.changed && news.mark.isEmpty());
    QVERIFY(!watch.batch(0, recording).changed && watch.isAbove());
    // Over once the recording stopped.
    news = watch.batch(0, FileUnderWay{false, 0, QStringLiteral("hall-002.mp3")});
    QVERIFY(news.changed && !watch.isAbove() && news.mark.isEmpty());
    QVERIFY(watch.batch(quarterHour, recording).changed);
    watch.restart();
    QVERIFY(!watch.isAbove());
}

QTEST_APPLESS_MAIN(TestSetLevels)

#include "tst_setlevels.moc"
