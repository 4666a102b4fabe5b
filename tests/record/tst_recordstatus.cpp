// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/RecordStatus.h"

#include <QtTest>

namespace
{
using Facts = RecordStatus::Facts;
using Silence = Capture::Silence;
using SaveState = NumberedFiles::SaveState;

Facts waiting(int track = 1)
{
    Facts facts;
    facts.track = track;
    facts.device = QStringLiteral("USB Audio CODEC Analog Stereo");
    return facts;
}

Facts recording(qint64 seconds, int track = 4)
{
    Facts facts = waiting(track);
    facts.recording = true;
    facts.recordedSeconds = seconds;
    return facts;
}

template <typename Change> Facts with(Facts facts, Change change)
{
    change(facts);
    return facts;
}

} // namespace

Q_DECLARE_METATYPE(RecordStatus::Facts)

class TestRecordStatus : public QObject
{
    Q_OBJECT

private slots:
    void wordsForWhatHappens_data();
    void wordsForWhatHappens();
    void lastLinesOfTheRecording_data();
    void lastLinesOfTheRecording();
};

void TestRecordStatus::wordsForWhatHappens_data()
{
    QTest::addColumn<Facts>("facts");
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("input");

    const QString from = QStringLiteral("from USB Audio CODEC Analog Stereo");
    QTest::newRow("waiting") << waiting() << "Waiting to record track 001" << from;
    QTest::newRow("recording") << recording(192) << "Recording track 004 0:03:12" << from;
    QTest::newRow("muted while recording: the recording stays in sight")
        << with(recording(192), [](Facts &f) { f.silence = Silence::Muted; }) << "Recording track 004 0:03:12"
        << "Input muted: USB Audio CODEC Analog Stereo";
    QTest::newRow("turned down while waiting")
        << with(waiting(), [](Facts &f) { f.silence = Silence::TurnedDown; }) << "Waiting to record track 001"
        << "Input turned down to zero: USB Audio CODEC Analog Stereo";
    QTest::newRow("lost while waiting")
        << with(waiting(2), [](Facts &f) { f.lost = true; }) << "Waiting to record track 002"
        << "Input lost: waiting for USB Audio CODEC Analog Stereo";
    QTest::newRow("lost during a recording by hand, which goes on once it is back")
        << with(waiting(2), [](Facts &f) { f.lost = f.interrupted = true; }) << "Waiting to go on in track 002"
        << "Input lost: waiting for USB Audio CODEC Analog Stereo";
    QTest::newRow("a minute of zeros")
        << with(recording(75), [](Facts &f) { f.silent = true; }) << "Recording track 004 0:01:15"
        << "No sound at all from USB Audio CODEC Analog Stereo";
    QTest::newRow("a hall above the Stop Level")
        << with(recording(900), [](Facts &f) { f.hallAboveStopLevel = true; }) << "Recording track 004 0:15:00"
        << "The hall stays above the Stop Level: press Set Levels";
    QTest::newRow("a lost input goes before the hall")
        << with(recording(900), [](Facts &f) { f.hallAboveStopLevel = f.lost = true; }) << "Recording track 004 0:15:00"
        << "Input lost: waiting for USB Audio CODEC Analog Stereo";
    QTest::newRow("no device at all") << with(waiting(), [](Facts &f) { f.device.clear(); })
                                      << "Waiting to record track 001" << "No audio input device";
    QTest::newRow("a note of what came right, for a while")
        << with(recording(5), [](Facts &f) { f.note = QStringLiteral("Input back at 07:15:07"); })
        << "Recording track 004 0:00:05" << "Input back at 07:15:07";
    QTest::newRow("what is wrong goes before the note")
        << with(waiting(), [](Facts &f) {
               f.note = QStringLiteral("Sound back at 07:15:07");
               f.silence = Silence::Muted;
           })
        << "Waiting to record track 001" << "Input muted: USB Audio CODEC Analog Stereo";
    QTest::newRow("cannot create the file")
        << with(waiting(3), [](Facts &f) { f.saveState = SaveState::NoFile; }) << "Not saving: cannot create file 003"
        << from;
    QTest::newRow("cannot write the file")
        << with(recording(9, 3), [](Facts &f) { f.saveState = SaveState::WritesFailing; })
        << "Not saving: cannot write file 003" << from;
    QTest::newRow("closed before the disk has it all")
        << with(recording(9, 3), [](Facts &f) {
               f.saveState = SaveState::WritesFailing;
               f.finishing = true;
           })
        << "Writing the recording to the disk" << QString();
    QTest::newRow("disk too slow")
        << with(recording(9, 3), [](Facts &f) { f.saveState = SaveState::DiskTooSlow; })
        << "Not saving: the disk is too slow for file 003" << from;
    QTest::newRow("no encoder") << with(waiting(), [](Facts &f) { f.saveState = SaveState::NoEncoder; })
                                << "Not saving: MP3 encoder missing" << from;
    QTest::newRow("settings refused") << with(waiting(), [](Facts &f) { f.saveState = SaveState::EncoderRefused; })
                                      << "Not saving: MP3 settings refused" << from;
    QTest::newRow("saving again")
        << with(recording(9, 3), [](Facts &f) { f.saveState = SaveState::SavingAgain; })
        << "Recording track 003 0:00:09" << from;
    QTest::newRow("room running low") << with(recording(5), [](Facts &f) { f.secondsLeft = 200; })
                                      << "Recording track 004 0:00:05 (3 min left)" << from;
    QTest::newRow("seconds left") << with(waiting(), [](Facts &f) { f.secondsLeft = 20; })
                                  << "Waiting to record track 001 (20 s left)" << from;
}

void TestRecordStatus::wordsForWhatHappens()
{
    QFETCH(Facts, facts);
    QFETCH(QString, line);
    QFETCH(QString, input);
    const RecordStatus status = RecordStatus::of(facts);
    QCOMPARE(status.line, line);
    QCOMPARE(status.input, input);
    // No room is told before the disk was looked at.
    QCOMPARE(status.room, QString());
    facts.secondsOfRoom = 41 * 3600 + 10 * 60;
    QCOMPARE(RecordStatus::of(facts).room, QString("Room for 41 h"));
    facts.secondsOfRoom = 20;
    QCOMPARE(RecordStatus::of(facts).room, QString("Room for 20 s"));
}

void TestRecordStatus::lastLinesOfTheRecording_data()
{
    QTest::addColumn<Facts>("facts");
    // The Last line and the faults line under it.
    QTest::addColumn<QStringList>("lines");
    QTest::newRow("before the first recording") << waiting() << QStringList{QString(), QString()};
    const auto begun = [](Facts facts, int peak) {
        facts.begun = true;
        facts.peak = peak;
        return facts;
    };
    QTest::newRow("just begun, nothing heard") << begun(recording(0), 0) << QStringList{"Last: 0:00:00 -infdB", QString()};
    QTest::newRow("half scale") << begun(recording(192), 16384) << QStringList{"Last: 0:03:12 -6.0dB", QString()};
    QTest::newRow("one of each")
        << with(begun(recording(65), 32768),
                [](Facts &f) {
                    f.clips = f.gaps = f.marks = 1;
                    f.lostSeconds = 0.4;
                })
        << QStringList{"Last: 0:01:05 0.0dB", "1 clip, 1 gap, 0.4 s of sound lost, 1 mark"};
    QTest::newRow("several, after the stop")
        << with(begun(waiting(2), 1000),
                [](Facts &f) {
                    f.recordedSeconds = 3723;
                    f.clips = 3;
                    f.gaps = 2;
                    f.lostSeconds = 8;
                    f.marks = 12;
                })
        << QStringList{"Last: 1:02:03 -30.3dB", "3 clips, 2 gaps, 8.0 s of sound lost, 12 marks"};
}

void TestRecordStatus::lastLinesOfTheRecording()
{
    QFETCH(Facts, facts);
    QFETCH(QStringList, lines);
    const RecordStatus status = RecordStatus::of(facts);
    QCOMPARE((QStringList{status.last, status.faults}), lines);
}

QTEST_APPLESS_MAIN(TestRecordStatus)
#include "tst_recordstatus.moc"
