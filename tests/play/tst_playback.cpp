// SPDX-License-Identifier: GPL-3.0-or-later
// Playback on a private PulseAudio server with null sinks, "speakers" (the default) and "headphones" beside the
// "caller" of every test server: what the sinks' monitors hear of a file of the program's own encoder, from where
// play() and seek() put it, and after stop(); the server's outputs and the outputs refused as the recording's own.
#include "play/Playback.h"
#include "play/PulseSinks.h"
#include "tests/support/EncodedFile.h"
#include "tests/support/KnownSound.h"
#include "tests/support/Mp3Check.h"
#include "tests/support/PulseServer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QtTest>

namespace
{

constexpr int rate = 32000; // the file's and the headphones' own, so that nothing is resampled on the way
constexpr int loud = 300;   // the noise is louder than this nearly everywhere, silence is 0

// What parec records from a monitor, 16-bit mono at the file's rate.
class MonitorRecording
{
public:
    explicit MonitorRecording(const QString &source, const QString &file) : path(file)
    {
        parec.setStandardOutputFile(path);
        parec.start(QStringLiteral("parec"), {"--device=" + source, "--rate=32000", "--channels=1",
                                              "--format=s16le", "--latency-msec=20"});
    }
    ~MonitorRecording() { end(); }

    // Once it hears the monitor.
    bool running() const { return QFileInfo(path).size() >= rate / 5; }

    QVector<qint16> samples()
    {
        end();
        const QByteArray bytes = fileBytes(path);
        QVector<qint16> values(bytes.size() / 2);
        memcpy(values.data(), bytes.constData(), size_t(values.size()) * 2);
        return values;
    }

private:
    void end()
    {
        if (parec.state() == QProcess::NotRunning)
            return;
        parec.terminate();
        parec.waitForFinished(5000);
    }

    const QString path;
    QProcess parec;
};

int firstLoud(const QVector<qint16> &samples, int from = 0)
{
    for (int i = qMax(from, 0); i < samples.size(); ++i) {
        if (qAbs(samples[i]) > loud)
            return i;
    }
    return -1;
}

int lastLoud(const QVector<qint16> &samples)
{
    for (int i = samples.size() - 1; i >= 0; --i) {
        if (qAbs(samples[i]) > loud)
            return i;
    }
    return -1;
}

int loudest(const QVector<qint16> &samples)
{
    int peak = 0;
    for (qint16 value : samples)
        peak = qMax(peak, qAbs(int(value)));
    return peak;
}

bool sameSoundAt(const QVector<qint16> &heard, int at, const QVector<qint16> &file, int lag)
{
    return bestMatch(heard, at, file, lag, lag, 64).score > 0.9;
}

} // namespace

class TestPlayback : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listsTheOutputsAndTheRecordingsOwn();
    void playsFromWherePlayAndSeekPutItUntilStop_data();
    void playsFromWherePlayAndSeekPutItUntilStop();
    void playsToTheEnd();
    void refusesWhatItCannotPlay_data();
    void refusesWhatItCannotPlay();

private:
    PulseServer server;
    QString file;
    QVector<qint16> decoded; // the file as ffmpeg decodes it
};

void TestPlayback::initTestCase()
{
    QVERIFY(server.dir.isValid());
    QVERIFY2(server.start(), "no private PulseAudio server");
    // A sink that rewinds mixes a new stream into sound its monitor has handed on already, and the monitor leaves
    // that out: these never rewind, so that their monitors hear what a device would play.
    for (const QString &sink : {QStringLiteral("Headphones"), QStringLiteral("Speakers")}) {
        QVERIFY(run(QStringLiteral("pactl"),
                    {"load-module", "module-null-sink", "sink_name=" + sink.toLower(), "norewinds=1", "rate=32000",
                     "channels=1", "format=s16le", "sink_properties=device.description=" + sink}));
    }
    QVERIFY(run(QStringLiteral("pactl"), {"set-default-sink", "speakers"}));
    file = server.dir.filePath(QStringLiteral("known.mp3"));
    QVERIFY(encodeMp3File(file, noise(8 * rate), rate, 1, mp3Options(0, 7, 7, 0, 1)));
    decoded = decodedMono(file);
    QVERIFY(decoded.size() >= 8 * rate);
}

void TestPlayback::cleanupTestCase() { server.stop(); }

// In the server's order, the default one marked; a monitor's own sink is the recording's.
void TestPlayback::listsTheOutputsAndTheRecordingsOwn()
{
    for (const QString &source : {"headphones.monitor", "hall", ""}) {
        QList<PulseSink> sinks;
        QVERIFY(listPulseSinks(sinks, source));
        QStringList names, descriptions;
        QList<bool> defaults, owns;
        for (const PulseSink &sink : sinks) {
            names << sink.name;
            descriptions << sink.description;
            defaults << sink.serverDefault;
            owns << sink.inputsOwn;
        }
        QCOMPARE(names, (QStringList{"caller", "headphones", "speakers"}));
        QCOMPARE(descriptions, (QStringList{"Null Output", "Headphones", "Speakers"}));
        QCOMPARE(defaults, (QList<bool>{false, false, true}));
        QCOMPARE(owns, (QList<bool>{false, source == QLatin1String("headphones.monitor"), false}));
    }
}

void TestPlayback::playsFromWherePlayAndSeekPutItUntilStop_data()
{
    QTest::addColumn<QString>("sink");
    QTest::addColumn<QString>("heardOn");
    QTest::addColumn<QString>("silentOn");
    QTest::addColumn<QString>("description");
    QTest::addColumn<int>("fromMs");
    QTest::addColumn<int>("seekMs");
    QTest::newRow("headphones, from the start, on") << "headphones"
                                                    << "headphones"
                                                    << "speakers"
                                                    << "Headphones" << 0 << 3500;
    QTest::newRow("the default output, back") << ""
                                              << "speakers"
                                              << "headphones"
                                              << "Speakers" << 2000 << 700;
}

// The monitor of the sink played through hears the file's sound from fromMs, and from seekMs once seek() is called,
// and nothing of it soon after stop() returns; the other sink's monitor hears nothing at all.
void TestPlayback::playsFromWherePlayAndSeekPutItUntilStop()
{
    QFETCH(QString, sink);
    QFETCH(QString, heardOn);
    QFETCH(QString, silentOn);
    QFETCH(QString, description);
    QFETCH(int, fromMs);
    QFETCH(int, seekMs);
    MonitorRecording heard(heardOn + ".monitor", server.dir.filePath("heard.raw"));
    MonitorRecording silent(silentOn + ".monitor", server.dir.filePath("silent.raw"));
    QTRY_VERIFY_WITH_TIMEOUT(heard.running() && silent.running(), 10000);

    Playback playback(QStringLiteral("hall"));
    QSignalSpy started(&playback, &Playback::started);
    QSignalSpy failed(&playback, &Playback::failed);
    QElapsedTimer sinceStart;
    sinceStart.start();
    playback.play(file, fromMs, sink);
    QVERIFY(playback.isPlaying());
    QTRY_COMPARE_WITH_TIMEOUT(started.count(), 1, 10000);
    const qint64 startMs = sinceStart.elapsed();
    QCOMPARE(playback.sinkDescription(), description);
    QTest::qWait(1500);
    playback.seek(seekMs);
    QTest::qWait(1500);
    const qint64 positionAtStop = playback.positionMs();
    QElapsedTimer stopping;
    stopping.start();
    playback.stop();
    const qint64 stopUs = stopping.nsecsElapsed() / 1000;
    QVERIFY(!playback.isPlaying());
    QTest::qWait(700);
    QCOMPARE(failed.count(), 0);
    QCOMPARE(started.count(), 1);

    const QVector<qint16> sound = heard.samples();
    QCOMPARE(loudest(silent.samples()), 0);
    const int fromFrame = fromMs * rate / 1000, seekFrame = seekMs * rate / 1000;
    const int tolerance = 5 * rate / 1000;

    // Before the seek: the first sound heard is the file's first at fromMs.
    const int heardFirst = firstLoud(sound);
    QVERIFY(heardFirst >= 0);
    const int fileFirst = firstLoud(decoded, fromFrame);
    const SoundMatch before = bestMatch(sound, heardFirst + 2000, decoded, heardFirst - fileFirst - 2 * rate / 10,
                                        heardFirst - fileFirst + 2 * rate / 10);
    QVERIFY2(before.score > 0.9, qPrintable(QString::number(before.score)));
    QVERIFY2(qAbs(heardFirst - before.lag - fileFirst) <= tolerance,
             qPrintable(QStringLiteral("first heard %1 frames into the file, not %2").arg(heardFirst - before.lag).arg(fileFirst)));

    // After it: the sound heard last, found in the file about where the second stretch ends, began at seekMs.
    const int heardLast = lastLoud(sound);
    const int at = heardLast - rate / 4;
    const int fileAt = seekFrame + int(1.5 * rate) - rate / 4;
    const SoundMatch after = bestMatch(sound, at, decoded, at - fileAt - rate, at - fileAt + rate);
    QVERIFY2(after.score > 0.9, qPrintable(QString::number(after.score)));
    int seam = at;
    while (seam > heardFirst && sameSoundAt(sound, seam - 32, decoded, after.lag))
        seam -= 32;
    QVERIFY2(qAbs(seam - after.lag - seekFrame) <= tolerance,
             qPrintable(QStringLiteral("heard from %1 frames into the file after the seek, not %2")
                            .arg(seam - after.lag)
                            .arg(seekFrame)));
    QVERIFY(sameSoundAt(sound, seam - 200, decoded, before.lag));

    // Stop: what was heard after it, against the position played when it was called.
    const qint64 heardAfterStopMs = qint64(heardLast - after.lag) * 1000 / rate - positionAtStop;
    qInfo("started %lld ms after play(); stop() returned in %lld us; heard %lld ms of the file after it", startMs,
          stopUs, heardAfterStopMs);
    QVERIFY2(heardAfterStopMs > -500 && heardAfterStopMs < 1000, qPrintable(QString::number(heardAfterStopMs)));
}

// From shortly before the end: it says stopped, and stands at the end.
void TestPlayback::playsToTheEnd()
{
    Playback playback;
    QSignalSpy stopped(&playback, &Playback::stopped);
    QSignalSpy failed(&playback, &Playback::failed);
    const qint64 lengthMs = qint64(decoded.size()) * 1000 / rate;
    playback.play(file, lengthMs - 300, QStringLiteral("headphones"));
    QTRY_COMPARE_WITH_TIMEOUT(stopped.count(), 1, 10000);
    QCOMPARE(failed.count(), 0);
    QVERIFY(!playback.isPlaying());
    QVERIFY2(qAbs(playback.positionMs() - lengthMs) <= 100,
             qPrintable(QStringLiteral("%1 of %2 ms").arg(playback.positionMs()).arg(lengthMs)));
}

void TestPlayback::refusesWhatItCannotPlay_data()
{
    QTest::addColumn<QString>("recordedSource");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("sink");
    QTest::addColumn<QString>("why");
    const QString recording = QStringLiteral("known.mp3");
    QTest::newRow("the recording's own sink")
        << "headphones.monitor" << recording << "headphones"
        << "Not playing through Headphones: it is the device the recording comes from, which would record what is "
           "played. Choose another output to play through.";
    QTest::newRow("the default, the recording's own") << "speakers.monitor" << recording << ""
                                                      << "Not playing through Speakers: it is the device the "
                                                         "recording comes from, which would record what is played. "
                                                         "Choose another output to play through.";
    QTest::newRow("an output not there") << "hall" << recording << "unplugged"
                                         << "The output to play through is not there now";
    QTest::newRow("not an MP3 file") << "hall"
                                     << "known.txt"
                                     << "headphones"
                                     << "known.txt holds no MP3 sound";
}

// Each is told as a failure, in words for the caller; nothing starts.
void TestPlayback::refusesWhatItCannotPlay()
{
    QFETCH(QString, recordedSource);
    QFETCH(QString, path);
    QFETCH(QString, sink);
    QFETCH(QString, why);
    QFile text(server.dir.filePath(QStringLiteral("known.txt")));
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("1.015375\t1.015375\tMark 1\n");
    text.close();
    Playback playback(recordedSource);
    QSignalSpy started(&playback, &Playback::started);
    QSignalSpy failed(&playback, &Playback::failed);
    playback.play(server.dir.filePath(path), 0, sink);
    QTRY_COMPARE_WITH_TIMEOUT(failed.count(), 1, 10000);
    QCOMPARE(failed.at(0).at(0).toString(), why);
    QVERIFY(!playback.isPlaying());
    QTest::qWait(300);
    QCOMPARE(started.count(), 0);
}

QTEST_GUILESS_MAIN(TestPlayback)
#include "tst_playback.moc"
