// SPDX-License-Identifier: GPL-3.0-or-later
// The list of devices as a capture system made it: the device a recording uses, a device found by its name, and
// one that is not connected.
#include "capture/CaptureDeviceList.h"
#include "capture/HostCaptureSystem.h"

#include <QtTest>

Q_DECLARE_METATYPE(CaptureDeviceList)

namespace
{

CaptureDevice source(const QString &name, bool monitor = false, bool serverDefault = false)
{
    return CaptureDevice::serverSource(name, "Shown " + name, monitor, serverDefault);
}

CaptureDevice qtDevice(const QString &name) { return CaptureDevice::qtDevice(name, name, {22050}, {1}); }

CaptureDeviceList withServer(const QList<CaptureDevice> &devices) { return {devices, true}; }
CaptureDeviceList withoutServer(const QList<CaptureDevice> &devices) { return {devices, false}; }

} // namespace

class TestCaptureDeviceList : public QObject
{
    Q_OBJECT

private slots:
    void deviceToRecord_data();
    void deviceToRecord();
    void serverListPutsMonitorsLast();
    void deviceAwayIsWaitedForWhereItWouldAppear_data();
    void deviceAwayIsWaitedForWhereItWouldAppear();
};

void TestCaptureDeviceList::deviceToRecord_data()
{
    QTest::addColumn<CaptureDeviceList>("devices");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("recorded");

    const CaptureDeviceList server =
        withServer({source("laptop"), source("usb", false, true), qtDevice("Mic"), source("out.monitor", true)});
    QTest::newRow("saved, listed") << server << "laptop"
                                   << "laptop";
    QTest::newRow("saved, not listed: waited for") << server << "gone"
                                                   << "gone";
    QTest::newRow("none saved: the server's default input") << server << QString() << "usb";
    QTest::newRow("default is a monitor: the first input")
        << withServer({source("laptop"), source("usb"), source("out.monitor", true, true)}) << QString() << "laptop";
    QTest::newRow("only a monitor: the monitor")
        << withServer({source("out.monitor", true, true)}) << QString() << "out.monitor";
    QTest::newRow("default not listed: the first input")
        << withServer({source("laptop"), source("usb")}) << QString() << "laptop";
    QTest::newRow("no sound service: the first device Qt lists")
        << withoutServer({qtDevice("default"), qtDevice("Mic")}) << QString() << "default";
    QTest::newRow("nothing listed") << CaptureDeviceList() << QString() << QString();
}

void TestCaptureDeviceList::deviceToRecord()
{
    QFETCH(CaptureDeviceList, devices);
    QFETCH(QString, saved);
    QFETCH(QString, recorded);
    QCOMPARE(devices.toRecord(saved), recorded);
    const CaptureDevice device = devices.named(recorded);
    QCOMPARE(device.name, recorded);
    QCOMPARE(device.isConnected(), recorded.isEmpty() ? false : recorded != "gone");
    QCOMPARE(devices.find(recorded) >= 0, device.isConnected());
    if (device.isConnected())
        QCOMPARE(device.description, devices.at(devices.find(recorded)).description);
}

// The server lists its monitors among its inputs; the caller sees them last, after Qt's devices beside the server.
void TestCaptureDeviceList::serverListPutsMonitorsLast()
{
    const QList<PulseSource> sources{{"out.monitor", "Monitor of Out", true, false},
                                     {"laptop", "Laptop", false, true},
                                     {"usb", "USB", false, false}};
    const CaptureDeviceList devices = HostCaptureSystem::withServer(sources, {qtDevice("Mic")});
    QStringList names;
    QList<CaptureDevice::Kind> kinds;
    for (const CaptureDevice &device : devices) {
        names << device.name;
        kinds << device.kind();
    }
    QCOMPARE(names, (QStringList{"laptop", "usb", "Mic", "out.monitor"}));
    using Kind = CaptureDevice::Kind;
    QCOMPARE(kinds, (QList<Kind>{Kind::ServerSource, Kind::ServerSource, Kind::QtDevice, Kind::ServerSource}));
    QVERIFY(devices.at(0).serverDefault && devices.at(3).monitor && !devices.at(0).monitor);
    QCOMPARE(devices.at(1).description, QString("USB"));
    QVERIFY(devices.at(0).isOnServer() && !devices.at(2).isOnServer());
}

void TestCaptureDeviceList::deviceAwayIsWaitedForWhereItWouldAppear_data()
{
    QTest::addColumn<CaptureDeviceList>("listed");
    QTest::addColumn<bool>("onServer");
    QTest::newRow("a server answers") << withServer({qtDevice("Mic"), source("usb")}) << true;
    QTest::newRow("a server answers, with no sources") << withServer({}) << true;
    QTest::newRow("no server") << withoutServer({qtDevice("Mic")}) << false;
    QTest::newRow("nothing listed") << CaptureDeviceList() << false;
}

// The Record window and the Settings dialog know a saved device that is away the same way.
void TestCaptureDeviceList::deviceAwayIsWaitedForWhereItWouldAppear()
{
    QFETCH(CaptureDeviceList, listed);
    QFETCH(bool, onServer);
    const CaptureDevice recorded = listed.named("gone", "Hall Mixer");
    QCOMPARE(recorded.kind(), CaptureDevice::Kind::NotConnected);
    QCOMPARE(recorded.isOnServer(), onServer);
    QCOMPARE(recorded.description, QString("Hall Mixer"));
    QVERIFY(recorded.sampleRates.isEmpty() && recorded.channelCounts.isEmpty());
    QVERIFY(!recorded.qtHandle());
    const CaptureDeviceList shown = listed.toChoose("gone", 32000, 1, "Hall Mixer");
    QCOMPARE(shown.size(), listed.size() + 1);
    QCOMPARE(shown.at(0).name, QString("gone"));
    QVERIFY(!shown.at(0).isConnected());
    QCOMPARE(shown.at(0).isOnServer(), onServer);
    QCOMPARE(shown.at(0).description, QString("Hall Mixer"));
    QCOMPARE(shown.at(0).sampleRates, QList<int>{32000});
    QCOMPARE(shown.at(0).channelCounts, QList<int>{1});
    QCOMPARE(shown.named("gone").description, QString("Hall Mixer"));
    QCOMPARE(listed.named("gone").description, QString("gone"));
    QCOMPARE(shown.toChoose("gone", 32000, 1).size(), shown.size());
}

QTEST_APPLESS_MAIN(TestCaptureDeviceList)
#include "tst_capturedevicelist.moc"
