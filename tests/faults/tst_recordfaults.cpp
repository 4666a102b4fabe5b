// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "app/MeterBar.h"
#include "mp3/EncoderStream.h"
#include "tests/faults/RecordDriver.h"
#include "tests/support/Mp3Check.h"
#include "tests/support/PermissionsEnforced.h"
#include "tests/support/TestCaptureSystem.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// What a caller sees when the evening goes wrong: a full disk, a save folder
// that vanishes or turns read-only, a capture device that stops, no encoder.
// Audio already written must stay playable and the dialog must carry on.

namespace
{

const QString deviceName = QStringLiteral("Hall Mixer");
constexpr int rate = 44100;

const QString openFailed = QStringLiteral("Unable to open file. Check your File Name and Save to path.");

QString writeFailed(const QString &path)
{
    return QStringLiteral("Unable to write to file %1. Check the free space and the Save to path.").arg(path);
}

QString fileNumber(const QString &folder, int number)
{
    return QStringLiteral("%1/call-%2.mp3").arg(folder).arg(number, 3, 10, QLatin1Char('0'));
}

// Mono 44100 Hz in, 128 kbit/s CBR mono MP3 at 44100 Hz out (16 kB a second), started by hand.
SettingsValues callSettings(const QString &folder)
{
    SettingsValues values;
    values.source = deviceName;
    values.rate = rate;
    values.channels = 1;
    values.soundActivated = false;
    values.saveFolder = folder;
    values.mp3Channels = 0;
    values.mp3Frequency = 8;
    values.mp3Bitrate = 11;
    values.mp3Encoding = 0;
    values.mp3Quality = 0;
    values.recLevel = 100;
    values.artist = QStringLiteral("Cora Lindqvist");
    values.fileName = QStringLiteral("call-");
    return values;
}

// Feeds seconds of a loud tone in capture-sized batches of 20 ms; returns the frames fed.
qint64 feed(TestCaptureSystem &captures, double seconds)
{
    static const QVector<qint16> batch = tone(rate / 50, 1, 16000);
    const int batches = int(seconds * 50);
    for (int i = 0; i < batches; ++i)
        captures.lastCapture()->deliver(batch);
    return qint64(batches) * (rate / 50);
}

// Mounts a small tmpfs on dir for as long as it lives.
class SmallDisk
{
public:
    SmallDisk(const QString &mountPoint, const QString &size) : dir(mountPoint)
    {
        mounted = QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", "size=" + size, "tmpfs", dir}) == 0;
    }
    ~SmallDisk()
    {
        if (mounted)
            QProcess::execute(QStringLiteral("umount"), {"-l", dir});
    }
    bool grow(const QString &size)
    {
        return QProcess::execute(QStringLiteral("mount"), {"-o", "remount,size=" + size, dir}) == 0;
    }
    bool mounted = false;

private:
    QString dir;
};

} // namespace

class TestRecordFaults : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void diskFullWarnsOncePerFileAndGoesOn_data();
    void diskFullWarnsOncePerFileAndGoesOn();
    void folderLostMidEvening_data();
    void folderLostMidEvening();
    void captureErrorIsShownAndRecordingKept();
    void missingEncoderStillMetersAndOpensFiles();

private:
    QScopedPointer<QTemporaryDir> folder;
    TestCaptureSystem captures;
};

void TestRecordFaults::init()
{
    captures.setDevices({{deviceName, {rate}, {1, 2}}});
    folder.reset(new QTemporaryDir);
    QVERIFY(folder->isValid());
}

void TestRecordFaults::diskFullWarnsOncePerFileAndGoesOn_data()
{
    QTest::addColumn<bool>("roomAgain");
    QTest::newRow("room again mid-file") << true;
    QTest::newRow("full until the end") << false;
}

void TestRecordFaults::diskFullWarnsOncePerFileAndGoesOn()
{
    QFETCH(bool, roomAgain);
    const QString dir = folder->filePath(QStringLiteral("disk"));
    QVERIFY(QDir().mkpath(dir));
    // About 256 KiB for the audio, beside the 8 KiB the ID3v2 tag keeps for chapters. Where the audio ends on the full
    // disk decides whether a later, shorter write still fits in the disk's last page: with this room none does.
    SmallDisk disk(dir, QStringLiteral("264k"));
    if (!disk.mounted)
        QSKIP("mounting a tmpfs needs root (or CAP_SYS_ADMIN); the full-disk case was not run");

    MainWindow window(captures);
    window.setSettingsValues(callSettings(dir));
    QStringList boxesAfter[2];
    QString statusAtOpen;
    QString statusWhileFull;
    QString statusAfter;
    QString noteAfter;
    qint64 fed = 0;
    const RecordRun run = runRecordDialog(window, [&](QDialog &dialog, ModalWatcher &watcher) {
        statusAtOpen = statusText(dialog);
        // 25 s at 16 kB/s: the disk fills after about 16 s.
        startStopButton(dialog)->click();
        fed = feed(captures, 25);
        boxesAfter[0] = takeBoxes(watcher);
        statusWhileFull = statusText(dialog);
        // Room again a few seconds later: the same file goes on.
        if (roomAgain)
            QVERIFY(disk.grow(QStringLiteral("2m")));
        fed += feed(captures, 5);
        statusAfter = statusText(dialog);
        noteAfter = inputText(dialog);
        startStopButton(dialog)->click();
        boxesAfter[1] = takeBoxes(watcher);
    });
    QVERIFY(run.opened);
    QVERIFY(run.boxes.isEmpty());

    const QString first = fileNumber(dir, 1);
    QCOMPARE(boxesAfter[0].size(), 2);
    QVERIFY2(QRegularExpression("^Error:Only \\d+ s of recording fit into").match(boxesAfter[0].first()).hasMatch(),
             qPrintable(boxesAfter[0].first()));
    QCOMPARE(boxesAfter[0].last(), "Error:" + writeFailed(first));
    QCOMPARE(boxesAfter[1], QStringList());
    // Marked where the writes failed and where they got through again: in the chapters, whatever the marks file
    // could take on the full disk.
    QStringList chapters;
    for (const Mp3Chapter &chapter : mp3Chapters(first))
        chapters << chapter.title;
    QCOMPARE(chapters,
             (roomAgain ? QStringList{"Start", "Disk full", "Saving again"} : QStringList{"Start", "Disk full"}));
    // The disk has room for well under a minute at 128 kbit/s, which the status line keeps saying.
    QVERIFY2(QRegularExpression("^Waiting to record track 001 \\(\\d+ s left\\)$").match(statusAtOpen).hasMatch(),
             qPrintable(statusAtOpen));
    QCOMPARE(statusWhileFull, QStringLiteral("Not saving: cannot write file 001"));
    // Saving again is said for a while below the recording time, which keeps the status line.
    if (roomAgain) {
        QVERIFY2(
            QRegularExpression("^Recording track 001 0:00:30 \\(\\d+ (s|min) left\\)$").match(statusAfter).hasMatch(),
            qPrintable(statusAfter));
        QVERIFY2(QRegularExpression("^Saving again since \\d\\d:\\d\\d:\\d\\d$").match(noteAfter).hasMatch(),
                 qPrintable(noteAfter));
    } else {
        QCOMPARE(statusAfter, statusWhileFull);
    }

    // Only whole frames, frame after frame from the ID3v2 tag on, with no torn frame where the disk filled up
    // or where the writes went on.
    const QByteArray bytes = fileBytes(first);
    const QString frameProblems = mp3FrameProblems(bytes);
    QVERIFY2(frameProblems.isEmpty(), qPrintable(frameProblems));
    const QString checked = mp3valProblems(first);
    QVERIFY2(checked.isEmpty(), qPrintable(checked));
    // Room again, the file ends with its ID3v1 tag; on a disk that stays full the tag is there if it fitted.
    const bool tagged = bytes.mid(bytes.size() - 128, 3) == "TAG";
    QVERIFY(tagged || !roomAgain);

    // What fitted before the disk filled, a gap, then everything after: at most the audio fed while the disk was
    // full and one block is missing, and a decoder stumbles only where it picks up after the gap.
    const double fedSeconds = double(fed) / rate;
    const double fittedSeconds = 256.0 * 1024 / 16000;
    const double seconds = mp3Seconds(first);
    const double block = double(EncoderStream::blockFrames) / rate;
    const double fullSeconds = roomAgain ? 25 - fittedSeconds : fedSeconds - fittedSeconds;
    QVERIFY2(seconds >= fedSeconds - fullSeconds - 2 * block &&
                 seconds <= (roomAgain ? fedSeconds : fittedSeconds) + 0.2,
             qPrintable(QString::number(seconds)));
    const QString errors = mp3DecodeErrors(first);
    QVERIFY2(errors.count(QLatin1Char('\n')) <= 4, qPrintable(errors));
    qInfo("disk full %s: %s decodes to %.2f s for %.2f s fed, %lld bytes of whole frames%s; decoder messages: %d",
          roomAgain ? "for a while" : "until the end", qPrintable(first), seconds, fedSeconds, qint64(bytes.size()),
          tagged ? " and the ID3v1 tag" : "", int(errors.count(QLatin1Char('\n'))));
}

void TestRecordFaults::folderLostMidEvening_data()
{
    QTest::addColumn<bool>("removed");
    QTest::newRow("removed") << true;
    QTest::newRow("made read-only") << false;
}

void TestRecordFaults::folderLostMidEvening()
{
    QFETCH(bool, removed);
    const QString dir = folder->filePath(QStringLiteral("calls"));
    QVERIFY(QDir().mkpath(dir));
    PermissionsEnforced enforced;
    if (!removed && !enforced.active)
        QSKIP("cannot give up the right to write into read-only folders, so there is nothing to see");

    MainWindow window(captures);
    window.setSettingsValues(callSettings(dir));
    QStringList boxesAfter[3];
    QString statusAfterLoss;
    qint64 fedFirst = 0;
    qint64 fedRetried = 0;
    qint64 fedLast = 0;
    const RecordRun run = runRecordDialog(window, [&](QDialog &dialog, ModalWatcher &watcher) {
        auto take = [&](int step) { boxesAfter[step] = takeBoxes(watcher); };
        startStopButton(dialog)->click();
        fedFirst = feed(captures, 3);
        if (removed)
            QVERIFY(QDir(dir).removeRecursively());
        else
            QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                                   QFile::ReadOther | QFile::ExeOther));
        // The open file takes the rest of the recording as if nothing had happened.
        fedFirst += feed(captures, 3);
        take(0);
        startStopButton(dialog)->click(); // finished; the next file cannot be created
        take(1);
        statusAfterLoss = statusText(dialog);
        // The caller puts the folder right; the next start and stop open a file again.
        if (removed)
            QVERIFY(QDir().mkpath(dir));
        else
            QVERIFY(QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        // The start tries the file again, so the folder is used at once. Presses half a second apart or more are no
        // double click.
        feed(captures, 0.5);
        startStopButton(dialog)->click();
        fedRetried = feed(captures, 1);
        startStopButton(dialog)->click();
        feed(captures, 0.5);
        startStopButton(dialog)->click();
        fedLast = feed(captures, 2);
        startStopButton(dialog)->click();
        take(2);
    });
    QVERIFY(run.opened);
    QVERIFY(run.boxes.isEmpty());

    QCOMPARE(boxesAfter[0], QStringList());
    QCOMPARE(boxesAfter[1], QStringList{"Error:" + openFailed});
    QCOMPARE(statusAfterLoss, QStringLiteral("Not saving: cannot create file 002"));
    QCOMPARE(boxesAfter[2], QStringList());

    // File 002 failed to open and was created by the next start, once the folder was put right.
    const QString retried = mp3Problem(fileNumber(dir, 2), fedRetried, rate, 1);
    QVERIFY2(retried.isEmpty(), qPrintable(retried));
    const QString problem = mp3Problem(fileNumber(dir, 3), fedLast, rate, 1);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    if (removed) {
        QVERIFY(!QFile::exists(fileNumber(dir, 1)));
    } else {
        const QString firstProblem = mp3Problem(fileNumber(dir, 1), fedFirst, rate, 1);
        QVERIFY2(firstProblem.isEmpty(), qPrintable(firstProblem));
    }
    qInfo("after the folder was %s: one box \"%s\"; status \"%s\"; %s", removed ? "removed" : "made read-only",
          qPrintable(openFailed), qPrintable(statusAfterLoss),
          removed ? "the recording made into it went with it"
                  : qPrintable(QStringLiteral("call-001.mp3 complete, %1 s").arg(mp3Seconds(fileNumber(dir, 1)))));
}

void TestRecordFaults::captureErrorIsShownAndRecordingKept()
{
    MainWindow window(captures);
    window.setSettingsValues(callSettings(folder->path()));
    QStringList boxes;
    qint64 fed = 0;
    const RecordRun run = runRecordDialog(window, [&](QDialog &dialog, ModalWatcher &watcher) {
        startStopButton(dialog)->click();
        fed = feed(captures, 3.5);
        captures.lastCapture()->lose();
        boxes = takeBoxes(watcher);
    });
    QVERIFY(run.opened);
    QVERIFY(run.boxes.isEmpty());
    QCOMPARE(boxes, QStringList{"Error:Audio input device Hall Mixer stopped. Plug it back in: the recording goes on "
                                "by itself in the next file."});

    // Closing the dialog finished the recording as usual: whole, tagged, playable.
    const QString path = fileNumber(folder->path(), 1);
    const QString problem = mp3Problem(path, fed, rate, 1);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.seek(file.size() - 128));
    QVERIFY(file.read(3) == "TAG");
    qInfo("capture error: box \"%s\"; %s holds %.3f s for %.3f s fed, %lld bytes", qPrintable(boxes.value(0)),
          qPrintable(QFileInfo(path).fileName()), mp3Seconds(path), double(fed) / rate, file.size());
}

void TestRecordFaults::missingEncoderStillMetersAndOpensFiles()
{
    QStringList startup;
    auto watcher = std::make_unique<ModalWatcher>();
    MainWindow window(captures, nullptr, QStringLiteral("libftlamemissing"));
    startup = takeBoxes(*watcher);
    watcher.reset();
    QCOMPARE(startup,
             QStringList({"Error:Failed to load libmp3lame library", "Error:Cannot initialize libmp3lame library"}));

    SettingsValues values = callSettings(folder->path());
    values.soundActivated = true;
    values.startTime = 10;
    values.stopTime = 10;
    window.setSettingsValues(values);
    int vuBefore = -1;
    int vuAfter = -1;
    QString statusTriggered;
    const RecordRun run = runRecordDialog(window, [&](QDialog &dialog, ModalWatcher &) {
        auto *vu = dialog.findChild<MeterBar *>(QStringLiteral("progressBarVULeft"));
        vuBefore = vu->level();
        captures.lastCapture()->deliver(tone(rate / 2, 1, 16000));
        vuAfter = vu->level();
        statusTriggered = statusText(dialog);
        captures.lastCapture()->deliver(tone(rate, 1, 0)); // quiet: the trigger stops
        startStopButton(dialog)->click();                  // and by hand
        feed(captures, 1);
        startStopButton(dialog)->click();
        settle();
    });
    QVERIFY(run.opened);
    QCOMPARE(run.boxes.size(), 1);
    QCOMPARE(run.boxes.first().text, QStringLiteral("Unable to open MP3 stream\nCheck your settings."));
    QVERIFY2(vuAfter > vuBefore, "the VU bar did not move");
    QCOMPARE(statusTriggered, QStringLiteral("Not saving: MP3 encoder missing"));

    // Without an encoder nothing is saved, and no empty file is left behind; nothing else goes wrong.
    const QStringList files = QDir(folder->path()).entryList(QDir::Files, QDir::Name);
    QCOMPARE(files, QStringList());
    qInfo("without libmp3lame: VU bar %d -> %d, status \"%s\", no files left", vuBefore, vuAfter,
          qPrintable(statusTriggered));
}

QTEST_MAIN(TestRecordFaults)
#include "tst_recordfaults.moc"
