/*
 * Queues delivered bytes in one array and hands them out in order. append() adds at the end, and
 * readData() moves a read position forward instead of shifting the rest. The array is emptied once
 * everything is read.
 */
#include "TestAudioStream.h"

#include <cstring>

TestAudioStream::TestAudioStream(QObject *parent) : QIODevice(parent)
{
    // Reserved capacity survives resize(0), so draining keeps the storage for the next delivery.
    m_pending.reserve(1 << 16);
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

bool TestAudioStream::isSequential() const { return true; }

qint64 TestAudioStream::bytesAvailable() const { return m_pending.size() - m_readPos + QIODevice::bytesAvailable(); }

void TestAudioStream::append(const char *data, qint64 size)
{
    // Read bytes are cut off only when they make up about half the array: with 60 of 100 read, 40
    // move to the front. Small reads therefore do not each cause a move.
    if (m_readPos > 0 && m_readPos >= m_pending.size() / 2) {
        m_pending.remove(0, m_readPos);
        m_readPos = 0;
    }
    m_pending.append(data, int(size));
}

void TestAudioStream::clear()
{
    m_pending.resize(0);
    m_readPos = 0;
}

qint64 TestAudioStream::readData(char *data, qint64 maxSize)
{
    const qint64 count = qMin(maxSize, qint64(m_pending.size() - m_readPos));
    std::memcpy(data, m_pending.constData() + m_readPos, size_t(count));
    m_readPos += int(count);
    if (m_readPos == m_pending.size())
        clear();
    return count;
}

qint64 TestAudioStream::writeData(const char *, qint64) { return -1; }
