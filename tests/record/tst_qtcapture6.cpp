// The Qt Multimedia capture on Qt 6, whose audio goes through PulseAudio, against a private server started for
// this test: the device list, a recording, and a source that goes away and comes back.
#include "capture/CaptureDevices.h"
#include "capture/QtAudio.h"
#include "capture/QtCapture.h"
#include "tests/support/PulseServer.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{

// A capture at 8000 Hz mono that keeps what it hands on, batch by batch.
struct Watched {
    explicit Watched(const QString &source)
        : capture(deviceNamed(captureDevices(), source), 8000, 1), lost(&capture, &Capture::inputLost)
    {
        QObject::connect(&capture, &Capture::samplesArrived, [this](const qint16 *samples, int count) {
            batches << QVector<qint16>(samples, samples + count);
        });
        QObject::connect(&capture, &Capture::inputBack, [this] { backAfter << batches.size(); });
    }

    int values() const
    {
        int total = 0;
        for (const QVector<qint16> &batch : batches)
            total += batch.size();
        return total;
    }

    int peakSince(int batch) const
    {
        int peak = 0;
        for (int i = batch; i < batches.size(); ++i) {
            for (qint16 value : batches.at(i))
                peak = qMax(peak, qAbs(int(value)));
        }
        return peak;
    }

    QtCapture capture;
    QSignalSpy lost;
    QList<QVector<qint16>> batches;
    QList<int> backAfter; // batches received before each return
};

QStringList namesOf(const QList<CaptureDevice> &devices)
{
    QStringList names;
    for (const CaptureDevice &device : devices)
        names << device.name;
    return names;
}

} // namespace

class TestQtCapture6 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listsEachSourceOnce();
    void recordsASource();
    void lossAndReturn_data();
    void lossAndReturn();

private:
    PulseServer server;
};

void TestQtCapture6::initTestCase()
{
    QVERIFY(server.dir.isValid());
    QVERIFY2(server.start(), "no private PulseAudio server");
}

void TestQtCapture6::cleanupTestCase() { server.stop(); }

// Qt 6 lists the server's inputs (not its monitors) under the server's names; the caller sees each source once,
// recorded through the PulseAudio back end, the monitor last.
void TestQtCapture6::listsEachSourceOnce()
{
    QStringList qtNames;
    for (const QtAudioDevice &device : qtAudioDevices()) {
        qtNames << device.name;
        QVERIFY2(device.sampleRates.contains(44100) && device.sampleRates.contains(48000), qPrintable(device.name));
        QVERIFY2(device.channelCounts.contains(1) && device.channelCounts.contains(2), qPrintable(device.name));
    }
    QVERIFY2(qtNames.contains("hall") && qtNames.contains("other"), qPrintable(qtNames.join(' ')));

    const QList<CaptureDevice> devices = captureDevices();
    QCOMPARE(namesOf(devices), (QStringList{"hall", "other", "caller.monitor"}));
    for (const CaptureDevice &device : devices)
        QVERIFY(device.backEnd == CaptureDevice::BackEnd::PulseAudio);
}

void TestQtCapture6::recordsASource()
{
    Watched watched(QStringLiteral("hall"));
    watched.capture.open();
    watched.capture.start();
    QTRY_VERIFY_WITH_TIMEOUT(watched.values() >= 16000, 10000);
    QCOMPARE(watched.lost.count(), 0);
    QVERIFY(!watched.capture.isLost());
    QVERIFY(watched.peakSince(0) > 8000);
}

void TestQtCapture6::lossAndReturn_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("listedAtOpen");
    QTest::newRow("unloaded while recording, the other source stays") << QStringLiteral("hall") << true;
    QTest::newRow("loaded only after the capture opened") << QStringLiteral("late") << false;
}

// Lost once; nothing arrives while the source is away, though the other one is there; back, in the next batch,
// once Qt lists it again.
void TestQtCapture6::lossAndReturn()
{
    QFETCH(QString, source);
    QFETCH(bool, listedAtOpen);
    Watched watched(source);
    watched.capture.open();
    watched.capture.start();
    if (listedAtOpen) {
        QTRY_VERIFY_WITH_TIMEOUT(watched.values() >= 4000, 10000);
        QVERIFY(PulseServer::unload(source));
    }
    QTRY_COMPARE_WITH_TIMEOUT(watched.lost.count(), 1, 10000);
    QVERIFY(watched.capture.isLost());
    const int heard = watched.batches.size();
    const int valuesHeard = watched.values();
    QTest::qWait(3000);
    QCOMPARE(watched.batches.size(), heard);
    QCOMPARE(watched.lost.count(), 1);

    QVERIFY(PulseServer::load(source, 500));
    QTRY_VERIFY_WITH_TIMEOUT(watched.values() >= valuesHeard + 16000 && !watched.capture.isLost(), 15000);
    QCOMPARE(watched.backAfter, QList<int>{heard});
    QCOMPARE(watched.lost.count(), 1);
    QVERIFY(watched.peakSince(heard) > 8000);
    if (!listedAtOpen)
        QVERIFY(PulseServer::unload(source));
}

QTEST_GUILESS_MAIN(TestQtCapture6)
#include "tst_qtcapture6.moc"
