// SPDX-License-Identifier: GPL-3.0-or-later
// What the recorder tells of the sound that arrives: lost sound against a clock the test moves, clips and a dead
// input. Batches are handed to it directly, as the capture would.
#include "record/Recorder.h"
#include "tests/support/Mp3Check.h"
#include "tests/support/RecordingFixture.h"
#include "tests/support/TestCaptureSystem.h"
#include "tests/support/WarningLog.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{

constexpr qint64 nsPerMs = 1000000;
ClockReading testNow{nsPerMs, nsPerMs};
ClockReading testClocks() { return testNow; }

void advance(qint64 ms)
{
    testNow.awakeOrAsleepNs += ms * nsPerMs;
    testNow.awakeNs += ms * nsPerMs;
}

// A recorder on the test device at 8000 Hz mono, its warnings kept; setUp changes the settings first.
struct Watched : RecordingFixture {
    explicit Watched(void (*setUp)(SettingsValues &) = nullptr)
    {
        if (setUp)
            setUp(settings);
        settings.source = QStringLiteral("Mic");
        system.setDevices({{QStringLiteral("Mic"), {8000}, {1}}});
        recorder = std::make_unique<Recorder>(settings, system.devices().named(settings.source), system, api,
                                              counts, nullptr, testClocks);
        warnings = std::make_unique<WarningLog>(recorder.get());
        recorder->begin();
    }

    // Sound in batches of 50 ms, on time.
    void play(qint64 ms, const QVector<qint16> &batch = tone(400, 1))
    {
        for (qint64 done = 0; done < ms; done += 50) {
            advance(50);
            recorder->takeBatch(batch.constData(), batch.size());
        }
    }
    // Frozen, with nothing kept by the service.
    void lose(qint64 ms) { advance(ms); }

    const RecordingSession &session() const { return recorder->recordingSession(); }

    TestCaptureSystem system;
    std::unique_ptr<Recorder> recorder;
    std::unique_ptr<WarningLog> warnings;
};

} // namespace

class TestRecorder : public QObject
{
    Q_OBJECT

private slots:
    void gapsAreToldAtMostOnceAMinute();
    void sleepIsNamedAndWaitingLosesNothing();
    void holesTheServiceReportsAreGaps();
    void recordingTimeIsTheSoundInTheFile();
    void clipsAreCountedBeforeTheLevel();
    void doublePressIsOnePress();
    void doubleClickOnMarkOrNewFileIsOnePress();
    void silenceIsToldOnceAMinuteLong();
    void warningsMarkTheFileWhereTheyHappened();
    void hallAboveTheStopLevelIsToldAndMarked();
};

void TestRecorder::gapsAreToldAtMostOnceAMinute()
{
    Watched watched;
    watched.recorder->pressStartStop();
    watched.play(10000);
    watched.lose(5000);
    watched.play(3000);
    QCOMPARE(watched.warnings->lines(), QList<QStringList>{{"5.0 s of sound were lost in B001.mp3 at 0:00:10."}});
    const Warning told = watched.warnings->raised.at(0);
    QCOMPARE(told.cause, Warning::Cause::SoundLost);
    QCOMPARE(told.closing, QStringLiteral("The recording goes on in the same file."));
    QCOMPARE(watched.recorder->status().faults, QStringLiteral("1 gap, 5.0 s of sound lost"));
    QVERIFY(watched.session().isRecording());

    // Two more within the minute are held, then told in one box.
    watched.play(10000);
    watched.lose(2000);
    watched.play(10000);
    watched.lose(1000);
    watched.play(3000);
    watched.recorder->oneSecond();
    QCOMPARE(watched.warnings->raised.count(), 1);
    QCOMPARE(watched.recorder->status().faults, QStringLiteral("3 gaps, 8.0 s of sound lost"));
    watched.play(40000);
    watched.recorder->oneSecond();
    QCOMPARE(watched.warnings->lines().value(1), (QStringList{"2.0 s of sound were lost in B001.mp3 at 0:00:23.",
                                                              "1.0 s of sound were lost in B001.mp3 at 0:00:33."}));
    QCOMPARE(watched.warnings->raised.at(1).closing, told.closing);
    QCOMPARE(watched.recorder->status().faults, QStringLiteral("3 gaps, 8.0 s of sound lost"));

    // A new recording starts its own count.
    watched.recorder->pressStartStop();
    watched.play(600);
    watched.recorder->pressStartStop();
    QCOMPARE(watched.recorder->status().faults, QString());
}

void TestRecorder::sleepIsNamedAndWaitingLosesNothing()
{
    Watched watched;
    watched.play(2000);
    watched.lose(5000);
    watched.play(3000);
    QCOMPARE(watched.warnings->raised.count(), 0);

    watched.recorder->pressStartStop();
    watched.play(2000);
    testNow.awakeOrAsleepNs += 3600 * 1000 * nsPerMs;
    watched.play(3000);
    QCOMPARE(watched.warnings->lines(),
             QList<QStringList>{{"3600.0 s of sound were lost in B001.mp3 at 0:00:02. The computer was asleep."}});
}

// A hole in the stream, which the service says it dropped, is told as lost sound with its cause; it does not count
// against the clock, since the capture kept it as silence.
void TestRecorder::holesTheServiceReportsAreGaps()
{
    Watched watched;
    watched.recorder->pressStartStop();
    watched.play(4000);
    emit watched.system.lastCapture()->inputDropped(12000);
    watched.play(4000);
    QCOMPARE(watched.warnings->lines(),
             QList<QStringList>{{"1.5 s of sound were lost in B001.mp3 at 0:00:04. The sound service dropped it."}});
    QCOMPARE(watched.recorder->status().faults, QStringLiteral("1 gap, 1.5 s of sound lost"));
}

// Frames recorded, not seconds of a clock: a stall does not move it, and the level leaves it alone.
void TestRecorder::recordingTimeIsTheSoundInTheFile()
{
    Watched watched;
    QSignalSpy seconds(watched.recorder.get(), &Recorder::secondCounted);
    watched.recorder->pressStartStop();
    watched.play(2500);
    QCOMPARE(watched.session().elapsedSeconds(), 2);
    QCOMPARE(seconds.count(), 2);
    advance(30000);
    watched.recorder->oneSecond();
    QCOMPARE(watched.session().elapsedSeconds(), 2);
    watched.recorder->setLevel(0);
    watched.play(1000);
    QCOMPARE(watched.session().elapsedSeconds(), 3);
    QCOMPARE(seconds.count(), 3);
}

// The sound card clips whatever the level: a hot input is counted at a level of 50 % too.
void TestRecorder::clipsAreCountedBeforeTheLevel()
{
    Watched watched;
    QVector<qint16> hot = tone(400, 1, 20000);
    for (int i = 100; i < 104; ++i)
        hot[i] = 32767;
    watched.recorder->setLevel(50);
    watched.play(100, hot);
    QVERIFY(watched.recorder->status().clipMark > 0);
    QCOMPARE(watched.recorder->status().faults, QString());

    watched.recorder->pressStartStop();
    QCOMPARE(watched.recorder->status().clipMark, 0);
    watched.play(150, hot); // clipped every 50 ms: one stretch of clipping
    QCOMPARE(watched.recorder->status().faults, QStringLiteral("1 clip"));
    watched.play(600, tone(400, 1, 20000));
    watched.play(50, hot);
    QCOMPARE(watched.recorder->status().faults, QStringLiteral("2 clips"));
    QVERIFY(watched.recorder->status().clipMark > 0);
    watched.recorder->clearClipMark();
    QCOMPARE(watched.recorder->status().clipMark, 0);
    QCOMPARE(watched.recorder->status().faults, QStringLiteral("2 clips"));
    watched.play(50, tone(400, 1, 20000));
    QCOMPARE(watched.recorder->status().clipMark, 0);
    QCOMPARE(watched.warnings->raised.count(), 0);
}

// A second press within half a second of the one taken, by the clock and by the sound heard, does nothing: a double
// click starts or stops once.
void TestRecorder::doublePressIsOnePress()
{
    Watched watched;
    watched.recorder->pressStartStop();
    watched.recorder->pressStartStop();
    QVERIFY(watched.session().isRecording());
    watched.play(400);
    watched.recorder->pressStartStop();
    QVERIFY(watched.session().isRecording());
    watched.play(100);
    watched.recorder->pressStartStop();
    QVERIFY(!watched.session().isRecording());
    // The device away: half a second by the clock alone.
    watched.lose(500);
    watched.recorder->pressStartStop();
    QVERIFY(watched.session().isRecording());
    // A stalled program catching up: half a second of sound at once.
    const QVector<qint16> halfSecond = tone(4000, 1);
    watched.recorder->takeBatch(halfSecond.constData(), halfSecond.size());
    watched.recorder->pressStartStop();
    QVERIFY(!watched.session().isRecording());
    QCOMPARE(watched.files(), (QStringList{"B001.mp3", "B002.mp3", "B003.mp3"}));
}

void TestRecorder::doubleClickOnMarkOrNewFileIsOnePress()
{
    Watched watched;
    watched.recorder->pressStartStop();
    watched.play(600);
    watched.recorder->pressMark();
    watched.recorder->pressMark();
    QCOMPARE(watched.session().marksInFile(), 1);
    watched.play(600);
    watched.recorder->pressMark();
    QCOMPARE(watched.session().marksInFile(), 2);

    watched.recorder->pressNewFile();
    watched.recorder->pressNewFile();
    QCOMPARE(watched.session().trackNumber(), 2);
    watched.play(600);
    watched.recorder->pressNewFile();
    QCOMPARE(watched.session().trackNumber(), 3);
    QVERIFY(watched.session().isRecording());
}

void TestRecorder::silenceIsToldOnceAMinuteLong()
{
    Watched watched;
    const QVector<qint16> zeros(400, 0);
    QVector<qint16> faint(400, 0);
    faint[200] = -1;
    watched.play(120000, faint);
    QCOMPARE(watched.warnings->raised.count(), 0);
    QCOMPARE(watched.recorder->status().input, QString("from Mic"));

    watched.play(59950, zeros);
    QCOMPARE(watched.recorder->status().input, QString("from Mic"));
    watched.play(50, zeros);
    QCOMPARE(watched.recorder->status().input, QString("No sound at all from Mic"));
    watched.play(120000, zeros);
    QCOMPARE(watched.warnings->lines(), QList<QStringList>{{"No sound at all from Mic for a minute: check the "
                                                            "microphone, its cable and the mixer."}});
    QSignalSpy changes(watched.recorder.get(), &Recorder::stateChanged);
    watched.play(50, faint);
    QVERIFY(watched.recorder->status().input.startsWith("Sound back at "));
    QCOMPARE(changes.count(), 1);
    QCOMPARE(watched.warnings->over.size(), 1);
    QCOMPARE(watched.warnings->over.at(0).cause, Warning::Cause::NoSound);
}

// By the sound in the file, not the clock: a mark after lost sound is where the sound stands, and the loss is marked
// where it shows in the sound (to the batch), though it is told later.
void TestRecorder::warningsMarkTheFileWhereTheyHappened()
{
    Watched watched;
    watched.recorder->pressStartStop();
    watched.play(10000);
    watched.lose(5000);
    watched.play(3000);
    watched.recorder->pressMark();
    QVector<qint16> hot = tone(400, 1, 20000);
    for (int i = 100; i < 104; ++i)
        hot[i] = 32767;
    watched.play(50, hot);
    watched.system.lastCapture()->mute(true);
    watched.play(1000);
    watched.system.lastCapture()->mute(false);
    watched.play(1000);
    watched.play(60000, QVector<qint16>(400, 0));
    watched.play(1000);
    watched.system.lastCapture()->lose();
    QVERIFY(watched.system.lastCapture()->deliver(tone(400, 1)));
    watched.play(1000);
    watched.recorder->close();
    watched.recorder->waitForDisk();

    QCOMPARE(QString::fromUtf8(fileBytes(watched.dir.filePath("B001.txt"))),
             QStringLiteral("10.050000\t10.050000\tLost 5.0 s\n"
                            "13.000000\t13.000000\tMark 1\n"
                            "13.050000\t13.050000\tClip\n"
                            "13.050000\t13.050000\tInput muted\n"
                            "14.050000\t14.050000\tInput unmuted\n"
                            "75.050000\t75.050000\tNo sound\n"
                            "75.100000\t75.100000\tSound back\n"
                            "76.050000\t76.050000\tInput lost\n"));
    const QVector<Mp3Chapter> chapters{
        {0, 10050, "Start"},        {10050, 13000, "Lost 5.0 s"},  {13000, 13050, "Mark 1"},
        {13050, 13050, "Clip"},     {13050, 14050, "Input muted"}, {14050, 75050, "Input unmuted"},
        {75050, 75100, "No sound"}, {75100, 76050, "Sound back"},  {76050, 76050, "Input lost"}};
    QCOMPARE(mp3Chapters(watched.file(1)), chapters);
    // The input back begins the next file, which the loss ended: its start is where.
    QCOMPARE(watched.session().trackNumber(), 2);
    QVERIFY(!QFile::exists(watched.dir.filePath("B002.txt")));
}

// A recording by the sound level that a loud hall keeps from stopping: after a quarter of an hour without a check below
// the Stop Level the input's line says so and the file is marked there, without a box; the line goes with the
// recording.
void TestRecorder::hallAboveTheStopLevelIsToldAndMarked()
{
    Watched watched([](SettingsValues &settings) {
        settings.soundActivated = true;
        settings.startLevel = 5;
        settings.startTime = 0;
        settings.stopLevel = 5;
        settings.stopTime = 1000;
    });
    const QVector<qint16> faint(400, 1);
    watched.play(200, faint);
    watched.play(StopLevelWatch::minutes * 60000 - 50);
    QVERIFY(watched.session().isRecording());
    QCOMPARE(watched.recorder->status().input, QString("from Mic"));
    QSignalSpy changes(watched.recorder.get(), &Recorder::stateChanged);
    watched.play(100);
    QCOMPARE(watched.recorder->status().input, QString("The hall stays above the Stop Level: press Set Levels"));
    QVERIFY(changes.count() >= 1);
    watched.play(5000, faint);
    QCOMPARE(watched.recorder->status().input, QString("The hall stays above the Stop Level: press Set Levels"));
    watched.play(6000, faint);
    QVERIFY(!watched.session().isRecording());
    QCOMPARE(watched.recorder->status().input, QString("from Mic"));
    QCOMPARE(watched.warnings->raised.count(), 0);
    watched.recorder->close();
    watched.recorder->waitForDisk();
    const QStringList marks = QString::fromUtf8(fileBytes(watched.dir.filePath("B001.txt"))).split('\t');
    QCOMPARE(marks.size(), 3);
    QCOMPARE(marks.last(), QString("Hall above Stop Level\n"));
    // Where a quarter of an hour of checks had passed, from the start of the recording and its lead-in.
    QVERIFY2(qAbs(marks.first().toDouble() - StopLevelWatch::minutes * 60) < 0.5, qPrintable(marks.first()));
}

QTEST_MAIN(TestRecorder)
#include "tst_recorder.moc"
