/*
 * Checks the test back end through Qt's public audio classes, as an application would use it.
 * Tests configure devices with TestAudio, open a QAudioInput on one, then fetch the matching
 * back-end object with lastInput() to feed or fail it. Delivery runs the reader's slots directly,
 * so results can be compared at once without an event loop.
 */
#include "tests/audio/TestAudio.h"

#include <QAudioDeviceInfo>
#include <QAudioInput>
#include <QSignalSpy>
#include <QtTest>

namespace
{
// Sets the same fields as TestAudioDeviceInfo::preferredFormat(), so the two can be compared for
// equality.
QAudioFormat captureFormat(int rate, int channels)
{
    QAudioFormat format;
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleType(QAudioFormat::SignedInt);
    format.setSampleSize(16);
    format.setChannelCount(channels);
    format.setSampleRate(rate);
    return format;
}

QList<QAudioDeviceInfo> captureDevices() { return QAudioDeviceInfo::availableDevices(QAudio::AudioInput); }
} // namespace

class TestTestAudio : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs initTestCase() once before the first test and init() before each one.
    void initTestCase();
    void init();
    void listsConfiguredDevices();
    void deliversBytesExactlyToReader();
    void volumeReachesInput();
    void failStopsWithError();
    void readerMayDeleteInputWhileReading();
    void vanishedDeviceFailsToOpen();
    void noDevices();
};

// The application object already exists here and no test has asked for devices yet, which is the
// order useOnlyTestBackEnd() needs.
void TestTestAudio::initTestCase() { TestAudio::useOnlyTestBackEnd(); }

void TestTestAudio::init()
{
    // Resets the list for each test, so one that empties it does not affect the next. The repeated
    // 48000 shows that duplicates are kept.
    TestAudio::setDevices(
        {{QStringLiteral("USB Mic"), {44100, 48000, 48000}, {1, 2}}, {QStringLiteral("Line In"), {8000}, {2}}});
}

void TestTestAudio::listsConfiguredDevices()
{
    QList<QAudioDeviceInfo> devices = captureDevices();
    QCOMPARE(devices.size(), 2);
    QCOMPARE(devices.at(0).deviceName(), QStringLiteral("USB Mic"));
    QCOMPARE(devices.at(0).supportedSampleRates(), QList<int>({44100, 48000, 48000}));
    QCOMPARE(devices.at(0).supportedChannelCounts(), QList<int>({1, 2}));
    QCOMPARE(devices.at(1).deviceName(), QStringLiteral("Line In"));
    QCOMPARE(devices.at(1).supportedSampleRates(), QList<int>({8000}));
    QCOMPARE(devices.at(1).supportedChannelCounts(), QList<int>({2}));
    QVERIFY(devices.at(1).isFormatSupported(captureFormat(8000, 2)));
    // The rate fits but the channel count does not; the next line is the reverse case.
    QVERIFY(!devices.at(1).isFormatSupported(captureFormat(8000, 1)));
    QVERIFY(!devices.at(1).isFormatSupported(captureFormat(44100, 2)));
    // The first rate and the first channel count of "USB Mic" make up the preferred format.
    QCOMPARE(devices.at(0).preferredFormat(), captureFormat(44100, 1));
    QVERIFY(QAudioDeviceInfo::availableDevices(QAudio::AudioOutput).isEmpty());

    TestAudio::setDevices({{QStringLiteral("Twin"), {8000}, {1}}, {QStringLiteral("Twin"), {16000}, {2}}});
    devices = captureDevices();
    QCOMPARE(devices.size(), 2);
    // The handles are "0:Twin" and "1:Twin", so the devices differ although their names are equal.
    QVERIFY(devices.at(0) != devices.at(1));
    QCOMPARE(devices.at(0).deviceName(), devices.at(1).deviceName());
    QCOMPARE(devices.at(1).supportedSampleRates(), QList<int>({16000}));
}

void TestTestAudio::deliversBytesExactlyToReader()
{
    QAudioInput input(captureDevices().at(1), captureFormat(8000, 2));
    TestAudioInput *backEnd = TestAudio::lastInput();
    QVERIFY(backEnd);
    QCOMPARE(backEnd->deviceName(), QStringLiteral("Line In"));
    QCOMPARE(backEnd->format(), captureFormat(8000, 2));
    QVERIFY(!backEnd->isStarted());
    // Before start() the state is stopped, so the bytes are refused.
    QVERIFY(!backEnd->deliver(QByteArray("\x01\x02", 2)));

    QIODevice *stream = input.start();
    QVERIFY(stream);
    QVERIFY(backEnd->isStarted());
    QByteArray received;
    // Runs inside deliver(), so received is complete when that call returns.
    connect(stream, &QIODevice::readyRead, this, [&] { received += stream->readAll(); });

    const QVector<qint16> samples{0, -1, 32767, -32768, 258, -258};
    QVERIFY(backEnd->deliver(samples));
    // Low byte first: 258 is 0x0102 and arrives as 02 01, -258 is 0xfefe, and 32767 arrives as ff
    // 7f. The explicit length is needed because the data contains zero bytes.
    QCOMPARE(received, QByteArray("\x00\x00\xff\xff\xff\x7f\x00\x80\x02\x01\xfe\xfe", 12));
    // Three seconds: 8000 frames of 4 bytes each, times 3, is 96000 bytes.
    const QByteArray big(8000 * 4 * 3, '\x5a');
    QVERIFY(backEnd->deliver(big));
    QCOMPARE(received.size(), 12 + big.size());
    QVERIFY(received.endsWith(big));
    QCOMPARE(input.state(), QAudio::ActiveState);
    // The six samples before the big block are 3 stereo frames of 125 microseconds each at 8000
    // Hz.
    QCOMPARE(input.processedUSecs(), qint64(3000000 + 3 * 125));
    // The slot has read everything, so nothing is left in the stream.
    QCOMPARE(input.bytesReady(), 0);

    input.stop();
    QVERIFY(!backEnd->isStarted());
    QVERIFY(!backEnd->deliver(samples));
    QCOMPARE(received.size(), 12 + big.size());
}

void TestTestAudio::volumeReachesInput()
{
    QAudioInput input(captureDevices().at(0), captureFormat(48000, 1));
    input.setVolume(0.25);
    // 0.25 is exact in binary, so the value must come through unchanged.
    QCOMPARE(TestAudio::lastInput()->volume(), 0.25);
    QCOMPARE(input.volume(), 0.25);
}

void TestTestAudio::failStopsWithError()
{
    QAudioInput input(captureDevices().at(0), captureFormat(48000, 2));
    QSignalSpy stateSpy(&input, &QAudioInput::stateChanged);
    QVERIFY(input.start());
    TestAudio::lastInput()->fail(QAudio::IOError);
    QCOMPARE(input.error(), QAudio::IOError);
    QCOMPARE(input.state(), QAudio::StoppedState);
    QVERIFY(!stateSpy.isEmpty());
    // start() already signals the idle state, so the last signal is the one that shows the stop.
    QCOMPARE(stateSpy.last().at(0).value<QAudio::State>(), QAudio::StoppedState);
    QVERIFY(!TestAudio::lastInput()->deliver(QVector<qint16>{1, 2}));
}

void TestTestAudio::readerMayDeleteInputWhileReading()
{
    auto *input = new QAudioInput(captureDevices().at(0), captureFormat(44100, 1));
    QIODevice *stream = input->start();
    connect(stream, &QIODevice::readyRead, this, [input, stream] {
        stream->readAll();
        // Deletes the back end and its stream in the middle of deliver(), which must then touch no
        // member and still return true.
        delete input;
    });
    QVERIFY(TestAudio::lastInput()->deliver(QVector<qint16>{1, 2, 3}));
    // The destructor removed the input from the registry, and earlier tests' inputs ended with
    // their scopes.
    QCOMPARE(TestAudio::lastInput(), nullptr);
}

void TestTestAudio::vanishedDeviceFailsToOpen()
{
    const QAudioDeviceInfo device = captureDevices().at(0);
    // The device info keeps its old handle, which no longer matches a listed device. The input is
    // still created, but its start() fails.
    TestAudio::setDevices({});
    QAudioInput input(device, captureFormat(44100, 1));
    QCOMPARE(input.start(), nullptr);
    QCOMPARE(input.error(), QAudio::OpenError);
    QCOMPARE(input.state(), QAudio::StoppedState);
}

void TestTestAudio::noDevices()
{
    // Shows that init() has restored both devices before the list is emptied.
    QCOMPARE(captureDevices().size(), 2);
    TestAudio::setDevices({});
    QVERIFY(captureDevices().isEmpty());
}

// A core application is enough, as no test opens a window.
QTEST_GUILESS_MAIN(TestTestAudio)
#include "tst_testaudio.moc"
