// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/EncoderStream.h"
#include "mp3/Id3Frames.h"
#include "mp3/InfoFrame.h"
#include "mp3/Mp3Frames.h"
#include "mp3/TitleTag.h"
#include "record/ClipWatch.h"
#include "record/ClockText.h"
#include "record/EveningList.h"
#include "record/GapWatch.h"
#include "record/MarksFile.h"
#include "record/RecordingNote.h"
#include "tests/support/Mp3Check.h"
#include "tests/support/SessionFixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace
{

QStringList texts(const QVector<Mark> &marks)
{
    QStringList lines;
    for (const Mark &mark : marks)
        lines << QStringLiteral("%1 %2").arg(mark.ms).arg(mark.text);
    return lines;
}

// An evening in one folder, recorded by the program's own session as B001.mp3 … B010.mp3, and then some of it changed
// as a crash, an older version, the caller or another program leave files; B010 is still being recorded.
struct Evening : SessionFixture {
    Evening()
    {
        settings.noteFolder = dir.filePath("config");
        session = open();
        const QVector<qint16> second = tone(8000, 1);
        began = QDateTime::currentDateTime();
        for (int number = 1; number <= 10; ++number) {
            session->startRecording();
            feed(second);
            session->markByHand();
            if (number == 1) {
                // The watches word their marks as the recorder has them put in: a clip, and another within the
                // second (one mark), sound lost as a gap, then the caller's second mark.
                ClipWatch clips(1, 8000);
                feedHalf(second);
                session->markAt(session->recordedFrames(), clips.note(1, true, session->fileUnderWay()).mark);
                QVERIFY(clips.note(1, true, session->fileUnderWay()).mark.isEmpty());
                feedHalf(second);
                GapWatch gaps(8000);
                const FaultNews lost = gaps.dropped(9600, SoundGap::Cause::Dropped, 0, session->fileUnderWay());
                session->markAt(*lost.markFrame, lost.mark);
                feedHalf(second);
                session->markByHand();
            }
            feed(second);
            if (number < 10)
                session->stopRecording();
            session->waitForDisk();
        }
        recordedUntil = QDateTime::currentDateTime();
        // B002: the marks file went; the chapters in the tag still have the marks.
        QVERIFY(QFile::remove(marksFileName(file(2))));
        // B003: cut by a crash in the middle of a frame, before the finish wrote its chapters, and mended at the next
        // start.
        QByteArray three = fileBytes(file(3)).chopped(id3v1TagSize);
        const Mp3Frames threeFrames = framesOf(three);
        QVector<Id3Frame> unchaptered;
        for (const Id3Frame &frame : id3Frames(three.left(int(threeFrames.audioStart))).value_or(QVector<Id3Frame>()))
            if (frame.id != "CHAP" && frame.id != "CTOC")
                unchaptered << frame;
        three.replace(0, int(threeFrames.audioStart),
                      withId3Frames(three.left(int(threeFrames.audioStart)), unchaptered));
        QCOMPARE(framesOf(three).count, threeFrames.count);
        writeFileBytes(file(3), three + three.mid(int(threeFrames.audioStart), 100));
        // The run that crashed kept its note in a settings folder of its own: this one keeps B010's.
        const QString crashedRun = dir.filePath("crashed");
        RecordingNote(crashedRun).write(file(3), tags(), 3);
        QCOMPARE(recoverLastRun(crashedRun), QStringLiteral("Recovered B003.mp3 (0:02) from the last run"));
        // B004: not an MP3 file at all; B005: empty, as a waiting file is.
        writeFileBytes(file(4), "Notes for the tips of the evening\n");
        writeFileBytes(file(5), {});
        // B006: written by a version before the tag told when the sound began, and last changed yesterday.
        {
            QFile six(file(6));
            QVERIFY(six.open(QIODevice::ReadWrite));
            const QByteArray tag = readId3v2Tag(six);
            const QByteArray untimed = withId3Text(withId3Text(tag, "TDAT", {}), "TIME", {});
            QVERIFY(!untimed.isEmpty() && untimed != tag);
            QVERIFY(six.seek(0) && six.write(untimed) == untimed.size() && six.flush());
            sixChanged = QDateTime::currentDateTime().addDays(-1);
            QVERIFY(six.setFileTime(sixChanged, QFileDevice::FileModificationTime));
        }
        // B007: titled by the caller; B008: its title taken away.
        QVERIFY(writeTitle(file(7), QString::fromUtf8("Tip 7: Teacup Chain \u0141\u00f3d\u017a")));
        QVERIFY(writeTitle(file(8), QString()));
        // B009: as far as a copy being written has it: half a frame at its end, no ID3v1 tag yet.
        const QByteArray nine = fileBytes(file(9));
        ninthFinishedMs = qRound64(mp3Seconds(file(9)) * 1000);
        const QByteArray nineFrames = nine.chopped(id3v1TagSize);
        writeFileBytes(file(9), nineFrames + nineFrames.mid(int(framesOf(nineFrames).audioStart), 77));
        // Names the program does not make for "B", and a folder: none of them is listed.
        const QByteArray one = fileBytes(file(1));
        for (const char *name : {"B7.mp3", "B0011.mp3", "Bx012.mp3", "C001.mp3", "B001.MP3", "B013.mp3.part"})
            writeFileBytes(dir.filePath(name), one);
        QVERIFY(QDir(dir.path()).mkdir("B014.mp3"));
    }

    void feed(const QVector<qint16> &samples)
    {
        session->processSamples(samples.constData(), samples.size());
        session->waitForDisk();
    }
    void feedHalf(const QVector<qint16> &second) { feed(second.mid(0, second.size() / 2)); }

    std::unique_ptr<RecordingSession> session;
    QDateTime began;
    QDateTime recordedUntil;
    QDateTime sixChanged;
    qint64 ninthFinishedMs = 0;
};

} // namespace

class TestEveningList : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listed_data();
    void listed();
    void newestLast();
    void fileNamesOfTheEvening();
    void lengthTexts_data();
    void lengthTexts();
    void growingFileReadsAsItGrows();

private:
    std::unique_ptr<Evening> evening;
    QVector<EveningRecording> list;
};

void TestEveningList::initTestCase()
{
    evening = std::make_unique<Evening>();
    list = readEvening(evening->dir.path(), "B");
}

void TestEveningList::cleanupTestCase()
{
    evening->session.reset();
    evening.reset();
}

void TestEveningList::listed_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QStringList>("marks");
    QTest::addColumn<QStringList>("notes");
    QTest::addColumn<int>("gaps");
    QTest::addColumn<int>("clips");
    QTest::addColumn<bool>("beganInTag");

    const QStringList one{"1000 Mark 1"};
    QTest::newRow("marks, clips and a gap") << 1 << true << "B001" << QStringList{"1000 Mark 1", "2500 Mark 2"}
                                            << QStringList{"1500 Clip", "2000 Lost 1.2 s"} << 1 << 1 << true;
    QTest::newRow("marks file gone: the chapters") << 2 << true << "B002" << one << QStringList() << 0 << 0 << true;
    QTest::newRow("mended after a crash") << 3 << true << "B003" << one << QStringList() << 0 << 0 << true;
    QTest::newRow("not an MP3 file") << 4 << false << "" << QStringList() << QStringList() << 0 << 0 << false;
    QTest::newRow("empty") << 5 << false << "" << QStringList() << QStringList() << 0 << 0 << false;
    QTest::newRow("older version: no TIME") << 6 << true << "B006" << one << QStringList() << 0 << 0 << false;
    QTest::newRow("titled in place") << 7 << true << QString::fromUtf8("Tip 7: Teacup Chain \u0141\u00f3d\u017a") << one
                                     << QStringList() << 0 << 0 << true;
    QTest::newRow("no title: the file's name") << 8 << true << "B008" << one << QStringList() << 0 << 0 << true;
    QTest::newRow("being written, half a frame") << 9 << true << "B009" << one << QStringList() << 0 << 0 << true;
    QTest::newRow("the recording under way") << 10 << true << "B010" << one << QStringList() << 0 << 0 << true;
}

void TestEveningList::listed()
{
    QFETCH(int, number);
    QFETCH(bool, listed);
    QFETCH(QString, title);
    QFETCH(QStringList, marks);
    QFETCH(QStringList, notes);
    QFETCH(int, gaps);
    QFETCH(int, clips);
    QFETCH(bool, beganInTag);
    const auto row = std::find_if(list.cbegin(), list.cend(),
                                  [number](const EveningRecording &recording) { return recording.number == number; });
    QCOMPARE(row != list.cend(), listed);
    QCOMPARE(readRecording(evening->file(number), number).has_value(), listed);
    if (!listed)
        return;
    QCOMPARE(row->path, evening->file(number));
    QCOMPARE(row->title, title);
    QCOMPARE(texts(row->marks), marks);
    QCOMPARE(texts(row->notes), notes);
    QCOMPARE(row->gaps, gaps);
    QCOMPARE(row->clips, clips);
    QCOMPARE(row->beganInTag, beganInTag);
    // As long as it plays; the file being written as long as it was when finished. The recording under way has its
    // Info frame still reserved: ffmpeg plays it as a frame of silence, and the delays after it, where the list counts
    // the sound alone.
    const QByteArray bytes = fileBytes(row->path);
    const Mp3Frames frames = framesOf(bytes);
    const std::optional<InfoFrame> info = readInfoFrame(
        reinterpret_cast<const uchar *>(bytes.constData()) + frames.audioStart, bytes.size() - frames.audioStart);
    const qint64 reservedMs =
        number == 10 && info && info->reserved
            ? (frames.samplesPerFrame + info->delay + InfoFrame::decoderDelay) * 1000 / frames.sampleRate
            : 0;
    const qint64 expectedMs =
        number == 9 ? evening->ninthFinishedMs : qRound64(mp3Seconds(row->path) * 1000) - reservedMs;
    QVERIFY2(qAbs(row->lengthMs - expectedMs) <= 1, qPrintable(QStringLiteral("%1 ms").arg(row->lengthMs)));
    // The encoder still holds the last of the sound of the recording under way, up to a block and its look-ahead.
    const qint64 underWayMs = (2 * 8000 - EncoderStream::blockFrames) / 8 - 100;
    QVERIFY(row->lengthMs >= (number == 1 ? 3500 : number == 10 ? underWayMs : 2000));
    if (beganInTag) {
        const QTime from = evening->began.time();
        QVERIFY(row->began >= QDateTime(evening->began.date(), QTime(from.hour(), from.minute())));
        QVERIFY(row->began <= evening->recordedUntil);
        QCOMPARE(row->began.time().second(), 0);
    } else {
        // The modification time less the length.
        QCOMPARE(row->began, evening->sixChanged.addMSecs(-row->lengthMs));
    }
}

// By when they began: the file of the older version from yesterday first, then tonight's in turn, the one being
// recorded last.
void TestEveningList::newestLast()
{
    QVector<int> numbers;
    for (const EveningRecording &recording : qAsConst(list))
        numbers << recording.number;
    QCOMPARE(numbers, (QVector<int>{6, 1, 2, 3, 7, 8, 9, 10}));
    QVERIFY(readEvening(evening->dir.filePath("nowhere"), "B").isEmpty());
    // Files changed before a given time are left out unread: yesterday's.
    numbers.clear();
    for (const EveningRecording &recording : readEvening(evening->dir.path(), "B", evening->began.addSecs(-3600)))
        numbers << recording.number;
    QCOMPARE(numbers, (QVector<int>{1, 2, 3, 7, 8, 9, 10}));
    QVERIFY(readEvening(evening->dir.path(), "spring-fling-").isEmpty());
}

// Only the names outputFileName() makes for the File Name are the evening's.
void TestEveningList::fileNamesOfTheEvening()
{
    QCOMPARE(outputFileNumber("B001.mp3", "B"), 1);
    QCOMPARE(outputFileNumber("B1234.mp3", "B"), 1234);
    QCOMPARE(outputFileNumber("spring-fling-007.mp3", "spring-fling-"), 7);
    QCOMPARE(outputFileNumber("042.mp3", ""), 42);
    for (const char *name : {"B7.mp3", "B0011.mp3", "Bx012.mp3", "C001.mp3", "B001.MP3", "B000.mp3", "B-01.mp3",
                             "B+01.mp3", "B 001.mp3", "B001.txt", "B.mp3", "spring-fling-2-001.mp3"})
        QVERIFY2(outputFileNumber(name, name[0] == 's' ? "spring-fling-" : "B") == 0, name);
}

void TestEveningList::lengthTexts_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");

    QTest::newRow("none") << qint64(0) << "0:00";
    QTest::newRow("seconds") << qint64(7) << "0:07";
    QTest::newRow("minutes") << qint64(187) << "3:07";
    QTest::newRow("under an hour") << qint64(3599) << "59:59";
    QTest::newRow("an hour") << qint64(3600) << "1:00:00";
    QTest::newRow("hours") << qint64(3 * 3600 + 62) << "3:01:02";
}

void TestEveningList::lengthTexts()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    QCOMPARE(lengthText(seconds), text);
}

// Read while the writer's thread writes it, the recording under way is listed every time, as long as the whole frames
// it has, never longer than the sound given to it, and never shorter than it was.
void TestEveningList::growingFileReadsAsItGrows()
{
    const QString path = evening->file(10);
    const QVector<qint16> tenth = tone(800, 1);
    qint64 lastMs = 0;
    for (int i = 0; i < 100; ++i) {
        evening->session->processSamples(tenth.constData(), tenth.size());
        const std::optional<EveningRecording> row = readRecording(path, 10);
        QVERIFY(row);
        QVERIFY(row->lengthMs >= lastMs);
        QVERIFY(row->lengthMs <= evening->session->recordedFrames() / 8);
        QCOMPARE(texts(row->marks), QStringList{"1000 Mark 1"});
        lastMs = row->lengthMs;
    }
    evening->session->waitForDisk();
    QVERIFY(readRecording(path, 10)->lengthMs >= lastMs);
    QVERIFY(lastMs > 10000);
}

QTEST_GUILESS_MAIN(TestEveningList)
#include "tst_eveninglist.moc"
