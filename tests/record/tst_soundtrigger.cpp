// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/SoundTrigger.h"

#include <QtTest>

class TestSoundTrigger : public QObject
{
    Q_OBJECT

private slots:
    void startAfterStartTime_data();
    void startAfterStartTime();
    void quietCheckRestartsTheCount();
    void stopRules_data();
    void stopRules();
};

// The checks needed are the start time divided by 5, rounded up, and at least one: 0 gives 1, 6
// gives 2, 102 gives 21.
void TestSoundTrigger::startAfterStartTime_data()
{
    QTest::addColumn<int>("startTime");
    QTest::addColumn<int>("loudChecks"); // the check that starts the recording

    QTest::newRow("0") << 0 << 1;
    QTest::newRow("5") << 5 << 1;
    QTest::newRow("6") << 6 << 2;
    QTest::newRow("75") << 75 << 15;
    QTest::newRow("100") << 100 << 20;
    QTest::newRow("102") << 102 << 21;
}

void TestSoundTrigger::startAfterStartTime()
{
    QFETCH(int, startTime);
    QFETCH(int, loudChecks);
    const TriggerSettings settings{10, startTime, 10, 2000};
    int count = 0;
    // Runs one check short of the start; with one check needed it does not run at all.
    for (int check = 1; check < loudChecks; ++check) {
        QCOMPARE(triggerCheck(settings, false, 10, count), TriggerAction::None); // equal to the start level is loud
        QCOMPARE(count, check);
    }
    QCOMPARE(triggerCheck(settings, false, 11, count), TriggerAction::Start);
    QCOMPARE(count, 0);
}

void TestSoundTrigger::quietCheckRestartsTheCount()
{
    const TriggerSettings settings{10, 100, 10, 2000};
    int count = 0;
    // A start time of 100 needs 20 loud checks, so 19 leave it one short.
    for (int check = 0; check < 19; ++check)
        QCOMPARE(triggerCheck(settings, false, 50, count), TriggerAction::None);
    QCOMPARE(triggerCheck(settings, false, 9, count), TriggerAction::None);
    QCOMPARE(count, 0);
    for (int check = 0; check < 19; ++check)
        QCOMPARE(triggerCheck(settings, false, 50, count), TriggerAction::None);
    QCOMPARE(triggerCheck(settings, false, 50, count), TriggerAction::Start);
}

void TestSoundTrigger::stopRules_data()
{
    QTest::addColumn<int>("stopLevel");
    QTest::addColumn<int>("stopTime");
    QTest::addColumn<int>("initialCount");
    QTest::addColumn<QVector<int>>("levels");
    QTest::addColumn<QVector<int>>("counts"); // after each check
    QTest::addColumn<int>("stopsAt");         // index of the stopping check, -1 for none

    QTest::newRow("stop time 0") << 5 << 0 << 0 << QVector<int>{4} << QVector<int>{0} << 0;
    // Time 10 needs two quiet checks in a row. The first 4 counts 1, the 5 resets it, and the next
    // two 4s reach the stop at index 3.
    QTest::newRow("equal is not quiet") << 5 << 10 << 0 << QVector<int>{4, 5, 4, 4} << QVector<int>{1, 0, 1, 0} << 3;
    QTest::newRow("loud keeps recording") << 5 << 10 << 0 << QVector<int>{6, 7, 100} << QVector<int>{0, 0, 0} << -1;
    QTest::newRow("stop time 11") << 5 << 11 << 0 << QVector<int>{0, 0, 0} << QVector<int>{1, 2, 0} << 2;
    // A manual start leaves the count of loud checks; the first check while recording goes on from it.
    QTest::newRow("count carried over") << 5 << 2000 << 7 << QVector<int>{0} << QVector<int>{8} << -1;
}

void TestSoundTrigger::stopRules()
{
    QFETCH(int, stopLevel);
    QFETCH(int, stopTime);
    QFETCH(int, initialCount);
    QFETCH(QVector<int>, levels);
    QFETCH(QVector<int>, counts);
    QFETCH(int, stopsAt);
    // With a start level of 0 every level in the table is loud by the start rule, so the expected
    // counts show that the stop level alone decides here.
    const TriggerSettings settings{0, 0, stopLevel, stopTime};
    int count = initialCount;
    for (int i = 0; i < levels.size(); ++i) {
        const TriggerAction action = triggerCheck(settings, true, levels[i], count);
        QCOMPARE(action, i == stopsAt ? TriggerAction::Stop : TriggerAction::None);
        QCOMPARE(count, counts[i]);
    }
}

QTEST_APPLESS_MAIN(TestSoundTrigger)
#include "tst_soundtrigger.moc"
