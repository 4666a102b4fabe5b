// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "settings/SettingsStore.h"
#include "tests/faults/RecordDriver.h"
#include "tests/support/Mp3Check.h"
#include "tests/support/TestCaptureSystem.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

// A hand-edited or damaged settings file must never stop the program: it
// starts, the Settings dialog opens and accepts, and the Record dialog opens,
// takes sound, records a little and closes.

namespace
{

const QString deviceName = QStringLiteral("Hall Mixer");

// This list decides which lines settingsFile writes and in what order, and the random files draw
// their keys from it. A key missing here is neither written nor damaged by those rows.
const QStringList allKeys = {"source",       "rate",       "channels",    "soundactivated", "startlevel",
                             "starttime",    "stoplevel",  "stoptime",    "savefolder",     "MP3Channels",
                             "MP3Frequency", "MP3Bitrate", "MP3Encoding", "MP3Quality",     "Artist",
                             "Album",        "Comment",    "Year",        "FileName",       "RecLevel"};

// Everything the program may say about a bad setting; anything else is a fault.
bool isKnownMessage(const QString &text)
{
    static const QStringList fixed = {"Unable to open MP3 stream\nCheck your settings.",
                                      "Unable to open file. Check your File Name and Save to path."};
    // These texts carry a file or device name, which the rows may damage, so only the fixed parts
    // around it are compared. "Audio input device Hall Mixer not found. Recording starts as soon
    // as it is there." passes by its start and its end together.
    return fixed.contains(text) || text.startsWith(QLatin1String("Unable to write to file ")) ||
           (text.startsWith(QLatin1String("Audio input device ")) &&
            (text.endsWith(QLatin1String(" stopped. Plug it back in, then press Start Recording.")) ||
             text.endsWith(QLatin1String(" stopped. Plug it back in: the recording goes on by itself in the next "
                                         "file.")) ||
             text.endsWith(QLatin1String(" not found. Recording starts as soon as it is there.")) ||
             text.endsWith(QLatin1String(" not found. Press Start Recording now and it starts as soon as the device is "
                                         "there."))));
}

// INI text for one value; QSettings reads it back as the raw string.
QByteArray iniLine(const QString &key, const QByteArray &value) { return key.toLatin1() + '=' + value + '\n'; }

// A working file (the test device, a real folder, sound activation on) with some keys replaced.
QByteArray settingsFile(const QString &folder, const QHash<QString, QByteArray> &replaced)
{
    const QHash<QString, QByteArray> sane = {{"source", deviceName.toUtf8()},
                                             {"rate", "16000"},
                                             {"channels", "2"},
                                             {"soundactivated", "true"},
                                             {"startlevel", "5"},
                                             {"starttime", "10"},
                                             {"stoplevel", "5"},
                                             {"stoptime", "20"},
                                             {"savefolder", folder.toUtf8()},
                                             {"MP3Channels", "2"},
                                             {"MP3Frequency", "4"},
                                             {"MP3Bitrate", "3"},
                                             {"MP3Encoding", "0"},
                                             {"MP3Quality", "0"},
                                             {"Artist", "Cora"},
                                             {"Album", "Spring Fling"},
                                             {"Comment", "Plus"},
                                             {"Year", "2025"},
                                             {"FileName", "call-"},
                                             {"RecLevel", "80"}};
    QByteArray ini = "[General]\n";
    // An entry in replaced wins even when it is empty, which gives a line such as "rate=". With
    // only rate replaced by "0", the other 19 lines keep their working values. A replaced key that
    // is not in allKeys is dropped without notice.
    for (const QString &key : allKeys)
        ini += iniLine(key, replaced.value(key, sane.value(key)));
    return ini;
}

// Values that must not reach a path: the save folder and the base name are
// built from them and the test runs as whatever user it is given.
QByteArray pathSafe(QByteArray value)
{
    // With no separator left, a value cannot add a directory level of its own. Backslashes have to
    // go too: QSettings would decode an escape such as \x2f into a slash after this point. "\0"
    // becomes "_0".
    value.replace('/', '_');
    value.replace('\\', '_');
    return value;
}

// Strings random pieces together into raw INI text, so the pieces "-", "1", "e" and "9" give
// "-1e9". The generator is passed by reference and moves on with each draw, so one more draw here
// changes the rows that follow.
QByteArray randomValue(QRandomGenerator &random)
{
    // No piece holds a real line break: "\\n" is a backslash and an n. A lone quote, however,
    // opens a string that QSettings reads on past the end of the line.
    static const QList<QByteArray> pieces = {"-",
                                             "0",
                                             "1",
                                             "9",
                                             "e",
                                             "x",
                                             "abc",
                                             " ",
                                             "\\n",
                                             "\\0",
                                             ",",
                                             ";",
                                             "\"",
                                             "@Invalid()",
                                             "@ByteArray(q)",
                                             "@Variant(\\0\\0)",
                                             "\xe2\x84\xb5",
                                             "\xf0\x9f\x98\x80",
                                             "\xff\xfe",
                                             "=",
                                             "[",
                                             "]",
                                             "2147483647",
                                             "-2147483648",
                                             "99999999999999999999",
                                             "true",
                                             "%1",
                                             "&"};
    QByteArray value;
    // The upper bound is exclusive, so a value has 0 to 11 pieces and can be empty.
    const int length = random.bounded(0, 12);
    for (int i = 0; i < length; ++i)
        value += pieces.at(random.bounded(pieces.size()));
    return value;
}

// The settings file the program reads as it starts, holding ini and nothing else.
bool writeSettingsFile(const QByteArray &ini)
{
    // Asking SettingsStore for the path keeps the test and the program on the same file. WriteOnly
    // empties an existing file, and the QFile closes on return, so the text is on disk before a
    // window is built.
    QFile file(SettingsStore().fileName());
    return QDir().mkpath(QFileInfo(file).path()) && file.open(QIODevice::WriteOnly) && file.write(ini) == ini.size();
}

} // namespace

class TestBadSettings : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void programCopes_data();
    void programCopes();
    void inputFormatAsSettingsShows_data();
    void inputFormatAsSettingsShows();

private:
    // The rows of programCopes share this folder, so recordings pile up in it. The other test
    // counts files and therefore makes a folder of its own.
    QTemporaryDir folder;
    TestCaptureSystem sound;
};

void TestBadSettings::initTestCase()
{
    QVERIFY(folder.isValid());
    // The working settings file asks for 16000 Hz and 2 channels, which this device offers, so its
    // format needs no substitute.
    sound.setDevices({{deviceName, {8000, 16000, 44100, 48000}, {1, 2}}});
}

// Runs before each data row, so nothing a window stored in one row reaches the next. The result is
// ignored because there may be no file yet.
void TestBadSettings::init() { QFile::remove(SettingsStore().fileName()); }

void TestBadSettings::programCopes_data()
{
    QTest::addColumn<QByteArray>("ini");
    // The device and the folder are sane, so capture must run in the first Record dialog.
    QTest::addColumn<bool>("captures");

    const QString sub = folder.path() + QStringLiteral("/");
    // These are raw INI bytes, not decoded values: the escapes and the @ forms are left for
    // QSettings to interpret.
    const QList<QPair<const char *, QByteArray>> values = {
        {"not a number", "abc"},
        {"negative", "-1"},
        {"most negative", "-2147483648"},
        {"largest", "2147483647"},
        {"beyond 64 bits", "99999999999999999999"},
        {"empty", ""},
        {"fraction", "0.5"},
        {"unicode", "\xe2\x84\xb5\xf0\x9f\x98\x80\xc3\xa9"},
        {"very long", QByteArray(5000, 'W')},
        {"invalid variant", "@Invalid()"},
        {"byte array", "@ByteArray(\\0\\x1\\xff)"},
        {"broken variant", "@Variant(\\0\\0\\0\\x7f\\xff\\xff)"},
        {"bytes not UTF-8", "\xff\xfe\x80"},
    };
    // One bad value in every key but the two that name a device and a path.
    for (const auto &value : values) {
        QHash<QString, QByteArray> replaced;
        // The 18 keys other than source and savefolder are damaged at once. FileName becomes part
        // of a path, so it alone goes through pathSafe.
        for (const QString &key : allKeys)
            if (key != QLatin1String("source") && key != QLatin1String("savefolder"))
                replaced.insert(key, key == QLatin1String("FileName") ? pathSafe(value.second) : value.second);
        // Only the 5000-byte value gives false here. False does not demand that capture stays off,
        // it only drops the check that it started.
        QTest::newRow(qPrintable(QStringLiteral("every key %1").arg(value.first)))
            << settingsFile(folder.path(), replaced) << (value.second.size() < 200); // too long a file name
    }
    // The same values in the device name and under the save folder.
    for (const auto &value : values) {
        // The source gets the raw bytes, while the folder passes through a QString, where bytes
        // that are not UTF-8 turn into replacement characters. An empty value leaves the shared
        // folder itself as the save folder.
        QHash<QString, QByteArray> replaced = {{"source", value.second},
                                               {"savefolder", (sub + pathSafe(value.second)).toUtf8()}};
        QTest::newRow(qPrintable(QStringLiteral("source and folder %1").arg(value.first)))
            << settingsFile(folder.path(), replaced) << false;
    }

    // Each row changes only the keys it names. At rate 2147483647 the file's 2 channels make a
    // product beyond 32 bits, and the mono row tries the same rate without the doubling. Bitrate
    // index 17 is the last one, as the row with indices past the end uses 18.
    const QList<QPair<const char *, QHash<QString, QByteArray>>> single = {
        {"rate 0", {{"rate", "0"}}},
        {"rate 1", {{"rate", "1"}}},
        {"rate 100", {{"rate", "100"}}},
        {"rate 2^31-1", {{"rate", "2147483647"}}},
        {"rate -44100", {{"rate", "-44100"}}},
        {"mono rate 2^31-1", {{"rate", "2147483647"}, {"channels", "1"}}},
        {"channels 0", {{"channels", "0"}}},
        {"channels 3", {{"channels", "3"}}},
        {"channels -1", {{"channels", "-1"}}},
        {"MP3 indices one past the end",
         {{"MP3Channels", "3"},
          {"MP3Frequency", "10"},
          {"MP3Bitrate", "18"},
          {"MP3Encoding", "3"},
          {"MP3Quality", "3"}}},
        {"MP3 indices -1",
         {{"MP3Channels", "-1"},
          {"MP3Frequency", "-1"},
          {"MP3Bitrate", "-1"},
          {"MP3Encoding", "-1"},
          {"MP3Quality", "-1"}}},
        {"MP3 at 320 kbps from 8000 Hz", {{"MP3Frequency", "1"}, {"MP3Bitrate", "17"}}},
        {"levels and times negative",
         {{"startlevel", "-5"}, {"starttime", "-75"}, {"stoplevel", "-5"}, {"stoptime", "-2000"}}},
        {"levels and times huge",
         {{"startlevel", "2147483647"},
          {"starttime", "2147483647"},
          {"stoplevel", "2147483647"},
          {"stoptime", "2147483647"}}},
        {"stop level above start, times 0",
         {{"startlevel", "0"}, {"starttime", "0"}, {"stoplevel", "400"}, {"stoptime", "0"}}},
        {"RecLevel 1000", {{"RecLevel", "1000"}}},
        {"RecLevel -1000", {{"RecLevel", "-1000"}}},
        {"tag texts too long",
         {{"Artist", QByteArray(300, 'a')}, {"Year", "123456789"}, {"Comment", QByteArray(100, 'c')}}},
    };
    // Device and folder stay sane in these rows, so capture must start even at rate 0 or with -1
    // channels.
    for (const auto &row : single)
        QTest::newRow(row.first) << settingsFile(folder.path(), row.second) << true;

    // Whole files of random lines, reproducible from the seed. Mostly with the
    // test device and a real folder, so that the rest of the file reaches the
    // capture, the meters and the encoder.
    QRandomGenerator random(20250412);
    for (int n = 0; n < 24; ++n) {
        // About half the files have no section header; QSettings treats keys above any section
        // like those under [General]. The device name and the real folder are each used in about
        // three of four files.
        QByteArray ini = random.bounded(2) ? "[General]\n" : "";
        // First, so that no broken line above can swallow them.
        ini += iniLine(QStringLiteral("source"), random.bounded(4) ? deviceName.toUtf8() : randomValue(random));
        // Never without a save folder: the files would go to the root directory.
        ini += iniLine(QStringLiteral("savefolder"),
                       random.bounded(4) ? folder.path().toUtf8() : (sub + pathSafe(randomValue(random))).toUtf8());
        const int lines = random.bounded(0, 30);
        for (int i = 0; i < lines; ++i) {
            // About one line in five has the unknown key x. Keys can repeat, and then the last
            // line counts.
            const QString key = random.bounded(5) ? allKeys.at(random.bounded(allKeys.size())) : QStringLiteral("x");
            const QByteArray value = randomValue(random);
            // A second source or savefolder line would override the one written at the top, so
            // such a draw is thrown away.
            if (key != QLatin1String("source") && key != QLatin1String("savefolder"))
                ini += iniLine(key, key == QLatin1String("FileName") ? pathSafe(value) : value);
        }
        QTest::newRow(qPrintable(QStringLiteral("random file %1").arg(n))) << ini << false;
    }
}

void TestBadSettings::programCopes()
{
    QFETCH(QByteArray, ini);
    QFETCH(bool, captures);

    QVERIFY(writeSettingsFile(ini));

    // Boxes from all stages are collected and judged at the end, so an unexpected text does not
    // cut the walk through the dialogs short.
    QList<ModalWatcher::Box> boxes;
    auto feed = [&](QDialog &dialog, ModalWatcher &) {
        // Rows with a damaged device or folder may have no running capture. Then there is nothing
        // to feed and the dialog is only opened and closed.
        TestCapture *input = sound.lastCapture();
        if (!input || !input->isStarted())
            return;
        // tone gets 1 or 2 channels whatever count the capture reports.
        const int channels = qBound(1, input->channels(), 2);
        // Sound arrives before the start, during the recording and after the stop, so each state
        // of the dialog has to take it. At 16000 Hz, 4000 frames last a quarter of a second.
        input->deliver(tone(4000, channels, 20000));
        startStopButton(dialog)->click();
        input->deliver(tone(4000, channels, 20000));
        input->deliver(QVector<qint16>(1, 0x7f7f)); // no whole frame
        input->deliver(tone(4000, channels, 0));
        startStopButton(dialog)->click();
        input->deliver(tone(3000, channels, 30000));
        settle();
    };

    // The watcher must be alive while the constructor runs, since boxes can appear there, but gone
    // before the next one is made. A plain scope would end the window with it, so a pointer is
    // used. Its boxes are copied before the reset.
    auto startupWatcher = std::make_unique<ModalWatcher>();
    MainWindow window(sound);
    boxes += startupWatcher->boxes;
    startupWatcher.reset();

    bool captured = false;
    const RecordRun first = runRecordDialog(window, [&](QDialog &dialog, ModalWatcher &watcher) {
        // Read before feed clicks anything, and only stored: a QVERIFY in here would leave the
        // lambda, not the test.
        captured = sound.lastCapture() && sound.lastCapture()->isStarted();
        feed(dialog, watcher);
    });
    QVERIFY(first.opened);
    boxes += first.boxes;
    if (captures)
        QVERIFY2(captured, "capture did not start although device and folder are sane");

    {
        // The callback answers the dialog while dosettings is still running. The count of 1 proves
        // that the dialog really opened.
        ModalWatcher settingsWatcher([](QDialog *dialog) { dialog->accept(); });
        window.dosettings();
        QCOMPARE(settingsWatcher.dialogsAnswered, 1);
        boxes += settingsWatcher.boxes;
    }

    // The second run works with whatever accepting the Settings dialog left behind. Whether
    // capture starts is not checked again.
    const RecordRun second = runRecordDialog(window, feed);
    QVERIFY(second.opened);
    boxes += second.boxes;

    // A run without boxes passes as well.
    for (const ModalWatcher::Box &box : boxes) {
        QCOMPARE(box.title, QStringLiteral("Error"));
        QVERIFY2(isKnownMessage(box.text), qPrintable(box.text));
    }
}

void TestBadSettings::inputFormatAsSettingsShows_data()
{
    QTest::addColumn<QByteArray>("rate");
    QTest::addColumn<QByteArray>("channels");
    QTest::addColumn<int>("usedRate");
    QTest::addColumn<int>("usedChannels");

    // The device offers 8000, 16000, 44100 and 48000 Hz, 1 or 2 channels.
    QTest::newRow("offered") << QByteArray("44100") << QByteArray("1") << 44100 << 1;
    // A value the device does not offer is expected to give the first entry of its list, not the
    // nearest: 22050 lies closer to 16000, yet 8000 is used.
    QTest::newRow("rate -44100") << QByteArray("-44100") << QByteArray("2") << 8000 << 2;
    QTest::newRow("rate not offered") << QByteArray("22050") << QByteArray("2") << 8000 << 2;
    QTest::newRow("channels 0") << QByteArray("16000") << QByteArray("0") << 16000 << 1;
    QTest::newRow("rate 2^31-1, channels 64") << QByteArray("2147483647") << QByteArray("64") << 8000 << 1;
}

// The recording uses the rate and channel count the Settings dialog shows for the device, so every file plays;
// a file with no audio gets no tag.
void TestBadSettings::inputFormatAsSettingsShows()
{
    QFETCH(QByteArray, rate);
    QFETCH(QByteArray, channels);
    QFETCH(int, usedRate);
    QFETCH(int, usedChannels);
    QTemporaryDir save;
    // With sound activation off, only the button starts and stops a recording, so the clicks below
    // decide exactly which files arise.
    QVERIFY(writeSettingsFile(settingsFile(
        save.path(), {{"rate", rate}, {"channels", channels}, {"soundactivated", "false"}, {"MP3Channels", "0"}})));
    MainWindow window(sound);

    QString shownRate;
    QString shownChannels;
    {
        // The combo boxes are found by object name, and findChild returns null for a name the
        // dialog lacks. Rejecting keeps the recording below on the values from the file, not on
        // any that accepting might store.
        ModalWatcher settingsWatcher([&](QDialog *dialog) {
            shownRate = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxRate"))->currentText();
            shownChannels = dialog->findChild<QComboBox *>(QStringLiteral("comboBoxChannels"))->currentText();
            dialog->reject();
        });
        window.dosettings();
    }
    // Had the dialog never opened, the shown texts would still be empty and this would fail.
    QCOMPARE(shownRate, QString::number(usedRate));
    QCOMPARE(shownChannels, QString::number(usedChannels));

    int capturedRate = 0;
    int capturedChannels = 0;
    const RecordRun run = runRecordDialog(window, [&](QDialog &dialog, ModalWatcher &) {
        capturedRate = sound.lastCapture()->rate();
        capturedChannels = sound.lastCapture()->channels();
        // The first two clicks start and stop a recording that gets no sound. The third starts
        // another, which is fed usedRate frames, exactly one second, before the last click stops
        // it.
        startStopButton(dialog)->click();
        startStopButton(dialog)->click();
        startStopButton(dialog)->click();
        sound.lastCapture()->deliver(tone(usedRate, usedChannels, 20000));
        startStopButton(dialog)->click();
    });
    QVERIFY(run.boxes.isEmpty());
    QCOMPARE(capturedRate, usedRate);
    QCOMPARE(capturedChannels, usedChannels);

    // The recording that got no sound left no file, neither tag nor the encoder's padding frames: the next one took
    // its number.
    QCOMPARE(QDir(save.path()).entryList(QDir::Files), QStringList{"call-001.mp3"});
    const QString recorded = save.filePath(QStringLiteral("call-001.mp3"));
    // Frames and rate are the same number because one second was fed: 44100 frames at 44100 Hz in
    // the first row.
    const QString problem = mp3Problem(recorded, usedRate, usedRate, 1);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    // An ID3v1 tag is the last 128 bytes of a file and begins with TAG.
    QVERIFY(fileBytes(recorded).right(128).startsWith("TAG"));
}

QTEST_MAIN(TestBadSettings)
#include "tst_badsettings.moc"
