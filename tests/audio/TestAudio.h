#ifndef TESTAUDIO_H
#define TESTAUDIO_H

#include <QAudioFormat>
#include <QByteArray>
#include <QList>
#include <QString>
#include <QVector>
#include <QtMultimedia/qaudiosystem.h>

class TestAudioStream;

struct TestAudioDevice {
    QString name;
    QList<int> sampleRates;   // reported in this order, duplicates kept
    QList<int> channelCounts; // reported in this order
};

class TestAudioInput;

namespace TestAudio
{
// Makes the test back end the only audio back end of this process, so the system's own back ends are never
// loaded. Call once after the application object exists and before anything asks for audio devices.
void useOnlyTestBackEnd();
// The capture devices offered from now on, in order. Equal names are allowed; their handles stay distinct.
void setDevices(const QList<TestAudioDevice> &devices);
// The most recently created input that still exists, or nullptr.
TestAudioInput *lastInput();
// How many inputs were created in this process so far.
int inputsMade();
} // namespace TestAudio

// One per QAudioInput made on a test device. Sound arrives only through deliver(), as fast as the test wants.
class TestAudioInput : public QAbstractAudioInput
{
    Q_OBJECT
public:
    // A device no longer offered cannot be opened: start() then fails with QAudio::OpenError.
    TestAudioInput(const QString &deviceName, bool deviceOffered);
    ~TestAudioInput() override;

    QString deviceName() const;
    qreal volume() const override;
    QAudioFormat format() const override; // the format the QAudioInput was given
    // True once either form of start() was called and neither stop() nor fail() followed.
    bool isStarted() const;
    // Appends the bytes to the capture stream, emits readyRead() and returns after the reader's directly
    // connected slots have run. In the push form of start() the bytes are written to the given device
    // instead. Ignored (returns false) when not started or suspended.
    bool deliver(const QByteArray &pcm);
    bool deliver(const QVector<qint16> &samples); // native little-endian 16-bit
    // Stops with this error the way a real back end does when the device vanishes.
    void fail(QAudio::Error error);

    void start(QIODevice *device) override;
    QIODevice *start() override;
    void stop() override;
    void reset() override;
    void suspend() override;
    void resume() override;
    int bytesReady() const override;
    int periodSize() const override;
    void setBufferSize(int value) override;
    int bufferSize() const override;
    void setNotifyInterval(int milliSeconds) override;
    int notifyInterval() const override;
    qint64 processedUSecs() const override;
    qint64 elapsedUSecs() const override;
    QAudio::Error error() const override;
    QAudio::State state() const override;
    void setFormat(const QAudioFormat &format) override;
    void setVolume(qreal volume) override;

private:
    bool begin();
    void setState(QAudio::State state);
    void setError(QAudio::Error error);
    void closeStream();
    bool deliver(const char *data, qint64 size);

    QString m_deviceName;
    bool m_deviceOffered;
    QAudioFormat m_format;
    qreal m_volume = 1.0;
    QAudio::State m_state = QAudio::StoppedState;
    QAudio::Error m_error = QAudio::NoError;
    int m_bufferSize = 0;
    int m_notifyInterval = 1000;
    qint64 m_processedBytes = 0;
    TestAudioStream *m_stream = nullptr; // pull form: owned, closed on stop, replaced by the next start()
    QIODevice *m_sink = nullptr;         // push form: the caller's device
};

#endif
