// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/EveningText.h"

#include <QtTest>

Q_DECLARE_METATYPE(EveningRecording)

class TestEveningText : public QObject
{
    Q_OBJECT

private slots:
    void columnsOfARecording_data();
    void columnsOfARecording();
    void marksToJumpTo_data();
    void marksToJumpTo();
    void playbackLineSaysWhereAndHowFar();
};

void TestEveningText::columnsOfARecording_data()
{
    QTest::addColumn<EveningRecording>("recording");
    QTest::addColumn<QStringList>("columns");

    EveningRecording plain;
    plain.number = 3;
    plain.title = QStringLiteral("spring-fling-003");
    plain.began = QDateTime(QDate(2025, 3, 5), QTime(20, 15, 40));
    plain.lengthMs = 187'900;
    QTest::newRow("no faults: the columns stay empty")
        << plain << QStringList{"003", "spring-fling-003", "20:15", "3:07", "", "", ""};

    EveningRecording faults = plain;
    faults.number = 1042;
    faults.marks = {{1000, "Mark 1"}, {2000, "Mark 2"}};
    faults.gaps = 1;
    faults.clips = 12;
    faults.lengthMs = 3'723'000;
    faults.began = QDateTime();
    QTest::newRow("an hour and more, marks, faults, no start known")
        << faults << QStringList{"1042", "spring-fling-003", "", "1:02:03", "2", "1", "12"};
}

void TestEveningText::columnsOfARecording()
{
    QFETCH(EveningRecording, recording);
    QFETCH(QStringList, columns);
    QCOMPARE(eveningColumns(recording), columns);
}

void TestEveningText::marksToJumpTo_data()
{
    QTest::addColumn<qint64>("position");
    QTest::addColumn<qint64>("next");     // -1: none
    QTest::addColumn<qint64>("previous"); // -1: none

    QTest::newRow("before the first") << qint64(500) << qint64(10'000) << qint64(-1);
    QTest::newRow("on a mark") << qint64(10'000) << qint64(40'000) << qint64(-1);
    QTest::newRow("just past a mark: Previous goes to the one before")
        << qint64(41'500) << qint64(90'000) << qint64(10'000);
    QTest::newRow("well past a mark: Previous goes back to it") << qint64(45'000) << qint64(90'000) << qint64(40'000);
    QTest::newRow("after the last") << qint64(95'000) << qint64(-1) << qint64(90'000);
}

void TestEveningText::marksToJumpTo()
{
    QFETCH(qint64, position);
    QFETCH(qint64, next);
    QFETCH(qint64, previous);
    // Out of order, as a loss marked late is.
    const QVector<Mark> marks{{40'000, "Mark 2"}, {10'000, "Mark 1"}, {90'000, "Mark 3"}};
    QCOMPARE(nextMark(marks, position).value_or(-1), next);
    QCOMPARE(previousMark(marks, position).value_or(-1), previous);
}

void TestEveningText::playbackLineSaysWhereAndHowFar()
{
    QCOMPARE(playbackLine("Headphones", 42'900, 190'000), QString("Playing through Headphones 0:42 of 3:10"));
    QCOMPARE(playbackLine("Headphones", -30, 190'000), QString("Playing through Headphones 0:00 of 3:10"));
}

QTEST_APPLESS_MAIN(TestEveningText)
#include "tst_eveningtext.moc"
