// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ElidingComboBox.h"
#include "app/Settings.h"
#include "settings/SaveFolder.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/TabOrder.h"
#include "tests/support/TestCaptureSystem.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace
{

// The name must be the widget's object name in the dialog. findChild() gives null when nothing of
// that name and type exists, and the callers use the result at once.
QComboBox *combo(Settings &dialog, const char *name) { return dialog.findChild<QComboBox *>(QLatin1String(name)); }

// Keeps the order and the duplicates of the box, so comparing the result with a list checks both
// as well as the texts.
QStringList items(const QComboBox *comboBox)
{
    QStringList result;
    for (int i = 0; i < comboBox->count(); ++i)
        result << comboBox->itemText(i);
    return result;
}

// The tests lean on how these lists overlap. 44100 and 48000 Hz are offered by both USB Mic and
// Hall Mixer, 22050 Hz by Hall Mixer alone, and Phone Line shares no rate with the other two.
// Changing a rate or channel count here can take away the very case a test is about.
const TestDevice usbMic{QStringLiteral("USB Mic"), {44100, 48000}, {1, 2}};
const TestDevice hallMixer{QStringLiteral("Hall Mixer"), {22050, 44100, 48000}, {2}};
const TestDevice phoneLine{QStringLiteral("Phone Line"), {8000, 16000}, {1}};

// Sets just the three fields that pick a device. The others keep the defaults of SettingsValues.
SettingsValues device(const QString &source, int rate, int channels)
{
    SettingsValues values;
    values.source = source;
    values.rate = rate;
    values.channels = channels;
    return values;
}

} // namespace

class TestSettings : public QObject
{
    Q_OBJECT

private slots:
    void tabFollowsTheLayout();
    void firstDeviceAfterConstruction();
    void firstRunShowsTheDefaultInputAndFolder();
    void storedDeviceRestoredWithItsLists();
    void missingDeviceStaysChosen_data();
    void missingDeviceStaysChosen();
    void longDescriptionIsElidedAndWholeInTheTooltip();
    void missingDeviceSaysSoWhateverItsLength_data();
    void missingDeviceSaysSoWhateverItsLength();
    void switchingDeviceKeepsRateAndChannelsWhereOffered_data();
    void switchingDeviceKeepsRateAndChannelsWhereOffered();
    void duplicateRatesKeptAndLastChosen();
    void unofferedRateShowsTheDevicesFirst();
    void noCaptureDevice();
    void timesInHundredths_data();
    void timesInHundredths();
    void mp3IndexOutsideListGivesMinusOne_data();
    void mp3IndexOutsideListGivesMinusOne();
    void folderChooserStartsAtTypedFolder();
    void typedFolderIsCheckedAndMadeOnOk_data();
    void typedFolderIsCheckedAndMadeOnOk();

private:
    // Lives as long as the test object, so a list set by one test is still there for the next.
    // Each test that reads devices() therefore sets its own list first, even an empty one.
    TestCaptureSystem captures;
};

void TestSettings::firstDeviceAfterConstruction()
{
    captures.setDevices({usbMic, hallMixer, phoneLine});
    // Values that name no device, rate or channel count, as from a settings file without them.
    Settings dialog(device(QString(), 0, 0), captures.devices());
    QCOMPARE(items(combo(dialog, "comboBoxSource")), QStringList({"USB Mic", "Hall Mixer", "Phone Line"}));
    QCOMPARE(items(combo(dialog, "comboBoxRate")), QStringList({"44100", "48000"}));
    QCOMPARE(items(combo(dialog, "comboBoxChannels")), QStringList({"1", "2"}));
    // With nothing usable saved, the first entry of each list is taken: USB Mic, then its first
    // rate, 44100, and its first channel count, 1.
    const SettingsValues values = dialog.values();
    QCOMPARE(values.source, QStringLiteral("USB Mic"));
    QCOMPARE(values.rate, 44100);
    QCOMPARE(values.channels, 1);
}

// With nothing saved, the dialog shows what a recording would use: the sound service's default input, though it is
// not the first, and the Music folder.
void TestSettings::firstRunShowsTheDefaultInputAndFolder()
{
    const CaptureDeviceList devices(
        {CaptureDevice::serverSource(QStringLiteral("laptop"), QStringLiteral("laptop input")),
         CaptureDevice::serverSource(QStringLiteral("usb"), QStringLiteral("usb input"), false, true)},
        true);
    Settings dialog(SettingsValues(), devices);
    QCOMPARE(combo(dialog, "comboBoxSource")->currentText(), QStringLiteral("usb input"));
    QCOMPARE(dialog.findChild<QLineEdit *>(QStringLiteral("lineEditSaveFolder"))->text(), defaultSaveFolder());
    QVERIFY(!defaultSaveFolder().isEmpty());
    const SettingsValues values = dialog.values();
    QCOMPARE(values.source, QStringLiteral("usb"));
    QCOMPARE(values.saveFolder, defaultSaveFolder());
}

void TestSettings::storedDeviceRestoredWithItsLists()
{
    captures.setDevices({usbMic, hallMixer, phoneLine});
    // Only Hall Mixer offers 22050 Hz, so the rate is found only if the device is chosen first.
    Settings dialog(device(QStringLiteral("Hall Mixer"), 22050, 2), captures.devices());

    QCOMPARE(combo(dialog, "comboBoxSource")->currentText(), QStringLiteral("Hall Mixer"));
    QCOMPARE(items(combo(dialog, "comboBoxRate")), QStringList({"22050", "44100", "48000"}));
    QCOMPARE(items(combo(dialog, "comboBoxChannels")), QStringList({"2"}));
    const SettingsValues values = dialog.values();
    QCOMPARE(values.source, QStringLiteral("Hall Mixer"));
    QCOMPARE(values.rate, 22050);
    QCOMPARE(values.channels, 2);
}

void TestSettings::missingDeviceStaysChosen_data()
{
    QTest::addColumn<bool>("othersConnected");
    QTest::addColumn<QString>("source");

    QTest::newRow("others connected") << true << "USB Audio CODEC";
    // A saved name has to match a connected one exactly. This row differs from Hall Mixer in case
    // alone, and the next one begins with its whole name, yet both count as not connected.
    QTest::newRow("case differs") << true << "hall mixer";
    QTest::newRow("longer name") << true << "Hall Mixer (unplugged)";
    QTest::newRow("nothing connected") << false << "USB Mic";
}

// The saved device is not plugged in tonight: it is shown by its name, chosen, and kept, with its rate and
// channels, unless the caller picks another.
void TestSettings::missingDeviceStaysChosen()
{
    QFETCH(bool, othersConnected);
    QFETCH(QString, source);
    const QList<TestDevice> connected = othersConnected ? QList<TestDevice>{usbMic, hallMixer} : QList<TestDevice>{};
    captures.setDevices(connected);
    // Neither connected device offers 96000 Hz, so that rate can reach the lists from the saved
    // values alone.
    SettingsValues saved = device(source, 96000, 2);
    // A field that has nothing to do with the device, checked below to come back unchanged.
    saved.stopLevel = 7;
    Settings dialog(saved, captures.devices());
    QComboBox *sources = combo(dialog, "comboBoxSource");
    // The missing device stands first, above the connected ones. In the first row the box lists
    // "USB Audio CODEC (not connected)", "USB Mic" and "Hall Mixer".
    QStringList shown{source + " (not connected)"};
    for (const TestDevice &device : connected)
        shown << device.name;
    QCOMPARE(items(sources), shown);
    QCOMPARE(sources->currentIndex(), 0);
    QCOMPARE(items(combo(dialog, "comboBoxRate")), QStringList{"96000"});
    QCOMPARE(items(combo(dialog, "comboBoxChannels")), QStringList{"2"});
    // Changing another setting must not make the dialog drop the missing device: the source comes
    // back afterwards under its saved name, without the "(not connected)" that the box adds.
    combo(dialog, "comboBoxMP3Quality")->setCurrentIndex(2);
    SettingsValues values = dialog.values();
    QCOMPARE(values.source, source);
    QCOMPARE(values.rate, 96000);
    QCOMPARE(values.channels, 2);
    QCOMPARE(values.stopLevel, 7);

    // With nothing connected, the missing device is the only entry and there is no other to switch
    // to.
    if (connected.isEmpty())
        return;
    // Entry 0 is the missing device, so entry 2 is connected.at(1), Hall Mixer. It does not offer
    // 96000 Hz, so the rate becomes the first of its list, 22050.
    sources->setCurrentIndex(2);
    values = dialog.values();
    QCOMPARE(values.source, connected.at(1).name);
    QCOMPARE(values.rate, connected.at(1).sampleRates.first());
}

void TestSettings::longDescriptionIsElidedAndWholeInTheTooltip()
{
    const QString name = "alsa_input.usb-Burr-Brown_from_TI_USB_Audio_CODEC-00.analog-stereo-input-number-two";
    captures.setDevices({usbMic, {name, {48000}, {2}}});
    Settings dialog(device(name, 48000, 2), captures.devices());
    dialog.show();
    // How much of the text fits depends on the width of the box, so the window has to be on screen
    // before shownText() is looked at.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *sources = qobject_cast<ElidingComboBox *>(combo(dialog, "comboBoxSource"));
    QVERIFY(sources);
    // The cut affects what is drawn, not the item: currentText() still gives the whole name.
    QCOMPARE(sources->currentText(), name);
    const QString shown = sources->shownText();
    // 0x2026 is the ellipsis. With that last character taken off, the rest must be the beginning
    // of the name, which means the text was cut at its end.
    QVERIFY2(shown.endsWith(QChar(0x2026)) && name.startsWith(shown.chopped(1)), qPrintable(shown));
    QVERIFY(sources->fontMetrics().horizontalAdvance(shown) < sources->width());
    QCOMPARE(sources->toolTip(), name);
    // Entry 1 is the long name, after USB Mic. The entry in the list carries the whole text as its
    // tooltip too, not just the closed box.
    QCOMPARE(sources->itemData(1, Qt::ToolTipRole).toString(), name);

    // A short name is shown whole, without an ellipsis, and the tooltip of the box has to follow
    // the new choice.
    sources->setCurrentIndex(0);
    QCOMPARE(sources->shownText(), usbMic.name);
    QCOMPARE(sources->toolTip(), usbMic.name);
}

void TestSettings::missingDeviceSaysSoWhateverItsLength_data()
{
    // An empty description stands for a device that was never seen, in which case the saved name
    // is shown in its place.
    QTest::addColumn<QString>("seenDescription");
    QTest::addColumn<QString>("shownName");
    const QString name = "alsa_input.usb-Burr-Brown_from_TI_USB_Audio_CODEC-00.analog-stereo-input-number-two";
    QTest::newRow("never seen: its long name, cut") << QString() << name;
    QTest::newRow("seen before: its description") << "USB Audio CODEC Analog Stereo"
                                                  << "USB Audio CODEC Analog Stereo";
}

// A saved device that is away is named as it was last seen; a name too long is cut, never "(not connected)".
void TestSettings::missingDeviceSaysSoWhateverItsLength()
{
    QFETCH(QString, seenDescription);
    QFETCH(QString, shownName);
    const QString name = "alsa_input.usb-Burr-Brown_from_TI_USB_Audio_CODEC-00.analog-stereo-input-number-two";
    captures.setDevices({usbMic});
    // The saved device is not among the connected ones, so its text comes from the last argument,
    // or from the name when that is empty.
    Settings dialog(device(name, 48000, 2), captures.devices(), nullptr, seenDescription);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto *sources = qobject_cast<ElidingComboBox *>(combo(dialog, "comboBoxSource"));
    QVERIFY(sources);
    QCOMPARE(sources->currentText(), shownName + " (not connected)");
    QCOMPARE(sources->toolTip(), shownName + " (not connected)");
    const QString shown = sources->shownText();
    QVERIFY2(shown.endsWith(" (not connected)"), qPrintable(shown));
    QVERIFY(sources->fontMetrics().horizontalAdvance(shown) < sources->width());
    // Takes off the 16 characters of " (not connected)" and leaves the name part. That part is
    // either complete or the beginning of the name followed by an ellipsis, so the cut falls
    // before the suffix.
    const QString nameShown = shown.chopped(QString(" (not connected)").size());
    QVERIFY2(nameShown == shownName ||
                 (nameShown.endsWith(QChar(0x2026)) && shownName.startsWith(nameShown.chopped(1))),
             qPrintable(shown));
    // Whatever text is shown, the saved name is what comes back, so the device can be found again
    // once it is plugged in.
    QCOMPARE(dialog.values().source, name);
}

void TestSettings::switchingDeviceKeepsRateAndChannelsWhereOffered_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");

    // Both rows start from USB Mic at 48000 Hz and 2 channels. Hall Mixer offers both, and as its
    // first rate is 22050, getting 48000 shows that the rate was kept. Phone Line offers neither,
    // so its first entries, 8000 and 1, are expected.
    QTest::newRow("offered: kept") << "Hall Mixer" << 48000 << 2;
    QTest::newRow("not offered: first of the new lists") << "Phone Line" << 8000 << 1;
}

void TestSettings::switchingDeviceKeepsRateAndChannelsWhereOffered()
{
    QFETCH(QString, target);
    QFETCH(int, rate);
    QFETCH(int, channels);

    captures.setDevices({usbMic, hallMixer, phoneLine});
    Settings dialog(device(QStringLiteral("USB Mic"), 48000, 2), captures.devices());
    // A TestDevice is listed under its name, so the name is enough to pick the entry.
    combo(dialog, "comboBoxSource")->setCurrentText(target);

    const SettingsValues values = dialog.values();
    QCOMPARE(values.source, target);
    QCOMPARE(values.rate, rate);
    QCOMPARE(values.channels, channels);
}

void TestSettings::duplicateRatesKeptAndLastChosen()
{
    captures.setDevices({{QStringLiteral("Cheap Dongle"), {44100, 48000, 44100}, {2, 2}}});
    Settings dialog(device(QStringLiteral("Cheap Dongle"), 44100, 2), captures.devices());
    QCOMPARE(items(combo(dialog, "comboBoxRate")), QStringList({"44100", "48000", "44100"}));
    QCOMPARE(items(combo(dialog, "comboBoxChannels")), QStringList({"2", "2"}));
    // 44100 stands at positions 0 and 2, and the later one is chosen. The rate handed back is the
    // same for either, so this index is what pins the choice down.
    QCOMPARE(combo(dialog, "comboBoxRate")->currentIndex(), 2);
    QCOMPARE(dialog.values().rate, 44100);
}

void TestSettings::unofferedRateShowsTheDevicesFirst()
{
    // Neither 96000 Hz nor one channel is offered by Hall Mixer: its first rate and channel count are shown,
    // as the recording uses them, not USB Mic's 44100 Hz carried over from filling the lists.
    captures.setDevices({usbMic, hallMixer});
    Settings dialog(device(QStringLiteral("Hall Mixer"), 96000, 1), captures.devices());
    // One channel is in USB Mic's list but not in Hall Mixer's, so getting 2 shows that the lists
    // of the chosen device were used.
    const SettingsValues values = dialog.values();
    QCOMPARE(values.rate, 22050);
    QCOMPARE(values.channels, 2);
}

// With no name saved and no device connected, no "(not connected)" entry is made and all three
// lists stay empty. The saved 44100 Hz and 2 channels are then not kept: values() gives an empty
// source and zeros.
void TestSettings::noCaptureDevice()
{
    captures.setDevices({});
    Settings dialog(device(QString(), 44100, 2), captures.devices());
    QCOMPARE(combo(dialog, "comboBoxSource")->count(), 0);
    QCOMPARE(combo(dialog, "comboBoxRate")->count(), 0);
    QCOMPARE(combo(dialog, "comboBoxChannels")->count(), 0);
    const SettingsValues values = dialog.values();
    QCOMPARE(values.source, QString());
    QCOMPARE(values.rate, 0);
    QCOMPARE(values.channels, 0);
}

void TestSettings::timesInHundredths_data()
{
    QTest::addColumn<int>("stored");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<int>("handedBack");

    // Times are stored as whole hundredths and shown with two decimals. 0.29 * 100 gives slightly
    // less than 29 in floating point, so turning the shown value back by cutting off the fraction
    // would yield 28. It has to be rounded.
    QTest::newRow("29") << 29 << "0.29" << 29;
    QTest::newRow("150") << 150 << "1.50" << 150;
    QTest::newRow("155") << 155 << "1.55" << 155;
    QTest::newRow("default stop time") << 2000 << "20.00" << 2000;
    QTest::newRow("largest") << 9999 << "99.99" << 9999;
    // Stored times outside 0 to 9999 are brought to the nearest end, so 12000 comes back as 9999
    // and -5 as 0. Opening the dialog and accepting it changes such a value.
    QTest::newRow("above 9999") << 12000 << "99.99" << 9999;
    QTest::newRow("negative") << -5 << "0.00" << 0;
}

void TestSettings::timesInHundredths()
{
    QFETCH(int, stored);
    QFETCH(QString, shown);
    QFETCH(int, handedBack);

    captures.setDevices({usbMic});
    SettingsValues values;
    values.startTime = stored;
    values.stopTime = stored;
    Settings dialog(values, captures.devices());
    const QLocale locale;
    // The spin box writes the decimal separator of the locale, for example "1,50" in German, so
    // the expected text is formatted through QLocale as well.
    QCOMPARE(dialog.findChild<QDoubleSpinBox *>("doubleSpinBoxStartTime")->text(),
             locale.toString(shown.toDouble(), 'f', 2));
    QCOMPARE(dialog.values().startTime, handedBack);
    QCOMPARE(dialog.values().stopTime, handedBack);
}

void TestSettings::mp3IndexOutsideListGivesMinusOne_data()
{
    QTest::addColumn<QString>("comboBox");
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("handedBack");
    QTest::addColumn<QString>("shown");

    // The rows for bitrate and frequency stand on both sides of the end of the list: bitrate 17 is
    // the last entry and is kept, while 18 is past it. An index without an entry leaves the box
    // with nothing chosen, which gives -1 and an empty text.
    QTest::newRow("bitrate 17") << "comboBoxMP3Bitrate" << 17 << 17 << "320 Kbps";
    QTest::newRow("bitrate 18") << "comboBoxMP3Bitrate" << 18 << -1 << "";
    QTest::newRow("frequency 9") << "comboBoxMP3Frequency" << 9 << 9 << "48000";
    QTest::newRow("frequency 10") << "comboBoxMP3Frequency" << 10 << -1 << "";
    QTest::newRow("channels 2") << "comboBoxMP3Channels" << 2 << 2 << "Joint Stereo";
    QTest::newRow("channels -1") << "comboBoxMP3Channels" << -1 << -1 << "";
    QTest::newRow("encoding 3") << "comboBoxMP3Encoding" << 3 << -1 << "";
    QTest::newRow("quality 2") << "comboBoxMP3Quality" << 2 << 2 << "High (slow)";
}

void TestSettings::mp3IndexOutsideListGivesMinusOne()
{
    QFETCH(QString, comboBox);
    QFETCH(int, index);
    QFETCH(int, handedBack);
    QFETCH(QString, shown);

    captures.setDevices({usbMic});
    // Pairs each box with the field it edits, so that one test body can set and read whichever
    // field a row names. A row for a box missing from this table would get a null member pointer,
    // so add the box here first.
    const QHash<QString, int SettingsValues::*> fields = {
        {"comboBoxMP3Channels", &SettingsValues::mp3Channels}, {"comboBoxMP3Frequency", &SettingsValues::mp3Frequency},
        {"comboBoxMP3Bitrate", &SettingsValues::mp3Bitrate},   {"comboBoxMP3Encoding", &SettingsValues::mp3Encoding},
        {"comboBoxMP3Quality", &SettingsValues::mp3Quality},
    };
    int SettingsValues::*const field = fields.value(comboBox);
    SettingsValues values;
    values.*field = index;
    Settings dialog(values, captures.devices());
    QCOMPARE(dialog.values().*field, handedBack);
    QCOMPARE(combo(dialog, comboBox.toLatin1().constData())->currentText(), shown);
}

void TestSettings::folderChooserStartsAtTypedFolder()
{
    QTemporaryDir root;
    // A space and a # both need escaping in a URL, where # starts the fragment. A folder path that
    // went through a URL unescaped would not come back whole.
    QVERIFY(QDir(root.path()).mkpath(QStringLiteral("Calls 2025/#1")));
    const QString typed = root.path() + QStringLiteral("/Calls 2025");
    const QString chosen = typed + QStringLiteral("/#1");

    captures.setDevices({usbMic});
    SettingsValues values;
    values.saveFolder = typed;
    Settings dialog(values, captures.devices());
    {
        QString startFolder;
        // The chooser is modal, so click() does not return until it is closed. The watcher must
        // therefore exist beforehand to answer it, and its block ends before the next watcher is
        // made.
        ModalWatcher cancel([&](QDialog *chooser) {
            startFolder = static_cast<QFileDialog *>(chooser)->directory().absolutePath();
            chooser->reject();
        });
        dialog.findChild<QPushButton *>(QStringLiteral("pushButtonSaveFolder"))->click();
        QCOMPARE(cancel.dialogsAnswered, 1);
        QCOMPARE(startFolder, typed);
        // Cancelling leaves the typed folder as it was, which is also the state the next block
        // starts from.
        QCOMPARE(dialog.values().saveFolder, typed);
    }
    {
        ModalWatcher choose([&](QDialog *chooser) {
            // Accepting with the directory moved and no entry picked chooses that directory
            // itself.
            static_cast<QFileDialog *>(chooser)->setDirectory(chosen);
            chooser->accept();
        });
        dialog.doBrowseSaveFolder();
        QCOMPARE(choose.dialogsAnswered, 1);
        QCOMPARE(dialog.values().saveFolder, chosen);
    }
}

void TestSettings::typedFolderIsCheckedAndMadeOnOk_data()
{
    QTest::addColumn<QString>("opened"); // the saved folder; <test> is a folder of the test's, with calls/old in it
    QTest::addColumn<QString>("typed");  // the same where the caller leaves it
    QTest::addColumn<QString>("word");
    QTest::addColumn<bool>("taken"); // OK closes the dialog
    QTest::addColumn<QString>("wordAfterOk");
    QTest::addColumn<bool>("there"); // the folder, after OK

    const QString toMake = QStringLiteral("No such folder: OK makes it");
    QTest::newRow("there") << "<test>/calls"
                           << "<test>/calls"
                           << "" << true << "" << true;
    QTest::newRow("typed, there") << "<test>/calls"
                                  << "<test>/calls/old"
                                  << "" << true << "" << true;
    QTest::newRow("typed anew") << "<test>/calls"
                                << "<test>/calls/spring fling" << toMake << true << "" << true;
    QTest::newRow("typed anew, two deep") << "<test>/calls"
                                          << "<test>/2025/spring fling" << toMake << true << "" << true;
    QTest::newRow("typed anew, in a file")
        << "<test>/calls"
        << "<test>/a file/spring" << toMake << false << "Cannot make this folder" << false;
    QTest::newRow("a relative path") << "<test>/calls"
                                     << "spring fling"
                                     << "Type the whole path, from /" << false << "Type the whole path, from /"
                                     << false;
    // The folder of a USB stick not plugged in now: made, it would be on another disk.
    QTest::newRow("saved and away now") << "<test>/stick/calls"
                                        << "<test>/stick/calls"
                                        << "Not there now" << true << "Not there now" << false;
}

// What is typed as Save To is told beside the field; a new folder is made by OK, one that cannot be used keeps the
// dialog open.
void TestSettings::typedFolderIsCheckedAndMadeOnOk()
{
    QFETCH(QString, opened);
    QFETCH(QString, typed);
    QFETCH(QString, word);
    QFETCH(bool, taken);
    QFETCH(QString, wordAfterOk);
    QFETCH(bool, there);
    QTemporaryDir test;
    QVERIFY(QDir(test.path()).mkpath(QStringLiteral("calls/old")));
    QVERIFY(QFile(test.filePath(QStringLiteral("a file"))).open(QIODevice::WriteOnly));
    opened.replace(QStringLiteral("<test>"), test.path());
    typed.replace(QStringLiteral("<test>"), test.path());

    captures.setDevices({usbMic});
    SettingsValues values;
    values.saveFolder = opened;
    Settings dialog(values, captures.devices());
    dialog.show();
    auto *field = dialog.findChild<QLineEdit *>(QStringLiteral("lineEditSaveFolder"));
    if (typed != opened) {
        field->selectAll();
        QTest::keyClicks(field, typed);
    }
    auto *label = dialog.findChild<QLabel *>(QStringLiteral("labelSaveFolderProblem"));
    QCOMPARE(label->isVisible(), !word.isEmpty());
    QCOMPARE(label->text(), word);
    QCOMPARE(field->accessibleDescription(), word);

    dialog.findChild<QDialogButtonBox *>()->button(QDialogButtonBox::Ok)->click();
    QCOMPARE(dialog.isVisible(), !taken);
    QCOMPARE(dialog.result(), taken ? int(QDialog::Accepted) : int(QDialog::Rejected));
    QCOMPARE(label->text(), wordAfterOk);
    QCOMPARE(QFileInfo(typed).isDir(), there);
    if (taken)
        QCOMPARE(dialog.values().saveFolder, typed);
}

// Tab goes through the fields as they are read: row by row, Save To... before its path, then OK and Cancel.
void TestSettings::tabFollowsTheLayout()
{
    captures.setDevices({usbMic, hallMixer});
    Settings dialog(SettingsValues{}, captures.devices());
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    QVERIFY(QTest::qWaitForWindowActive(&dialog));
    QCOMPARE(tabOrder(combo(dialog, "comboBoxSource")),
             (QStringList{"comboBoxSource", "comboBoxRate", "comboBoxChannels", "checkBoxSoundActivated",
                          "spinBoxStartLevel", "doubleSpinBoxStartTime", "spinBoxStopLevel", "doubleSpinBoxStopTime",
                          "pushButtonSaveFolder", "lineEditSaveFolder", "comboBoxMP3Channels", "comboBoxMP3Encoding",
                          "comboBoxMP3Bitrate", "comboBoxMP3Frequency", "comboBoxMP3Quality", "comboBoxPlayThrough",
                          "OK", "Cancel"}));
}

// The class with Q_OBJECT is defined in a .cpp file, so the output of moc has to be included at
// its end.
QTEST_MAIN(TestSettings)
#include "tst_settings.moc"
