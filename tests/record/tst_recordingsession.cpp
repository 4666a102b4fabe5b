// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/EncoderStream.h"
#include "mp3/Id3Chapters.h"
#include "record/EveningList.h"
#include "record/RecordingSession.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Mp3Check.h"
#include "tests/support/SessionFixture.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

Q_DECLARE_METATYPE(TagTexts)
Q_DECLARE_METATYPE(RecordingSession::State)

namespace
{

const TagTexts tags = RecordingFixture::tags();

struct Fixture : SessionFixture {
    // Frames until the next VU publication, from where the run-wide counts stand now.
    int framesToNextCheck(int vuPeriod) const
    {
        return (16 - counts.blockCount) + (vuPeriod - 1 - counts.vuCount) * 16;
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

// One recording by the button, of these samples alone, on the disk.
void recordOnce(RecordingSession &session, const QVector<qint16> &samples)
{
    session.startRecording();
    feed(session, samples);
    stop(session);
}

QVector<qint16> ramp(int frames)
{
    QVector<qint16> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = qint16(i);
    return samples;
}

// The start TDAT and TIME say, in the year of until, where it lies from the minute of from to until; nothing where
// either is missing or it lies outside.
std::optional<QDateTime> startBetween(const QMap<QString, QString> &frames, const QDateTime &from,
                                      const QDateTime &until)
{
    const QString date = frames.value("TDAT");
    const QString time = frames.value("TIME");
    const QDateTime start(QDate(until.date().year(), date.mid(2, 2).toInt(), date.left(2).toInt()),
                          QTime(time.left(2).toInt(), time.mid(2, 2).toInt()));
    const QDateTime fromMinute(from.date(), QTime(from.time().hour(), from.time().minute()));
    if (date.size() != 4 || time.size() != 4 || !start.isValid() || start < fromMinute || start > until)
        return std::nullopt;
    return start;
}

QStringList repeated(const QString &line, int times)
{
    QStringList lines;
    for (int i = 0; i < times; ++i)
        lines << line;
    return lines;
}

} // namespace

class TestRecordingSession : public QObject
{
    Q_OBJECT

private slots:
    void recordsByHand_data();
    void recordsByHand();
    void lengthsAgreeInEveryEncoding_data();
    void lengthsAgreeInEveryEncoding();
    void closingFinishesOrLeavesTheFile();
    void recordingWithoutSoundLeavesNoFile();
    void tagsReadBackInFull_data();
    void tagsReadBackInFull();
    void withoutTagFunctionsOnlyId3v1();
    void titlesGoIntoBothTags();
    void startTimeLessTheLeadIn();
    void triggerFiresInsideABatch();
    void triggerStartTime_data();
    void triggerStartTime();
    void leadInAtEveryRate_data();
    void leadInAtEveryRate();
    void leadInReachesBackToThePassage_data();
    void leadInReachesBackToThePassage();
    void manualStartBeginsAtThePress();
    void triggerHoldsWhileLevelsAreSet();
    void lostInputAndItsReturn_data();
    void lostInputAndItsReturn();
    void startRetriesAFileThatCouldNotBeCreated();
    void optionsOutsideTheirLists();
    void incompleteEncoderTable();
    void failedEncoderStart();
    void writeFailureIsReportedOnce();
    void writesResumeWhenThereIsRoomAgain();
};

void TestRecordingSession::recordsByHand_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("mp3Channels");

    QTest::newRow("mono") << 1 << 0;
    QTest::newRow("stereo") << 2 << 1;
    QTest::newRow("joint stereo") << 2 << 2;
    QTest::newRow("stereo to mono") << 2 << 0;
}

void TestRecordingSession::recordsByHand()
{
    QFETCH(int, channels);
    QFETCH(int, mp3Channels);
    Fixture fixture;
    fixture.settings.channels = channels;
    fixture.settings.mp3Channels = mp3Channels;
    auto session = fixture.open();
    QCOMPARE(fixture.files(), QStringList{"B001.mp3"});
    QCOMPARE(session->trackNumber(), 1);

    feed(*session, tone(3000, channels));
    QCOMPARE(LameSpy::left.size(), 0);

    session->startRecording();
    QVERIFY(session->isRecording());
    LameSpy::clear();
    const int block = EncoderStream::blockFrames;
    const QString wholeBlock = QStringLiteral("encode %1").arg(block);
    const int frames = 2 * block + 904;
    const QVector<qint16> recorded = tone(frames, channels, 6000, 3000);
    feed(*session, recorded.mid(0, (block - 1) * channels));
    QCOMPARE(LameSpy::log, QStringList{});
    feed(*session, recorded.mid((block - 1) * channels));
    QCOMPARE(LameSpy::log, repeated(wholeBlock, 2));

    stop(*session);
    QCOMPARE(LameSpy::log.mid(2, 4), (QStringList{"encode 904", "flush", "close", "init"}));
    QVERIFY(!session->isRecording());
    QCOMPARE(session->trackNumber(), 2);

    QVector<qint16> left;
    QVector<qint16> right;
    for (int i = 0; i < frames; ++i) {
        const qint16 l = recorded[i * channels];
        const qint16 r = recorded[i * channels + channels - 1];
        const bool separate = channels == 1 || mp3Channels != 0;
        left << (separate ? l : qint16((l + r) / 2));
        right << (separate ? r : qint16(0));
    }
    QCOMPARE(LameSpy::left, left);
    QCOMPARE(LameSpy::right, right);

    const QString problem = mp3Problem(fixture.file(1), frames, 8000, mp3Channels == 0 ? 1 : 2);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(fileBytes(fixture.file(1)).right(128), id3v1Tag(tags, 1));
    QCOMPARE(QFileInfo(fixture.file(2)).size(), 0);

    // A second recording in the same session, two blocks and a byte in a batch: the odd byte is dropped.
    session->startRecording();
    LameSpy::clear();
    const QByteArray odd(4 * block * channels + 1, '\x01');
    session->processSamples(reinterpret_cast<const qint16 *>(odd.constData()), odd.size() / 2);
    stop(*session);
    QCOMPARE(LameSpy::log.mid(0, 4), (QStringList{wholeBlock, wholeBlock, "flush", "close"}));
    QCOMPARE(fileBytes(fixture.file(2)).right(128), id3v1Tag(tags, 2));
    QCOMPARE(fixture.files(), (QStringList{"B001.mp3", "B002.mp3", "B003.mp3"}));
    QVERIFY(fixture.warnings.isEmpty());
}

void TestRecordingSession::lengthsAgreeInEveryEncoding_data()
{
    QTest::addColumn<int>("encoding");
    QTest::addColumn<double>("seconds");
    QTest::newRow("CBR") << 0 << 4.36;
    QTest::newRow("ABR") << 1 << 4.36;
    QTest::newRow("VBR") << 2 << 4.36;
    QTest::newRow("VBR, longer") << 2 << 11.41;
}

// What players show before they play a file (ffprobe's length, from its Info frame), what they then play, and what
// the evening's list says are one and the same length, the recording's, whatever the encoding.
void TestRecordingSession::lengthsAgreeInEveryEncoding()
{
    QFETCH(int, encoding);
    QFETCH(double, seconds);
    Fixture fixture;
    fixture.settings.rate = 44100;
    fixture.settings.mp3Frequency = 0; // as the input
    fixture.settings.mp3Encoding = encoding;
    auto session = fixture.open();
    session->startRecording();
    const int frames = int(44100 * seconds);
    QVector<qint16> recorded(frames);
    for (int i = 0; i < frames; ++i)
        recorded[i] = qint16(8000 * std::sin(2 * M_PI * 440 * i / 44100) * (1 + 0.5 * std::sin(i * 0.0003)));
    for (int at = 0; at < frames; at += 2205)
        session->processSamples(recorded.constData() + at, qMin(2205, frames - at));
    stop(*session);

    const QString path = fixture.file(1);
    const QString problem = mp3Problem(path, frames, 44100, 1);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const double played = mp3Seconds(path);
    const double shown = ffprobeSeconds(path);
    QVERIFY2(qAbs(shown - played) <= 0.05,
             qPrintable(QStringLiteral("ffprobe %1 s, played %2 s").arg(shown).arg(played)));
    const std::optional<EveningRecording> listed = readRecording(path, 1);
    QVERIFY(listed);
    QVERIFY2(qAbs(listed->lengthMs - played * 1000) <= 1, qPrintable(QString::number(listed->lengthMs)));
}

void TestRecordingSession::closingFinishesOrLeavesTheFile()
{
    Fixture fixture;
    fixture.setTags({"", "", "", ""});
    {
        auto session = fixture.open();
        session->startRecording();
        feed(*session, tone(3000, 1));
    }
    // Closed while recording: finished, and with no tag texts, untagged.
    const QString problem = mp3Problem(fixture.file(1), 3000, 8000, 1);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(!fileBytes(fixture.file(1)).right(128).startsWith("TAG"));
    fixture.setTags({"", "", "", "1999"});
    {
        auto session = fixture.open();
        QCOMPARE(session->trackNumber(), 2);
        feed(*session, tone(3000, 1));
    }
    // Closed while waiting: the empty waiting file is gone, and the next session takes its number.
    QCOMPARE(fixture.files(), QStringList{"B001.mp3"});
    {
        auto session = fixture.open();
        QCOMPARE(session->trackNumber(), 2);
        session->startRecording();
        feed(*session, tone(100, 1));
    }
    // The track is the file's number, in a later window as in the first.
    QCOMPARE(fileBytes(fixture.file(2)).right(128), id3v1Tag({"", "", "", "1999"}, 2));
    QCOMPARE(fixture.files(), (QStringList{"B001.mp3", "B002.mp3"}));
}

// Start then Stop with nothing heard (the device away, say), or a close right after a start: no empty file is left,
// and its number, which is its track, goes to the next recording.
void TestRecordingSession::recordingWithoutSoundLeavesNoFile()
{
    Fixture fixture;
    auto session = fixture.open();
    session->startRecording();
    stop(*session);
    QCOMPARE(fixture.files(), QStringList{"B001.mp3"});
    QCOMPARE(session->trackNumber(), 1);
    QCOMPARE(QFileInfo(fixture.file(1)).size(), 0);

    recordOnce(*session, tone(3000, 1));
    QCOMPARE(fileBytes(fixture.file(1)).right(128), id3v1Tag(tags, 1));
    session->startRecording();
    session->inputLost(); // lost before a frame came: the interrupted recording is no file either
    QCOMPARE(session->state(), RecordingSession::State::Interrupted);
    QCOMPARE(session->trackNumber(), 2);
    session->inputBack();
    stop(*session);
    session->startRecording();
    session.reset();
    QCOMPARE(fixture.files(), QStringList{"B001.mp3"});
    QCOMPARE(fixture.warnings, QStringList{});

    session = fixture.open();
    recordOnce(*session, tone(3000, 1));
    QCOMPARE(fileBytes(fixture.file(2)).right(128), id3v1Tag(tags, 2));
}

void TestRecordingSession::tagsReadBackInFull_data()
{
    QTest::addColumn<TagTexts>("texts");

    QTest::newRow("Latin-1") << TagTexts{"Zo\u00eb Caller", "Spring Fling", "Plus", "2024"};
    QTest::newRow("Polish and Serbian") << TagTexts{"\u0141ukasz & \u0110or\u0111e", "\u0141\u00f3d\u017a Hoedown",
                                                    "Mainstream", "2025"};
    QTest::newRow("Japanese and emoji") << TagTexts{"\u4f50\u85e4", QString::fromUtf8("Party \xf0\x9f\x8e\x89"),
                                                    QString::fromUtf8("Plus \xf0\x9f\x92\x83 \u4f50\u85e4"), "2026"};
    QTest::newRow("100 characters") << TagTexts{QString(99, 'a') + "z", QString(100, QChar(0x0141)),
                                                QString(60, 'c') + QString(40, QChar(0x4f50)), "1999"};
    QTest::newRow("only a comment") << TagTexts{"", "", QString::fromUtf8("\xf0\x9f\x92\x83"), ""};
}

// Players read the ID3v2 tag first: it holds every text in full, the file's name as its title, and when the recording
// began as TDAT and TIME. The ID3v1.1 tag at the end is the same as ever.
void TestRecordingSession::tagsReadBackInFull()
{
    QFETCH(TagTexts, texts);
    Fixture fixture;
    fixture.setTags(texts);
    const QDateTime before = QDateTime::currentDateTime();
    {
        auto session = fixture.open();
        recordOnce(*session, tone(5000, 1));
    }
    const QDateTime after = QDateTime::currentDateTime();
    const QString path = fixture.file(1);
    const QString problem = mp3Problem(path, 5000, 8000, 1);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(mp3valProblems(path), QString());
    QCOMPARE(fileBytes(path).right(128), id3v1Tag(texts, 1));

    QMap<QString, QString> frames = id3v2Frames(path);
    QCOMPARE(frames.take("version"), QString("2.3.0"));
    QVERIFY(frames.take("TSSE").startsWith("LAME"));
    const std::optional<QDateTime> start = startBetween(frames, before, after);
    QVERIFY2(start, qPrintable(frames.value("TDAT") + " " + frames.value("TIME")));
    QMap<QString, QString> expected{
        {"TIT2", "B001"}, {"TRCK", "1"}, {"TDAT", start->toString("ddMM")}, {"TIME", start->toString("HHmm")}};
    const QMap<QString, QString> named{
        {"TPE1", texts.artist}, {"TALB", texts.album}, {"TYER", texts.year}, {"COMM", "eng:" + texts.comment}};
    for (auto text = named.cbegin(); text != named.cend(); ++text)
        if (text.value() != "eng:" && !text.value().isEmpty())
            expected.insert(text.key(), text.value());
    QCOMPARE(frames, expected);

    // A second reader agrees.
    const QMap<QString, QString> probed = ffprobeTags(path);
    QCOMPARE(probed.value("title"), QString("B001"));
    QCOMPARE(probed.value("track"), QString("1"));
    QCOMPARE(probed.value("artist"), texts.artist);
    QCOMPARE(probed.value("album"), texts.album);
    QCOMPARE(probed.value("comment"), texts.comment);
    // With a Year, ffprobe reads the three as one date; without, the two frames as they are.
    if (texts.year.isEmpty()) {
        QCOMPARE(probed.value("TDAT"), start->toString("ddMM"));
        QCOMPARE(probed.value("TIME"), start->toString("HHmm"));
    } else {
        QCOMPARE(probed.value("date"), texts.year + start->toString("-MM-dd HH:mm"));
    }
}

// A library without the tag functions still records, with the ID3v1.1 tag and the room for chapters alone, and not a
// word about it.
void TestRecordingSession::withoutTagFunctionsOnlyId3v1()
{
    Fixture fixture;
    fixture.api.lame_get_id3v2_tag = nullptr;
    {
        auto session = fixture.open();
        recordOnce(*session, tone(5000, 1));
    }
    const QString path = fixture.file(1);
    QCOMPARE(fileBytes(path).mid(10 + chapterRoom, 1), QByteArray("\xff"));
    QCOMPARE(fileBytes(path).right(128), id3v1Tag(tags, 1));
    QMap<QString, QString> frames = id3v2Frames(path);
    QVERIFY(frames.take("TDAT").size() == 4 && frames.take("TIME").size() == 4);
    QCOMPARE(frames, (QMap<QString, QString>{{"version", "2.3.0"}}));
    QCOMPARE(mp3valProblems(path), QString());
    QVERIFY(fixture.warnings.isEmpty());
}

// The start is that of the file's sound: a start by the sound level puts up to 10 s heard before it in front, and
// the time is less those. Only TDAT and TIME are new, taken out of the padding: the tag keeps its size.
// A title typed for a finished recording is written into its tags in place, without a byte of its sound moving; one
// typed while it is recorded reaches the tags at its end, with or without chapters; one that cannot be written is
// said.
void TestRecordingSession::titlesGoIntoBothTags()
{
    Fixture fixture;
    auto session = fixture.open();
    recordOnce(*session, tone(5000, 1));
    const QByteArray before = fileBytes(fixture.file(1));
    session->retitle(fixture.file(1), QStringLiteral("Singing call, Mädchen"));
    session->waitForDisk();
    const QByteArray after = fileBytes(fixture.file(1));
    QCOMPARE(after.size(), before.size());
    QCOMPARE(after.mid(chapterRoom + 2048, after.size() - chapterRoom - 2048 - 128),
             before.mid(chapterRoom + 2048, before.size() - chapterRoom - 2048 - 128));
    QCOMPARE(id3v2Frames(fixture.file(1)).value("TIT2"), QString("Singing call, Mädchen"));
    QCOMPARE(id3v1Frames(fixture.file(1)).value("TIT2"), QString("Singing call, Mädchen"));

    for (const bool marked : {false, true}) {
        const QString path = fixture.file(marked ? 3 : 2);
        session->startRecording();
        feed(*session, tone(3000, 1));
        session->retitle(path, QStringLiteral("Patter 佐"));
        if (marked)
            session->markByHand();
        feed(*session, tone(3000, 1));
        stop(*session);
        QCOMPARE(id3v2Frames(path).value("TIT2"), QString("Patter 佐"));
        QCOMPARE(id3v1Frames(path).value("TIT2"), QString("Patter ?"));
        QCOMPARE(mp3Chapters(path).size(), marked ? 2 : 0);
        QCOMPARE(mp3DecodeErrors(path), QString());
    }
    QCOMPARE(fixture.warnings, QStringList{});

    session->retitle(fixture.file(9), QStringLiteral("Gone"));
    session->waitForDisk();
    QCOMPARE(fixture.warnings.size(), 1);
    QVERIFY2(fixture.warnings.at(0).startsWith("Unable to write the title into file"),
             qPrintable(fixture.warnings.at(0)));
}

void TestRecordingSession::startTimeLessTheLeadIn()
{
    Fixture fixture;
    const QDateTime before = QDateTime::currentDateTime();
    {
        NumberedFiles files(fixture.settings, fixture.api);
        files.openNextFile();
        // As a start by the sound level does, with an hour of lead-in as no ring holds, so that the hour shows.
        files.beginRecording(3600 * fixture.settings.rate);
        const QVector<qint16> samples = tone(5000, 1);
        files.appendFrames(samples.constData(), samples.size(), 1);
        files.finishFile();
        files.waitForDisk();
    }
    const QDateTime after = QDateTime::currentDateTime();
    QVERIFY2(startBetween(id3v2Frames(fixture.file(1)), before.addSecs(-3600), after.addSecs(-3600)),
             qPrintable(id3v2Frames(fixture.file(1)).value("TIME")));

    // By the sound level, where the lead-in is what the ring held.
    Fixture triggered;
    triggered.settings.soundActivated = true;
    triggered.settings.startLevel = 0;
    triggered.settings.startTime = 0;
    triggered.settings.stopLevel = 0;
    const QDateTime fed = QDateTime::currentDateTime();
    {
        auto started = triggered.open();
        const QVector<qint16> second = tone(8000, 1);
        for (int i = 0; i < 3; ++i)
            feed(*started, second);
        stop(*started);
    }
    const QDateTime stopped = QDateTime::currentDateTime();
    const QMap<QString, QString> frames = id3v2Frames(triggered.file(1));
    // The lead-in is what was heard before the first check, well under a second of sound.
    QVERIFY2(startBetween(frames, fed.addSecs(-1), stopped), qPrintable(frames.value("TIME")));
    // The stamped tag is the tag of a file recorded without it, as long.
    const QByteArray bytes = fileBytes(triggered.file(1));
    QCOMPARE(bytes.mid(6, 4), fileBytes(fixture.file(1)).mid(6, 4));
}

// Start at the first check, stop at the next (that frame recorded), and so on: each start brings the frames
// heard since the last stop, but none from before capture began or from the previous file.
void TestRecordingSession::triggerFiresInsideABatch()
{
    Fixture fixture;
    fixture.toggleAtEveryCheck();
    auto session = fixture.open();
    int starts = 0;
    QObject::connect(session.get(), &RecordingSession::stateChanged, [&] { starts += session->isRecording(); });
    LameSpy::clear();
    const int first = fixture.framesToNextCheck(25); // 1..400 at 8000 Hz
    const QVector<qint16> samples = ramp(2000);
    feed(*session, samples);

    // The third recording is still being gathered.
    QCOMPARE(LameSpy::left, samples.mid(0, first + 400) + samples.mid(first + 400, 800));
    QCOMPARE(LameSpy::log.count("flush"), 2);
    QCOMPARE(starts, 3);
    QVERIFY(session->isRecording());
    QCOMPARE(session->trackNumber(), 3);
    const int lengths[] = {first + 400, 800};
    for (int number : {1, 2}) {
        const QString problem = mp3Problem(fixture.file(number), lengths[number - 1], 8000, 1);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(fileBytes(fixture.file(number)).right(128), id3v1Tag(tags, number));
    }
}

void TestRecordingSession::triggerStartTime_data()
{
    QTest::addColumn<bool>("soundActivated");
    QTest::addColumn<int>("startTime");
    QTest::addColumn<int>("startingCheck"); // 0: never

    QTest::newRow("0") << true << 0 << 1;
    QTest::newRow("100") << true << 100 << 20;
    QTest::newRow("102") << true << 102 << 21;
    QTest::newRow("1100, lead-in cut to 10 s") << true << 1100 << 220;
    QTest::newRow("2000, lead-in cut to 10 s") << true << 2000 << 400;
    QTest::newRow("sound activation off") << false << 0 << 0;
}

// The file begins at max(F - min(T + 0.5 s, 10 s), first frame captured), F counting the frames up to and
// including the one on which the start fired.
void TestRecordingSession::triggerStartTime()
{
    QFETCH(bool, soundActivated);
    QFETCH(int, startTime);
    QFETCH(int, startingCheck);
    Fixture fixture;
    fixture.settings.soundActivated = soundActivated;
    fixture.settings.startLevel = 0; // every check is loud
    fixture.settings.startTime = startTime;
    fixture.settings.stopLevel = 0; // and none is quiet
    auto session = fixture.open();
    LameSpy::clear();
    const int firstCheck = fixture.framesToNextCheck(25);
    const QVector<qint16> samples = ramp(200000);
    for (int at = 0; at < samples.size(); at += 400)
        feed(*session, samples.mid(at, 400));
    session.reset();
    const int fired = firstCheck + (startingCheck - 1) * 400;
    const int leadIn = qMin((startTime + 50) * 8000 / 100, 10 * 8000);
    const int begin = qMax(fired - leadIn, 0);
    QCOMPARE(LameSpy::left, startingCheck ? samples.mid(begin) : QVector<qint16>());
    QCOMPARE(fixture.files().size(), startingCheck ? 1 : 0); // the empty waiting file goes
}

// The lead-in ring, at every rate and channel count a caller can choose, wraps many times while the
// trigger waits for a long start time and gives back exactly the last ten seconds, oldest first.
void TestRecordingSession::leadInAtEveryRate_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");
    for (int rate : {8000, 11025, 16000, 22050, 32000, 44100, 48000})
        for (int channels : {1, 2})
            QTest::addRow("%d Hz %d ch", rate, channels) << rate << channels;
}

void TestRecordingSession::leadInAtEveryRate()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    Fixture fixture;
    fixture.settings.rate = rate;
    fixture.settings.channels = channels;
    fixture.settings.mp3Channels = 1; // stereo: the left channel reaches the encoder as it was captured
    fixture.settings.soundActivated = true;
    fixture.settings.startLevel = 0;
    fixture.settings.startTime = 1200;
    fixture.settings.stopLevel = 0;
    auto session = fixture.open();
    LameSpy::clear();
    const MeterParameters meter = meterParameters(rate);
    const int firstCheck = fixture.framesToNextCheck(meter.vuPeriod);
    const int fired = firstCheck + (1200 / 5 - 1) * 16 * meter.vuPeriod;
    const int frames = fired + rate;
    QVector<qint16> samples(frames * channels);
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[i * channels + c] = qint16((i * 7 + c) % 30011);
    const int batch = rate / 20;
    for (int at = 0; at < frames; at += batch)
        feed(*session, samples.mid(at * channels, batch * channels));
    stop(*session);

    const int begin = fired - 10 * rate;
    QCOMPARE(LameSpy::left.size(), frames - begin);
    QCOMPARE(LameSpy::left.first(), samples.at(begin * channels));
    QVector<qint16> expected;
    for (int i = begin; i < frames; ++i)
        expected << samples.at(i * channels);
    QVERIFY(LameSpy::left == expected);
}

// Where a recording started by the sound level begins, when the passage that made it fire began before the
// start time: the sound is given as stretches of checks (0.05 s each) that are quiet (q), soft (s: above the stop
// level, below the start level) or loud (L: above both). A begin of 0 or more is that many checks into the sound.
namespace
{
constexpr int fromCaptureStart = -1;
constexpr int tenSecondsBeforeTheStart = -2;
constexpr int fromPreviousFileEnd = -3;
} // namespace

void TestRecordingSession::leadInReachesBackToThePassage_data()
{
    QTest::addColumn<QString>("sound");
    QTest::addColumn<int>("begin");

    // Start Time 1 s, Stop Time 2 s.
    QTest::newRow("phrase, short pause, speech") << "q100 L18 q7 L40" << 100 - 10;
    QTest::newRow("phrase after soft chatter") << "q60 s20 L18 q7 L40" << 60 - 10;
    QTest::newRow("quiet too short since the capture began") << "q20 L18 q7 L40" << fromCaptureStart;
    QTest::newRow("passage longer than the ring") << "q60 s240 L30" << tenSecondsBeforeTheStart;
    QTest::newRow("quiet too short since the last file") << "q100 L40 q60 s10 L30" << fromPreviousFileEnd;
}

void TestRecordingSession::leadInReachesBackToThePassage()
{
    QFETCH(QString, sound);
    QFETCH(int, begin);
    Fixture fixture;
    fixture.settings.soundActivated = true;
    fixture.settings.startLevel = 20;
    fixture.settings.startTime = 100;
    fixture.settings.stopLevel = 5;
    fixture.settings.stopTime = 200;
    auto session = fixture.open();
    LameSpy::clear();
    // Mean magnitude 8192 reads 100.
    const QHash<QChar, int> amplitude{{'q', 0}, {'s', 10 * 129}, {'L', 60 * 129}};
    const int check = 400;
    QVector<qint16> samples(fixture.framesToNextCheck(25), 0);
    const int aligned = samples.size();
    for (const QString &stretch : sound.split(' '))
        samples += tone(stretch.mid(1).toInt() * check, 1, amplitude.value(stretch.at(0)), samples.size());

    int started = -1;
    int stopped = -1;
    feed(*session, samples.mid(0, aligned));
    for (int at = aligned; at < samples.size(); at += check) {
        const bool wasRecording = session->isRecording();
        feed(*session, samples.mid(at, check));
        if (!wasRecording && session->isRecording())
            started = at + check;
        if (wasRecording && !session->isRecording()) {
            stopped = at + check;
            LameSpy::clear();
        }
    }
    QVERIFY(session->isRecording());
    stop(*session);
    const int expected = begin == fromCaptureStart           ? 0
                         : begin == tenSecondsBeforeTheStart ? started - 10 * 8000
                         : begin == fromPreviousFileEnd      ? stopped
                                                             : aligned + begin * check;
    QVERIFY2(expected >= 0, "the recording started in time");
    QCOMPARE(samples.size() - LameSpy::left.size(), expected);
    QVERIFY(LameSpy::left == samples.mid(expected));
}

// A start by the button begins at the press, whatever the ring holds.
void TestRecordingSession::manualStartBeginsAtThePress()
{
    Fixture fixture;
    fixture.settings.soundActivated = true;
    fixture.settings.startLevel = 1000; // never reached
    auto session = fixture.open();
    feed(*session, ramp(3000));
    LameSpy::clear();
    session->startRecording();
    const QVector<qint16> recorded = tone(3000, 1);
    feed(*session, recorded);
    stop(*session);
    QCOMPARE(LameSpy::left, recorded);
}

// While Set Levels listens and the caller decides, the trigger neither starts nor stops a recording; the levels kept
// are in force from the next check, and the checks that keep a recording from stopping count afresh with them.
void TestRecordingSession::triggerHoldsWhileLevelsAreSet()
{
    Fixture fixture;
    fixture.settings.soundActivated = true;
    fixture.settings.startLevel = 5;
    fixture.settings.startTime = 0;
    fixture.settings.stopLevel = 5;
    fixture.settings.stopTime = 0;
    auto session = fixture.open();
    const int checksPerSecond = 100 / checkHundredths;
    const auto level = [](int soundLevel, double seconds) { return tone(int(seconds * 8000), 1, soundLevel * 135); };

    session->measureLevels();
    feed(*session, level(11, LevelsMeasurement::stepSeconds)); // the hall, loud enough to start
    QCOMPARE(session->levelsMeasurement().step(), LevelsMeasurement::Step::Calling);
    feed(*session, level(11, 1) + level(35, 8) + level(11, 1));
    const LevelsMeasurement &measured = session->levelsMeasurement();
    QVERIFY(measured.hasSuggestion());
    QVERIFY(!session->isRecording());
    QCOMPARE(session->checksAboveStopLevel(), 0);

    // Started by hand, a recording goes on, though the hall is quiet by the old levels' reckoning.
    session->startRecording();
    feed(*session, level(1, 1));
    QVERIFY(session->isRecording());

    const SuggestedLevels suggested = measured.suggestion();
    QCOMPARE(suggested.hall, 11);
    QVERIFY2(suggested.stopLevel > 11 && suggested.startLevel > suggested.stopLevel, qPrintable(measured.words(5, 5)));
    feed(*session, level(suggested.stopLevel + 2, 1));
    session->useSuggestedLevels();
    QCOMPARE(session->settings().startLevel, suggested.startLevel);
    QCOMPARE(session->settings().stopLevel, suggested.stopLevel);
    QVERIFY(!session->levelsMeasurement().holdsTrigger());
    // The hall keeps the recording going by the old levels, no longer by the new ones.
    feed(*session, level(suggested.stopLevel + 2, 2));
    QVERIFY(session->isRecording());
    QVERIFY(session->checksAboveStopLevel() >= 2 * checksPerSecond - 1);
    feed(*session, level(11, 0.1));
    QVERIFY(!session->isRecording());
    QCOMPARE(session->checksAboveStopLevel(), 0);
    // And the hall no longer starts one.
    feed(*session, level(11, 2));
    QVERIFY(!session->isRecording());
    feed(*session, level(suggested.startLevel + 2, 0.2));
    QVERIFY(session->isRecording());
}

void TestRecordingSession::optionsOutsideTheirLists()
{
    Fixture fixture;
    fixture.settings.channels = 2;
    fixture.settings.mp3Channels = 7;
    fixture.settings.mp3Frequency = -1;
    fixture.settings.mp3Bitrate = 18;
    fixture.settings.mp3Encoding = 3;
    fixture.settings.mp3Quality = -1;
    auto session = fixture.open();
    QCOMPARE(LameSpy::log,
             QStringList{"init"} + LameSpy::setup(8000, 1, 32000, 5, MONO, 64, vbr_off) + QStringList{"init_params"});
    recordOnce(*session, tone(3000, 2));
    QCOMPARE(LameSpy::right, QVector<qint16>(3000, 0));
    const QString problem = mp3Problem(fixture.file(1), 3000, 8000, 1);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestRecordingSession::incompleteEncoderTable()
{
    Fixture fixture;
    fixture.api.lame_get_brate = nullptr;
    auto session = fixture.open();
    recordOnce(*session, tone(5000, 1));
    session.reset();
    QCOMPARE(LameSpy::log, QStringList{});
    QCOMPARE(fixture.files(), QStringList{}); // neither the empty recording nor the waiting file is left
    // Said once, when the session begins; the status says it from then on.
    QCOMPARE(fixture.warnings, QStringList{"Unable to open MP3 stream\nCheck your settings."});
}

void TestRecordingSession::failedEncoderStart()
{
    Fixture fixture;
    LameSpy::failInit = true;
    auto session = fixture.open();
    const QString text = "Unable to open MP3 stream\nCheck your settings.";
    QCOMPARE(fixture.warnings, QStringList{text});
    QCOMPARE(fixture.files(), QStringList{"B001.mp3"});
    recordOnce(*session, tone(5000, 1));
    QCOMPARE(fixture.warnings, (QStringList{text, text}));
    QCOMPARE(LameSpy::log, (QStringList{"init", "init"}));
    QCOMPARE(LameSpy::nullHandles, 0);
    QCOMPARE(fixture.files(), QStringList{"B001.mp3"}); // the recording got nothing: its number waits again
}

void TestRecordingSession::writeFailureIsReportedOnce()
{
    Fixture fixture;
    auto session = fixture.open();
    session->startRecording();

    {
        // Files may grow to 3000 bytes beside the room for chapters: the third block of audio no longer fits.
        const FileSizeLimit limit(chapterRoom + 3000);
        for (int batch = 0; batch < 8; ++batch)
            feed(*session, tone(2048, 1, 6000, batch * 2048));
        QCOMPARE(session->saveState(), RecordingSession::SaveState::WritesFailing);
        stop(*session);
    }

    const QString expected = QString("Unable to write to file %1. Check the free space and the Save to path.")
                                 .arg(QDir::toNativeSeparators(fixture.file(1)));
    QCOMPARE(fixture.warnings, QStringList{expected});

    // What was written before the failure plays.
    const QByteArray written = fileBytes(fixture.file(1));
    QVERIFY2(written.size() > 0 && written.size() <= chapterRoom + 3000, qPrintable(QString::number(written.size())));
    QVERIFY(mp3Seconds(fixture.file(1)) > 0.1);

    // The next file starts afresh.
    recordOnce(*session, tone(2048, 1));
    const QString next = mp3Problem(fixture.file(2), 2048, 8000, 1);
    QVERIFY2(next.isEmpty(), qPrintable(next));
    QCOMPARE(fileBytes(fixture.file(2)).right(128).mid(0, 126), id3v1Tag(tags, 1).mid(0, 126));
    QCOMPARE(fixture.warnings.size(), 1);
}

// Once there is room again the same file goes on: it misses only the blocks that failed, and plays through.
void TestRecordingSession::writesResumeWhenThereIsRoomAgain()
{
    Fixture fixture;
    auto session = fixture.open();
    session->startRecording();
    int fedWhileFull = 0;
    {
        const FileSizeLimit limit(3000);
        for (int batch = 0; batch < 8; ++batch) {
            feed(*session, tone(2048, 1, 6000, batch * 2048));
            if (session->saveState() == RecordingSession::SaveState::WritesFailing)
                fedWhileFull += 2048;
        }
        QCOMPARE(session->saveState(), RecordingSession::SaveState::WritesFailing);
    }
    for (int batch = 8; batch < 16; ++batch)
        feed(*session, tone(2048, 1, 6000, batch * 2048));
    QCOMPARE(session->saveState(), RecordingSession::SaveState::SavingAgain);
    stop(*session);

    QCOMPARE(fixture.warnings.size(), 1);
    QVERIFY(fileBytes(fixture.file(1)).right(128).startsWith("TAG"));
    const double seconds = mp3Seconds(fixture.file(1));
    const double fed = 16 * 2048 / 8000.0;
    QVERIFY2(seconds >= fed - double(fedWhileFull + EncoderStream::blockFrames) / 8000.0 && seconds <= fed + 0.3,
             qPrintable(QString::number(seconds)));
    const QString errors = mp3DecodeErrors(fixture.file(1));
    QVERIFY2(errors.count(QLatin1Char('\n')) <= 4, qPrintable(errors));
}

void TestRecordingSession::lostInputAndItsReturn_data()
{
    QTest::addColumn<bool>("soundActivated");
    QTest::addColumn<int>("pressesWhileLost");
    QTest::addColumn<RecordingSession::State>("whileLost");
    QTest::addColumn<bool>("recordingWhenBack");

    QTest::newRow("by hand") << false << 0 << RecordingSession::State::Interrupted << true;
    QTest::newRow("sound activated") << true << 0 << RecordingSession::State::Waiting << false;
    QTest::newRow("started again while lost") << false << 1 << RecordingSession::State::Recording << true;
    QTest::newRow("stopped while lost") << false << 2 << RecordingSession::State::Waiting << false;
}

// A loss finishes the recording; the button pressed while the input is away is what counts when it is back.
void TestRecordingSession::lostInputAndItsReturn()
{
    QFETCH(bool, soundActivated);
    QFETCH(int, pressesWhileLost);
    QFETCH(RecordingSession::State, whileLost);
    QFETCH(bool, recordingWhenBack);
    Fixture fixture;
    fixture.settings.soundActivated = soundActivated;
    fixture.settings.stopTime = 1000;
    auto session = fixture.open();
    session->startRecording();
    feed(*session, tone(3000, 1));

    session->inputLost();
    QVERIFY(!session->isRecording());
    const QString first = mp3Problem(fixture.file(1), 3000, 8000, 1);
    QVERIFY2(first.isEmpty(), qPrintable(first));
    for (int press = 0; press < pressesWhileLost; ++press) {
        if (session->isRecording())
            stop(*session);
        else
            session->startRecording();
    }
    QCOMPARE(session->state(), whileLost);

    session->inputBack();
    QCOMPARE(session->isRecording(), recordingWhenBack);
    feed(*session, tone(2000, 1));
    session->close();
    session->waitForDisk();
    // What is heard after the return is in the next file, or nowhere.
    if (recordingWhenBack) {
        const QString second = mp3Problem(fixture.file(2), 2000, 8000, 1);
        QVERIFY2(second.isEmpty(), qPrintable(second));
    } else {
        QCOMPARE(QFileInfo(fixture.file(2)).size(), 0);
    }
}

// A file that could not be created is tried again when a recording starts, so a folder that is back is used.
void TestRecordingSession::startRetriesAFileThatCouldNotBeCreated()
{
    Fixture fixture;
    fixture.settings.saveFolder = fixture.dir.filePath("stick");
    auto session = fixture.open();
    QCOMPARE(session->saveState(), RecordingSession::SaveState::NoFile);
    QCOMPARE(fixture.warnings, QStringList{"Unable to open file. Check your File Name and Save to path."});
    session->startRecording();
    QCOMPARE(session->saveState(), RecordingSession::SaveState::NoFile);
    stop(*session);
    QCOMPARE(fixture.warnings.size(), 2); // the stop's own attempt; the start's retry only shows in the status

    QVERIFY(QDir().mkpath(fixture.settings.saveFolder));
    session->startRecording();
    QCOMPARE(session->saveState(), RecordingSession::SaveState::Saving);
    QCOMPARE(session->trackNumber(), 1);
    feed(*session, tone(3000, 1));
    stop(*session);
    const QString problem = mp3Problem(outputFileName(fixture.settings.saveFolder, "B", 1), 3000, 8000, 1);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(fixture.warnings.size(), 2);
}

QTEST_GUILESS_MAIN(TestRecordingSession)
#include "tst_recordingsession.moc"
