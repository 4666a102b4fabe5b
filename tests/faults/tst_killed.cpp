#include "tests/support/Mp3Check.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// A recorder killed without warning in the middle of a recording: what is on
// disk must play, and lack at most the block waiting for the encoder (2048
// frames) and what the encoder holds back.

namespace
{

constexpr int rate = 44100;
constexpr int blockFrames = 2048;
// LAME keeps back one MP3 frame being assembled and the overlap of the frame before it.
constexpr int encoderLookAhead = 2 * 1152;

} // namespace

class TestKilled : public QObject
{
    Q_OBJECT

private slots:
    void fileUpToLastBlockSurvivesSigkill();
};

void TestKilled::fileUpToLastBlockSurvivesSigkill()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QProcess recorder;
    recorder.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    recorder.start(QStringLiteral(FLOORTAPER_KILLED_RECORDER), {folder.path(), QStringLiteral("10")});
    QVERIFY(recorder.waitForStarted());
    QByteArray line;
    while (!line.endsWith('\n') && recorder.waitForReadyRead(120000))
        line += recorder.readAll();
    QVERIFY2(line.startsWith("ready "), line.constData());
    const qint64 fed = line.mid(6).trimmed().toLongLong();
    QVERIFY(fed > 10 * rate);

    recorder.kill();
    QVERIFY(recorder.waitForFinished());
    QCOMPARE(recorder.exitStatus(), QProcess::CrashExit);

    const QString path = folder.filePath(QStringLiteral("killed-001.mp3"));
    QVERIFY(QFile::exists(path));
    QCOMPARE(mp3DecodeErrors(path), QString());
    const double seconds = mp3Seconds(path);
    const double least = double(fed - blockFrames - encoderLookAhead) / rate;
    qInfo("killed after %lld frames (%.3f s) fed while recording: %s is %lld bytes and decodes to %.3f s "
          "(at least %.3f s required)",
          fed, double(fed) / rate, qPrintable(QFileInfo(path).fileName()), QFileInfo(path).size(), seconds, least);
    QVERIFY(seconds >= least);
    QVERIFY(seconds <= double(fed) / rate + 0.1);
}

QTEST_MAIN(TestKilled)
#include "tst_killed.moc"
