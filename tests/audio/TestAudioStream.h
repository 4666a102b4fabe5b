#ifndef TESTAUDIOSTREAM_H
#define TESTAUDIOSTREAM_H

#include <QByteArray>
#include <QIODevice>

// The sequential capture stream that TestAudioInput::start() returns. Reading drains what was appended; the
// storage is reused, so memory stays at the size of the largest unread backlog.
class TestAudioStream : public QIODevice
{
    Q_OBJECT
public:
    explicit TestAudioStream(QObject *parent);

    bool isSequential() const override;
    qint64 bytesAvailable() const override;
    void append(const char *data, qint64 size);
    void clear();

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 size) override;

private:
    QByteArray m_pending;
    int m_readPos = 0;
};

#endif
