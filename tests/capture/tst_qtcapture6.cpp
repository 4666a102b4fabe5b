// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt Multimedia capture on Qt 6, whose audio goes through PulseAudio, on Qt's devices of a private server
// started for this test: the device list, a recording, and a source that goes away and comes back.
#include "capture/HostCaptureSystem.h"
#include "capture/QtAudio.h"
#include "capture/QtCapture.h"
#include "tests/support/CaptureWatch.h"
#include "tests/support/PulseServer.h"

#include <QSignalSpy>
#include <QtTest>

namespace
{

// A capture at 8000 Hz mono on one of Qt's devices, as the program hands it to QtCapture: as Qt listed it, or known
// by its name alone when Qt did not list it, with what it hands on.
struct Watched {
    explicit Watched(const QString &source)
        : capture(CaptureDeviceList(qtAudioDevices(), false).named(source), 8000, 1), watch(capture)
    {
    }

    QtCapture capture;
    CaptureWatch watch;
};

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
    for (const CaptureDevice &device : qtAudioDevices()) {
        qtNames << device.name;
        QVERIFY2(device.sampleRates.contains(44100) && device.sampleRates.contains(48000), qPrintable(device.name));
        QVERIFY2(device.channelCounts.contains(1) && device.channelCounts.contains(2), qPrintable(device.name));
    }
    QVERIFY2(qtNames.contains("hall") && qtNames.contains("other"), qPrintable(qtNames.join(' ')));

    QStringList names;
    for (const CaptureDevice &device : HostCaptureSystem().devices()) {
        names << device.name;
        QVERIFY(device.kind() == CaptureDevice::Kind::ServerSource);
    }
    QCOMPARE(names, (QStringList{"hall", "other", "caller.monitor"}));
}

void TestQtCapture6::recordsASource()
{
    Watched watched(QStringLiteral("hall"));
    watched.capture.start();
    QTRY_VERIFY_WITH_TIMEOUT(watched.watch.values() >= 16000, 10000);
    QCOMPARE(watched.watch.lost.count(), 0);
    QVERIFY(!watched.capture.isLost());
    QVERIFY(watched.watch.peakSince(0) > 8000);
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
    watched.capture.start();
    if (listedAtOpen) {
        QTRY_VERIFY_WITH_TIMEOUT(watched.watch.values() >= 4000, 10000);
        QVERIFY(PulseServer::unload(source));
    }
    QTRY_COMPARE_WITH_TIMEOUT(watched.watch.lost.count(), 1, 10000);
    QVERIFY(watched.capture.isLost());
    const int heard = watched.watch.batches.size();
    const int valuesHeard = watched.watch.values();
    QTest::qWait(3000);
    QCOMPARE(watched.watch.batches.size(), heard);
    QCOMPARE(watched.watch.lost.count(), 1);

    QVERIFY(PulseServer::load(source, 500));
    QTRY_VERIFY_WITH_TIMEOUT(watched.watch.values() >= valuesHeard + 16000 && !watched.capture.isLost(), 15000);
    QCOMPARE(watched.watch.backAfter, QList<int>{valuesHeard});
    QCOMPARE(watched.watch.lost.count(), 1);
    QVERIFY(watched.watch.peakSince(heard) > 8000);
    if (!listedAtOpen)
        QVERIFY(PulseServer::unload(source));
}

QTEST_GUILESS_MAIN(TestQtCapture6)
#include "tst_qtcapture6.moc"
