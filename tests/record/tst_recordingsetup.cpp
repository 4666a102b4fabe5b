// SPDX-License-Identifier: GPL-3.0-or-later
// What a Record window records with: the device the list gives for the saved one, with its format, and the folder,
// also on a first run, with no device and no folder saved.
#include "record/RecordingSetup.h"
#include "settings/SaveFolder.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

CaptureDevice qtDevice(const QString &name) { return CaptureDevice::qtDevice(name, name, {22050}, {1}); }

CaptureDeviceList server()
{
    return {{qtDevice("Mic"), CaptureDevice::serverSource("usb", "USB", false, true)}, true};
}

} // namespace

class TestRecordingSetup : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void savedDeviceIsRecordedThoughAway();
    void firstRunTakesTheChosenDeviceWithItsFormat();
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

// The device the list says to record, or one that is away by its saved name; the saved value itself stays: nothing
// is chosen for the caller in the settings.
void TestRecordingSetup::savedDeviceIsRecordedThoughAway()
{
    SettingsValues values;
    values.source = QStringLiteral("gone");
    values.rate = 32000;
    const RecordingSetup setup = setUpRecording(values, server(), QStringLiteral("Hall Mixer"));
    QCOMPARE(setup.device.name, QString("gone"));
    QCOMPARE(setup.device.description, QString("Hall Mixer"));
    QVERIFY(!setup.device.isConnected());
    QVERIFY(setup.device.isOnServer());
    QCOMPARE(setup.values.source, QString("gone"));
    QCOMPARE(setup.values.rate, 32000);
    values.source.clear();
    QCOMPARE(setUpRecording(values, server()).values.source, QString());
}

void TestRecordingSetup::firstRunTakesTheChosenDeviceWithItsFormat()
{
    SettingsValues values; // 44100 Hz stereo by default
    const RecordingSetup setup = setUpRecording(values, server());
    QCOMPARE(setup.device.name, QString("usb"));
    QCOMPARE(setup.device.kind(), CaptureDevice::Kind::ServerSource);
    QCOMPARE(setup.values.rate, 44100);
    QCOMPARE(setup.values.channels, 2);
    const RecordingSetup qtOnly = setUpRecording(values, CaptureDeviceList({qtDevice("Mic")}, false));
    QCOMPARE(qtOnly.values.rate, 22050);
    QCOMPARE(qtOnly.values.channels, 1);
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
    QDir(home.filePath(QStringLiteral("Music"))).removeRecursively();
    SettingsValues values;
    values.saveFolder = saved;
    const RecordingSetup setup = setUpRecording(values, CaptureDeviceList({qtDevice("Mic")}, false));
    QCOMPARE(setup.values.saveFolder, used);
    QCOMPARE(QFileInfo(used).isDir(), made);
    QVERIFY(!setup.values.saveFolder.isEmpty());
}

// No application object is created, so the functions called here run without one and without an
// event loop.
QTEST_APPLESS_MAIN(TestRecordingSetup)
#include "tst_recordingsetup.moc"
