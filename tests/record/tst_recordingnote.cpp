// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/InfoFrame.h"
#include "mp3/Mp3Frames.h"
#include "record/RecordingNote.h"
#include "record/RecordingSession.h"
#include "settings/IniFile.h"
#include "tests/support/KnownSound.h"
#include "tests/support/Mp3Check.h"
#include "tests/support/RecordingFixture.h"

#include <QFile>
#include <QtTest>

namespace
{

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// A finished recording of 65 s, as a stop leaves it; and the settings folder where its note goes.
struct Fixture : RecordingFixture {
    // The positions in the Settings dialog's lists of MP3 frequencies and encodings: 32000 Hz, CBR.
    explicit Fixture(int mp3Frequency = 7, int mp3Encoding = 0)
    {
        settings.mp3Frequency = mp3Frequency;
        settings.mp3Encoding = mp3Encoding;
        RecordingSession session(settings, api, counts);
        session.begin();
        session.startRecording();
        const QVector<qint16> second = tone(8000, 1);
        for (int i = 0; i < 65; ++i)
            session.processSamples(second.constData(), second.size());
        session.stopRecording();
        session.waitForDisk();
        finished = fileBytes(file(1));
    }

    // What a run killed while recording into file 1 leaves behind: its note and the file as given; the note names
    // the file, or what it is given.
    void leaveCut(const QByteArray &bytes, const TagTexts &texts, const QString &named = {}) const
    {
        RecordingNote note(noteFolder);
        note.write(named.isEmpty() ? file(1) : named, texts, 1);
        writeBytes(file(1), bytes);
    }

    bool noteLeft() const { return QFile::exists(RecordingNote::notePath(noteFolder)); }

    QString noteFolder = dir.filePath("config/velmar");
    QByteArray finished;
};

} // namespace

class TestRecordingNote : public QObject
{
    Q_OBJECT

private slots:
    void cutFileIsMended_data();
    void cutFileIsMended();
    void fileCutWhileRecordingGetsAnInfoFrameOfWhatItHolds();
    void otherFilesAreLeftAlone_data();
    void otherFilesAreLeftAlone();
    void fileOfARunningCopyIsLeftAlone();
    void emptyWaitingFileGoes();
    void noteIsKeptWhileRecording();
};

void TestRecordingNote::cutFileIsMended_data()
{
    QTest::addColumn<int>("torn"); // bytes of one more frame at the end, as far as they reached the disk
    QTest::addColumn<bool>("tagged");
    QTest::addColumn<int>("mp3Frequency");
    QTest::addColumn<int>("mp3Encoding");

    QTest::newRow("ends after a whole frame") << 0 << true << 7 << 0;
    QTest::newRow("two bytes of a header") << 2 << true << 7 << 0;
    QTest::newRow("half a frame") << 100 << true << 7 << 0;
    QTest::newRow("half a frame, no tag texts") << 100 << false << 7 << 0;
    QTest::newRow("MPEG-2, 22050 Hz") << 100 << true << 5 << 0;
    QTest::newRow("MPEG-2.5, 8000 Hz") << 100 << true << 1 << 0;
    QTest::newRow("VBR: frames of many lengths") << 100 << true << 8 << 2;
}

// Cut back to the last whole frame and tagged, the file is the very file a stop would have finished.
void TestRecordingNote::cutFileIsMended()
{
    QFETCH(int, torn);
    QFETCH(bool, tagged);
    QFETCH(int, mp3Frequency);
    QFETCH(int, mp3Encoding);
    Fixture fixture(mp3Frequency, mp3Encoding);
    const QByteArray frames = fixture.finished.chopped(128);
    const Mp3Frames scanned =
        scanMp3Frames(reinterpret_cast<const uchar *>(fixture.finished.constData()), fixture.finished.size());
    const QByteArray firstFrame = frames.mid(int(scanned.audioStart));
    fixture.leaveCut(frames + firstFrame.left(torn), tagged ? fixture.tags() : TagTexts{});

    const int seconds = int(mp3Seconds(fixture.file(1)));
    QCOMPARE(seconds, 65);
    QCOMPARE(recoverLastRun(fixture.noteFolder), QString("Recovered B001.mp3 (1:05) from the last run"));
    QCOMPARE(fileBytes(fixture.file(1)), tagged ? fixture.finished : frames);
    // Written front to back, a VBR file has no VBR header, of which mp3val warns; nothing else may be wrong.
    QStringList problems;
    for (const QString &line : mp3valProblems(fixture.file(1)).split('\n', Qt::SkipEmptyParts))
        if (!line.contains("VBR detected, but no VBR header"))
            problems << line;
    QCOMPARE(problems, QStringList());
    QVERIFY(!fixture.noteLeft());
    // Said once.
    QCOMPARE(recoverLastRun(fixture.noteFolder), QString());
}

// A file as the disk had it while it was recorded into, its Info frame still reserved, gets one that counts the frames
// it holds and, played as players play it, starts on its first sample: its length is the one told, and the one
// ffprobe shows.
void TestRecordingNote::fileCutWhileRecordingGetsAnInfoFrameOfWhatItHolds()
{
    RecordingFixture fixture;
    fixture.settings.rate = 32000; // as the file: decoded samples match played ones one for one
    const QVector<qint16> played = noise(32000 * 20);
    QByteArray cut;
    {
        RecordingSession session(fixture.settings, fixture.api, fixture.counts);
        session.begin();
        session.startRecording();
        for (int at = 0; at < played.size(); at += 1600)
            session.processSamples(played.constData() + at, 1600);
        session.waitForDisk();
        cut = fileBytes(fixture.file(1));
    }
    Fixture crashed;
    crashed.leaveCut(cut + QByteArray("\xff\xfb", 2), fixture.tags());
    QVERIFY(recoverLastRun(crashed.noteFolder).startsWith("Recovered B001.mp3 (0:19) "));

    const QByteArray mended = fileBytes(crashed.file(1));
    const Mp3Frames frames = framesOf(mended.chopped(128));
    const std::optional<InfoFrame> info = readInfoFrame(
        reinterpret_cast<const uchar *>(mended.constData()) + frames.audioStart, mended.size() - frames.audioStart);
    QVERIFY(info && !info->reserved);
    QCOMPARE(info->frames, frames.count - 1);
    QCOMPARE(info->bytes, frames.wholeEnd - frames.audioStart);
    QCOMPARE(mp3DecodeErrors(crashed.file(1)), QString());
    const QVector<qint16> decoded = decodedMono(crashed.file(1));
    QVERIFY(decoded.size() > 32000 * 19 && decoded.size() < played.size());
    for (const int at : {0, 32000 * 10, int(decoded.size()) - 4096})
        QCOMPARE(bestLag(decoded, at, played, -1152, 1152), 0);
    QVERIFY(qAbs(ffprobeSeconds(crashed.file(1)) - mp3Seconds(crashed.file(1))) <= 0.05);
}

void TestRecordingNote::otherFilesAreLeftAlone_data()
{
    QTest::addColumn<QString>("change");

    QTest::newRow("finished since") << "finished";
    QTest::newRow("something else appended") << "appended";
    QTest::newRow("cut inside the ID3v2 tag") << "cut in tag";
    QTest::newRow("no whole frame") << "no frame";
    QTest::newRow("gone") << "gone";
    QTest::newRow("three bytes of a header of another sample rate") << "other rate";
    QTest::newRow("three bytes of a header with no bitrate") << "no bitrate";
    QTest::newRow("cut, but the note's path goes on after a NUL") << "named with NUL";
    QTest::newRow("cut, but the note's path ends in half a surrogate pair") << "named with half a pair";
}

// A file that is not what a killed recording leaves is not touched, and its note is dropped.
void TestRecordingNote::otherFilesAreLeftAlone()
{
    QFETCH(QString, change);
    Fixture fixture;
    const QByteArray frames = fixture.finished.chopped(128);
    const QByteArray header = frames.mid(
        int(scanMp3Frames(reinterpret_cast<const uchar *>(frames.constData()), frames.size()).audioStart), 4);
    const QMap<QString, QByteArray> files{{"finished", fixture.finished},
                                          {"appended", frames + QByteArray(300, '\0')},
                                          {"cut in tag", frames.left(50)},
                                          {"no frame", frames.left(400)},
                                          {"empty", QByteArray()},
                                          {"other rate", frames + header.left(2) + char(header[2] ^ 0x0c)},
                                          {"no bitrate", frames + header.left(2) + char(header[2] | 0xf0)},
                                          {"named with NUL", frames + header},
                                          {"named with half a pair", frames + header}};
    const QMap<QString, QString> named{{"named with NUL", fixture.file(1) + QChar(0) + "old"},
                                       {"named with half a pair", fixture.file(1) + QChar(0xd800)}};
    fixture.leaveCut(files.value(change), fixture.tags(), named.value(change));
    if (change == "gone")
        QVERIFY(QFile::remove(fixture.file(1)));

    QCOMPARE(recoverLastRun(fixture.noteFolder), QString());
    QCOMPARE(QFile::exists(fixture.file(1)), change != "gone");
    QCOMPARE(fileBytes(fixture.file(1)), files.value(change));
    QVERIFY(!fixture.noteLeft());
}

// A second copy of the program started while the first records does not touch the file being written.
void TestRecordingNote::fileOfARunningCopyIsLeftAlone()
{
    Fixture fixture;
    const QByteArray frames = fixture.finished.chopped(128);
    RecordingNote running(fixture.noteFolder);
    running.write(fixture.file(1), fixture.tags(), 1);
    writeBytes(fixture.file(1), frames + frames.right(100));
    QCOMPARE(recoverLastRun(fixture.noteFolder), QString());
    QVERIFY(fixture.noteLeft());
    QCOMPARE(fileBytes(fixture.file(1)).size(), frames.size() + 100);
    // Nor does it keep a note of its own meanwhile.
    RecordingNote second(fixture.noteFolder);
    second.write(fixture.file(2), fixture.tags(), 1);
    running.remove();
    QVERIFY(!fixture.noteLeft());
}

// The file a crash while waiting leaves is empty: the next start removes it, and its number is free again.
void TestRecordingNote::emptyWaitingFileGoes()
{
    Fixture fixture;
    fixture.settings.noteFolder = fixture.noteFolder;
    {
        RecordingSession session(fixture.settings, fixture.api, fixture.counts);
        session.begin();
        session.waitForDisk();
        QVERIFY(QFile::exists(fixture.file(2)));
        // Killed here: the files and the note stay as they are.
        QVERIFY(QFile::copy(RecordingNote::notePath(fixture.noteFolder), fixture.dir.filePath("note")));
    }
    QVERIFY(QFile::copy(fixture.dir.filePath("note"), RecordingNote::notePath(fixture.noteFolder)));
    writeBytes(fixture.file(2), {});
    QCOMPARE(recoverLastRun(fixture.noteFolder), QString());
    QVERIFY(!QFile::exists(fixture.file(2)));
    QVERIFY(!fixture.noteLeft());
    int number = 0;
    QCOMPARE(nextFreeOutputFileName(fixture.dir.path(), "B", number), fixture.file(2));
}

// The session keeps the note from the moment each file is made, while it waits and while it is recorded into, to
// the end of the file; the note of the file left waiting goes with it.
void TestRecordingNote::noteIsKeptWhileRecording()
{
    Fixture fixture;
    fixture.settings.noteFolder = fixture.noteFolder;
    RecordingSession session(fixture.settings, fixture.api, fixture.counts);
    session.begin();
    // The fixture's recording left B001 behind.
    for (int number : {2, 3}) {
        session.waitForDisk();
        QVERIFY(fixture.noteLeft());
        QCOMPARE(IniFile(RecordingNote::notePath(fixture.noteFolder)).value("path").toString(), fixture.file(number));
        session.startRecording();
        QVERIFY(fixture.noteLeft());
        const IniFile note(RecordingNote::notePath(fixture.noteFolder));
        QCOMPARE(note.value("path").toString(), fixture.file(number));
        QCOMPARE(note.value("artist").toString(), fixture.tags().artist);
        QCOMPARE(note.value("album").toString(), fixture.tags().album);
        QCOMPARE(note.value("comment").toString(), fixture.tags().comment);
        QCOMPARE(note.value("year").toString(), fixture.tags().year);
        // The track is the file's number, though this session made only the files since B001.
        QCOMPARE(note.value("track").toInt(), number);
        const QVector<qint16> samples = tone(3000, 1);
        session.processSamples(samples.constData(), samples.size());
        session.stopRecording();
    }
    session.close();
    session.waitForDisk();
    QVERIFY(!fixture.noteLeft());
    QVERIFY(!QFile::exists(fixture.file(4)));
}

QTEST_GUILESS_MAIN(TestRecordingNote)
#include "tst_recordingnote.moc"
