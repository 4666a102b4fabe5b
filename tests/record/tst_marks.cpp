// SPDX-License-Identifier: GPL-3.0-or-later
// Marks and the split into a new file, on the session without a window: the marks file beside the recording, the
// chapters in its ID3v2 tag read back by ffprobe and mutagen, and the sound across the seams of a split.
#include "mp3/EncoderStream.h"
#include "mp3/Mp3Frames.h"
#include "record/ClipWatch.h"
#include "record/MarksFile.h"
#include "record/RecordingSession.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/KnownSound.h"
#include "tests/support/Mp3Check.h"
#include "tests/support/SessionFixture.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{

struct Fixture : SessionFixture {
    QString marksFile(int number) const
    {
        return dir.filePath(QStringLiteral("B%1.txt").arg(number, 3, 10, QChar('0')));
    }
};

// The samples, and then what the disk made of them, as a batch of the capture and its writes.
void feed(RecordingSession &session, const QVector<qint16> &samples)
{
    session.processSamples(samples.constData(), samples.size());
    session.waitForDisk();
}

// A stop by the button, with the file finished on the disk.
void stop(RecordingSession &session)
{
    session.stopRecording();
    session.waitForDisk();
}

QString text(const QString &path) { return QString::fromUtf8(fileBytes(path)); }

// What follows the ID3v2 tag: the MP3 frames and the ID3v1 tag.
QByteArray afterId3v2(const QString &path)
{
    const QByteArray bytes = fileBytes(path);
    const Mp3Frames frames = scanMp3Frames(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
    return bytes.mid(int(frames.audioStart));
}

// Records the sound played in batches of 1600 frames (50 ms at 32000 Hz), split into a new file after 64000 frames and
// after 139200; the three files are finished on the disk.
void recordSplitTwice(Fixture &fixture, const QVector<qint16> &played)
{
    auto session = fixture.open();
    session->startRecording();
    const int batch = 1600;
    for (int at = 0; at < played.size(); at += batch) {
        session->processSamples(played.constData() + at, qMin(batch, int(played.size()) - at));
        if (at + batch == 32000 * 2 || at + batch == 32000 * 4 + 1600 * 7)
            session->splitFile();
    }
    session->close();
    session->waitForDisk();
}

// The three files, each decoded alone as players decode them, one after the other; seams: where the second and the
// third begin.
QVector<qint16> decodedAlone(const Fixture &fixture, QVector<int> &seams)
{
    QVector<qint16> joined;
    for (int number = 1; number <= 3; ++number) {
        joined += decodedMono(fixture.file(number));
        seams << joined.size();
    }
    seams.removeLast();
    return joined;
}

} // namespace

class TestMarks : public QObject
{
    Q_OBJECT

private slots:
    void marksLandInTheTextFileAndTheChapters();
    void chaptersLeaveTheAudioAsItIs();
    void moreMarksThanTheTagHoldsStayInTheTextFile();
    void marksOnlyWhileRecordingAndCountedPerFile();
    void aMarksFileThatCannotBeWrittenStopsNothing();
    void fullAtTheLastFlushIsMarkedHoweverTheFileEnds_data();
    void fullAtTheLastFlushIsMarkedHoweverTheFileEnds();
    void marksFileReadForMending_data();
    void marksFileReadForMending();
    void splitLosesAndRepeatsNothing();
    void splitFilesJoinWithoutAClick_data();
    void splitFilesJoinWithoutAClick();
    void splitRestartsTheStopTime();
};

void TestMarks::marksLandInTheTextFileAndTheChapters()
{
    Fixture fixture;
    auto session = fixture.open();
    session->startRecording();
    feed(*session, tone(8123, 1));
    QCOMPARE(session->recordedFrames(), 8123);
    session->markByHand();
    feed(*session, tone(4000, 1));
    // Clips mark the file once a second at most.
    ClipWatch clips(1, 8000);
    const auto clip = [&](int began) {
        const FaultNews news = clips.note(began, true, session->fileUnderWay());
        if (!news.mark.isEmpty())
            session->mark(news.mark);
    };
    clip(1);
    feed(*session, tone(4000, 1));
    clip(2);
    feed(*session, tone(4000, 1));
    clip(1);
    feed(*session, tone(100, 1));
    session->markByHand();
    QCOMPARE(session->marksInFile(), 2);
    feed(*session, tone(4000, 1));
    const QString marks = "1.015375\t1.015375\tMark 1\n"
                          "1.515375\t1.515375\tClip\n"
                          "2.515375\t2.515375\tClip\n"
                          "2.527875\t2.527875\tMark 2\n";
    // On the disk as each mark is made, before the file is finished.
    QCOMPARE(text(fixture.marksFile(1)), marks);
    stop(*session);

    QCOMPARE(text(fixture.marksFile(1)), marks);
    const QString path = fixture.file(1);
    QCOMPARE(mp3Problem(path, 24223, 8000, 1), QString());
    QCOMPARE(mp3valProblems(path), QString());
    const QVector<Mp3Chapter> chapters{
        {0, 1015, "Start"}, {1015, 1515, "Mark 1"}, {1515, 2515, "Clip"}, {2515, 2528, "Clip"}, {2528, 3028, "Mark 2"}};
    QCOMPARE(mp3Chapters(path), chapters);
    const QMap<QString, QString> frames = id3v2Frames(path);
    QCOMPARE(frames.value("CTOC"), QStringLiteral("3:chp0,chp1,chp2,chp3,chp4"));
    QCOMPARE(frames.value("TIT2"), QStringLiteral("B001"));
    QCOMPARE(frames.value("TPE1"), RecordingFixture::tags().artist);
    QCOMPARE(fixture.warnings, QStringList());
}

// The chapters go into room the tag kept from the start: the frames and the ID3v1 tag are the same bytes as in a
// file without marks, and so is the tag's size; with no tag texts the file still has room for them.
void TestMarks::chaptersLeaveTheAudioAsItIs()
{
    for (const bool tagged : {true, false}) {
        QByteArray audio[2];
        qint64 tagSize[2] = {};
        for (const bool marked : {false, true}) {
            Fixture fixture;
            if (!tagged)
                fixture.setTags({});
            auto session = fixture.open();
            session->startRecording();
            feed(*session, tone(12000, 1));
            if (marked)
                session->markByHand();
            feed(*session, tone(12000, 1, 3000, 7));
            stop(*session);
            audio[marked] = afterId3v2(fixture.file(1));
            tagSize[marked] = fileBytes(fixture.file(1)).size() - audio[marked].size();
            QCOMPARE(mp3Chapters(fixture.file(1)).size(), marked ? 2 : 0);
            QCOMPARE(QFile::exists(fixture.marksFile(1)), marked);
        }
        QVERIFY(!audio[0].isEmpty());
        QVERIFY(audio[0] == audio[1]);
        QCOMPARE(tagSize[0], tagSize[1]);
    }
}

void TestMarks::moreMarksThanTheTagHoldsStayInTheTextFile()
{
    Fixture fixture;
    auto session = fixture.open();
    session->startRecording();
    constexpr int made = 400;
    for (int i = 0; i < made; ++i) {
        feed(*session, tone(80, 1));
        session->markByHand();
    }
    stop(*session);
    const QStringList lines = text(fixture.marksFile(1)).split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), made);
    QCOMPARE(lines.last(), QStringLiteral("4.000000\t4.000000\tMark 400"));
    const QVector<Mp3Chapter> chapters = mp3Chapters(fixture.file(1));
    QVERIFY2(chapters.size() > 100 && chapters.size() < made, qPrintable(QString::number(chapters.size())));
    for (int i = 1; i < chapters.size(); ++i)
        QCOMPARE(chapters[i], (Mp3Chapter{i * 10, (i + 1) * 10, QStringLiteral("Mark %1").arg(i)}));
    QCOMPARE(mp3Problem(fixture.file(1), made * 80, 8000, 1), QString());
}

void TestMarks::marksOnlyWhileRecordingAndCountedPerFile()
{
    Fixture fixture;
    auto session = fixture.open();
    feed(*session, tone(4000, 1));
    session->markByHand();
    session->mark(QStringLiteral("Input muted"));
    QCOMPARE(session->marksInFile(), 0);
    // A recording that got no sound leaves neither its file nor its marks.
    session->startRecording();
    session->markByHand();
    stop(*session);
    QCOMPARE(fixture.files(), QStringList{"B001.mp3"});
    session->startRecording();
    feed(*session, tone(4000, 1));
    session->markByHand();
    stop(*session);
    session->startRecording();
    feed(*session, tone(4000, 1));
    stop(*session);
    session->startRecording();
    feed(*session, tone(2000, 1));
    session->markByHand();
    stop(*session);
    QCOMPARE(fixture.files(), (QStringList{"B001.mp3", "B001.txt", "B002.mp3", "B003.mp3", "B003.txt", "B004.mp3"}));
    QCOMPARE(text(fixture.marksFile(1)), QStringLiteral("0.500000\t0.500000\tMark 1\n"));
    QCOMPARE(text(fixture.marksFile(3)), QStringLiteral("0.250000\t0.250000\tMark 1\n"));
    QCOMPARE(mp3Chapters(fixture.file(2)).size(), 0);
}

// The marks file is in the way (a folder of its name): the recording and its chapters go on, and the caller is told
// once.
void TestMarks::aMarksFileThatCannotBeWrittenStopsNothing()
{
    Fixture fixture;
    QVERIFY(QDir(fixture.dir.path()).mkdir("B001.txt"));
    auto session = fixture.open();
    session->startRecording();
    feed(*session, tone(4000, 1));
    session->markByHand();
    feed(*session, tone(4000, 1));
    session->markByHand();
    feed(*session, tone(4000, 1));
    QVERIFY(session->isRecording());
    stop(*session);
    QCOMPARE(fixture.warnings.size(), 1);
    QVERIFY2(fixture.warnings[0].startsWith("Unable to write the marks to file "), qPrintable(fixture.warnings[0]));
    QCOMPARE(mp3Problem(fixture.file(1), 12000, 8000, 1), QString());
    const QVector<Mp3Chapter> chapters{{0, 500, "Start"}, {500, 1000, "Mark 1"}, {1000, 1500, "Mark 2"}};
    QCOMPARE(mp3Chapters(fixture.file(1)), chapters);
}

Q_DECLARE_METATYPE(QVector<Mark>)

void TestMarks::fullAtTheLastFlushIsMarkedHoweverTheFileEnds_data()
{
    QTest::addColumn<bool>("byStop");
    QTest::newRow("stop") << true;
    QTest::newRow("window closed") << false;
}

// The disk fills up just as the encoder's last frames and the ID3v1 tag come: a Stop and a close mark it alike, in
// the marks file and in the chapters, which still fit the tag's room.
void TestMarks::fullAtTheLastFlushIsMarkedHoweverTheFileEnds()
{
    QFETCH(bool, byStop);
    Fixture fixture;
    auto session = fixture.open();
    session->startRecording();
    feed(*session, tone(2 * EncoderStream::blockFrames + 1000, 1));
    {
        const FileSizeLimit full(QFileInfo(fixture.file(1)).size());
        if (byStop)
            session->stopRecording();
        else
            session->close();
        session->waitForDisk();
    }
    QStringList chapters;
    for (const Mp3Chapter &chapter : mp3Chapters(fixture.file(1)))
        chapters << chapter.title;
    QCOMPARE(chapters, (QStringList{"Start", "Disk full"}));
    QVERIFY(text(fixture.marksFile(1)).endsWith("\tDisk full\n"));
    QVERIFY(fileBytes(fixture.file(1)).right(128).left(3) != "TAG");
    QCOMPARE(fixture.warnings,
             QStringList{QStringLiteral("Unable to write to file %1. Check the free space and the Save "
                                        "to path.")
                             .arg(QDir::toNativeSeparators(fixture.file(1)))});
}

void TestMarks::marksFileReadForMending_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QVector<Mark>>("marks");

    QTest::newRow("as written") << QByteArray("1.015375\t1.015375\tMark 1\n2.527875\t2.527875\tLost 7.8 s\n")
                                << QVector<Mark>{{1015, "Mark 1"}, {2528, "Lost 7.8 s"}};
    QTest::newRow("last line cut") << QByteArray("3.000000\t3.000000\tMark 1\n7.0000")
                                   << QVector<Mark>{{3000, "Mark 1"}};
    QTest::newRow("edited") << QByteArray("x\t1\tA\n-1\t-1\tB\nnan\tnan\tC\n1e300\t1\tD\n2\t2\n4\t4\tÄ\t\n\n5\t5\tE\n")
                            << QVector<Mark>{{5000, "E"}};
    QTest::newRow("empty") << QByteArray() << QVector<Mark>{};
}

// What the mending of a cut file reads back, also from a file cut or edited since: lines that are no marks are
// left out.
void TestMarks::marksFileReadForMending()
{
    QFETCH(QByteArray, file);
    QFETCH(QVector<Mark>, marks);
    QTemporaryDir dir;
    QFile written(dir.filePath("B001.txt"));
    QVERIFY(written.open(QIODevice::WriteOnly) && written.write(file) == file.size());
    written.close();
    const QVector<Mark> read = readMarks(written.fileName());
    QCOMPARE(read.size(), marks.size());
    for (int i = 0; i < marks.size(); ++i) {
        QCOMPARE(read[i].ms, marks[i].ms);
        QCOMPARE(read[i].text, marks[i].text);
    }
}

// Known sound played without a break and split twice: the three files, each decoded alone as players decode them
// (the encoder's delay and padding left out), joined are the sound played, found at no lag on both sides of each seam
// and as long, so nothing went missing or came twice; their tags are those of three recordings.
void TestMarks::splitLosesAndRepeatsNothing()
{
    Fixture fixture;
    fixture.settings.rate = 32000; // as the file: decoded samples match played ones one for one
    const QVector<qint16> played = noise(32000 * 6);
    recordSplitTwice(fixture, played);
    QCOMPARE(fixture.files(), (QStringList{"B001.mp3", "B002.mp3", "B003.mp3"}));
    for (int number = 1; number <= 3; ++number) {
        QCOMPARE(mp3DecodeErrors(fixture.file(number)), QString());
        QCOMPARE(id3v2Frames(fixture.file(number)).value("TIT2"), QStringLiteral("B00%1").arg(number));
        QCOMPARE(fileBytes(fixture.file(number)).right(128), id3v1Tag(RecordingFixture::tags(), number));
    }
    QVector<int> seams;
    const QVector<qint16> joined = decodedAlone(fixture, seams);
    QCOMPARE(seams, (QVector<int>{32000 * 2, 32000 * 4 + 1600 * 7}));
    QCOMPARE(joined.size(), played.size());
    constexpr int mp3Frame = 1152;
    for (const int seam : seams) {
        for (const int offset : {-6000, -2500, 100, 2500, 6000}) {
            const int lag = bestLag(joined, seam + offset, played, -3 * mp3Frame, 3 * mp3Frame);
            QVERIFY2(lag == 0,
                     qPrintable(QStringLiteral("lag %1 at %2 from the seam at %3").arg(lag).arg(offset).arg(seam)));
        }
    }
}

void TestMarks::splitFilesJoinWithoutAClick_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<int>("rate");
    QTest::newRow("CBR") << 0 << 32000;
    QTest::newRow("ABR") << 1 << 32000;
    QTest::newRow("VBR") << 2 << 32000;
    QTest::newRow("CBR from 44100 Hz") << 0 << 44100;
}

// A steady tone split twice: the files, each decoded alone by a player, joined are the tone as it was played (at the
// files' 32000 Hz), with no dip or click at the seams, and as long.
void TestMarks::splitFilesJoinWithoutAClick()
{
    QFETCH(int, encoding);
    QFETCH(int, rate);
    Fixture fixture;
    fixture.settings.rate = rate;
    fixture.settings.mp3Encoding = encoding;
    constexpr double amplitude = 10000;
    auto tone = [&](int frames, int at) {
        QVector<qint16> samples(frames);
        for (int i = 0; i < frames; ++i)
            samples[i] = qint16(amplitude * std::sin(2 * M_PI * 441.3 * i / at));
        return samples;
    };
    recordSplitTwice(fixture, tone(rate * 6, rate));
    const QVector<qint16> played = tone(32000 * 6, 32000);
    QVector<int> seams;
    const QVector<qint16> joined = decodedAlone(fixture, seams);
    QVERIFY2(qAbs(joined.size() - played.size()) <= 32000 * 30 / 1000,
             qPrintable(QStringLiteral("%1 samples joined of %2 played").arg(joined.size()).arg(played.size())));
    // Within 20 ms of a seam, and away from the seams (but for the ends of the recording, where the encoder's filters
    // start and stop).
    auto largestError = [&](int from, int to) {
        double largest = 0;
        for (int i = qMax(from, 0); i < std::min({to, int(joined.size()), int(played.size())}); ++i)
            largest = qMax(largest, qAbs(double(joined[i]) - played[i]) / amplitude);
        return largest;
    };
    const int near = 32000 * 20 / 1000;
    QStringList errors;
    for (const int seam : seams) {
        const double error = largestError(seam - near, seam + near);
        errors << QString::number(error, 'f', 3);
        QVERIFY2(error <= 0.1, qPrintable(QStringLiteral("error of %1 at the seam at %2").arg(error).arg(seam)));
    }
    qInfo("largest error within 20 ms of the seams %s, elsewhere %.3f; %d samples joined of %d played",
          qPrintable(errors.join(' ')), largestError(32000, seams[0] - near), int(joined.size()), int(played.size()));
}

// With sound activation, quiet before the split does not count towards the stop in the new file.
void TestMarks::splitRestartsTheStopTime()
{
    Fixture fixture;
    fixture.settings.soundActivated = true;
    fixture.settings.startLevel = 1000000; // the button alone starts
    fixture.settings.startTime = 0;
    fixture.settings.stopLevel = 1000000; // every check is quiet
    fixture.settings.stopTime = 100;
    auto session = fixture.open();
    session->startRecording();
    feed(*session, tone(6400, 1));
    QVERIFY(session->isRecording());
    session->splitFile();
    feed(*session, tone(6400, 1));
    QVERIFY(session->isRecording());
    QCOMPARE(session->trackNumber(), 2);
    feed(*session, tone(3200, 1));
    QVERIFY(!session->isRecording());
}

QTEST_GUILESS_MAIN(TestMarks)
#include "tst_marks.moc"
