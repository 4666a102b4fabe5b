// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/DiskWriter.h"

#include <chrono>

DiskWriter::DiskWriter(const QString &noteFolder, qint64 queueLimit)
    : writer(noteFolder), limit(queueLimit), ring(64), thread([this] { run(); })
{
}

DiskWriter::~DiskWriter()
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        ending = true;
    }
    wake.notify_one();
    thread.join();
}

DiskWriter::Job &DiskWriter::push()
{
    if (count == ring.size()) {
        std::vector<Job> larger(ring.size() * 2);
        for (size_t i = 0; i < count; ++i)
            larger[i] = std::move(ring[(head + i) % ring.size()]);
        ring = std::move(larger);
        head = 0;
    }
    return ring[(head + count++) % ring.size()];
}

void DiskWriter::open(FileWriter::Opening opening)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        Job &job = push();
        job.kind = Job::Kind::Open;
        job.opening = std::move(opening);
    }
    wake.notify_one();
}

bool DiskWriter::write(const char *bytes, qint64 size, qint64 frame, qint64 dropped)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (queued + size > limit)
            return false;
        Job &job = push();
        job.kind = Job::Kind::Write;
        // Twice the first write it holds: the encoder's writes differ by a frame or so, and a
        // buffer that grew only to each new largest write would allocate now and then all evening.
        if (job.bytes.capacity() < size_t(size))
            job.bytes.reserve(size_t(2 * size));
        job.bytes.assign(bytes, bytes + size);
        job.frame = frame;
        job.dropped = dropped;
        queued += size;
    }
    wake.notify_one();
    return true;
}

void DiskWriter::mark(qint64 frame, qint64 dropped, const QString &text)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        Job &job = push();
        job.kind = Job::Kind::Mark;
        job.frame = frame;
        job.dropped = dropped;
        job.text = text;
    }
    wake.notify_one();
}

void DiskWriter::retag(const QByteArray &tag)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        Job &job = push();
        job.kind = Job::Kind::Retag;
        job.bytes.assign(tag.constData(), tag.constData() + tag.size());
    }
    wake.notify_one();
}

void DiskWriter::title(const QString &path, const QString &text)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        Job &job = push();
        job.kind = Job::Kind::Title;
        job.path = path;
        job.text = text;
    }
    wake.notify_one();
}

void DiskWriter::close(const QByteArray &tag, const QByteArray &info, qint64 frame, qint64 dropped, bool removed)
{
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (removed && dropUnstarted())
            return;
        Job &job = push();
        job.kind = Job::Kind::Close;
        job.bytes.assign(tag.constData(), tag.constData() + tag.size());
        job.info = info;
        job.frame = frame;
        job.dropped = dropped;
        job.removed = removed;
    }
    wake.notify_one();
}

// A file removed for holding nothing before the disk got to it costs the disk nothing: its opening (the folder and
// the note put on the disk) and its marks go unasked. Only the file opened last can be waiting so, and only while no
// sound was queued for it.
bool DiskWriter::dropUnstarted()
{
    for (size_t i = count; i-- > 0;) {
        const Job &job = ring[(head + i) % ring.size()];
        if (job.kind == Job::Kind::Write || job.kind == Job::Kind::Close)
            return false;
        if (job.kind == Job::Kind::Open) {
            for (size_t j = i; j < count; ++j)
                ring[(head + j) % ring.size()].opening.file.reset();
            count = i;
            return true;
        }
    }
    return false;
}

QVector<FileWriter::News> DiskWriter::takeNews()
{
    const std::lock_guard<std::mutex> lock(mutex);
    return std::exchange(news, {});
}

void DiskWriter::waitUntilWritten()
{
    std::unique_lock<std::mutex> lock(mutex);
    idle.wait(lock, [this] { return count == 0 && !busy; });
}

bool DiskWriter::isWritten(int waitMs) const
{
    std::unique_lock<std::mutex> lock(mutex);
    return idle.wait_for(lock, std::chrono::milliseconds(waitMs), [this] { return count == 0 && !busy; });
}

void DiskWriter::run()
{
    Job job;
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
        wake.wait(lock, [this] { return count > 0 || ending; });
        if (count == 0)
            return;
        // Swapped, not moved: the ring keeps a buffer that has grown, for the next job in its place.
        std::swap(job, ring[head]);
        head = (head + 1) % ring.size();
        --count;
        if (job.kind == Job::Kind::Write)
            queued -= qint64(job.bytes.size());
        busy = true;
        lock.unlock();
        perform(job);
        lock.lock();
        // Synced once what waits is written: a sync that takes seconds is followed by all that came meanwhile
        // and one more sync, and the queue never falls behind for long.
        if (count == 0) {
            lock.unlock();
            writer.syncIfDue();
            lock.lock();
        }
        news += writer.takeNews();
        busy = false;
        if (count == 0)
            idle.notify_all();
    }
}

void DiskWriter::perform(Job &job)
{
    switch (job.kind) {
    case Job::Kind::Open:
        writer.open(std::move(job.opening));
        break;
    case Job::Kind::Write:
        writer.write(job.bytes.data(), qint64(job.bytes.size()), job.frame, job.dropped);
        break;
    case Job::Kind::Mark:
        writer.mark(job.frame, job.dropped, job.text);
        break;
    case Job::Kind::Retag:
        writer.retag(QByteArray(job.bytes.data(), int(job.bytes.size())));
        break;
    case Job::Kind::Title:
        writer.title(job.path, job.text);
        break;
    case Job::Kind::Close:
        writer.close(QByteArray(job.bytes.data(), int(job.bytes.size())), job.info, job.frame, job.dropped,
                     job.removed);
        break;
    }
}
