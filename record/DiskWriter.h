// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef DISKWRITER_H
#define DISKWRITER_H

#include "record/FileWriter.h"

#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

// A thread of its own that does what FileWriter does, in the order it is asked, so that the sound path never
// waits for the disk. The MP3 bytes wait in a queue of queueBytes at most: a disk stalled for longer than they
// last refuses the bytes that come meanwhile, which are lost, and nothing else. The file is synced once the queue
// is empty, so a sync that takes seconds is followed by one for all that came meanwhile. Everything asked before
// the writer goes is done before it goes.
class DiskWriter
{
public:
    // Over two minutes at the highest bit rate, 320 kbit/s; over six at 128.
    static constexpr qint64 queueBytes = 6'000'000;

    explicit DiskWriter(const QString &noteFolder, qint64 queueLimit = queueBytes);
    ~DiskWriter();
    DiskWriter(const DiskWriter &) = delete;
    DiskWriter &operator=(const DiskWriter &) = delete;

    // As FileWriter's; write() is false, and the bytes are lost, when the queue has no room for them.
    void open(FileWriter::Opening opening);
    bool write(const char *bytes, qint64 size, qint64 frame, qint64 dropped);
    void mark(qint64 frame, qint64 dropped, const QString &text);
    void retag(const QByteArray &tag);
    void title(const QString &path, const QString &text);
    void close(const QByteArray &tag, const QByteArray &info, qint64 frame, qint64 dropped, bool removed);

    QVector<FileWriter::News> takeNews();
    // Returns once everything asked so far is done.
    void waitUntilWritten();
    // Whether everything asked so far is done, waiting for it at most waitMs.
    bool isWritten(int waitMs = 0) const;

private:
    struct Job {
        enum class Kind { Open, Write, Mark, Retag, Title, Close } kind = Kind::Write;
        std::vector<char> bytes; // Write: MP3 frames; Retag: the ID3v2 tag; Close: the ID3v1 tag
        QByteArray info;         // Close: the Info frame
        qint64 frame = 0;
        qint64 dropped = 0;
        QString text;         // Mark, Title
        QString path;         // Title
        bool removed = false; // Close
        FileWriter::Opening opening;
    };
    Job &push();
    bool dropUnstarted();
    void run();
    void perform(Job &job);

    FileWriter writer; // only the thread touches it
    const qint64 limit;
    mutable std::mutex mutex;
    std::condition_variable wake;         // jobs queued, or the end
    mutable std::condition_variable idle; // everything done
    // A ring of jobs whose buffers are kept, so a queue that does not grow allocates nothing.
    std::vector<Job> ring;
    size_t head = 0;
    size_t count = 0;
    qint64 queued = 0; // bytes of MP3 frames waiting
    bool busy = false;
    bool ending = false;
    QVector<FileWriter::News> news;
    std::thread thread;
};

#endif
