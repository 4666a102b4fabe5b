// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/EncoderStream.h"
#include "mp3/Id3Chapters.h"
#include "mp3/Id3Frames.h"
#include "mp3/Id3v1Tag.h"
#include "mp3/Mp3Frames.h"
#include "mp3/StartTime.h"
#include "mp3/TitleTag.h"
#include "tests/support/Mp3Check.h"
#include "tests/support/PermissionsEnforced.h"

#include <QBuffer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

Q_DECLARE_METATYPE(TagTexts)

namespace
{

const TagTexts texts{"Ann Caller", "Spring Fling", "Plus", "2025"};
const QDateTime began(QDate(2025, 3, 5), QTime(20, 15));
const QVector<Mark> marks{{1000, "Mark 1"}, {2500, "Clip"}, {3000, "Mark 2"}};

QVector<qint16> tone(int frames)
{
    QVector<qint16> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = qint16(6000 * std::sin(i * 0.35));
    return samples;
}

// A recording of seconds of sound as the program finishes it, made by its own code: the ID3v2.3 tag LAME builds with
// room for chapters and the start in it, the frames, the chapters of the marks, and the ID3v1.1 tag where it has
// texts.
QByteArray finishedFile(const LameApi &api, const TagTexts &tagTexts, const QVector<Mark> &fileMarks, int seconds = 5,
                        int rate = 8000)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    EncoderStream stream(api, out);
    stream.start(rate, mp3Options(0, 7, 7, 0, 1));
    stream.setTag(tagTexts, 3, "B003");
    stream.setId3v2(withStartTime(stream.id3v2(), began));
    const QVector<qint16> second = tone(rate);
    for (int i = 0; i < seconds; ++i)
        stream.appendFrames(second.constData(), second.size(), 1);
    stream.end();
    QByteArray bytes = out.data();
    const Mp3Frames frames = scanMp3Frames(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
    const QByteArray chaptered = withChapters(bytes.left(int(frames.audioStart)), fileMarks,
                                              frames.count * frames.samplesPerFrame * 1000 / frames.sampleRate);
    bytes.replace(0, chaptered.size(), chaptered);
    if (!tagTexts.isEmpty())
        bytes += id3v1Tag(tagTexts, 3);
    return bytes;
}

// What cmp says of the audio bytes of the two files: empty where they are the same.
QString audioDiffers(const QString &before, const QString &after, const Mp3Frames &frames)
{
    QProcess cmp;
    cmp.start(QStringLiteral("cmp"),
              {QStringLiteral("-i"), QStringLiteral("%1:%1").arg(frames.audioStart), QStringLiteral("-n"),
               QString::number(frames.wholeEnd - frames.audioStart), before, after});
    if (!cmp.waitForFinished(60000))
        return QStringLiteral("cmp did not finish");
    return cmp.exitCode() == 0 ? QString()
                               : QString::fromLocal8Bit(cmp.readAllStandardOutput() + cmp.readAllStandardError());
}

QByteArray tagOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? readId3v2Tag(file) : QByteArray();
}

QDateTime modified(const QString &path) { return QFileInfo(path).fileTime(QFileDevice::FileModificationTime); }

} // namespace

class TestTitleTag : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writtenInPlace_data();
    void writtenInPlace();
    void sameTitleChangesNothing();
    void paddingTakesUpTheDifference();
    void tooLongForThePadding();
    void readOnlyFile();
    void noTagOfOurs_data();
    void noTagOfOurs();
    void chaptersKeepTheirTitles();
    void secondTitleOfAnotherProgramGoes();
    void id3v1TitleIsCut();
    void startTimeReadBack_data();
    void startTimeReadBack();
    void framesReadAStretchAtATime_data();
    void framesReadAStretchAtATime();
    void noFramesAfterTheTag();

private:
    LameApi api;
    QTemporaryDir dir;
};

void TestTitleTag::initTestCase()
{
    QVERIFY(bindLameApi(api, QStringLiteral("libmp3lame")).complete);
    QVERIFY(dir.isValid());
}

void TestTitleTag::writtenInPlace_data()
{
    QTest::addColumn<TagTexts>("tagTexts");
    QTest::addColumn<QString>("title");

    QTest::newRow("Latin-1") << texts << QStringLiteral("Tip 3: Teacup Chain \u00e0 la Zo\u00eb");
    QTest::newRow("UTF-16") << texts << QString::fromUtf8("\u0141\u00f3d\u017a Hoedown \xf0\x9f\x8e\x89");
    QTest::newRow("longer than ID3v1 holds") << texts << QStringLiteral("Singing call: %1").arg(QString(40, 'x'));
    QTest::newRow("no texts: no TIT2 yet, no ID3v1") << TagTexts{} << QStringLiteral("Tip 1");
    QTest::newRow("empty: the frame goes") << texts << QString();
}

// The new title is read from both tags by mutagen and ffprobe; every other frame, the chapters, the audio to the
// byte and the file's modification time are as they were.
void TestTitleTag::writtenInPlace()
{
    QFETCH(TagTexts, tagTexts);
    QFETCH(QString, title);
    const QByteArray bytes = finishedFile(api, tagTexts, marks);
    const QString before = dir.filePath("before.mp3");
    const QString path = dir.filePath("B003.mp3");
    writeFileBytes(before, bytes);
    writeFileBytes(path, bytes);
    const QDateTime changed = QDateTime::currentDateTime().addDays(-1);
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(changed, QFileDevice::FileModificationTime));
    }
    QMap<QString, QString> frames = id3v2Frames(path);
    const QMap<QString, QString> id3v1 = id3v1Frames(path);
    const QVector<Mp3Chapter> chapters = mp3Chapters(path);
    QCOMPARE(chapters.size(), 4);

    QVERIFY(writeTitle(path, title));

    QCOMPARE(QFileInfo(path).size(), qint64(bytes.size()));
    QCOMPARE(audioDiffers(before, path, framesOf(bytes)), QString());
    QCOMPARE(modified(path), changed);
    if (title.isEmpty())
        frames.remove("TIT2");
    else
        frames.insert("TIT2", title);
    QCOMPARE(id3v2Frames(path), frames);
    QCOMPARE(mp3Chapters(path), chapters);
    QCOMPARE(ffprobeTags(path).value("title"), title);
    QCOMPARE(titleOf(tagOf(path)), title);
    if (tagTexts.isEmpty()) {
        QVERIFY(id3v1.isEmpty());
        QCOMPARE(fileBytes(path).right(128), bytes.right(128));
    } else {
        QMap<QString, QString> titled = id3v1;
        titled.remove("TIT2");
        const QString cut = QString::fromLatin1(title.toLatin1().left(30)).trimmed();
        if (!cut.isEmpty())
            titled.insert("TIT2", cut);
        QCOMPARE(id3v1Frames(path), titled);
    }
    QCOMPARE(mp3valProblems(path), QString());
    QCOMPARE(mp3DecodeErrors(path), QString());
}

// LAME's frames are written as LAME writes them: the title it gave, given again, leaves every byte as it was.
void TestTitleTag::sameTitleChangesNothing()
{
    const QByteArray bytes = finishedFile(api, texts, marks);
    const QByteArray tag = bytes.left(int(framesOf(bytes).audioStart));
    QCOMPARE(titleOf(tag), QStringLiteral("B003"));
    QCOMPARE(withTitle(tag, QStringLiteral("B003")).toHex(), tag.toHex());
}

// The frames after the title move up or down with it; the tag's size stays, and the padding holds the rest.
void TestTitleTag::paddingTakesUpTheDifference()
{
    const QByteArray bytes = finishedFile(api, texts, marks);
    const QByteArray tag = bytes.left(int(framesOf(bytes).audioStart));
    const std::optional<QVector<Id3Frame>> frames = id3Frames(tag);
    QVERIFY(frames);
    qint64 others = 0;
    for (const Id3Frame &frame : *frames)
        if (frame.id != "TIT2")
            others += id3HeaderSize + frame.body.size();
    // A header, the frames, the title's frame header and its encoding byte: the rest is the longest title.
    const int longest = int(tag.size() - id3HeaderSize - others - id3HeaderSize - 1);
    const QByteArray fits = withTitle(tag, QString(longest, 'a'));
    QCOMPARE(fits.size(), tag.size());
    QCOMPARE(titleOf(fits), QString(longest, 'a'));
    QVERIFY(withTitle(tag, QString(longest + 1, 'a')).isEmpty());
    // UTF-16 takes two bytes a character and two for its byte order mark.
    QVERIFY(!withTitle(tag, QString((longest - 2) / 2, QChar(0x0141))).isEmpty());
    QVERIFY(withTitle(tag, QString((longest - 2) / 2 + 1, QChar(0x0141))).isEmpty());
    // The frames other than the title are the same, in their order.
    QVector<Id3Frame> rest = *frames;
    QVector<Id3Frame> restAfter = *id3Frames(fits);
    const auto notTitle = [](const Id3Frame &frame) { return frame.id == "TIT2"; };
    rest.erase(std::remove_if(rest.begin(), rest.end(), notTitle), rest.end());
    restAfter.erase(std::remove_if(restAfter.begin(), restAfter.end(), notTitle), restAfter.end());
    QCOMPARE(restAfter.size(), rest.size());
    for (int i = 0; i < rest.size(); ++i) {
        QCOMPARE(restAfter[i].id, rest[i].id);
        QCOMPARE(restAfter[i].body, rest[i].body);
    }
}

// A title the padding has no room for is refused, and nothing of the file changes.
void TestTitleTag::tooLongForThePadding()
{
    const QByteArray bytes = finishedFile(api, texts, marks);
    const QString path = dir.filePath("long.mp3");
    writeFileBytes(path, bytes);
    QVERIFY(!writeTitle(path, QString(chapterRoom + 1, 'a')));
    QCOMPARE(fileBytes(path), bytes);
    QVERIFY(writeTitle(path, QString(chapterRoom / 2, 'a')));
}

// A file the caller may not write to is refused, even by a program run as root.
void TestTitleTag::readOnlyFile()
{
    const QByteArray bytes = finishedFile(api, texts, marks);
    const QString path = dir.filePath("readonly.mp3");
    writeFileBytes(path, bytes);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    {
        PermissionsEnforced enforced;
        if (!enforced.active)
            QSKIP("cannot give up the right to write into read-only files, so there is nothing to see");
        QVERIFY(!writeTitle(path, QStringLiteral("Tip 2")));
    }
    QCOMPARE(fileBytes(path), bytes);
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner));
}

void TestTitleTag::noTagOfOurs_data()
{
    QTest::addColumn<QByteArray>("bytes");

    const QByteArray file = finishedFile(api, texts, {});
    const QByteArray frames = file.mid(int(framesOf(file).audioStart));
    QByteArray v24 = file;
    v24[3] = 4;
    QByteArray unsynchronised = file;
    unsynchronised[5] = char(0x80);
    QTest::newRow("frames alone") << frames;
    QTest::newRow("ID3v2.4") << v24;
    QTest::newRow("unsynchronised") << unsynchronised;
    QTest::newRow("a tag cut short") << file.left(100);
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("text") << QByteArray("ID3 is what this is not\n");
}

// Tags this program did not write are left as they are, and the write says so.
void TestTitleTag::noTagOfOurs()
{
    QFETCH(QByteArray, bytes);
    const QString path = dir.filePath("foreign.mp3");
    writeFileBytes(path, bytes);
    QVERIFY(!writeTitle(path, QStringLiteral("Tip 4")));
    QCOMPARE(fileBytes(path), bytes);
    QVERIFY(!writeTitle(dir.filePath("missing.mp3"), QStringLiteral("Tip 4")));
    QVERIFY(!QFile::exists(dir.filePath("missing.mp3")));
}

// The chapters' own TIT2 frames are theirs: only the top-level title changes, and the chapters read back the same.
void TestTitleTag::chaptersKeepTheirTitles()
{
    const QByteArray bytes = finishedFile(api, TagTexts{}, marks);
    const QByteArray tag = bytes.left(int(framesOf(bytes).audioStart));
    QCOMPARE(titleOf(tag), QString());
    const QByteArray titled = withTitle(tag, QString::fromUtf8("\u4f50\u85e4"));
    QCOMPARE(titleOf(titled), QString::fromUtf8("\u4f50\u85e4"));
    QCOMPARE(readChapters(titled), marks);
    QCOMPARE(readChapters(tag), marks);
    const QVector<Id3Frame> frames = id3Frames(titled).value_or(QVector<Id3Frame>());
    QCOMPARE(std::count_if(frames.cbegin(), frames.cend(), [](const Id3Frame &frame) { return frame.id == "TIT2"; }),
             1);
    for (const Id3Frame &frame : frames)
        if (frame.id == "TIT2")
            QCOMPARE(frame.body, QByteArray("\x01\xff\xfe\x50\x4f\xe4\x85", 7));
    QCOMPARE(withTitle(titled, QString()), tag);
}

// Found by fuzz_evening: a tag with two TIT2 frames, which ID3v2.3 does not allow, keeps one, the new title in the
// place of the first.
void TestTitleTag::secondTitleOfAnotherProgramGoes()
{
    const QByteArray tag = withChapterRoom({}, 256);
    const QVector<Id3Frame> two{
        {"TIT2", 0, id3TextBody("first")}, {"TPE1", 0, id3TextBody("Ann")}, {"TIT2", 0x0080, id3TextBody("second")}};
    const QByteArray doubled = withId3Frames(tag, two);
    QCOMPARE(titleOf(doubled), QStringLiteral("first"));
    const std::optional<QVector<Id3Frame>> titled = id3Frames(withTitle(doubled, QStringLiteral("Tip 5")));
    QVERIFY(titled);
    QCOMPARE(titled->size(), 2);
    QCOMPARE(titled->at(0).id, QByteArray("TIT2"));
    QCOMPARE(id3Text(titled->at(0).body), QStringLiteral("Tip 5"));
    QCOMPARE(titled->at(0).flags, quint16(0));
    QCOMPARE(titled->at(1).id, QByteArray("TPE1"));
    QCOMPARE(titleOf(withTitle(doubled, QString())), QString());
}

void TestTitleTag::id3v1TitleIsCut()
{
    const QByteArray tag = id3v1Tag(texts, 3);
    const QByteArray titled = withId3v1Title(tag, QString::fromUtf8("\u0141\u00f3d\u017a ") + QString(40, 'y'));
    QCOMPARE(titled.mid(3, 30), QByteArray("?\xf3"
                                           "d? ") +
                                    QByteArray(25, 'y'));
    QCOMPARE(titled.left(3) + titled.mid(33), tag.left(3) + tag.mid(33));
    QCOMPARE(withId3v1Title(titled, QStringLiteral("Tip")).mid(3, 30), QByteArray("Tip") + QByteArray(27, '\0'));
    QVERIFY(withId3v1Title(tag.left(127), QStringLiteral("Tip")).isEmpty());
    QVERIFY(withId3v1Title(QByteArray(128, 'x'), QStringLiteral("Tip")).isEmpty());
}

void TestTitleTag::startTimeReadBack_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("changed");
    QTest::addColumn<QDateTime>("read");

    const QDateTime evening(QDate(2025, 3, 5), QTime(20, 15, 42));
    QTest::newRow("the same evening") << evening << evening.addSecs(3 * 3600)
                                      << QDateTime(QDate(2025, 3, 5), QTime(20, 15));
    QTest::newRow("over midnight into a new year")
        << QDateTime(QDate(2024, 12, 31), QTime(23, 50)) << QDateTime(QDate(2025, 1, 1), QTime(0, 30))
        << QDateTime(QDate(2024, 12, 31), QTime(23, 50));
    QTest::newRow("changed months later")
        << evening << evening.addDays(200) << QDateTime(QDate(2025, 3, 5), QTime(20, 15));
    QTest::newRow("29 February") << QDateTime(QDate(2024, 2, 29), QTime(19, 0))
                                 << QDateTime(QDate(2025, 3, 1), QTime(1, 0))
                                 << QDateTime(QDate(2024, 2, 29), QTime(19, 0));
}

// TDAT and TIME come out of the padding, the tag keeps its size, and the year is that of the last change.
void TestTitleTag::startTimeReadBack()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, changed);
    QFETCH(QDateTime, read);
    const QByteArray tag = withChapterRoom({}, chapterRoom);
    const QByteArray stamped = withStartTime(tag, start);
    QCOMPARE(stamped.size(), tag.size());
    QCOMPARE(id3TextOf(stamped, "TDAT"), start.toString("ddMM"));
    QCOMPARE(id3TextOf(stamped, "TIME"), start.toString("HHmm"));
    QCOMPARE(startTimeOf(stamped, changed), std::optional<QDateTime>(read));
    // Stamped again, as a start that comes once more, it holds one of each.
    const QByteArray again = withStartTime(stamped, start.addSecs(60));
    QCOMPARE(id3Frames(again)->size(), 2);
    QCOMPARE(startTimeOf(again, changed), std::optional<QDateTime>(read.addSecs(60)));
    QVERIFY(!startTimeOf(tag, changed));
    QVERIFY(!startTimeOf(withId3Text(stamped, "TIME", "2575"), changed));
    QVERIFY(!startTimeOf(withId3Text(stamped, "TDAT", "3102"), changed));
}

void TestTitleTag::framesReadAStretchAtATime_data()
{
    QTest::addColumn<int>("seconds");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("torn"); // bytes of one more frame at the end, as a file being written has them; -1: none,
                                   // and the ID3v1 tag

    QTest::newRow("short, finished") << 5 << 8000 << -1;
    QTest::newRow("short, half a frame") << 5 << 8000 << 50;
    QTest::newRow("over a stretch, finished") << 140 << 32000 << -1;
    QTest::newRow("over a stretch, half a frame") << 140 << 32000 << 200;
    QTest::newRow("over a stretch, two bytes of a header") << 140 << 32000 << 2;
    QTest::newRow("over a stretch, ends with a frame") << 140 << 32000 << 0;
}

// scanMp3File() walks a file as scanMp3Frames() walks its bytes, across the stretches it reads.
void TestTitleTag::framesReadAStretchAtATime()
{
    QFETCH(int, seconds);
    QFETCH(int, rate);
    QFETCH(int, torn);
    const QByteArray finished = finishedFile(api, texts, {}, seconds, rate);
    const QByteArray frames = finished.chopped(128);
    const Mp3Frames whole = framesOf(frames);
    const QByteArray bytes = torn < 0 ? finished : frames + frames.mid(int(whole.audioStart)).left(torn);
    QVERIFY(bytes.size() > (seconds > 60 ? 1 << 20 : 0));
    QBuffer buffer;
    buffer.setData(bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const Mp3Frames read = scanMp3File(buffer);
    QCOMPARE(read.audioStart, whole.audioStart);
    QCOMPARE(read.wholeEnd, whole.wholeEnd);
    QCOMPARE(read.count, whole.count);
    QCOMPARE(read.samplesPerFrame, whole.samplesPerFrame);
    QCOMPARE(read.sampleRate, whole.sampleRate);
    QCOMPARE(read.onlyFrames, torn >= 0);
    QCOMPARE(read.onlyFrames, framesOf(bytes).onlyFrames);
}

// After a tag, bytes that are no frames: the walk ends where the tag does, in memory and read from a file alike.
void TestTitleTag::noFramesAfterTheTag()
{
    const QByteArray bytes = withChapterRoom({}, 64) + "no frames here";
    const Mp3Frames walked = framesOf(bytes);
    QCOMPARE(walked.wholeEnd, qint64(10 + 64));
    QCOMPARE(walked.count, qint64(0));
    QVERIFY(!walked.onlyFrames);
    QBuffer buffer;
    buffer.setData(bytes);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    const Mp3Frames read = scanMp3File(buffer);
    QCOMPARE(read.wholeEnd, walked.wholeEnd);
    QCOMPARE(read.onlyFrames, walked.onlyFrames);
    // A tag cut short: neither walk finds where the frames would begin.
    QBuffer cut;
    cut.setData(bytes.left(40));
    QVERIFY(cut.open(QIODevice::ReadOnly));
    QCOMPARE(scanMp3File(cut).wholeEnd, framesOf(bytes.left(40)).wholeEnd);
    QCOMPARE(scanMp3File(cut).onlyFrames, framesOf(bytes.left(40)).onlyFrames);
}

QTEST_GUILESS_MAIN(TestTitleTag)
#include "tst_titletag.moc"
