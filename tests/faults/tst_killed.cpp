// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/EncoderStream.h"
#include "record/RecordingNote.h"
#include "tests/faults/KilledTags.h"
#include "tests/support/Mp3Check.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

// A recorder killed without warning in the middle of a recording: what is on
// disk must play, and lack at most the block waiting for the encoder and what
// the encoder holds back. Started again, the program mends
// the file: cut back to its last whole frame, tagged, and given the chapters of
// the marks its marks file kept.

namespace
{

constexpr int rate = 44100;
// LAME keeps back one MP3 frame being assembled and the overlap of the frame before it.
constexpr int encoderLookAhead = 2 * 1152;

QString settingsFolder() { return qEnvironmentVariable("XDG_CONFIG_HOME") + QStringLiteral("/velmar"); }

// What the program started again showed: the boxes as it starts, "title:text" each, and the main window's
// texts and level by their keys.
struct Restart {
    QStringList boxes;
    QMap<QString, QString> window;
};

Restart restart()
{
    QProcess program;
    program.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    program.start(QStringLiteral(FLOORTAPER_KILLED_RECORDER), {QStringLiteral("--restart")});
    if (!program.waitForFinished(120000) || program.exitCode() != 0)
        return {{QStringLiteral("restart failed")}, {}};
    Restart shown;
    for (const QString &line : QString::fromUtf8(program.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts)) {
        if (line.startsWith(QLatin1String("box ")))
            shown.boxes << line.mid(4);
        else
            shown.window.insert(line.section('=', 0, 0), line.section('=', 1));
    }
    return shown;
}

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
    QVERIFY(QDir(settingsFolder()).removeRecursively());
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
    const double least = double(fed - EncoderStream::blockFrames - encoderLookAhead) / rate;
    qInfo("killed after %lld frames (%.3f s) fed while recording: %s is %lld bytes and decodes to %.3f s "
          "(at least %.3f s required)",
          fed, double(fed) / rate, qPrintable(QFileInfo(path).fileName()), QFileInfo(path).size(), seconds, least);
    QVERIFY(seconds >= least);
    QVERIFY(seconds <= double(fed) / rate + 0.1);
    QVERIFY(QFile::exists(RecordingNote::notePath(settingsFolder())));
    const QString marks = folder.filePath(QStringLiteral("killed-001.txt"));
    QCOMPARE(QString::fromUtf8(fileBytes(marks)),
             QStringLiteral("3.000000\t3.000000\tMark 1\n7.000000\t7.000000\tMark 2\n"));
    QCOMPARE(mp3Chapters(path).size(), 0);
    qInfo("before the restart, mp3val says: %s", qPrintable(mp3valProblems(path)));

    const Restart restarted = restart();
    const int whole = int(mp3Seconds(path));
    QCOMPARE(restarted.boxes, QStringList{QStringLiteral("Floortaper:Recovered killed-001.mp3 (0:%1) from the last run")
                                              .arg(whole, 2, 10, QLatin1Char('0'))});
    QCOMPARE(mp3valProblems(path), QString());
    QCOMPARE(mp3DecodeErrors(path), QString());
    QVERIFY(mp3Seconds(path) >= seconds - 0.1);
    const TagTexts tags = killedTags();
    QCOMPARE(fileBytes(path).right(128), id3v1Tag(tags, 1));
    const QMap<QString, QString> frames = id3v2Frames(path);
    QCOMPARE(frames.value("TIT2"), QStringLiteral("killed-001"));
    QCOMPARE(frames.value("TPE1"), tags.artist);
    QCOMPARE(frames.value("TALB"), tags.album);
    QCOMPARE(frames.value("COMM"), "eng:" + tags.comment);
    QCOMPARE(frames.value("TRCK"), QStringLiteral("1"));
    const qint64 endMs = qRound64(mp3Seconds(path) * 1000);
    const QVector<Mp3Chapter> chapters{{0, 3000, "Start"}, {3000, 7000, "Mark 1"}, {7000, endMs, "Mark 2"}};
    QCOMPARE(mp3Chapters(path), chapters);
    QCOMPARE(frames.value("CTOC"), QStringLiteral("3:chp0,chp1,chp2"));
    // The window's texts were kept when the Record window opened, though the program never closed.
    const QMap<QString, QString> window = {{"Artist", tags.artist}, {"Album", tags.album},   {"Comment", tags.comment},
                                           {"Year", tags.year},     {"FileName", "killed-"}, {"RecLevel", "80"}};
    QCOMPARE(restarted.window, window);
    // Told once.
    const Restart again = restart();
    QCOMPARE(again.boxes, QStringList());
    QCOMPARE(again.window, window);
}

QTEST_MAIN(TestKilled)
#include "tst_killed.moc"
