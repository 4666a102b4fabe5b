// SPDX-License-Identifier: GPL-3.0-or-later
// The PulseAudio back end against a real, private PulseAudio server, started for this test.
#include "app/Settings.h"
#include "capture/HostCaptureSystem.h"
#include "capture/PulseCapture.h"
#include "capture/QtCapture.h"
#include "record/Recorder.h"
#include "record/RecordingSetup.h"
#include "tests/support/CaptureWatch.h"
#include "tests/support/PulseServer.h"
#include "tests/support/RecordingFixture.h"
#include "tests/support/WarningLog.h"

#include <QComboBox>
#include <QElapsedTimer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <algorithm>

namespace
{

// A capture at 8000 Hz mono, with what it hands on.
struct Watched {
    explicit Watched(const QString &source = QStringLiteral("hall")) : capture(source, source, 8000, 1), watch(capture)
    {
    }

    PulseCapture capture;
    CaptureWatch watch;
};

// The server's sources as the program lists them, with a device of Qt's beside them, as Qt 5 lists a device of a
// back end other than its PulseAudio and ALSA ones; no such device is there on a machine without sound hardware.
CaptureDeviceList withQtDevice()
{
    QList<PulseSource> sources;
    if (!listPulseSources(sources))
        return {};
    return HostCaptureSystem::withServer(sources, {CaptureDevice::qtDevice("Mic", "Mic", {8000}, {1})});
}

bool inputLost(const Recorder &recorder) { return recorder.status().input.startsWith(QLatin1String("Input lost")); }

// The entry of `pactl list what` (a client, a source output) that holds a line, or nothing.
QByteArray listedWith(const char *what, const QByteArray &line)
{
    QByteArray listed;
    if (!run(QStringLiteral("pactl"), {QStringLiteral("list"), QLatin1String(what)}, &listed))
        return {};
    for (const QByteArray &entry : listed.split('#')) {
        if (entry.contains(line))
            return entry;
    }
    return {};
}

} // namespace

class TestPulseCapture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listsInputsThenOtherBackEndsThenMonitors();
    void settingsShowDescriptionsAndKeepNames();
    void recordsInBatchesOfAbout50ms();
    void heldUpThreadLosesNothing();
    void desktopSeesWhoRecords();
    void followsMuteAndVolume();
    void lossAndReturn_data();
    void lossAndReturn();
    void hostChoosesTheBackEndByDevice();
    void recorderWaitsForASourceMissingAtOpen();
    void firstRunRecordsFromTheDefaultInput_data();
    void firstRunRecordsFromTheDefaultInput();
    void sourceTheServerRefusesIsLost();

private:
    PulseServer server;
};

void TestPulseCapture::initTestCase()
{
    QVERIFY(server.dir.isValid());
    QVERIFY2(server.start(), "no private PulseAudio server");
}

void TestPulseCapture::cleanupTestCase() { server.stop(); }

// The server lists the null sink's monitor first; the caller sees the inputs first, the monitor last, and Qt's
// devices beside the server in between. Qt's own PulseAudio and ALSA devices are left out.
void TestPulseCapture::listsInputsThenOtherBackEndsThenMonitors()
{
    QStringList listed;
    for (const CaptureDevice &device : HostCaptureSystem().devices())
        listed << device.name;
    QCOMPARE(listed, (QStringList{"hall", "other", "caller.monitor"}));

    const CaptureDeviceList devices = withQtDevice();
    QStringList names;
    QList<bool> monitors;
    for (const CaptureDevice &device : devices) {
        names << device.name;
        monitors << device.monitor;
    }
    QCOMPARE(names, (QStringList{"hall", "other", "Mic", "caller.monitor"}));
    QCOMPARE(monitors, (QList<bool>{false, false, false, true}));
    QCOMPARE(devices.at(3).description, QString("Monitor of Null Output"));
    for (int i : {0, 1, 3}) {
        QVERIFY(devices.at(i).kind() == CaptureDevice::Kind::ServerSource);
        QCOMPARE(devices.at(i).sampleRates, (QList<int>{8000, 11025, 22050, 44100, 48000}));
    }
    QVERIFY(devices.at(0).description != devices.at(1).description);
    QVERIFY(devices.at(2).kind() == CaptureDevice::Kind::QtDevice);
    QCOMPARE(devices.at(2).description, QString("Mic"));
    QCOMPARE(devices.at(2).sampleRates, QList<int>{8000});
}

void TestPulseCapture::settingsShowDescriptionsAndKeepNames()
{
    SettingsValues values;
    values.source = QStringLiteral("other");
    values.rate = 48000;
    values.channels = 1;
    const CaptureDeviceList devices = withQtDevice();
    Settings dialog(values, devices);
    auto *sources = dialog.findChild<QComboBox *>(QStringLiteral("comboBoxSource"));
    QStringList shown;
    for (int i = 0; i < sources->count(); ++i)
        shown << sources->itemText(i);
    // The monitor of the output after a separator.
    QCOMPARE(shown, (QStringList{devices.at(0).description, devices.at(1).description, "Mic", QString(),
                                 "Monitor of Null Output"}));
    QCOMPARE(sources->itemData(3, Qt::AccessibleDescriptionRole).toString(), QString("separator"));
    QCOMPARE(sources->currentIndex(), 1);
    QCOMPARE(sources->toolTip(), devices.at(1).description);
    QCOMPARE(dialog.values().source, QString("other"));
    QCOMPARE(dialog.values().rate, 48000);
    QCOMPARE(dialog.values().channels, 1);
    sources->setCurrentIndex(4);
    QCOMPARE(dialog.values().source, QString("caller.monitor"));
    sources->setCurrentIndex(2);
    QCOMPARE(dialog.values().source, QString("Mic"));
}

// A source that follows the latency asked for (the null sink's monitor does; the tone sources deliver every
// second or two, whatever is asked) is heard in batches of about 50 ms.
void TestPulseCapture::recordsInBatchesOfAbout50ms()
{
    Watched watched(QStringLiteral("caller.monitor"));
    watched.capture.start();
    QTRY_VERIFY_WITH_TIMEOUT(watched.watch.values() >= 16000, 10000);
    QCOMPARE(watched.watch.lost.count(), 0);
    QVERIFY(watched.watch.backAfter.isEmpty());
    QList<int> sizes;
    for (const QVector<qint16> &batch : qAsConst(watched.watch.batches))
        sizes << batch.size();
    std::sort(sizes.begin(), sizes.end());
    const int median = sizes.at(sizes.size() / 2);
    QVERIFY2(median >= 160 && median <= 800, qPrintable(QString::number(median))); // 20 to 100 ms at 8000 Hz
}

// The capture runs on the owner's thread: held up for seconds, it takes what the server kept for it, to the frame of
// the time it took, at the largest rate and channels the program records; and hands it on in batches of two seconds
// at most, the room the recorder keeps for one.
void TestPulseCapture::heldUpThreadLosesNothing()
{
    const int rate = 48000;
    PulseCapture capture(QStringLiteral("hall"), QStringLiteral("hall"), rate, 2);
    CaptureWatch watch(capture);
    capture.start();
    QTRY_VERIFY_WITH_TIMEOUT(watch.values() >= rate, 10000);
    QElapsedTimer clock;
    clock.start();
    const int before = watch.values();
    QThread::sleep(8);
    QTRY_VERIFY_WITH_TIMEOUT(watch.values() - before >= 9 * rate * 2, 10000);
    const double heard = double(watch.values() - before) / (rate * 2);
    const double took = clock.nsecsElapsed() / 1e9;
    QVERIFY2(qAbs(heard - took) < 0.3, qPrintable(QStringLiteral("%1 s heard in %2 s").arg(heard).arg(took)));
    QCOMPARE(watch.lost.count(), 0);
    int largest = 0;
    for (const QVector<qint16> &batch : qAsConst(watch.batches))
        largest = qMax(largest, batch.size());
    QVERIFY2(largest > rate * 2 && largest <= 2 * rate * 2, qPrintable(QString::number(largest)));
}

// The desktop's sound settings show the stream by the program's desktop entry and icon, as a recording.
void TestPulseCapture::desktopSeesWhoRecords()
{
    PulseCapture capture(QStringLiteral("hall"), QStringLiteral("hall"), 8000, 1,
                         PulseClient{"org.example.recorder", "recorder-icon"});
    CaptureWatch watch(capture);
    capture.start();
    QTRY_VERIFY_WITH_TIMEOUT(watch.values() >= 800, 10000);
    const QByteArray id = "application.id = \"org.example.recorder\"";
    const QByteArray stream = listedWith("source-outputs", id);
    QVERIFY2(stream.contains("application.icon_name = \"recorder-icon\""), stream.constData());
    QVERIFY2(stream.contains("media.role = \"production\""), stream.constData());
    const QByteArray client = listedWith("clients", id);
    QVERIFY2(client.contains("application.icon_name = \"recorder-icon\""), client.constData());
}

// The mute switch and the volume of the sound settings, before the capture starts and while it runs.
void TestPulseCapture::followsMuteAndVolume()
{
    auto pactl = [](const char *command, const char *value) {
        return run(QStringLiteral("pactl"), {QLatin1String(command), QStringLiteral("hall"), QLatin1String(value)});
    };
    QVERIFY(pactl("set-source-mute", "1"));
    Watched watched;
    QSignalSpy changes(&watched.capture, &Capture::mutedChanged);
    watched.capture.start();
    QTRY_VERIFY_WITH_TIMEOUT(watched.capture.isMuted(), 10000);
    QVERIFY(pactl("set-source-mute", "0"));
    QTRY_VERIFY_WITH_TIMEOUT(!watched.capture.isMuted(), 10000);
    QVERIFY(pactl("set-source-volume", "0"));
    QTRY_VERIFY_WITH_TIMEOUT(watched.capture.isMuted(), 10000);
    QVERIFY(pactl("set-source-volume", "50%"));
    QTRY_VERIFY_WITH_TIMEOUT(!watched.capture.isMuted(), 10000);
    QCOMPARE(changes.count(), 4);
    QVERIFY(pactl("set-source-volume", "100%"));
}

void TestPulseCapture::lossAndReturn_data()
{
    QTest::addColumn<bool>("serverRestart");
    QTest::newRow("source unloaded, the other source stays") << false;
    QTest::newRow("server away for 3 s") << true;
}

// Lost once; nothing arrives while the source is away, though the other one is there; back, in the next batch.
void TestPulseCapture::lossAndReturn()
{
    QFETCH(bool, serverRestart);
    Watched watched;
    watched.capture.start();
    QTRY_VERIFY_WITH_TIMEOUT(watched.watch.values() >= 4000, 10000);
    if (serverRestart)
        QVERIFY(server.stop());
    else
        QVERIFY(PulseServer::unload(QStringLiteral("hall")));
    QTRY_COMPARE_WITH_TIMEOUT(watched.watch.lost.count(), 1, 10000);
    QVERIFY(watched.capture.isLost());
    const int heard = watched.watch.batches.size();
    const int valuesHeard = watched.watch.values();
    QTest::qWait(3000);
    QCOMPARE(watched.watch.batches.size(), heard);
    QCOMPARE(watched.watch.lost.count(), 1);

    if (serverRestart)
        QVERIFY(server.start());
    else
        QVERIFY(PulseServer::load(QStringLiteral("hall"), 500));
    QTRY_VERIFY_WITH_TIMEOUT(watched.watch.values() >= 16000 && !watched.capture.isLost(), 15000);
    QCOMPARE(watched.watch.backAfter, QList<int>{valuesHeard});
    QCOMPARE(watched.watch.lost.count(), 1);
    QVERIFY(watched.watch.peakSince(watched.watch.batches.size() - 1) > 8000);
}

// A source of the server is recorded through the PulseAudio back end, one of Qt's devices through Qt Multimedia
// though the server runs, and a device not connected where the list says it would appear.
void TestPulseCapture::hostChoosesTheBackEndByDevice()
{
    HostCaptureSystem system;
    const CaptureDeviceList devices = withQtDevice();
    auto madeFor = [&system](const CaptureDevice &device) { return system.makeCapture(device, 8000, 1); };
    QVERIFY(qobject_cast<PulseCapture *>(madeFor(devices.named("hall")).get()));
    QVERIFY(qobject_cast<QtCapture *>(madeFor(devices.named("Mic")).get()));
    QVERIFY(qobject_cast<PulseCapture *>(madeFor(devices.named("late")).get()));
    QVERIFY(qobject_cast<QtCapture *>(madeFor(CaptureDeviceList().named("late")).get()));

    RecordingFixture fixture;
    fixture.settings.source = QStringLiteral("hall");
    Recorder recorder(fixture.settings, system.devices().named(fixture.settings.source), system, fixture.api,
                      fixture.counts);
    int meters = 0;
    connect(&recorder, &Recorder::metersChanged, [&meters] { ++meters; });
    WarningLog warnings(&recorder);
    recorder.begin();
    QTRY_VERIFY_WITH_TIMEOUT(meters > 0, 10000);
    QCOMPARE(recorder.deviceDescription(), devices.at(0).description);
    QCOMPARE(warnings.raised.count(), 0);
}

// A source plugged in only after the window opened is waited for, and recorded from once it is there.
void TestPulseCapture::recorderWaitsForASourceMissingAtOpen()
{
    RecordingFixture fixture;
    fixture.settings.source = QStringLiteral("late");
    HostCaptureSystem system;
    Recorder recorder(fixture.settings, system.devices().named(fixture.settings.source), system, fixture.api,
                      fixture.counts);
    WarningLog warnings(&recorder);
    int meters = 0;
    connect(&recorder, &Recorder::metersChanged, [&meters] { ++meters; });
    recorder.begin();
    QTRY_VERIFY_WITH_TIMEOUT(inputLost(recorder), 10000);
    QCOMPARE(warnings.raised.count(), 1);
    QVERIFY2(warnings.raised.at(0).text().contains("late not found"), qPrintable(warnings.raised.at(0).text()));
    QCOMPARE(recorder.recordingSession().saveState(), RecordingSession::SaveState::Saving);
    meters = 0;
    QVERIFY(PulseServer::load(QStringLiteral("late"), 700));
    QTRY_VERIFY_WITH_TIMEOUT(!inputLost(recorder) && meters > 1, 10000);
    // Seen now, it is named as the server shows it.
    QCOMPARE(recorder.deviceDescription(), system.devices().named(QStringLiteral("late")).description);
    QVERIFY(recorder.deviceDescription() != QStringLiteral("late"));
    recorder.pressStartStop();
    QTRY_VERIFY_WITH_TIMEOUT(recorder.recordingSession().elapsedSeconds() >= 1, 10000);
    QVERIFY(PulseServer::unload(QStringLiteral("late")));
    QCOMPARE(warnings.raised.count(), 1);
}

void TestPulseCapture::firstRunRecordsFromTheDefaultInput_data()
{
    QTest::addColumn<QString>("serverDefault");
    QTest::addColumn<QString>("recorded");

    QTest::newRow("the default input, not the first") << "other"
                                                      << "other";
    QTest::newRow("a monitor as default: the first input") << "caller.monitor"
                                                           << "hall";
}

// No device saved: the Settings dialog shows, and the recorder records from, the server's default input; a monitor
// as default gives way to the first input.
void TestPulseCapture::firstRunRecordsFromTheDefaultInput()
{
    QFETCH(QString, serverDefault);
    QFETCH(QString, recorded);
    QVERIFY(run(QStringLiteral("pactl"), {QStringLiteral("set-default-source"), serverDefault}));
    HostCaptureSystem system;
    const CaptureDeviceList devices = system.devices();
    const int defaultAt = devices.find(serverDefault);
    QVERIFY(defaultAt >= 0);
    for (int i = 0; i < devices.size(); ++i)
        QCOMPARE(devices.at(i).serverDefault, i == defaultAt);

    RecordingFixture fixture;
    fixture.settings.source.clear();
    Settings dialog(fixture.settings, devices);
    QCOMPARE(dialog.values().source, recorded);

    const RecordingSetup setup = setUpRecording(fixture.settings, system.devices());
    QCOMPARE(setup.device.name, recorded);
    Recorder recorder(setup.values, setup.device, system, fixture.api, fixture.counts);
    WarningLog warnings(&recorder);
    int meters = 0;
    connect(&recorder, &Recorder::metersChanged, [&meters] { ++meters; });
    recorder.begin();
    QTRY_VERIFY_WITH_TIMEOUT(meters > 1, 10000);
    QCOMPARE(recorder.deviceDescription(), devices.named(recorded).description);
    QVERIFY(!inputLost(recorder));
    QCOMPARE(warnings.raised.count(), 0);
}

// A name the server will not look up (an empty one) is a source that is not there: lost, tried again, never an
// abort inside libpulse.
void TestPulseCapture::sourceTheServerRefusesIsLost()
{
    Watched watched{QString()};
    watched.capture.start();
    QTRY_COMPARE_WITH_TIMEOUT(watched.watch.lost.count(), 1, 10000);
    QTest::qWait(2500); // through two more tries
    QCOMPARE(watched.watch.lost.count(), 1);
    QVERIFY(watched.watch.batches.isEmpty());
}

QTEST_MAIN(TestPulseCapture)
#include "tst_pulsecapture.moc"
