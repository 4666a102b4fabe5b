// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/DiskWriter.h"
#include "record/FileWriter.h"
#include "mp3/Id3v1Tag.h"
#include "record/MarksFile.h"
#include "record/QueuedOutput.h"
#include "tests/support/FileSizeLimit.h"
#include "tests/support/Mp3Check.h"

#include <QTemporaryDir>
#include <QtTest>

#include <fcntl.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace
{

constexpr int rate = 1000;

QByteArray chunk(int number, int size) { return QByteArray(size, char('a' + number % 26)); }

// An MP3 frame of silence (MPEG-1 layer III, 128 kbit/s, 44.1 kHz), told apart by its last byte.
QByteArray mp3Frame(int number)
{
    QByteArray frame(417, '\0');
    frame[0] = char(0xff);
    frame[1] = char(0xfb);
    frame[2] = char(0x90);
    frame[3] = char(0x64);
    frame[416] = char(number);
    return frame;
}

// A disk that takes nothing until released: a pipe no one reads.
struct StalledPipe {
    StalledPipe()
    {
        mkfifo(QFile::encodeName(path).constData(), 0600);
        reader = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK);
    }
    ~StalledPipe()
    {
        if (drain.joinable())
            drain.join();
        ::close(reader);
    }
    // From now on all that comes is read, until the writer closes the pipe.
    void release()
    {
        fcntl(reader, F_SETFL, 0);
        drain = std::thread([this] {
            char buffer[4096];
            for (ssize_t got; (got = ::read(reader, buffer, sizeof buffer)) > 0;)
                read.append(buffer, int(got));
        });
    }
    QByteArray finish()
    {
        drain.join();
        return read;
    }

    QTemporaryDir dir;
    const QString path = dir.filePath("stalled");
    int reader = -1;
    QByteArray read;
    std::thread drain;
};

FileWriter::Opening opening(const QString &path, const QByteArray &tag)
{
    auto file = std::make_unique<QFile>(path);
    file->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    return {std::move(file), tag, rate, {}, 1};
}

} // namespace

class TestDiskWriter : public QObject
{
    Q_OBJECT

private slots:
    void stalledDiskCostsOnlyWhatTheQueueCannotHold();
    void aFileRemovedBeforeTheDiskGotToItLeavesNothing();
    void marksSitWhereTheirMomentIsInTheFile();
    void tagGoesInFrontOnceTheDiskTakesIt();
};

// A disk that takes nothing (a pipe no one reads) fills the queue: what comes then is refused and nothing else, and
// its frames are counted as one stretch, told once it is over; once the disk takes writes again everything queued
// reaches it, in order, also when the writer goes meanwhile.
void TestDiskWriter::stalledDiskCostsOnlyWhatTheQueueCannotHold()
{
    StalledPipe pipe;
    QVERIFY(pipe.reader >= 0);
    constexpr int chunkSize = 1000;
    constexpr qint64 queueLimit = 10 * chunkSize;
    QByteArray accepted;
    int refused = 0;
    auto writer = std::make_unique<DiskWriter>(QString(), queueLimit);
    writer->open(opening(pipe.path, {}));
    QueuedOutput output(*writer);
    output.begin();
    // 10 frames of sound a write. The pipe takes its buffer's worth, then the writer's thread waits and the queue
    // fills.
    int number = 0;
    auto write = [&] {
        const QByteArray bytes = chunk(number, chunkSize);
        output.setClock(++number * 10);
        const bool taken = output.write(bytes) == bytes.size();
        if (taken)
            accepted += bytes;
        return taken;
    };
    // Each write waited for until it is in the pipe, so that the queue fills only once the pipe takes no more.
    const auto inPipe = [&] {
        int bytes = 0;
        ioctl(pipe.reader, FIONREAD, &bytes);
        return bytes;
    };
    for (bool taken = true; taken;) {
        const int before = inPipe();
        QVERIFY(write());
        taken = QTest::qWaitFor([&] { return inPipe() > before; }, 200);
    }
    while (number < 1000 && refused < 3) {
        if (!write())
            ++refused;
    }
    QCOMPARE(refused, 3);
    QVERIFY(accepted.size() > queueLimit);
    QVERIFY(output.dropping());
    QCOMPARE(output.takeEndedStretch(), 0);
    QCOMPARE(output.droppedFrames(), 30);

    pipe.release();
    writer->waitUntilWritten();
    // The stretch of refused writes ends with the first that gets through, and is told once.
    QVERIFY(write() && write());
    QVERIFY(!output.dropping());
    QCOMPARE(output.takeEndedStretch(), 30);
    QCOMPARE(output.takeEndedStretch(), 0);
    output.close();
    // Going while the last writes may still wait: they are done first.
    writer.reset();
    const QByteArray read = pipe.finish();
    QCOMPARE(read.size(), accepted.size());
    QVERIFY(read == accepted);
}

// The waiting file a Stop made, removed for holding nothing by a close while the disk was still busy with the file
// before it, leaves nothing behind, and the files before and after it lose nothing.
void TestDiskWriter::aFileRemovedBeforeTheDiskGotToItLeavesNothing()
{
    StalledPipe pipe;
    QVERIFY(pipe.reader >= 0);
    auto writer = std::make_unique<DiskWriter>(QString());
    writer->open(opening(pipe.path, {}));
    // More than the pipe holds: the writer's thread waits on it.
    const QByteArray first = chunk(1, 200000);
    QVERIFY(writer->write(first.constData(), first.size(), 1000, 0));
    writer->close({}, {}, 1000, 0, false);
    const QString waiting = pipe.dir.filePath("B002.mp3");
    writer->open(opening(waiting, {}));
    writer->mark(0, 0, "Mark 1");
    QVERIFY(QFile::remove(waiting));
    writer->close({}, {}, 0, 0, true);
    // Its number is used again.
    writer->open(opening(waiting, {}));
    const QByteArray next = chunk(2, 3000);
    QVERIFY(writer->write(next.constData(), next.size(), 500, 0));
    writer->close({}, {}, 500, 0, false);
    pipe.release();
    writer.reset();
    QVERIFY(pipe.finish() == first);
    QVERIFY(fileBytes(waiting) == next);
    QVERIFY(!QFile::exists(marksFileName(waiting)));
}

// On the recording clock a mark would run ahead of the file's sound by what the disk refused and what the queue
// dropped; it is placed where its moment is in the file, the places where writes failed and went on are marked,
// and the marks file, refused for a while, is written in full once writes work again. The chapters say the same,
// in the order of the sound.
void TestDiskWriter::marksSitWhereTheirMomentIsInTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("B001.mp3");
    const QString marksPath = marksFileName(path);
    const QByteArray tag = withChapterRoom({}, chapterRoom);
    FileWriter writer{QString()};
    writer.open(opening(path, tag));
    QByteArray kept = tag;
    auto write = [&](int number, qint64 frame, qint64 dropped) {
        const QByteArray bytes = mp3Frame(number);
        writer.write(bytes.constData(), bytes.size(), frame, dropped);
        return bytes;
    };
    writer.write(tag.constData(), tag.size(), 0, 0);
    kept += write(0, 1000, 0);
    writer.mark(900, 0, "Mark 1");
    {
        const FileSizeLimit full(kept.size());
        write(1, 2000, 0);
        write(2, 3000, 0);
        QVERIFY(QDir().mkdir(marksPath + ".tmp") && QFile::rename(marksPath, marksPath + ".tmp/kept"));
        QVERIFY(QDir().mkdir(marksPath));
        writer.mark(3200, 0, "Mark 2");
        QVERIFY(QDir().rmdir(marksPath));
    }
    kept += write(3, 4000, 0);
    // 4000 to 6000 on the clock, of which the queue dropped 1000.
    kept += write(4, 6000, 1000);
    writer.mark(6000, 1000, "Mark 3");
    const QByteArray id3v1 = id3v1Tag({"Ann Caller", {}, {}, {}}, 1);
    writer.close(id3v1, {}, 6000, 1000, false);
    kept += id3v1;

    QVector<FileWriter::News::Kind> news;
    for (const FileWriter::News &item : writer.takeNews())
        news << item.kind;
    using Kind = FileWriter::News::Kind;
    QCOMPARE(news, (QVector<Kind>{Kind::WritesFailed, Kind::MarksFileFailed, Kind::WritesBack}));
    QCOMPARE(fileBytes(path).mid(chapterRoom + 10), kept.mid(chapterRoom + 10));
    QCOMPARE(QString::fromUtf8(fileBytes(marksPath)), QStringLiteral("0.900000\t0.900000\tMark 1\n"
                                                                     "1.000000\t1.000000\tDisk full\n"
                                                                     "1.200000\t1.200000\tMark 2\n"
                                                                     "1.000000\t1.000000\tSaving again\n"
                                                                     "3.000000\t3.000000\tMark 3\n"));
    QCOMPARE(mp3Chapters(path), (QVector<Mp3Chapter>{{0, 900, "Start"},
                                                     {900, 1000, "Mark 1"},
                                                     {1000, 1000, "Disk full"},
                                                     {1000, 1200, "Saving again"},
                                                     {1200, 3000, "Mark 2"},
                                                     {3000, 3000, "Mark 3"}}));
}

// A disk full from the first byte refuses the tag too: it goes in front of the first audio that gets through.
void TestDiskWriter::tagGoesInFrontOnceTheDiskTakesIt()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("B001.mp3");
    const QByteArray tag = withChapterRoom({}, 64);
    FileWriter writer{QString()};
    writer.open(opening(path, tag));
    {
        const FileSizeLimit full(0);
        writer.write(tag.constData(), tag.size(), 0, 0);
        writer.write("lost", 4, 1000, 0);
    }
    writer.write("kept", 4, 2000, 0);
    writer.close({}, {}, 2000, 0, false);
    QCOMPARE(fileBytes(path), tag + "kept");
}

QTEST_GUILESS_MAIN(TestDiskWriter)
#include "tst_diskwriter.moc"
