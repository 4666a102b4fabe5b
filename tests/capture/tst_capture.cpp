// QtCapture on Qt 5, on the test audio back end: what arrives, a device missing at open, and a device that goes
// silent or stops with an error and comes back.
#include "capture/HostCaptureSystem.h"
#include "capture/QtCapture.h"
#include "tests/audio/TestAudio.h"
#include "tests/support/CaptureWatch.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{
const QString device = QStringLiteral("Mic");
const QList<TestAudioDevice> withDevice{{"Other", {8000}, {1}}, {device, {8000}, {1}}};
const QList<TestAudioDevice> withoutDevice{{"Other", {8000}, {1}}};

// What the capture asks of the device: 16-bit PCM at 8000 Hz, mono.
QAudioFormat monoFormat()
{
    QAudioFormat format;
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setCodec(QStringLiteral("audio/pcm"));
    format.setSampleType(QAudioFormat::SignedInt);
    format.setSampleSize(16);
    format.setChannelCount(1);
    format.setSampleRate(8000);
    return format;
}

// A capture on the test device, as the program lists it without a sound server, with what it hands on.
struct Watched {
    explicit Watched(CaptureTiming timing)
        : capture(HostCaptureSystem().devices().named(device), 8000, 1, timing), watch(capture)
    {
    }

    QtCapture capture;
    CaptureWatch watch;
};

bool deliver(const QVector<qint16> &samples)
{
    TestAudioInput *input = TestAudio::lastInput();
    return input && input->deliver(samples);
}

QVector<qint16> ramp(int count, int from)
{
    QVector<qint16> samples;
    for (int i = 0; i < count; ++i)
        samples << qint16(from + i);
    return samples;
}
} // namespace

class TestQtCapture5 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void handsOnWhatArrives();
    void missingAtOpenIsWaitedFor();
    void steadyInputIsNotLost();
    void lossAndReturn_data();
    void lossAndReturn();
    void freshInputMustDeliverBeforeItCounts();
};

void TestQtCapture5::initTestCase() { TestAudio::useOnlyTestBackEnd(); }

void TestQtCapture5::init() { TestAudio::setDevices(withDevice); }

void TestQtCapture5::handsOnWhatArrives()
{
    Watched watched({});
    watched.capture.open();
    watched.capture.start();
    TestAudioInput *input = TestAudio::lastInput();
    QCOMPARE(input->deviceName(), device);
    QCOMPARE(input->format(), monoFormat());
    // The recording level is applied once, by the recorder.
    QCOMPARE(input->volume(), 1.0);
    QVERIFY(deliver(ramp(300, -100)));
    QVERIFY(deliver(ramp(5, 7)));
    QCOMPARE(watched.watch.received(), ramp(300, -100) + ramp(5, 7));
    QVERIFY(!watched.capture.isLost());
}

// A device plugged in only after the window opened is recorded from as soon as it is listed.
void TestQtCapture5::missingAtOpenIsWaitedFor()
{
    TestAudio::setDevices(withoutDevice);
    Watched watched({100, 20});
    watched.capture.open();
    QCOMPARE(watched.watch.lost.count(), 1);
    QVERIFY(watched.capture.isLost());
    watched.capture.start();
    const int made = TestAudio::inputsMade();
    QTest::qWait(100);
    QCOMPARE(TestAudio::inputsMade(), made);

    TestAudio::setDevices(withDevice);
    QTRY_VERIFY(TestAudio::inputsMade() > made && TestAudio::lastInput()->isStarted());
    QVERIFY(deliver(ramp(10, 0)));
    QVERIFY(!watched.capture.isLost());
    QCOMPARE(watched.watch.backAfter, QList<int>{0});
    QCOMPARE(watched.watch.received(), ramp(10, 0));
}

// Batches every 20 ms against a 400 ms limit: the input stays; once they stop, it is lost.
void TestQtCapture5::steadyInputIsNotLost()
{
    Watched watched({400, 50});
    watched.capture.open();
    watched.capture.start();
    QTimer feeder;
    QObject::connect(&feeder, &QTimer::timeout, [] { deliver(ramp(160, 0)); });
    feeder.start(20);
    QTest::qWait(1500);
    QCOMPARE(watched.watch.lost.count(), 0);
    QVERIFY(!watched.capture.isLost());
    feeder.stop();
    QTRY_COMPARE(watched.watch.lost.count(), 1);
    QVERIFY(watched.capture.isLost());
}

void TestQtCapture5::lossAndReturn_data()
{
    QTest::addColumn<bool>("withError");
    QTest::newRow("input goes silent") << false;
    QTest::newRow("input stops with an error") << true;
}

// Lost once, stopped, nothing opened while the device is not listed, back with the first batch of a fresh input.
void TestQtCapture5::lossAndReturn()
{
    QFETCH(bool, withError);
    Watched watched({100, 20});
    watched.capture.open();
    watched.capture.start();
    QVERIFY(deliver(ramp(50, 0)));
    TestAudioInput *first = TestAudio::lastInput();
    TestAudio::setDevices(withoutDevice);
    if (withError)
        first->fail(QAudio::IOError);
    QTRY_COMPARE(watched.watch.lost.count(), 1);
    QVERIFY(watched.capture.isLost());
    QCOMPARE(TestAudio::lastInput(), first);
    QVERIFY(!first->isStarted());
    const int made = TestAudio::inputsMade();
    QTest::qWait(300);
    QCOMPARE(TestAudio::inputsMade(), made);
    QCOMPARE(watched.watch.lost.count(), 1);

    TestAudio::setDevices(withDevice);
    QTRY_VERIFY(TestAudio::inputsMade() > made && TestAudio::lastInput()->isStarted());
    QCOMPARE(TestAudio::lastInput()->format(), monoFormat());
    QVERIFY(watched.capture.isLost());
    QVERIFY(deliver(ramp(70, 1000)));
    QVERIFY(!watched.capture.isLost());
    QCOMPARE(watched.watch.backAfter, QList<int>{50});
    QCOMPARE(watched.watch.received(), ramp(50, 0) + ramp(70, 1000));
    QCOMPARE(watched.watch.lost.count(), 1);
}

// A device listed again may not deliver yet: its input is dropped after the limit and a fresh one tried.
void TestQtCapture5::freshInputMustDeliverBeforeItCounts()
{
    Watched watched({100, 20});
    watched.capture.open();
    watched.capture.start();
    const int made = TestAudio::inputsMade();
    QTRY_COMPARE(watched.watch.lost.count(), 1);
    QTRY_VERIFY(TestAudio::inputsMade() >= made + 3);
    QVERIFY(watched.capture.isLost());
    QVERIFY(watched.watch.backAfter.isEmpty());
    QVERIFY(deliver(ramp(10, 0)));
    QCOMPARE(watched.watch.backAfter, QList<int>{0});
    QCOMPARE(watched.watch.lost.count(), 1);
    QCOMPARE(watched.watch.received(), ramp(10, 0));
}

QTEST_MAIN(TestQtCapture5)
#include "tst_capture.moc"
