// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DesktopOpener.h"
#include "app/HelpUrl.h"
#include "app/MainWindow.h"
#include "app/Record.h"
#include "settings/SettingsStore.h"
#include "tests/faults/RecordDriver.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/TabOrder.h"
#include "tests/support/TestCaptureSystem.h"

#include <QAction>
#include <QCheckBox>
#include <QDirIterator>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <signal.h>

namespace
{

// The missing name makes loading itself fail, while the two stub paths come from build
// definitions. A test picks the encoder library by passing one of these to the window's
// constructor.
const QString missingLibrary = QStringLiteral("libftlamemissing");
const QString stubLibrary = QStringLiteral(FLOORTAPER_LAME_STUB);
const QString untaggingLibrary = QStringLiteral(FLOORTAPER_LAME_STUB_NO_TAGS);
const QString realLibrary = QStringLiteral("libmp3lame");

const QStringList windowKeys = {"Album", "Artist", "Comment", "FileName", "RecLevel", "Year"};
const QStringList dialogKeys = {"MP3Bitrate",  "MP3Channels", "MP3Encoding", "MP3Frequency", "MP3Quality",
                                "PlayThrough", "channels",    "rate",        "savefolder",   "soundactivated",
                                "source",      "startlevel",  "starttime",   "stoplevel",    "stoptime"};

// Opens a new store at each call, so the result reflects what is stored now and not what a window
// holds in memory.
QStringList storedKeys()
{
    QStringList keys = SettingsStore().allKeys();
    keys.sort();
    return keys;
}

// The field must exist in the window: the search result is used without a check, so a misspelt
// name crashes the test.
QString text(const MainWindow &window, const char *lineEdit)
{
    return window.findChild<QLineEdit *>(QLatin1String(lineEdit))->text();
}

// What the window holds for each settings key, as the store would write it.
QVariant windowValue(const MainWindow &w, const QString &key)
{
    const SettingsValues s = w.settingsValues();
    const QHash<QString, QVariant> values = {
        {"source", s.source},
        {"rate", s.rate},
        {"channels", s.channels},
        {"soundactivated", s.soundActivated},
        {"startlevel", s.startLevel},
        {"starttime", s.startTime},
        {"stoplevel", s.stopLevel},
        {"stoptime", s.stopTime},
        {"savefolder", s.saveFolder},
        {"MP3Channels", s.mp3Channels},
        {"MP3Frequency", s.mp3Frequency},
        {"MP3Bitrate", s.mp3Bitrate},
        {"MP3Encoding", s.mp3Encoding},
        {"MP3Quality", s.mp3Quality},
        {"Artist", s.artist},
        {"Album", s.album},
        {"Comment", s.comment},
        {"Year", s.year},
        {"FileName", s.fileName},
        {"RecLevel", s.recLevel},
    };
    return values.value(key);
}

void setRecLevel(MainWindow &window, int level)
{
    SettingsValues values = window.settingsValues();
    values.recLevel = level;
    window.setSettingsValues(values);
}

// The assertion stops a debug build at a wrong name or type; where assertions are compiled out,
// the null pointer goes back to the caller.
template <typename T> T *child(QWidget *parent, const char *name)
{
    T *widget = parent->findChild<T *>(QLatin1String(name));
    Q_ASSERT(widget);
    return widget;
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An opener standing in for the desktop's: it writes how many arguments it got and the first into "<path>.got",
// then runs body, with the system's programs whatever PATH it was started with.
bool writeOpener(const QString &path, const QByteArray &body, bool executable = true)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(
        "#!/bin/sh\nPATH=/usr/bin:/bin\nprintf '%s\\n' \"$#\" \"$1\" > \"$0.new\" && mv \"$0.new\" \"$0.got\"\n" +
        body + '\n');
    file.close();
    return !executable || file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
}

// Help as pressed with only folder on PATH, where the window looks for the desktop's opener.
void pressHelpWithPath(MainWindow &window, const QString &folder)
{
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(folder));
    window.findChild<QAction *>(QStringLiteral("actionHelp"))->trigger();
    qputenv("PATH", path);
}

QString guidePath() { return QCoreApplication::applicationDirPath() + QStringLiteral("/Floortaper.html"); }

} // namespace

class TestMainWindow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void loadsDefaultsWithoutFile();
    void loadsStoredValues_data();
    void loadsStoredValues();
    void savingKeepsTheKeysBesideHalfAPair_data();
    void savingKeepsTheKeysBesideHalfAPair();
    void firstRunExitWritesOnlyWindowKeys();
    void firstRecordingWithNothingSaved();
    void acceptedSettingsWriteAllDialogKeys();
    void cancelledSettingsChangeNothing();
    void levelsKeptInRecordAreSavedAndShownInSettings();
    void tagFieldsRefuseLongerTyping_data();
    void tagFieldsRefuseLongerTyping();
    void focusStartsInArtist();
    void keyboardReachesEveryField_data();
    void keyboardReachesEveryField();
    void fileNameIsCheckedWhereItIsTyped_data();
    void fileNameIsCheckedWhereItIsTyped();
    void yearTakesOnlyAYear_data();
    void yearTakesOnlyAYear();
    void bindingWarnings_data();
    void bindingWarnings();
    void aboutShowsWhatTheLibraryGives_data();
    void aboutShowsWhatTheLibraryGives();
    void recordRefusesAFileNameThatIsNoName_data();
    void recordRefusesAFileNameThatIsNoName();
    void recordBoxesSitOnTheWindow_data();
    void recordBoxesSitOnTheWindow();
    void helpOpensFileBesideExecutable();
    void helpSaysWhereTheGuideIsWhenNothingOpensIt_data();
    void helpSaysWhereTheGuideIsWhenNothingOpensIt();
    void openerSaysOnlyWhatFailed_data();
    void openerSaysOnlyWhatFailed();
    void openerStillRunningAtTheEndHoldsNothingUp();
    void helpUrlKeepsUnusualCharacters_data();
    void helpUrlKeepsUnusualCharacters();

private:
    // Lives as long as the test object. The device list is replaced in init(), but the count of
    // listings is not reset there, so a test compares the count before and after.
    TestCaptureSystem captures;
};

// The font the forms are laid out for, as on a desktop of 96 DPI without font settings of its own; the offscreen
// platform's own is 12 pt.
void TestMainWindow::initTestCase() { QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9)); }

void TestMainWindow::init()
{
    QFile::remove(SettingsStore().fileName());
    // The device offers neither 44100 Hz nor two channels, which are the program's defaults, so
    // tests can tell a default that was kept from a value taken from the device. The order counts
    // too: 48000 is the first rate and the one the Settings dialog falls back to.
    captures.setDevices({{QStringLiteral("Hall Mixer"), {48000, 22050}, {1}}});
}

void TestMainWindow::loadsDefaultsWithoutFile()
{
    ModalWatcher watcher;
    MainWindow window(captures, nullptr, realLibrary);
    QVERIFY(watcher.boxes.isEmpty());

    const SettingsValues values = window.settingsValues();
    QCOMPARE(values.source, QString());
    QCOMPARE(values.rate, 44100);
    QCOMPARE(values.channels, 2);
    QCOMPARE(values.soundActivated, false);
    QCOMPARE(values.startLevel, 5);
    QCOMPARE(values.startTime, 75);
    QCOMPARE(values.stopLevel, 5);
    QCOMPARE(values.stopTime, 2000);
    QCOMPARE(values.saveFolder, QString());
    QCOMPARE(values.mp3Channels, 0);
    QCOMPARE(values.mp3Frequency, 7);
    QCOMPARE(values.mp3Bitrate, 7);
    QCOMPARE(values.mp3Encoding, 0);
    QCOMPARE(values.mp3Quality, 1);
    QCOMPARE(values.recLevel, 100);
    for (const char *field : {"lineEditArtist", "lineEditAlbum", "lineEditComment", "lineEditYear", "lineEditFilename"})
        QCOMPARE(text(window, field), QString());
    QCOMPARE(values.fileName, QString());
}

void TestMainWindow::loadsStoredValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<QVariant>("loaded");

    // This text has 41 characters, so the three copies joined below have 123, and left(100) drops
    // the last 23. A single copy is enough for FileName, which has to come back unshortened.
    const QString forty = QStringLiteral("Ebenezer Bartholomew Featherstonehaugh IV");
    QTest::newRow("rate") << "rate" << QVariant("48000") << QVariant(48000);
    QTest::newRow("rate not a number gives 0") << "rate" << QVariant("abc") << QVariant(0);
    QTest::newRow("starttime not a number gives 0") << "starttime" << QVariant("1.5s") << QVariant(0);
    QTest::newRow("out of range taken as read") << "MP3Bitrate" << QVariant(42) << QVariant(42);
    QTest::newRow("soundactivated true") << "soundactivated" << QVariant("true") << QVariant(true);
    QTest::newRow("soundactivated false") << "soundactivated" << QVariant("false") << QVariant(false);
    QTest::newRow("source") << "source" << QVariant("USB Audio, Mic #2") << QVariant("USB Audio, Mic #2");
    QTest::newRow("RecLevel") << "RecLevel" << QVariant(60) << QVariant(60);
    const QString longer = forty + forty + forty;
    QTest::newRow("Artist cut to 100") << "Artist" << QVariant(longer) << QVariant(longer.left(100));
    QTest::newRow("Album cut to 100") << "Album" << QVariant(longer) << QVariant(longer.left(100));
    QTest::newRow("Comment cut to 100") << "Comment" << QVariant(longer) << QVariant(longer.left(100));
    QTest::newRow("Year cut to 4") << "Year" << QVariant("20245") << QVariant("2024");
    QTest::newRow("FileName kept whole") << "FileName" << QVariant(forty) << QVariant(forty);
}

void TestMainWindow::loadsStoredValues()
{
    QFETCH(QString, key);
    QFETCH(QVariant, stored);
    QFETCH(QVariant, loaded);

    // Stored before the window is built, since the window reads its settings while it is
    // constructed.
    SettingsStore().setValue(key, stored);
    {
        // The inner block ends the window's life, and its destruction is what writes the window
        // keys. The check after the block therefore sees the value written on exit: a stored Year
        // of 20245 is shown, and written back, as 2024. Dialog keys are left out of that check
        // because closing the window does not write them.
        MainWindow window(captures, nullptr, realLibrary);
        QCOMPARE(windowValue(window, key), loaded);
    }
    // A field that cut its text writes back only what it shows.
    if (windowKeys.contains(key))
        QCOMPARE(SettingsStore().value(key).toString(), loaded.toString());
}

void TestMainWindow::savingKeepsTheKeysBesideHalfAPair_data()
{
    QTest::addColumn<QByteArray>("album"); // as edited by hand, with an escape for half a surrogate pair

    // The codes d800 and d83d are first halves of a surrogate pair and dc00 is a second half; none
    // has its partner beside it. In the next row the S is no hexadecimal digit, so the escape ends
    // at d83d.
    QTest::newRow("first half at the end") << QByteArray("Fling\\xd800");
    QTest::newRow("first half before plain letters") << QByteArray("\\xd83dSpring");
    QTest::newRow("second half alone") << QByteArray("Hall\\xdc00");
}

// A hand-edited file whose Album holds half a surrogate pair, saved again: the keys written after it keep their texts.
void TestMainWindow::savingKeepsTheKeysBesideHalfAPair()
{
    QFETCH(QByteArray, album);
    // Opening a file for writing does not create its folder, and no store may have made it yet.
    // mkpath() also succeeds when the folder is already there.
    QVERIFY(QDir().mkpath(QFileInfo(SettingsStore().fileName()).path()));
    QFile file(SettingsStore().fileName());
    QVERIFY(file.open(QIODevice::WriteOnly));
    // These are the UTF-8 bytes of Zoë, Café and été-. A C++ hex escape swallows every hex digit
    // that follows it, so take care when changing the letters: the t after \xa9 ends that escape,
    // but an a to f would not.
    const QByteArrayList others = {"Artist=Zo\xc3\xab", "Comment=Caf\xc3\xa9", "FileName=\xc3\xa9t\xc3\xa9-"};
    // Album comes first so that the damaged text stands ahead of the keys whose survival is
    // checked.
    file.write("[General]\nAlbum=" + album + '\n' + others.join('\n') + '\n');
    file.close();

    saveSettings(loadSettings(), SettingsGroup::Window);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Read as raw bytes, not through the store, so that a change of encoding or quoting shows up.
    // Each expected text must be followed directly by a line end, which also catches anything
    // added after it.
    const QByteArray saved = file.readAll();
    for (const QByteArray &line : others)
        QVERIFY2(saved.contains(line + '\n'), saved.constData());
}

void TestMainWindow::firstRunExitWritesOnlyWindowKeys()
{
    {
        MainWindow window(captures, nullptr, realLibrary);
        QVERIFY(!QFile::exists(SettingsStore().fileName()));
        child<QLineEdit>(&window, "lineEditArtist")->setText(QStringLiteral("Cora Lindqvist"));
        child<QLineEdit>(&window, "lineEditYear")->setText(QStringLiteral("2025"));
        child<QLineEdit>(&window, "lineEditFilename")->setText(QStringLiteral("spring-fling-"));
        setRecLevel(window, 60);
    }
    QCOMPARE(storedKeys(), windowKeys);
    SettingsStore store;
    QCOMPARE(store.value("Artist").toString(), QStringLiteral("Cora Lindqvist"));
    QCOMPARE(store.value("Album").toString(), QString());
    QCOMPARE(store.value("Year").toString(), QStringLiteral("2025"));
    QCOMPARE(store.value("FileName").toString(), QStringLiteral("spring-fling-"));
    QCOMPARE(store.value("RecLevel").toInt(), 60);

    MainWindow next(captures, nullptr, realLibrary);
    QCOMPARE(next.settingsValues().recLevel, 60);
    QCOMPARE(next.settingsValues().fileName, QStringLiteral("spring-fling-"));
}

// A newcomer types a name and presses Record without opening Settings: the window opens with no box, records from
// the first device (no sound service here), into the Music folder it makes, and chooses nothing in the settings.
void TestMainWindow::firstRecordingWithNothingSaved()
{
    QTemporaryDir home;
    const QByteArray realHome = qgetenv("HOME");
    qputenv("HOME", QFile::encodeName(home.path()));
    captures.setDevices({{QStringLiteral("Hall Mixer"), {48000, 22050}, {1}}, {QStringLiteral("Laptop"), {8000}, {1}}});
    {
        MainWindow window(captures, nullptr, realLibrary);
        child<QLineEdit>(&window, "lineEditFilename")->setText(QStringLiteral("first-night-"));
        QString status;
        QString recordedFrom;
        const RecordRun run = runRecordDialog(window, [&](QDialog &dialog, ModalWatcher &) {
            status = statusText(dialog) + ' ' + inputText(dialog);
            recordedFrom = captures.lastCapture()->deviceName();
            startStopButton(dialog)->click();
            captures.lastCapture()->deliver(tone(48000, 1, 8000));
            startStopButton(dialog)->click();
        });
        QVERIFY(run.opened);
        QCOMPARE(run.boxes.size(), 0);
        QCOMPARE(status, QStringLiteral("Waiting to record track 001 from Hall Mixer"));
        QCOMPARE(recordedFrom, QStringLiteral("Hall Mixer"));
    }
    qputenv("HOME", realHome);
    const QDir music(home.filePath(QStringLiteral("Music")));
    QCOMPARE(music.entryList(QDir::Files), QStringList{"first-night-001.mp3"});
    QVERIFY(QFileInfo(music.filePath(QStringLiteral("first-night-001.mp3"))).size() > 1000);
    QCOMPARE(storedKeys(), windowKeys);
}

void TestMainWindow::acceptedSettingsWriteAllDialogKeys()
{
    MainWindow window(captures, nullptr, realLibrary);
    setRecLevel(window, 60);
    QTemporaryDir calls;
    ModalWatcher watcher([&calls](QDialog *dialog) {
        child<QCheckBox>(dialog, "checkBoxSoundActivated")->setChecked(true);
        child<QDoubleSpinBox>(dialog, "doubleSpinBoxStartTime")->setValue(1.5);
        child<QLineEdit>(dialog, "lineEditSaveFolder")->setText(calls.path());
        dialog->accept();
    });
    window.dosettings();
    QCOMPARE(watcher.dialogsAnswered, 1);

    // The dialog hands back what it shows: the only device, and its first rate and channel count,
    // since it offers neither the default 44100 Hz nor two channels.
    const SettingsValues values = window.settingsValues();
    QCOMPARE(values.source, QStringLiteral("Hall Mixer"));
    QCOMPARE(values.rate, 48000);
    QCOMPARE(values.channels, 1);
    QCOMPARE(values.soundActivated, true);
    QCOMPARE(values.startTime, 150);
    QCOMPARE(values.saveFolder, calls.path());
    // The dialog does not show the recording level, so it must come back untouched.
    QCOMPARE(values.recLevel, 60);

    QCOMPARE(storedKeys(), dialogKeys);
    for (const QString &key : dialogKeys)
        QCOMPARE(SettingsStore().value(key).toString(), windowValue(window, key).toString());

    MainWindow next(captures, nullptr, realLibrary);
    for (const QString &key : dialogKeys)
        QCOMPARE(windowValue(next, key), windowValue(window, key));
}

void TestMainWindow::cancelledSettingsChangeNothing()
{
    MainWindow window(captures, nullptr, realLibrary);
    ModalWatcher watcher([](QDialog *dialog) {
        child<QSpinBox>(dialog, "spinBoxStartLevel")->setValue(50);
        child<QCheckBox>(dialog, "checkBoxSoundActivated")->setChecked(true);
        dialog->reject();
    });
    window.dosettings();
    QCOMPARE(watcher.dialogsAnswered, 1);
    const SettingsValues values = window.settingsValues();
    QCOMPARE(values.startLevel, 5);
    QCOMPARE(values.soundActivated, false);
    QCOMPARE(values.source, QString());
    QVERIFY(!QFile::exists(SettingsStore().fileName()));
}

// Use These Levels saves the two levels at once, and nothing else; Settings then shows them.
void TestMainWindow::levelsKeptInRecordAreSavedAndShownInSettings()
{
    MainWindow window(captures, nullptr, realLibrary);
    bool savedWhileOpen = false;
    ModalWatcher watcher([&savedWhileOpen](QDialog *dialog) {
        if (auto *record = qobject_cast<Record *>(dialog)) {
            emit record->levelsKept(24, 16);
            savedWhileOpen =
                SettingsStore().value("startlevel").toInt() == 24 && SettingsStore().value("stoplevel").toInt() == 16;
            dialog->reject();
            return;
        }
        QCOMPARE(child<QSpinBox>(dialog, "spinBoxStartLevel")->value(), 24);
        QCOMPARE(child<QSpinBox>(dialog, "spinBoxStopLevel")->value(), 16);
        dialog->reject();
    });
    window.record();
    QVERIFY(savedWhileOpen);
    QStringList expected = windowKeys + QStringList{"startlevel", "stoplevel"};
    expected.sort();
    QCOMPARE(storedKeys(), expected);
    window.dosettings();
    QCOMPARE(watcher.dialogsAnswered, 2);
}

void TestMainWindow::tagFieldsRefuseLongerTyping_data()
{
    QTest::addColumn<QString>("field");
    // How many of 120 typed characters remain; 120 therefore means that nothing was cut.
    QTest::addColumn<int>("kept");

    // The ID3v2 tag holds these in full; its ID3v1.1 copy is cut to 30, 30 and 28.
    QTest::newRow("artist") << "lineEditArtist" << 100;
    QTest::newRow("album") << "lineEditAlbum" << 100;
    QTest::newRow("comment") << "lineEditComment" << 100;
    QTest::newRow("year") << "lineEditYear" << 4;
    QTest::newRow("file name, not limited") << "lineEditFilename" << 120;
}

void TestMainWindow::tagFieldsRefuseLongerTyping()
{
    QFETCH(QString, field);
    QFETCH(int, kept);

    MainWindow window(captures, nullptr, realLibrary);
    auto *lineEdit = window.findChild<QLineEdit *>(field);
    QTest::keyClicks(lineEdit, QString(120, QLatin1Char('1')));
    QCOMPARE(lineEdit->text().size(), kept);
}

// A caller who types a name at once fills in Artist: the Space in "Ann Lee" presses nothing.
void TestMainWindow::focusStartsInArtist()
{
    MainWindow window(captures, nullptr, realLibrary);
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QVERIFY(QApplication::focusWidget());
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("lineEditArtist"));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Ann Lee"));
    QCOMPARE(text(window, "lineEditArtist"), QStringLiteral("Ann Lee"));
}

void TestMainWindow::keyboardReachesEveryField_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("field");

    QTest::newRow("Alt+A") << int(Qt::Key_A) << "lineEditArtist";
    QTest::newRow("Alt+B") << int(Qt::Key_B) << "lineEditAlbum";
    QTest::newRow("Alt+C") << int(Qt::Key_C) << "lineEditComment";
    QTest::newRow("Alt+Y") << int(Qt::Key_Y) << "lineEditYear";
    QTest::newRow("Alt+F") << int(Qt::Key_F) << "lineEditFilename";
}

// Tab goes through the fields in reading order, then Record; each label's mnemonic goes to its field.
void TestMainWindow::keyboardReachesEveryField()
{
    QFETCH(int, key);
    QFETCH(QString, field);
    MainWindow window(captures, nullptr, realLibrary);
    // Label mnemonics and QApplication::focusWidget() depend on an active window, so showing it is
    // not enough; the test waits until it is active.
    window.show();
    QApplication::setActiveWindow(&window);
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(tabOrder(child<QLineEdit>(&window, "lineEditArtist")),
             (QStringList{"lineEditArtist", "lineEditAlbum", "lineEditComment", "lineEditYear", "lineEditFilename",
                          "pushButtonRecord"}));
    // Moves the focus off the fields first. Otherwise the Alt+A row could pass without the
    // mnemonic doing anything, if the Artist field already had the focus.
    child<QPushButton>(&window, "pushButtonRecord")->setFocus();
    QTest::keyClick(&window, Qt::Key(key), Qt::AltModifier);
    QCOMPARE(QApplication::focusWidget()->objectName(), field);
}

void TestMainWindow::fileNameIsCheckedWhereItIsTyped_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("stored"); // in the settings file, rather than typed
    QTest::addColumn<QString>("word");

    QTest::newRow("a name") << "spring-fling-" << false << QString();
    QTest::newRow("typed: 300 characters") << QString(300, 'x') << false << "Too long for a file name";
    QTest::newRow("stored: 300 characters") << QString(300, 'x') << true << "Too long for a file name";
    QTest::newRow("typed: a folder") << "tonight/call-" << false << "No / \\ or .. in a file name";
    QTest::newRow("typed: only spaces") << "   " << false << "Type a name, not only spaces";
}

// A File Name that makes no file name is told beside the field, where a screen reader reads it with the field, and
// Record waits until the name is put right.
void TestMainWindow::fileNameIsCheckedWhereItIsTyped()
{
    QFETCH(QString, fileName);
    QFETCH(bool, stored);
    QFETCH(QString, word);
    if (stored)
        SettingsStore().setValue(QStringLiteral("FileName"), fileName);
    MainWindow window(captures, nullptr, realLibrary);
    window.show();
    auto *field = child<QLineEdit>(&window, "lineEditFilename");
    if (!stored)
        QTest::keyClicks(field, fileName);
    QCOMPARE(field->text(), fileName);

    auto *label = child<QLabel>(&window, "labelFileNameProblem");
    auto *record = child<QPushButton>(&window, "pushButtonRecord");
    QCOMPARE(label->isVisible(), !word.isEmpty());
    QCOMPARE(label->text(), word);
    QCOMPARE(field->accessibleDescription(), word);
    QCOMPARE(record->isEnabled(), word.isEmpty());
    const QSize needed = label->fontMetrics().size(0, word);
    QVERIFY2(word.isEmpty() ||
                 (needed.width() <= label->contentsRect().width() && needed.height() <= label->contentsRect().height()),
             qPrintable(QStringLiteral("%1 needs %2x%3").arg(word).arg(needed.width()).arg(needed.height())));

    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("call-"));
    QVERIFY(!label->isVisible());
    QVERIFY(record->isEnabled());
}

void TestMainWindow::yearTakesOnlyAYear_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("stored"); // in the settings file, rather than typed
    QTest::addColumn<QString>("shown");
    QTest::addColumn<bool>("told");

    QTest::newRow("a year") << "2025" << false << "2025" << false;
    QTest::newRow("letters refused") << "20a2b5" << false << "2025" << false;
    QTest::newRow("a fifth digit refused") << "202512" << false << "2025" << false;
    QTest::newRow("Roman numerals refused") << "MMXXV" << false << "" << false;
    QTest::newRow("three digits") << "202" << false << "202" << true;
    QTest::newRow("stored letters") << "abcd" << true << "abcd" << true;
}

// The Year field takes digits only, up to four, and says so while it holds less than a year; a year is only a tag,
// so Record goes on working.
void TestMainWindow::yearTakesOnlyAYear()
{
    QFETCH(QString, typed);
    QFETCH(bool, stored);
    QFETCH(QString, shown);
    QFETCH(bool, told);
    if (stored)
        SettingsStore().setValue(QStringLiteral("Year"), typed);
    MainWindow window(captures, nullptr, realLibrary);
    window.show();
    auto *year = child<QLineEdit>(&window, "lineEditYear");
    if (!stored)
        QTest::keyClicks(year, typed);
    QCOMPARE(year->text(), shown);
    auto *label = child<QLabel>(&window, "labelYearProblem");
    QCOMPARE(label->isVisible(), told);
    QCOMPARE(label->text(), told ? QStringLiteral("A year has four digits") : QString());
    QVERIFY(child<QPushButton>(&window, "pushButtonRecord")->isEnabled());
}

void TestMainWindow::bindingWarnings_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QStringList>("warnings");
    QTest::addColumn<bool>("tagsFiles");

    // A library that cannot be loaded gives two boxes in this order, the failed load and then the
    // failed start. One that loads but lacks a needed function gives the second alone.
    QTest::newRow("missing library") << missingLibrary
                                     << QStringList{"Failed to load libmp3lame library",
                                                    "Cannot initialize libmp3lame library"}
                                     << false;
    QTest::newRow("library without lame_get_brate")
        << stubLibrary << QStringList{"Cannot initialize libmp3lame library"} << false;
    // The tag functions are optional: files then get the ID3v1.1 tag alone, and nothing is said.
    QTest::newRow("library without tag functions") << untaggingLibrary << QStringList() << false;
    // The one row that expects a tag: it needs a library that can encode, so that a file exists at
    // all, and that has the tag functions too.
    QTest::newRow("complete library") << realLibrary << QStringList() << true;
}

void TestMainWindow::bindingWarnings()
{
    QFETCH(QString, library);
    QFETCH(QStringList, warnings);

    auto watcher = std::make_unique<ModalWatcher>();
    MainWindow window(captures, nullptr, library);
    QCOMPARE(watcher->texts(), warnings);
    for (const ModalWatcher::Box &box : qAsConst(watcher->boxes)) {
        QCOMPARE(box.title, QStringLiteral("Error"));
        QCOMPARE(box.buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    }
    watcher.reset();
    // The window goes on working without an encoder.
    window.show();
    QTest::keyClicks(child<QLineEdit>(&window, "lineEditArtist"), QStringLiteral("Cora"));
    QCOMPARE(text(window, "lineEditArtist"), QStringLiteral("Cora"));

    // A recording made from the window begins with an ID3v2 tag only when the library has the tag functions.
    QTemporaryDir folder;
    SettingsValues values = window.settingsValues();
    values.source = QStringLiteral("Hall Mixer");
    values.rate = 48000;
    values.channels = 1;
    values.saveFolder = folder.path();
    values.fileName = QStringLiteral("tip-");
    window.setSettingsValues(values);
    const int listings = captures.listings();
    QVERIFY(runRecordDialog(window, [this](QDialog &dialog, ModalWatcher &) {
                startStopButton(dialog)->click();
                captures.lastCapture()->deliver(tone(48000, 1, 8000));
                startStopButton(dialog)->click();
            }).opened);
    // One list for the input format and the capture.
    QCOMPARE(captures.listings() - listings, 1);
    // The stubs encode nothing, and a recording that holds nothing leaves no file.
    QFile file(folder.filePath(QStringLiteral("tip-001.mp3")));
    QTEST(file.open(QIODevice::ReadOnly) && file.read(3) == "ID3", "tagsFiles");
}

void TestMainWindow::aboutShowsWhatTheLibraryGives_data()
{
    QTest::addColumn<QString>("library");
    QTest::addColumn<QString>("version");
    QTest::addColumn<QString>("url");

    QTest::newRow("missing library") << missingLibrary << QString() << QString();
    QTest::newRow("stub library") << stubLibrary << "9.99-stub"
                                  << "https://lame.example.org/stub";
}

void TestMainWindow::aboutShowsWhatTheLibraryGives()
{
    QFETCH(QString, library);
    QFETCH(QString, version);
    QFETCH(QString, url);

    ModalWatcher watcher;
    MainWindow window(captures, nullptr, library);
    // Drops the warnings raised while the window was built, two for the missing library and one
    // for the stub, so that the count below covers the About box alone.
    watcher.boxes.clear();
    window.about();

    QCOMPARE(watcher.boxes.size(), 1);
    const ModalWatcher::Box about = watcher.boxes.first();
    QCOMPARE(about.title, QStringLiteral("About Floortaper"));
    QVERIFY(about.text.contains("<a href=\"https://floortaper.example.org\">floortaper.example.org</a>"));
    // The url fills both places marked %2, the link's target and its visible text. With the
    // missing library both values are empty, and the lines must still be there. The stub row shows
    // that a library unfit for encoding is still asked for its version.
    QVERIFY(about.text.endsWith(
        QStringLiteral("<br>Using LAME MP3 encoder<br>LAME version %1<br><a href=\"%2\">%2</a>").arg(version, url)));
}

void TestMainWindow::recordRefusesAFileNameThatIsNoName_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<bool>("refused");

    QTest::newRow("parent folder") << "../escape-" << true;
    // The folder named here is created by the test, so the refusal must come from the separator in
    // the name and not from a missing folder.
    QTest::newRow("sub-folder") << "tonight/call-" << true;
    QTest::newRow("backslash") << "tonight\\call-" << true;
    QTest::newRow("dot dot") << ".." << true;
    QTest::newRow("only spaces") << "   " << true;
    QTest::newRow("spaces and dots inside") << " spring fling. 2025 " << false;
}

// A File Name that would leave the Save To folder, or name nothing, gets an Error box when Record is pressed,
// and nothing is created.
void TestMainWindow::recordRefusesAFileNameThatIsNoName()
{
    QFETCH(QString, fileName);
    QFETCH(bool, refused);
    QTemporaryDir parent;
    const QString folder = parent.filePath(QStringLiteral("save"));
    QVERIFY(QDir().mkpath(folder + QStringLiteral("/tonight")));
    MainWindow window(captures);
    SettingsValues values = window.settingsValues();
    values.source = QStringLiteral("Hall Mixer");
    values.saveFolder = folder;
    values.fileName = fileName;
    window.setSettingsValues(values);

    ModalWatcher watcher;
    window.record();
    if (refused) {
        QCOMPARE(watcher.dialogsAnswered, 0);
        QCOMPARE(watcher.boxes.size(), 1);
        QCOMPARE(watcher.boxes.first().title, QStringLiteral("Error"));
        QVERIFY2(watcher.boxes.first().text.contains(QStringLiteral("File Name")),
                 qPrintable(watcher.boxes.first().text));
    } else {
        QCOMPARE(watcher.dialogsAnswered, 1);
        QVERIFY(watcher.boxes.isEmpty());
    }
    QDirIterator made(parent.path(), QDir::Files, QDirIterator::Subdirectories);
    QCOMPARE(made.hasNext(), false);
}

void TestMainWindow::recordBoxesSitOnTheWindow_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("saveFolder");

    // An empty folder in this column stands for a usable temporary one, so that only the unknown
    // device can cause the box. The other row reverses this with a known device and a path under
    // /proc, where no folder can be created.
    QTest::newRow("device not found") << "Gone" << QString();
    QTest::newRow("file cannot be opened") << "Hall Mixer"
                                           << "/proc/no-such-folder";
}

// Boxes raised while the Record window opens wait for it and sit beside it, not over its meters and buttons.
void TestMainWindow::recordBoxesSitOnTheWindow()
{
    QFETCH(QString, source);
    QFETCH(QString, saveFolder);
    QTemporaryDir folder;
    MainWindow window(captures);
    SettingsValues values = window.settingsValues();
    values.source = source;
    values.saveFolder = saveFolder.isEmpty() ? folder.path() : saveFolder;
    window.setSettingsValues(values);
    window.move(400, 300);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    ModalWatcher watcher;
    window.record();
    QVERIFY(!watcher.boxes.isEmpty());
    for (const ModalWatcher::Box &box : qAsConst(watcher.boxes)) {
        QCOMPARE(box.besideTitle, QString("Record"));
        QVERIFY2(!box.frame.intersects(box.besideFrame),
                 qPrintable(QStringLiteral("box at %1,%2, Record window at %3,%4")
                                .arg(box.frame.x())
                                .arg(box.frame.y())
                                .arg(box.besideFrame.x())
                                .arg(box.besideFrame.y())));
    }
}

// Help hands the guide beside the program to the desktop's opener, and says nothing more when it opened it.
void TestMainWindow::helpOpensFileBesideExecutable()
{
    QTemporaryDir programs;
    QVERIFY(writeOpener(programs.filePath(QStringLiteral("xdg-open")), "exit 0"));
    MainWindow window(captures, nullptr, realLibrary);
    ModalWatcher watcher;
    pressHelpWithPath(window, programs.path());

    const QString got = programs.filePath(QStringLiteral("xdg-open.got"));
    QTRY_VERIFY(QFile::exists(got));
    const QList<QByteArray> arguments = fileBytes(got).split('\n');
    QCOMPARE(arguments.value(0), QByteArray("1"));
    QCOMPARE(QUrl::fromEncoded(arguments.value(1)).toLocalFile(), guidePath());
    QTest::qWait(200);
    QVERIFY(watcher.boxes.isEmpty());
    // The build puts the guide beside the program.
    QVERIFY(QFile::exists(QStringLiteral(FLOORTAPER_BINARY_DIR "/Floortaper.html")));
}

void TestMainWindow::helpSaysWhereTheGuideIsWhenNothingOpensIt_data()
{
    QTest::addColumn<QByteArray>("opener"); // the script on PATH as the desktop's opener; none where empty
    QTest::addColumn<bool>("runsAWhile");

    QTest::newRow("no opener") << QByteArray() << false;
    // As when the opener finds no browser only after a look around the desktop.
    QTest::newRow("opener fails once it has looked") << QByteArray("sleep 0.6; exit 3") << true;
}

// No browser to show the guide: an Error box names the guide's place instead of nothing happening, once the opener
// has failed and not while it still runs.
void TestMainWindow::helpSaysWhereTheGuideIsWhenNothingOpensIt()
{
    QFETCH(QByteArray, opener);
    QFETCH(bool, runsAWhile);
    QTemporaryDir programs;
    if (!opener.isEmpty())
        QVERIFY(writeOpener(programs.filePath(QStringLiteral("xdg-open")), opener));
    MainWindow window(captures, nullptr, realLibrary);
    ModalWatcher watcher;
    QElapsedTimer pressed;
    pressed.start();
    pressHelpWithPath(window, programs.path());
    QVERIFY2(pressed.elapsed() < 300, "Help waited for the opener");
    if (runsAWhile) {
        QTest::qWait(300);
        QVERIFY(watcher.boxes.isEmpty());
    }

    QTRY_COMPARE(watcher.boxes.size(), 1);
    QCOMPARE(watcher.boxes.first().title, QStringLiteral("Error"));
    QCOMPARE(watcher.boxes.first().text, QStringLiteral("No web browser could be started to show the guide. Open %1 "
                                                        "in a web browser.")
                                             .arg(QDir::toNativeSeparators(guidePath())));
}

void TestMainWindow::openerSaysOnlyWhatFailed_data()
{
    QTest::addColumn<QByteArray>("script"); // the opener's; no opener there where empty
    QTest::addColumn<bool>("executable");
    QTest::addColumn<bool>("failed");

    QTest::newRow("opened") << QByteArray("exit 0") << true << false;
    QTest::newRow("opener gave up") << QByteArray("exit 4") << true << true;
    QTest::newRow("opener killed") << QByteArray("kill -KILL $$") << true << true;
    QTest::newRow("no such program") << QByteArray() << true << true;
    QTest::newRow("not a program") << QByteArray("exit 0") << false << true;
}

// The opener gets the URL as its one argument, untouched by any shell, and what failed is told once it ended.
void TestMainWindow::openerSaysOnlyWhatFailed()
{
    QFETCH(QByteArray, script);
    QFETCH(bool, executable);
    QFETCH(bool, failed);
    QTemporaryDir programs;
    const QString program = programs.filePath(QStringLiteral("opener"));
    if (!script.isEmpty())
        QVERIFY(writeOpener(program, script, executable));
    const QUrl page = QUrl::fromLocalFile(programs.filePath(QStringLiteral("Spring Fling #2; $(touch x) \u00e9.html")));

    DesktopOpener opener(program);
    QList<QUrl> failures;
    connect(&opener, &DesktopOpener::failed, [&failures](const QUrl &url) { failures << url; });
    opener.open(page);
    QTRY_COMPARE(opener.running(), 0);
    QCOMPARE(failures, failed ? QList<QUrl>{page} : QList<QUrl>());
    if (!script.isEmpty() && executable)
        QCOMPARE(fileBytes(program + QStringLiteral(".got")), "1\n" + page.toEncoded() + '\n');
}

// The opener may run until the browser it started is closed: opening does not wait for it, nor does the end of the
// program, and an opener ended there is no failure to tell.
void TestMainWindow::openerStillRunningAtTheEndHoldsNothingUp()
{
    QTemporaryDir programs;
    const QString program = programs.filePath(QStringLiteral("opener"));
    QVERIFY(writeOpener(program, "echo $$ > \"$0.new\" && mv \"$0.new\" \"$0.pid\"; exec sleep 30"));
    int failures = 0;
    QElapsedTimer clock;
    {
        DesktopOpener opener(program);
        connect(&opener, &DesktopOpener::failed, [&failures] { ++failures; });
        clock.start();
        opener.open(QUrl::fromLocalFile(guidePath()));
        QVERIFY(clock.elapsed() < 300);
        QTRY_VERIFY(QFile::exists(program + QStringLiteral(".pid")));
        QCOMPARE(opener.running(), 1);
        clock.restart();
    }
    QVERIFY(clock.elapsed() < 1000);
    QCOMPARE(failures, 0);
    const pid_t pid = fileBytes(program + QStringLiteral(".pid")).trimmed().toInt();
    QVERIFY(pid > 0);
    QCOMPARE(::kill(pid, 0), -1);
}

void TestMainWindow::helpUrlKeepsUnusualCharacters_data()
{
    QTest::addColumn<QString>("directory");

    QTest::newRow("plain") << "/opt/floortaper";
    QTest::newRow("space") << "/home/cora/Dance Calls/bin";
    QTest::newRow("hash") << "/home/cora/club#2/bin";
    // The folder's name really contains the characters %25, which must not be decoded to a lone
    // percent sign. In the rows around it, a bare # would start a fragment and a bare ? a query,
    // cutting the path short.
    QTest::newRow("percent") << "/home/cora/100%25 calls/bin";
    QTest::newRow("question mark") << "/home/cora/why?/bin";
}

void TestMainWindow::helpUrlKeepsUnusualCharacters()
{
    QFETCH(QString, directory);

    const QUrl url = helpUrl(directory);
    QCOMPARE(url.scheme(), QStringLiteral("file"));
    QVERIFY(url.fragment().isNull());
    QVERIFY(!url.hasQuery());
    QCOMPARE(url.toLocalFile(), directory + "/Floortaper.html");
    // Goes through the encoded text, the form in which an address is passed to another program.
    // The percent sign itself is encoded, so 100%25 travels as 100%2525 and must come back as
    // 100%25.
    QCOMPARE(QUrl(url.toString(QUrl::FullyEncoded)).toLocalFile(), directory + "/Floortaper.html");
}

// Supplies main() with the application object that widgets need. The generated moc code is
// included after it because the classes with Q_OBJECT are defined in this source file and not in a
// header.
QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
