// What a Record window records with on a first run: no device and no folder saved.
#include "record/RecordingSetup.h"
#include "settings/SaveFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

// Test data columns are stored through Qt's meta-type system, so the list type is declared at
// global scope before a column uses it.
Q_DECLARE_METATYPE(QList<CaptureDevice>)

namespace
{

// The description differs from the name, so a check that got one for the other would fail. The
// rates and channel counts include 44100 Hz stereo, the default format, which can therefore stay
// as it is on such a device.
CaptureDevice source(const QString &name, bool monitor = false, bool serverDefault = false)
{
    CaptureDevice device{name, "Shown " + name, CaptureDevice::BackEnd::PulseAudio, {48000, 44100}, {1, 2}, monitor};
    device.serverDefault = serverDefault;
    return device;
}

// The single format, 22050 Hz mono, differs from the defaults in both values, so a test can tell
// when the format was fitted to this device.
CaptureDevice qtDevice(const QString &name) { return {name, name, CaptureDevice::BackEnd::QtMultimedia, {22050}, {1}}; }

} // namespace

class TestRecordingSetup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void deviceToRecord_data();
    void deviceToRecord();
    void firstRunTakesTheChosenDeviceWithItsFormat();
    void deviceAwayIsWaitedForWhereItWouldAppear_data();
    void deviceAwayIsWaitedForWhereItWouldAppear();
    void folderToRecordInto_data();
    void folderToRecordInto();

private:
    QTemporaryDir home;
};

// The desktop's folders are those of a home of the test's own: no user-dirs.dirs, so Music is $HOME/Music.
void TestRecordingSetup::initTestCase()
{
    // A failure here keeps Qt Test from running the test functions, so none of them works on the
    // user's real home folder.
    QVERIFY(home.isValid());
    qputenv("HOME", QFile::encodeName(home.path()));
    // An inherited value would win over HOME and could lead to the user's own folder settings.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(QStringLiteral(".config"))));
    QCOMPARE(defaultSaveFolder(), home.filePath(QStringLiteral("Music")));
}

void TestRecordingSetup::deviceToRecord_data()
{
    QTest::addColumn<QList<CaptureDevice>>("devices");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("recorded");

    // The server's default input stands second, so taking simply the first entry would fail the
    // row with nothing saved.
    const QList<CaptureDevice> server{source("laptop"), source("usb", false, true), qtDevice("Mic"),
                                      source("out.monitor", true)};
    QTest::newRow("saved, listed") << server << "laptop"
                                   << "laptop";
    // A saved name wins even when it is not in the list; "usb" must not step in for it.
    QTest::newRow("saved, not listed: waited for") << server << "gone"
                                                   << "gone";
    QTest::newRow("none saved: the server's default input") << server << QString() << "usb";
    QTest::newRow("default is a monitor: the first input")
        << QList<CaptureDevice>{source("laptop"), source("usb"), source("out.monitor", true, true)} << QString()
        << "laptop";
    QTest::newRow("only a monitor: the monitor")
        << QList<CaptureDevice>{source("out.monitor", true, true)} << QString() << "out.monitor";
    QTest::newRow("default not listed: the first input")
        << QList<CaptureDevice>{source("laptop"), source("usb")} << QString() << "laptop";
    QTest::newRow("no sound service: the first device Qt lists")
        << QList<CaptureDevice>{qtDevice("default"), qtDevice("Mic")} << QString() << "default";
    QTest::newRow("nothing listed") << QList<CaptureDevice>{} << QString() << QString();
}

void TestRecordingSetup::deviceToRecord()
{
    QFETCH(QList<CaptureDevice>, devices);
    QFETCH(QString, saved);
    QFETCH(QString, recorded);
    // The leading colons are needed: inside the class the test slot of the same name hides the
    // function.
    QCOMPARE(::deviceToRecord(devices, saved), recorded);
    SettingsValues values;
    values.source = saved;
    const RecordingSetup setup = setUpRecording(values, devices);
    QCOMPARE(setup.device.name, recorded);
    // Of the expected names only "gone" is missing from its list, and an empty name means no
    // device at all. So "laptop" expects true, "gone" and the empty name false.
    QCOMPARE(setup.device.listed, recorded.isEmpty() ? false : recorded != "gone");
    // The saved value itself stays empty: nothing is chosen for the caller in the settings.
    QCOMPARE(setup.values.source, saved);
}

void TestRecordingSetup::firstRunTakesTheChosenDeviceWithItsFormat()
{
    SettingsValues values; // 44100 Hz stereo by default
    // The Qt device comes first in the list, yet the server's default input is taken, and it
    // offers the default format unchanged.
    const RecordingSetup setup = setUpRecording(values, {qtDevice("Mic"), source("usb", false, true)});
    QCOMPARE(setup.device.name, QString("usb"));
    QCOMPARE(setup.device.backEnd, CaptureDevice::BackEnd::PulseAudio);
    QCOMPARE(setup.values.rate, 44100);
    QCOMPARE(setup.values.channels, 2);
    // With only this device to take, 44100 becomes 22050 and 2 channels become 1, the only values
    // it offers.
    const RecordingSetup qtOnly = setUpRecording(values, {qtDevice("Mic")});
    QCOMPARE(qtOnly.values.rate, 22050);
    QCOMPARE(qtOnly.values.channels, 1);
}

void TestRecordingSetup::deviceAwayIsWaitedForWhereItWouldAppear_data()
{
    QTest::addColumn<QList<CaptureDevice>>("listed");
    QTest::addColumn<bool>("onServer");
    // The PulseAudio entry is neither first nor the default, so its mere presence in the list must
    // decide the back end.
    QTest::newRow("a server answers") << QList<CaptureDevice>{qtDevice("Mic"), source("usb", false, false)} << true;
    QTest::newRow("no server") << QList<CaptureDevice>{qtDevice("Mic")} << false;
    QTest::newRow("nothing listed") << QList<CaptureDevice>{} << false;
}

// The Record window and the Settings dialog know a saved device that is away the same way.
void TestRecordingSetup::deviceAwayIsWaitedForWhereItWouldAppear()
{
    QFETCH(QList<CaptureDevice>, listed);
    QFETCH(bool, onServer);
    const auto backEnd = onServer ? CaptureDevice::BackEnd::PulseAudio : CaptureDevice::BackEnd::QtMultimedia;
    const CaptureDevice recorded = deviceNamed(listed, "gone", "Hall Mixer");
    QVERIFY(!recorded.listed);
    QCOMPARE(recorded.backEnd, backEnd);
    QCOMPARE(recorded.description, QString("Hall Mixer"));
    // The device that is away is added in front of the listed ones, with the saved rate as its
    // only one, since no list tells what it can do.
    const QList<CaptureDevice> shown = devicesToChoose(listed, "gone", 32000, 1, "Hall Mixer");
    QCOMPARE(shown.size(), listed.size() + 1);
    QCOMPARE(shown.first().name, QString("gone"));
    QCOMPARE(shown.first().backEnd, backEnd);
    QCOMPARE(shown.first().description, QString("Hall Mixer"));
    QCOMPARE(shown.first().sampleRates, QList<int>{32000});
    // Without a saved description the name is shown instead.
    QCOMPARE(deviceNamed(listed, "gone").description, QString("gone"));
}

void TestRecordingSetup::folderToRecordInto_data()
{
    QTest::addColumn<QString>("saved");
    QTest::addColumn<QString>("used");
    QTest::addColumn<bool>("made");

    const QString music = home.filePath(QStringLiteral("Music"));
    // The parent folder does not exist either, so a folder made by mistake would show up as a
    // directory.
    const QString stick = home.filePath(QStringLiteral("stick/recordings"));
    QTest::newRow("none saved: Music, made") << QString() << music << true;
    QTest::newRow("Music saved: made") << music << music << true;
    QTest::newRow("another saved: kept, not made") << stick << stick << false;
}

void TestRecordingSetup::folderToRecordInto()
{
    QFETCH(QString, saved);
    QFETCH(QString, used);
    QFETCH(bool, made);
    // Rows share one home. Without this, the Music folder made by the first row would let the
    // second pass even if nothing were made there.
    QDir(home.filePath(QStringLiteral("Music"))).removeRecursively();
    SettingsValues values;
    values.saveFolder = saved;
    const RecordingSetup setup = setUpRecording(values, {qtDevice("Mic")});
    QCOMPARE(setup.values.saveFolder, used);
    QCOMPARE(QFileInfo(used).isDir(), made);
    QVERIFY(!setup.values.saveFolder.isEmpty());
}

// No application object is created, so the functions called here run without one and without an
// event loop.
QTEST_APPLESS_MAIN(TestRecordingSetup)
#include "tst_recordingsetup.moc"
