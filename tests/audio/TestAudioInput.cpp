/*
 * Implements a capture input whose sound comes from the test instead of hardware. Either start()
 * goes through begin(), which clears the previous run, and leaves the input idle until the first
 * deliver(). Delivered bytes go to the caller's device or to an owned stream that announces them
 * with readyRead(). Time is counted from the bytes delivered, not from a clock. State and error
 * change through setState() and setError(), which signal only real changes.
 */
#include "TestAudio.h"
#include "TestAudioRegistry.h"
#include "TestAudioStream.h"

#include <QPointer>
#include <QtEndian>

namespace
{
// Stereo 16-bit gives 2 * 16 / 8 = 4 bytes. An unset format gives no positive size, which
// processedUSecs() checks before dividing.
qint64 bytesPerFrame(const QAudioFormat &format) { return qint64(format.channelCount()) * format.sampleSize() / 8; }
} // namespace

TestAudioInput::TestAudioInput(const QString &deviceName, bool deviceOffered)
    : m_deviceName(deviceName), m_deviceOffered(deviceOffered)
{
    TestAudio::addInput(this);
}

TestAudioInput::~TestAudioInput() { TestAudio::removeInput(this); }

QString TestAudioInput::deviceName() const { return m_deviceName; }

qreal TestAudioInput::volume() const { return m_volume; }

QAudioFormat TestAudioInput::format() const { return m_format; }

bool TestAudioInput::isStarted() const { return m_state != QAudio::StoppedState; }

bool TestAudioInput::deliver(const QByteArray &pcm) { return deliver(pcm.constData(), pcm.size()); }

bool TestAudioInput::deliver(const QVector<qint16> &samples)
{
    if (QSysInfo::ByteOrder == QSysInfo::LittleEndian)
        return deliver(reinterpret_cast<const char *>(samples.constData()), qint64(samples.size()) * 2);
    QByteArray pcm(samples.size() * 2, Qt::Uninitialized);
    qToLittleEndian<qint16>(samples.constData(), samples.size(), pcm.data());
    return deliver(pcm);
}

bool TestAudioInput::deliver(const char *data, qint64 size)
{
    if (m_state != QAudio::ActiveState && m_state != QAudio::IdleState)
        return false;
    const qint64 interval = qint64(m_notifyInterval) * 1000;
    // A notify is due when the delivery moves the time into another interval. With 1000 ms, going
    // from 0.9 s to 1.1 s changes the quotient from 0 to 1. One delivery that crosses several
    // intervals still notifies once.
    const qint64 periodsBefore = interval > 0 ? processedUSecs() / interval : 0;
    m_processedBytes += size;
    const bool notifyDue = interval > 0 && processedUSecs() / interval != periodsBefore;

    // A slot below may stop or delete this input.
    QPointer<TestAudioInput> self(this);
    setState(QAudio::ActiveState);
    // A stateChanged() slot may have stopped, suspended or deleted the input, and then neither
    // target may be touched. The pointer is tested first because m_state is gone with the object.
    if (!self || m_state != QAudio::ActiveState)
        return true;
    if (m_sink) {
        m_sink->write(data, size);
    } else {
        m_stream->append(data, size);
        emit m_stream->readyRead();
    }
    // The reader's slots have run by now and may have deleted this input, so self again comes
    // before any member.
    if (self && notifyDue && m_state == QAudio::ActiveState)
        emit notify();
    return true;
}

void TestAudioInput::fail(QAudio::Error error)
{
    // The stream is closed and the error stored before the state changes, so a stateChanged() slot
    // already sees both.
    closeStream();
    setError(error);
    setState(QAudio::StoppedState);
}

bool TestAudioInput::begin()
{
    if (m_state != QAudio::StoppedState)
        closeStream();
    // A stopped stream is only closed, so the reader's pointer stays valid after stop(). It ends
    // here, at the next start, even if that start fails.
    delete m_stream;
    m_stream = nullptr;
    m_sink = nullptr;
    m_processedBytes = 0;
    if (!m_deviceOffered) {
        setError(QAudio::OpenError);
        // Signals only when a running input is restarted; from the stopped state only the error
        // can change.
        setState(QAudio::StoppedState);
        return false;
    }
    setError(QAudio::NoError);
    return true;
}

void TestAudioInput::start(QIODevice *device)
{
    if (!begin())
        return;
    m_sink = device;
    setState(QAudio::IdleState);
}

QIODevice *TestAudioInput::start()
{
    if (!begin())
        return nullptr;
    // Being a child of the input, the stream is deleted with it at the latest.
    m_stream = new TestAudioStream(this);
    setState(QAudio::IdleState);
    return m_stream;
}

void TestAudioInput::stop()
{
    // Returning early keeps the error left by fail() or a failed start() readable after a further
    // stop().
    if (m_state == QAudio::StoppedState)
        return;
    closeStream();
    setError(QAudio::NoError);
    setState(QAudio::StoppedState);
}

void TestAudioInput::reset()
{
    // Unread bytes are dropped here because stop() closes the stream but leaves its contents.
    if (m_stream)
        m_stream->clear();
    stop();
}

void TestAudioInput::suspend()
{
    if (m_state == QAudio::ActiveState || m_state == QAudio::IdleState)
        setState(QAudio::SuspendedState);
}

void TestAudioInput::resume()
{
    if (m_state == QAudio::SuspendedState)
        setState(QAudio::ActiveState);
}

int TestAudioInput::bytesReady() const { return m_stream && m_stream->isOpen() ? int(m_stream->bytesAvailable()) : 0; }

// 20 ms of sound: 882 frames or 3528 bytes for 44100 Hz stereo 16-bit.
int TestAudioInput::periodSize() const { return m_format.bytesForDuration(20000); }

void TestAudioInput::setBufferSize(int value) { m_bufferSize = value; }

// Without a set size this reports 100 ms of sound. The value is only reported; deliver() does not
// limit itself to it.
int TestAudioInput::bufferSize() const { return m_bufferSize > 0 ? m_bufferSize : m_format.bytesForDuration(100000); }

void TestAudioInput::setNotifyInterval(int milliSeconds) { m_notifyInterval = qMax(0, milliSeconds); }

int TestAudioInput::notifyInterval() const { return m_notifyInterval; }

qint64 TestAudioInput::processedUSecs() const
{
    const qint64 frameBytes = bytesPerFrame(m_format);
    if (frameBytes <= 0 || m_format.sampleRate() <= 0)
        return 0;
    // Whole frames are counted first and multiplied before the last division to keep precision: 12
    // bytes of 8000 Hz stereo 16-bit are 3 frames, or 375 microseconds.
    return m_processedBytes / frameBytes * 1000000 / m_format.sampleRate();
}

qint64 TestAudioInput::elapsedUSecs() const { return m_state == QAudio::StoppedState ? 0 : processedUSecs(); }

QAudio::Error TestAudioInput::error() const { return m_error; }

QAudio::State TestAudioInput::state() const { return m_state; }

void TestAudioInput::setFormat(const QAudioFormat &format)
{
    // The format stays fixed during a run, since processedUSecs() converts all bytes since the
    // start with it.
    if (m_state == QAudio::StoppedState)
        m_format = format;
}

void TestAudioInput::setVolume(qreal volume) { m_volume = volume; }

void TestAudioInput::setState(QAudio::State state)
{
    if (m_state == state)
        return;
    // Stored before the signal, so slots that ask state() get the new value.
    m_state = state;
    emit stateChanged(state);
}

void TestAudioInput::setError(QAudio::Error error)
{
    if (m_error == error)
        return;
    m_error = error;
    emit errorChanged(error);
}

void TestAudioInput::closeStream()
{
    if (m_stream)
        m_stream->close();
}
