#ifndef QTAUDIO_H
#define QTAUDIO_H

#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <memory>

class QIODevice;
struct QtAudioHandle;

// What differs between Qt 5's and Qt 6's audio input: QtAudio5.cpp or QtAudio6.cpp is built, as the Qt version is.

// A capture device as Qt lists it.
struct QtAudioDevice {
    QString name;
    QString description;
    QList<int> sampleRates;
    QList<int> channelCounts;
    std::shared_ptr<const QtAudioHandle> handle; // Qt's own device, to open it without listing again
};

// Which of Qt's capture devices to list.
enum class QtAudioDevices {
    All,
    // Those beside a sound server: not those Qt reaches through the server or through a card the server holds,
    // which are not even asked for their formats (asking opens them: slow, and each card complains in the
    // program's output). Qt 5 tells them by the realm; Qt 6 cannot tell, and the device list leaves out the names
    // the server lists instead.
    BesideSoundServer,
};

// Qt's capture devices, in the order it lists them.
QList<QtAudioDevice> qtAudioDevices(QtAudioDevices which = QtAudioDevices::All);
bool qtAudioDeviceListed(const QString &name);

// A pull-mode input of 16-bit little-endian PCM on one of Qt's devices.
class QtAudioInput : public QObject
{
    Q_OBJECT

public:
    // On a device as qtAudioDevices() gave it.
    static std::unique_ptr<QtAudioInput> open(const QtAudioHandle &handle, int rate, int channels);
    // On the device of that name, looked up among Qt's devices; null when Qt lists none.
    static std::unique_ptr<QtAudioInput> open(const QString &deviceName, int rate, int channels);
    ~QtAudioInput() override;

    // The stream to read from; null when the input could not start.
    QIODevice *start();
    void stop();

signals:
    // The input stopped with an error.
    void failed();

private:
    QtAudioInput() = default;

    class Input;
    std::unique_ptr<Input> input;
};

// Says when Qt's devices may have changed: every interval, and on Qt 6 also whenever Qt reports a change (Qt 6.4's
// PulseAudio back end updates its list without that report, so the interval stays). Qt 5 is asked only while the
// device is lost; Qt 6 all the time, as the sound server moves a Qt 6 input whose source went away to another one
// instead of ending it.
class QtAudioDeviceWatch : public QObject
{
    Q_OBJECT

public:
    explicit QtAudioDeviceWatch(int intervalMs);
    ~QtAudioDeviceWatch() override;

    void deviceLost(bool lost);

signals:
    void mayHaveChanged();

private:
    QTimer interval;
    class Reports;
    std::unique_ptr<Reports> reports;
};

#endif
