#include "mp3/OutputFile.h"
#include "record/RecordingSession.h"
#include "tests/support/LameSpy.h"
#include "tests/support/Mp3Check.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace
{

const TagTexts tags{"Ann Caller", "Club", "Plus", "2024"};

// Settings for recording 8000 Hz mono into a fresh folder, the encoder's calls watched.
struct Fixture {
    Fixture()
    {
        bindLameApi(api, QStringLiteral("libmp3lame"));
        LameSpy::install(api);
        LameSpy::failInit = false;
        LameSpy::failInitParams = false;
        settings.rate = 8000;
        settings.channels = 1;
        settings.saveFolder = dir.path();
        settings.fileName = QStringLiteral("B");
        setTags(tags);
    }

    void setTags(const TagTexts &texts)
    {
        settings.artist = texts.artist;
        settings.album = texts.album;
        settings.comment = texts.comment;
        settings.year = texts.year;
    }

    // Sound activation with every check loud while waiting and quiet while
    // recording: each VU publication starts or stops a recording.
    void toggleAtEveryCheck()
    {
        settings.soundActivated = true;
        settings.startLevel = 0;
        settings.startTime = 0;
        settings.stopLevel = 1000;
        settings.stopTime = 0;
    }

    std::unique_ptr<RecordingSession> open()
    {
        auto session = std::make_unique<RecordingSession>(settings, api, counts);
        QObject::connect(session.get(), &RecordingSession::warning, [this](const QString &text) { warnings << text; });
        session->begin();
        return session;
    }

    // Frames until the next VU publication, from where the run-wide counts stand now.
    int framesToNextCheck(int vuPeriod) const
    {
        return (16 - counts.blockCount) + (vuPeriod - 1 - counts.vuCount) * 16;
    }

    QString file(int number) const { return outputFileName(dir.path(), "B", number); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    LameApi api;
    MeterCounts counts;
    SettingsValues settings;
    QTemporaryDir dir;
    QStringList warnings;
};

void feed(RecordingSession &session, const QVector<qint16> &samples)
{
    session.processSamples(samples.constData(), samples.size());
}

// Interleaved frames of a tone, the right channel (if any) a different one.
QVector<qint16> tone(int frames, int channels, int amplitude = 6000, int offset = 0)
{
    QVector<qint16> samples;
    samples.reserve(frames * channels);
    for (int i = offset; i < offset + frames; ++i) {
        samples << qint16(amplitude * std::sin(i * 0.35));
        if (channels == 2)
            samples << qint16(amplitude / 2 * std::sin(i * 0.11));
    }
    return samples;
}

QVector<qint16> ramp(int frames)
{
    QVector<qint16> samples(frames);
    for (int i = 0; i < frames; ++i)
        samples[i] = qint16(i);
    return samples;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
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
    void closingFinishesOrLeavesTheFile();
    void triggerFiresInsideABatch();
    void triggerStartTime_data();
    void triggerStartTime();
    void optionsOutsideTheirLists();
    void incompleteEncoderTable();
    void failedEncoderStart();
    void writeFailureIsReportedOnce();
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
    const QVector<qint16> recorded = tone(5000, channels, 6000, 3000);
    feed(*session, recorded.mid(0, 2047 * channels));
    QCOMPARE(LameSpy::log, QStringList{});
    feed(*session, recorded.mid(2047 * channels));
    QCOMPARE(LameSpy::log, repeated("encode 2048", 2));

    session->stopRecording();
    QCOMPARE(LameSpy::log.mid(2, 4), (QStringList{"encode 904", "flush", "close", "init"}));
    QVERIFY(!session->isRecording());
    QCOMPARE(session->trackNumber(), 2);

    QVector<qint16> left;
    QVector<qint16> right;
    for (int i = 0; i < 5000; ++i) {
        const qint16 l = recorded[i * channels];
        const qint16 r = recorded[i * channels + channels - 1];
        const bool separate = channels == 1 || mp3Channels != 0;
        left << (separate ? l : qint16((l + r) / 2));
        right << (separate ? r : qint16(0));
    }
    QCOMPARE(LameSpy::left, left);
    QCOMPARE(LameSpy::right, right);

    const QString problem = mp3Problem(fixture.file(1), 5000, 8000, mp3Channels == 0 ? 1 : 2);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(fileBytes(fixture.file(1)).right(128), id3v1Tag(tags, 1));
    QCOMPARE(QFileInfo(fixture.file(2)).size(), 0);

    // A second recording in the same session, 4097 bytes in a batch: the odd byte is dropped.
    session->startRecording();
    LameSpy::clear();
    const QByteArray odd(8192 * channels + 1, '\x01');
    session->processSamples(reinterpret_cast<const qint16 *>(odd.constData()), odd.size() / 2);
    session->stopRecording();
    QCOMPARE(LameSpy::log.mid(0, 4), (QStringList{"encode 2048", "encode 2048", "flush", "close"}));
    QCOMPARE(fileBytes(fixture.file(2)).right(128), id3v1Tag(tags, 2));
    QCOMPARE(fixture.files(), (QStringList{"B001.mp3", "B002.mp3", "B003.mp3"}));
    QVERIFY(fixture.warnings.isEmpty());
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
    // Closed while waiting: the file stays empty, and the next session goes past it.
    QCOMPARE(QFileInfo(fixture.file(2)).size(), 0);
    {
        auto session = fixture.open();
        QCOMPARE(session->trackNumber(), 3);
        session->startRecording();
        feed(*session, tone(100, 1));
    }
    QCOMPARE(fileBytes(fixture.file(3)).right(128), id3v1Tag({"", "", "", "1999"}, 1));
}

// Start at the first check (that frame not recorded), stop at the next (that frame recorded), and so on.
void TestRecordingSession::triggerFiresInsideABatch()
{
    Fixture fixture;
    fixture.toggleAtEveryCheck();
    auto session = fixture.open();
    int starts = 0;
    QObject::connect(session.get(), &RecordingSession::recordingStarted, [&] { ++starts; });
    LameSpy::clear();
    const int first = fixture.framesToNextCheck(25); // 1..400 at 8000 Hz
    const QVector<qint16> samples = ramp(2000);
    feed(*session, samples);

    // The third recording is still being gathered.
    QCOMPARE(LameSpy::left, samples.mid(first, 400) + samples.mid(first + 800, 400));
    QCOMPARE(LameSpy::log.count("flush"), 2);
    QCOMPARE(starts, 3);
    QVERIFY(session->isRecording());
    QCOMPARE(session->trackNumber(), 3);
    for (int number : {1, 2}) {
        const QString problem = mp3Problem(fixture.file(number), 400, 8000, 1);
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
    QTest::newRow("sound activation off") << false << 0 << 0;
}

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
    feed(*session, tone(20000, 1));
    session.reset();
    const int recorded = startingCheck ? 20000 - (firstCheck + (startingCheck - 1) * 400) : 0;
    QCOMPARE(LameSpy::left.size(), recorded);
    QCOMPARE(fixture.files().size(), 1);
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
    session->startRecording();
    feed(*session, tone(3000, 2));
    session->stopRecording();
    QCOMPARE(LameSpy::right, QVector<qint16>(3000, 0));
    const QString problem = mp3Problem(fixture.file(1), 3000, 8000, 1);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestRecordingSession::incompleteEncoderTable()
{
    Fixture fixture;
    fixture.api.lame_get_brate = nullptr;
    auto session = fixture.open();
    session->startRecording();
    feed(*session, tone(5000, 1));
    session->stopRecording();
    session.reset();
    QCOMPARE(LameSpy::log, QStringList{});
    QCOMPARE(fixture.files(), (QStringList{"B001.mp3", "B002.mp3"}));
    QCOMPARE(QFileInfo(fixture.file(1)).size(), 0);
    QVERIFY(fixture.warnings.isEmpty());
}

void TestRecordingSession::failedEncoderStart()
{
    Fixture fixture;
    LameSpy::failInit = true;
    auto session = fixture.open();
    const QString text = "Unable to open MP3 stream\nCheck your settings.";
    QCOMPARE(fixture.warnings, QStringList{text});
    QCOMPARE(fixture.files(), QStringList{"B001.mp3"});
    session->startRecording();
    feed(*session, tone(5000, 1));
    session->stopRecording();
    QCOMPARE(fixture.warnings, (QStringList{text, text}));
    QCOMPARE(LameSpy::log, (QStringList{"init", "init"}));
    QCOMPARE(LameSpy::nullHandles, 0);
    QCOMPARE(fixture.files(), (QStringList{"B001.mp3", "B002.mp3"}));
}

void TestRecordingSession::writeFailureIsReportedOnce()
{
    Fixture fixture;
    auto session = fixture.open();
    session->startRecording();

    // Files may grow to 3000 bytes: the third block of audio and the tag no longer fit.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    rlimit limited = original;
    limited.rlim_cur = 3000;
    setrlimit(RLIMIT_FSIZE, &limited);
    for (int batch = 0; batch < 8; ++batch)
        feed(*session, tone(2048, 1, 6000, batch * 2048));
    session->stopRecording();
    setrlimit(RLIMIT_FSIZE, &original);

    const QString expected = QString("Unable to write to file %1. Check the free space and the Save to path.")
                                 .arg(QDir::toNativeSeparators(fixture.file(1)));
    QCOMPARE(fixture.warnings, QStringList{expected});

    // What was written before the failure plays; no tag follows the cut.
    const QByteArray written = fileBytes(fixture.file(1));
    QVERIFY2(written.size() > 0 && written.size() <= 3000, qPrintable(QString::number(written.size())));
    QVERIFY(!written.right(128).startsWith("TAG"));
    const QString errors = mp3Problem(fixture.file(1), 0, 8000, 1);
    QVERIFY2(!errors.contains("decode"), qPrintable(errors));
    QVERIFY(mp3Seconds(fixture.file(1)) > 0.1);

    // The next file starts afresh.
    session->startRecording();
    feed(*session, tone(2048, 1));
    session->stopRecording();
    const QString next = mp3Problem(fixture.file(2), 2048, 8000, 1);
    QVERIFY2(next.isEmpty(), qPrintable(next));
    // Tracks count the tags written: the first file has none.
    QCOMPARE(fileBytes(fixture.file(2)).right(128), id3v1Tag(tags, 1));
    QCOMPARE(fixture.warnings.size(), 1);
}

QTEST_GUILESS_MAIN(TestRecordingSession)
#include "tst_recordingsession.moc"
