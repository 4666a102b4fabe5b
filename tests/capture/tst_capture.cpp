// SPDX-License-Identifier: GPL-3.0-or-later
// QtCapture on Qt 5, on a device of Qt's ALSA back end, as the program records where no sound server answers: what
// arrives, a device missing at open, and a device that goes silent and comes back. The device is the test's own, in
// the ~/.asoundrc of a home of its own: the samples of a file (ALSA's file plugin), timed by the monitor of a private
// PulseAudio server's null sink (ALSA's pulse plugin), which the test suspends to make the device go silent.
#include "capture/CaptureDeviceList.h"
#include "capture/QtAudio.h"
#include "capture/QtCapture.h"
#include "tests/support/CaptureWatch.h"
#include "tests/support/PulseServer.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <QtTest>

namespace
{
const QString device = QStringLiteral("hallmic");
// The first batch of a fresh input arrives about 2 s after it opens.
const CaptureTiming timing{3000, 100};

QVector<qint16> ramp(int count)
{
    QVector<qint16> samples;
    for (int i = 0; i < count; ++i)
        samples << qint16(i % 2000 - 1000);
    return samples;
}

// A capture on the device, as the program lists Qt's devices without a sound server, with what it hands on.
struct Watched {
    Watched() : capture(CaptureDeviceList(qtAudioDevices(), false).named(device), 8000, 1, timing), watch(capture) {}

    // What arrived since the given value, from there on.
    QVector<qint16> receivedSince(int value) const { return watch.received().mid(value); }

    QtCapture capture;
    CaptureWatch watch;
};

bool suspend(bool suspended)
{
    return run(QStringLiteral("pactl"),
               {QStringLiteral("suspend-sink"), QStringLiteral("caller"), suspended ? QStringLiteral("1") : "0"});
}
} // namespace

class TestQtCapture5 : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void handsOnWhatArrives();
    void missingAtOpenIsWaitedFor();
    void steadyInputIsNotLost();
    void lossAndReturn();
    void freshInputMustDeliverBeforeItCounts();

private:
    // Lists the device, or no device of the test's own. ALSA reads the file again once it is a new one.
    bool offerDevice(bool offered);

    QTemporaryDir home;
    PulseServer server;
};

void TestQtCapture5::initTestCase()
{
    QVERIFY(home.isValid());
    qputenv("HOME", QFile::encodeName(home.path()));
    QFile samples(home.filePath(QStringLiteral("ramp.raw")));
    QVERIFY(samples.open(QIODevice::WriteOnly));
    for (qint16 value : ramp(80000)) {
        const qint16 little = qToLittleEndian(value);
        samples.write(reinterpret_cast<const char *>(&little), 2);
    }
    samples.close();
    QVERIFY(server.dir.isValid());
    QVERIFY2(server.start(), "no private PulseAudio server");
}

void TestQtCapture5::cleanupTestCase() { server.stop(); }

void TestQtCapture5::init() { QVERIFY(offerDevice(true)); }

void TestQtCapture5::cleanup() { QVERIFY(suspend(false)); }

bool TestQtCapture5::offerDevice(bool offered)
{
    QSaveFile file(home.filePath(QStringLiteral(".asoundrc")));
    if (!file.open(QIODevice::WriteOnly))
        return false;
    if (offered) {
        file.write(QStringLiteral("pcm.%1 {\n"
                                  "    type file\n"
                                  "    slave.pcm { type pulse device \"caller.monitor\" }\n"
                                  "    infile \"%2/ramp.raw\"\n"
                                  "    file \"%2/heard.wav\"\n"
                                  "    format \"wav\"\n"
                                  "    hint { show on description \"Hall Mic\" }\n"
                                  "}\n")
                       .arg(device, home.path())
                       .toUtf8());
    }
    return file.commit();
}

// The samples as the device gave them, asked for as 16-bit PCM at 8000 Hz, mono: the format of what it recorded.
void TestQtCapture5::handsOnWhatArrives()
{
    {
        Watched watched;
        watched.capture.start();
        QTRY_VERIFY_WITH_TIMEOUT(watched.watch.values() >= 8000, 10000);
        QCOMPARE(watched.watch.received().mid(0, 8000), ramp(8000));
        QVERIFY(!watched.capture.isLost());
        QCOMPARE(watched.watch.lost.count(), 0);
        QVERIFY(watched.watch.backAfter.isEmpty());
    }
    QFile heard(home.filePath(QStringLiteral("heard.wav")));
    QVERIFY(heard.open(QIODevice::ReadOnly));
    const QByteArray header = heard.read(44);
    QCOMPARE(header.mid(0, 4), QByteArray("RIFF"));
    QCOMPARE(qFromLittleEndian<quint16>(header.constData() + 22), quint16(1));    // channels
    QCOMPARE(qFromLittleEndian<quint32>(header.constData() + 24), quint32(8000)); // rate
    QCOMPARE(qFromLittleEndian<quint16>(header.constData() + 34), quint16(16));   // bits
}

// A device plugged in only after the window opened is recorded from as soon as it is listed.
void TestQtCapture5::missingAtOpenIsWaitedFor()
{
    QVERIFY(offerDevice(false));
    Watched watched;
    watched.capture.start();
    QCOMPARE(watched.watch.lost.count(), 1);
    QVERIFY(watched.capture.isLost());
    QTest::qWait(500);
    QVERIFY(watched.watch.batches.isEmpty());

    QVERIFY(offerDevice(true));
    QTRY_VERIFY_WITH_TIMEOUT(watched.watch.values() >= 100 && !watched.capture.isLost(), 10000);
    QCOMPARE(watched.watch.backAfter, QList<int>{0});
    QCOMPARE(watched.watch.received().mid(0, 100), ramp(100));
    QCOMPARE(watched.watch.lost.count(), 1);
}

// Batches as the device gives them, for longer than the limit: the input stays; once they stop, it is lost.
void TestQtCapture5::steadyInputIsNotLost()
{
    Watched watched;
    watched.capture.start();
    QTRY_VERIFY_WITH_TIMEOUT(watched.watch.values() > 0, 10000);
    const int first = watched.watch.values();
    QTest::qWait(timing.silenceMs + 1000);
    QCOMPARE(watched.watch.lost.count(), 0);
    QVERIFY(!watched.capture.isLost());
    QVERIFY(watched.watch.values() > first);
    QVERIFY(suspend(true));
    QTRY_COMPARE_WITH_TIMEOUT(watched.watch.lost.count(), 1, 10000);
    QVERIFY(watched.capture.isLost());
}

// Lost once when the device goes silent and away; nothing while it is not listed; back with the first batch of a
// fresh input, which reads the device's samples from their start.
void TestQtCapture5::lossAndReturn()
{
    Watched watched;
    watched.capture.start();
    QTRY_VERIFY_WITH_TIMEOUT(watched.watch.values() >= 4000, 10000);
    QVERIFY(offerDevice(false));
    QVERIFY(suspend(true));
    QTRY_COMPARE_WITH_TIMEOUT(watched.watch.lost.count(), 1, 10000);
    QVERIFY(watched.capture.isLost());
    QVERIFY(suspend(false));
    const int heard = watched.watch.values();
    QTest::qWait(timing.silenceMs);
    QCOMPARE(watched.watch.values(), heard);
    QCOMPARE(watched.watch.lost.count(), 1);

    QVERIFY(offerDevice(true));
    QTRY_VERIFY_WITH_TIMEOUT(watched.watch.values() >= heard + 100 && !watched.capture.isLost(), 15000);
    QCOMPARE(watched.watch.backAfter, QList<int>{heard});
    QCOMPARE(watched.receivedSince(heard).mid(0, 100), ramp(100));
    QCOMPARE(watched.watch.lost.count(), 1);
}

// A device still listed that delivers nothing: each fresh input is dropped after the limit and another tried, and
// the first that delivers brings it back, once.
void TestQtCapture5::freshInputMustDeliverBeforeItCounts()
{
    Watched watched;
    watched.capture.start();
    QTRY_VERIFY_WITH_TIMEOUT(watched.watch.values() > 0, 10000);
    QVERIFY(suspend(true));
    QTRY_COMPARE_WITH_TIMEOUT(watched.watch.lost.count(), 1, 10000);
    const int heard = watched.watch.values();
    QTest::qWait(2 * timing.silenceMs + 500);
    QVERIFY(watched.capture.isLost());
    QVERIFY(watched.watch.backAfter.isEmpty());
    QCOMPARE(watched.watch.values(), heard);

    QVERIFY(suspend(false));
    QTRY_VERIFY_WITH_TIMEOUT(watched.watch.values() >= heard + 100 && !watched.capture.isLost(), 15000);
    QCOMPARE(watched.watch.backAfter, QList<int>{heard});
    QCOMPARE(watched.receivedSince(heard).mid(0, 100), ramp(100));
    QCOMPARE(watched.watch.lost.count(), 1);
}

QTEST_GUILESS_MAIN(TestQtCapture5)
#include "tst_capture.moc"
