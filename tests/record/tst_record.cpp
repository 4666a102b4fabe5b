/*
 * Runs the recording dialog from end to end on a test audio back end, with real files in a
 * temporary folder and the encoder calls logged. A Session holds the settings and the folder,
 * open() builds the dialog on them, deliver() pushes samples into the input the dialog opened, and
 * the tests then read widget texts, the LameSpy log and the files. The settings have to be in
 * place before open(), because the constructor already picks the file, sets up the encoder and
 * starts capture. LameSpy, TestAudio and the meter counts are shared by the whole run, so their
 * state carries over from one test to the next unless it is reset.
 */
#include "app/MainWindow.h"
#include "mp3/OutputFile.h"
#include "record/LevelMeter.h"
#include "record/Record.h"
#include "tests/audio/TestAudio.h"
#include "tests/record/LameSpy.h"
#include "tests/record/Mp3Check.h"
#include "tests/shell/ModalWatcher.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <csignal>
#include <memory>
#include <sys/resource.h>

namespace
{

// init() lists this device second, so a lookup that just took the first entry would open the wrong
// one.
const QString device = QStringLiteral("Mic");

// A main window set up for recording into a fresh folder, its encoder calls watched.
struct Session {
    Session()
    {
        LameSpy::install(window.lameApi);
        // The failure switches are static and failedEncoderStart leaves one on, so each new
        // Session turns them off again.
        LameSpy::failInit = false;
        LameSpy::failInitParams = false;
        window.source = device;
        window.rate = 8000;
        window.channels = 1;
        window.soundActivated = false;
        window.startLevel = 5;
        window.startTime = 75;
        window.stopLevel = 5;
        window.stopTime = 2000;
        window.saveFolder = dir.path();
        // These are positions in option lists, not values. Together they set the encoder up with
        // 32000, MONO, 64 and vbr_off, which opensTheFirstFreeFileAndWaits checks.
        window.mp3Channels = 0;
        window.mp3Frequency = 7;
        window.mp3Bitrate = 7;
        window.mp3Encoding = 0;
        window.mp3Quality = 1;
        window.recLevel = 100;
        window.findChild<QLineEdit *>("lineEditFilename")->setText("B");
    }

    // Sound activation with every check loud while waiting and quiet while
    // recording: each VU publication starts or stops a recording.
    void toggleAtEveryCheck()
    {
        // With both times at 0 a single check is enough to start or stop, so a test knows the
        // exact frame of each change.
        window.soundActivated = true;
        window.startLevel = 0;
        window.startTime = 0;
        window.stopLevel = 1000;
        window.stopTime = 0;
    }

    // The dialog keeps a pointer to the window, so it has to be destroyed before the Session.
    // Tests declare it after the Session or reset it themselves.
    std::unique_ptr<Record> open(const TagTexts &tags = {"Ann Caller", "Club", "Plus", "2024"})
    {
        auto dialog = std::make_unique<Record>(&window);
        // Setting the texts after construction is early enough, although the first file is already
        // open: the tag goes at the end of a file, when its recording finishes.
        dialog->artist = tags.artist;
        dialog->album = tags.album;
        dialog->comment = tags.comment;
        dialog->year = tags.year;
        return dialog;
    }

    // Builds the path with the program's own naming function; the literal names compared with
    // files() keep that function itself under test.
    QString file(int number) const { return outputFileName(dir.path(), "B", number); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    MainWindow window{nullptr, QStringLiteral("libmp3lame")};
    QTemporaryDir dir;
};

template <typename T> T *widget(QWidget *dialog, const char *name)
{
    // The search goes through all nested children. A wrong name or widget type stops at the
    // assertion in a debug build.
    T *child = dialog->findChild<T *>(QLatin1String(name));
    Q_ASSERT(child);
    return child;
}

QString text(QWidget *dialog, const char *name)
{
    // Labels are tried first, then buttons, so one helper reads both; a name that is neither ends
    // at the assertion in widget().
    if (auto *label = dialog->findChild<QLabel *>(QLatin1String(name)))
        return label->text();
    return widget<QPushButton>(dialog, name)->text();
}

// QPushButton::click() emits its signal before it returns, so the effects can be checked on the
// next line.
void click(QWidget *dialog, const char *name) { widget<QPushButton>(dialog, name)->click(); }

// Interleaved frames of a tone, the right channel (if any) a different one.
QVector<qint16> tone(int frames, int channels, int amplitude = 6000, int offset = 0)
{
    // The offset moves the phase on, so tone(5000, 1, 6000, 3000) continues tone(3000, 1) without
    // a jump. The right channel has half the amplitude and another frequency, which makes swapped
    // or mixed channels show up in a comparison.
    QVector<qint16> samples;
    samples.reserve(frames * channels);
    for (int i = offset; i < offset + frames; ++i) {
        samples << qint16(amplitude * std::sin(i * 0.35));
        if (channels == 2)
            samples << qint16(amplitude / 2 * std::sin(i * 0.11));
    }
    return samples;
}

bool deliver(const QVector<qint16> &samples)
{
    // Samples go to the input opened last. The result is false when no dialog has opened one, so a
    // QVERIFY around the call also proves that an input exists.
    TestAudioInput *input = TestAudio::lastInput();
    return input && input->deliver(samples);
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, which would also pass a check that no tag is
    // there. Such checks therefore stand beside one that the file has content.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QStringList repeated(const QString &line, int times)
{
    QStringList lines;
    for (int i = 0; i < times; ++i)
        lines << line;
    return lines;
}

// Frames until the next VU publication, from where the run-wide counts stand now.
int framesToNextCheck(int vuPeriod)
{
    // A check comes at the end of every vuPeriod blocks of 16 frames. With blockCount 5, vuCount
    // 10 and a period of 25, 11 frames finish the block and 14 more blocks follow: 11 + 224 = 235.
    // The counts go on from earlier tests, so call this right before the samples are delivered.
    const MeterCounts &counts = MeterCounts::shared();
    return (16 - counts.blockCount) + (vuPeriod - 1 - counts.vuCount) * 16;
}

} // namespace

class TestRecord : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void opensTheFirstFreeFileAndWaits_data();
    void opensTheFirstFreeFileAndWaits();
    void recordsByHand_data();
    void recordsByHand();
    void closingFinishesOrLeavesTheFile();
    void triggerFiresInsideABatch();
    void triggerStartTime_data();
    void triggerStartTime();
    void statusTexts();
    void levelControls();
    void deviceNotFound_data();
    void deviceNotFound();
    void fileCannotBeOpened();
    void warningsWaitForTheBatch();
    void unusableRatesAndChannels_data();
    void unusableRatesAndChannels();
    void optionsOutsideTheirLists();
    void incompleteEncoderTable();
    void failedEncoderStart();
    void clippingShowsFullBars();
    void writeFailureIsReportedOnce();
    void captureErrorIsReported();
};

void TestRecord::initTestCase() { TestAudio::useOnlyTestBackEnd(); }

// Runs before every test and every data row. The lists do not limit what can be opened: tests also
// start Mic with three channels and with rates that are not listed.
void TestRecord::init() { TestAudio::setDevices({{"Other", {8000}, {1}}, {device, {8000, 44100}, {1, 2}}}); }

void TestRecord::opensTheFirstFreeFileAndWaits_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("rightShown");

    QTest::newRow("mono") << 1 << 8000 << false;
    QTest::newRow("stereo") << 2 << 44100 << true;
    // The right-hand meters belong to exactly two channels; with three they are hidden as for
    // mono.
    QTest::newRow("three channels") << 3 << 44100 << false;
}

void TestRecord::opensTheFirstFreeFileAndWaits()
{
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(bool, rightShown);
    Session session;
    session.window.channels = channels;
    session.window.rate = rate;
    session.window.recLevel = 40;
    // Each temporary QFile creates an empty file and closes it at once. Even an empty file counts
    // as taken, so the dialog has to go on to 003.
    for (int number : {1, 2})
        QVERIFY(QFile(session.file(number)).open(QIODevice::WriteOnly));

    auto dialog = session.open();
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 003"));
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Start Recording"));
    QCOMPARE(session.files(), (QStringList{"B001.mp3", "B002.mp3", "B003.mp3"}));
    QCOMPARE(QFileInfo(session.file(3)).size(), 0);

    TestAudioInput *input = TestAudio::lastInput();
    QVERIFY(input && input->isStarted());
    QCOMPARE(input->deviceName(), device);
    const QAudioFormat format = input->format();
    QCOMPARE(format.sampleRate(), rate);
    QCOMPARE(format.channelCount(), channels);
    QCOMPARE(format.sampleSize(), 16);
    QCOMPARE(format.sampleType(), QAudioFormat::SignedInt);
    QCOMPARE(format.byteOrder(), QAudioFormat::LittleEndian);
    QCOMPARE(input->volume(), 0.4);
    QCOMPARE(text(dialog.get(), "label_Level"), QString("40"));
    // The gain is 20 * log10(0.4) = -7.96, shown with one decimal.
    QCOMPARE(text(dialog.get(), "label_dB"), QString("-8.0dB"));

    for (const char *name : {"label_Right", "label_RightLevel", "label_RightPeak"})
        QCOMPARE(widget<QLabel>(dialog.get(), name)->isHidden(), !rightShown);
    for (const char *name : {"progressBarVURight", "progressBarPeakRight"})
        QCOMPARE(widget<QProgressBar>(dialog.get(), name)->isHidden(), !rightShown);
    // The encoder is fully set up while the dialog is still waiting. The result is the same for
    // one, two and three input channels, because the MP3 channel option is mono.
    QCOMPARE(LameSpy::log,
             QStringList{"init"} + LameSpy::setup(rate, 1, 32000, 5, MONO, 64, vbr_off) + QStringList{"init_params"});

    dialog.reset();
    QVERIFY(!input || !TestAudio::lastInput());
}

void TestRecord::recordsByHand_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("mp3Channels");

    QTest::newRow("mono") << 1 << 0;
    QTest::newRow("stereo") << 2 << 1;
    QTest::newRow("joint stereo") << 2 << 2;
    QTest::newRow("stereo to mono") << 2 << 0;
}

void TestRecord::recordsByHand()
{
    QFETCH(int, channels);
    QFETCH(int, mp3Channels);
    Session session;
    session.window.channels = channels;
    session.window.mp3Channels = mp3Channels;
    auto dialog = session.open();

    // Audio that arrives before the click is not kept for the recording: the encoder gets nothing
    // now, and the comparison at the end starts with the first frame after the click.
    QVERIFY(deliver(tone(3000, channels)));
    QCOMPARE(LameSpy::left.size(), 0);

    click(dialog.get(), "pushButtonStartStopRecording");
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Stop Recording"));
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 001 0:00:00"));
    LameSpy::clear();
    const QVector<qint16> recorded = tone(5000, channels, 6000, 3000);
    // The encoder is fed in blocks of 2048 frames. One frame short of that nothing is encoded; the
    // other 2953 frames complete the first block, fill a second and leave 5000 - 4096 = 904.
    QVERIFY(deliver(recorded.mid(0, 2047 * channels)));
    QCOMPARE(LameSpy::log, QStringList{});
    QVERIFY(deliver(recorded.mid(2047 * channels)));
    QCOMPARE(LameSpy::log, repeated("encode 2048", 2));

    click(dialog.get(), "pushButtonStartStopRecording");
    // Stopping encodes the 904 frames left over before the flush, then closes the file and at once
    // sets up the encoder for the next one.
    QCOMPARE(LameSpy::log.mid(2, 4), (QStringList{"encode 904", "flush", "close", "init"}));
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 002"));
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Start Recording"));

    QVector<qint16> left;
    QVector<qint16> right;
    // Works out what the encoder should have received. For mono input both indexes meet, so left
    // and right get the same sample. A stereo to mono mix puts the average on the left and zeros
    // on the right. The sum is made in int, so it cannot overflow, and the division drops the
    // fraction: -5 and 2 give -1.
    for (int i = 0; i < 5000; ++i) {
        const qint16 l = recorded[i * channels];
        const qint16 r = recorded[i * channels + channels - 1];
        const bool separate = channels == 1 || mp3Channels != 0;
        left << (separate ? l : qint16((l + r) / 2));
        right << (separate ? r : qint16(0));
    }
    QCOMPARE(LameSpy::left, left);
    QCOMPARE(LameSpy::right, right);

    const QString problem = mp3Problem(session.file(1), 5000, 8000, mp3Channels == 0 ? 1 : 2);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const QByteArray first = fileBytes(session.file(1));
    QCOMPARE(first.right(128), id3v1Tag({"Ann Caller", "Club", "Plus", "2024"}, 1));
    QCOMPARE(QFileInfo(session.file(2)).size(), 0);

    // A second recording in the same dialog, 4097 bytes in a batch: the odd byte is dropped.
    click(dialog.get(), "pushButtonStartStopRecording");
    LameSpy::clear();
    // Without the odd byte, 8192 * channels bytes are 4096 frames of 16-bit samples, exactly two
    // blocks, so the flush follows with no shorter encode in between.
    QVERIFY(TestAudio::lastInput()->deliver(QByteArray(8192 * channels + 1, '\x01')));
    click(dialog.get(), "pushButtonStartStopRecording");
    QCOMPARE(LameSpy::log.mid(0, 4), (QStringList{"encode 2048", "encode 2048", "flush", "close"}));
    QCOMPARE(fileBytes(session.file(2)).right(128), id3v1Tag({"Ann Caller", "Club", "Plus", "2024"}, 2));
    QCOMPARE(session.files(), (QStringList{"B001.mp3", "B002.mp3", "B003.mp3"}));
}

void TestRecord::closingFinishesOrLeavesTheFile()
{
    Session session;
    {
        // The inner scopes do the closing: the dialog is destroyed at the end of each, while the
        // Session and its folder stay for the next dialog.
        auto dialog = session.open({"", "", "", ""});
        click(dialog.get(), "pushButtonStartStopRecording");
        QVERIFY(deliver(tone(3000, 1)));
    }
    // Closed while recording: finished, and with no tag texts, untagged.
    const QString problem = mp3Problem(session.file(1), 3000, 8000, 1);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(!fileBytes(session.file(1)).right(128).startsWith("TAG"));
    {
        auto dialog = session.open({"", "", "", "1999"});
        QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 002"));
        QVERIFY(deliver(tone(3000, 1)));
    }
    // Closed while waiting: the file stays empty, and the next dialog goes past it.
    QCOMPARE(QFileInfo(session.file(2)).size(), 0);
    {
        auto dialog = session.open({"", "", "", "1999"});
        QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 003"));
        click(dialog.get(), "pushButtonStartStopRecording");
        QVERIFY(deliver(tone(100, 1)));
    }
    // The track number in the tag counts the recordings of one dialog, not the files, so B003 is
    // track 1 here. A year alone is enough for a tag to be written.
    QCOMPARE(fileBytes(session.file(3)).right(128), id3v1Tag({"", "", "", "1999"}, 1));
}

void TestRecord::triggerFiresInsideABatch()
{
    Session session;
    session.toggleAtEveryCheck();
    auto dialog = session.open();
    LameSpy::clear();
    const int first = framesToNextCheck(25); // 1..400 at 8000 Hz
    // Each sample holds its own index, so a frame lost or repeated at a cut shows up. 2000 frames
    // reach the third start for any first check: at the latest, checks fall after frames 400, 800,
    // 1200, 1600 and 2000, giving recordings of samples 400 to 799 and 1200 to 1599. The third
    // gathers at most 399 frames, too few for a block, so none of it reaches the encoder yet.
    QVector<qint16> samples(2000);
    for (int i = 0; i < samples.size(); ++i)
        samples[i] = qint16(i);
    QVERIFY(deliver(samples));

    // Start at the first check (that frame not recorded), stop at the next (that frame recorded), and so on;
    // the third recording is still being gathered.
    QCOMPARE(LameSpy::left, samples.mid(first, 400) + samples.mid(first + 800, 400));
    QCOMPARE(LameSpy::log.count("flush"), 2);
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 003 0:00:00"));
    for (int number : {1, 2}) {
        const QString problem = mp3Problem(session.file(number), 400, 8000, 1);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(fileBytes(session.file(number)).right(128), id3v1Tag({"Ann Caller", "Club", "Plus", "2024"}, number));
    }
}

void TestRecord::triggerStartTime_data()
{
    QTest::addColumn<bool>("soundActivated");
    QTest::addColumn<int>("startTime");
    QTest::addColumn<int>("startingCheck"); // 0: never

    QTest::newRow("0") << true << 0 << 1;
    // At 8000 Hz a check comes every 400 frames, and each loud one counts as 5 towards the start
    // time: 20 checks make 100. For 102 that is not enough, so the 21st starts the recording.
    QTest::newRow("100") << true << 100 << 20;
    QTest::newRow("102") << true << 102 << 21;
    QTest::newRow("sound activation off") << false << 0 << 0;
}

void TestRecord::triggerStartTime()
{
    QFETCH(bool, soundActivated);
    QFETCH(int, startTime);
    QFETCH(int, startingCheck);
    Session session;
    session.window.soundActivated = soundActivated;
    session.window.startLevel = 0; // every check is loud
    session.window.startTime = startTime;
    session.window.stopLevel = 0; // and none is quiet
    auto dialog = session.open();
    LameSpy::clear();
    const int firstCheck = framesToNextCheck(25);
    QVERIFY(deliver(tone(20000, 1)));
    // Closing the dialog encodes the incomplete last block, so the spy then holds every recorded
    // frame and the count can be exact.
    dialog.reset();
    // Recording begins after the frame of the starting check. If the first check falls on frame
    // 400 and the 21st starts, 20000 - (400 + 20 * 400) = 11600 frames are recorded.
    const int recorded = startingCheck ? 20000 - (firstCheck + (startingCheck - 1) * 400) : 0;
    QCOMPARE(LameSpy::left.size(), recorded);
    QCOMPARE(session.files().size(), 1);
}

void TestRecord::statusTexts()
{
    Session session;
    // With 001 to 999 taken, the number grows to a fourth digit rather than running out.
    for (int number = 1; number <= 999; ++number)
        QVERIFY(QFile(session.file(number)).open(QIODevice::WriteOnly));
    auto dialog = session.open();
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 1000"));
    // No event loop runs in this test, so time passes just through these direct calls. While the
    // dialog waits, a second changes neither text.
    dialog->OneSec();
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 1000"));
    QCOMPARE(text(dialog.get(), "label_Last"), QString("Last:"));

    click(dialog.get(), "pushButtonStartStopRecording");
    // Nothing has been measured yet, and the logarithm of a zero peak is minus infinity.
    QCOMPARE(text(dialog.get(), "label_Last"), QString("Last: 0:00:00 -infdB"));
    // A step of 16645 comes out of the 8000 Hz filter as a peak of 16384, half of full scale.
    QVERIFY(deliver(QVector<qint16>(8000, 16645)));
    // 65 seconds read as 0:01:05, and the peak is 20 * log10(16384 / 32768) = -6.02 dB.
    for (int i = 0; i < 65; ++i)
        dialog->OneSec();
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 1000 0:01:05"));
    QCOMPARE(text(dialog.get(), "label_Last"), QString("Last: 0:01:05 -6.0dB"));
    for (int i = 65; i < 307; ++i)
        dialog->OneSec();
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 1000 0:05:07"));
    // 36000 seconds are ten hours; the hours have no leading zero and simply grow wider.
    for (int i = 307; i < 36000; ++i)
        dialog->OneSec();
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 1000 10:00:00"));

    click(dialog.get(), "pushButtonStartStopRecording");
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 1001"));
    QCOMPARE(text(dialog.get(), "label_Last"), QString("Last: 10:00:00 -6.0dB"));
}

void TestRecord::levelControls()
{
    Session session;
    session.window.recLevel = 0;
    auto dialog = session.open();
    TestAudioInput *input = TestAudio::lastInput();
    // A level of 0 reaches the input at opening, yet the labels keep their starting texts. QSlider
    // sends valueChanged only when its value changes, so the last step below, from 100 to 0, does
    // write 0 and -infdB.
    QCOMPARE(input->volume(), 0.0);
    QCOMPARE(text(dialog.get(), "label_Level"), QString("Level"));
    QCOMPARE(text(dialog.get(), "label_dB"), QString("0.0dB"));

    auto *slider = widget<QSlider>(dialog.get(), "horizontalSliderLevel");
    const QList<QPair<int, QString>> steps = {{50, "-6.0dB"}, {10, "-20.0dB"}, {100, "0.0dB"}, {0, "-infdB"}};
    for (const auto &step : steps) {
        slider->setValue(step.first);
        QCOMPARE(text(dialog.get(), "label_Level"), QString::number(step.first));
        QCOMPARE(text(dialog.get(), "label_dB"), step.second);
        QCOMPARE(input->volume(), step.first / 100.0);
        // Each move is also stored in the window's setting, so the level outlives the dialog.
        QCOMPARE(session.window.recLevel, step.first);
    }

    // The readout shows the sound level of the last VU publication: a mean magnitude near 8192 reads about 100%.
    click(dialog.get(), "pushButtonLevel");
    // The click alone does not change the text; the percentage appears with the next VU
    // publication. After the second click the word is back at once and later audio leaves it
    // alone.
    QCOMPARE(text(dialog.get(), "pushButtonLevel"), QString("Level"));
    QVector<qint16> square(8000);
    for (int i = 0; i < square.size(); ++i)
        square[i] = i % 2 ? 8192 : -8192;
    QVERIFY(deliver(square));
    const QString readout = text(dialog.get(), "pushButtonLevel");
    QVERIFY2(readout.endsWith('%') && qAbs(readout.chopped(1).toInt() - 100) <= 3, qPrintable(readout));
    click(dialog.get(), "pushButtonLevel");
    QCOMPARE(text(dialog.get(), "pushButtonLevel"), QString("Level"));
    QVERIFY(deliver(square));
    QCOMPARE(text(dialog.get(), "pushButtonLevel"), QString("Level"));
}

void TestRecord::deviceNotFound_data()
{
    QTest::addColumn<QString>("source");
    QTest::newRow("unknown") << "Nope";
    // Names have to match exactly, and an empty name does not stand for a default device.
    QTest::newRow("case differs") << "mic";
    QTest::newRow("empty") << "";
}

void TestRecord::deviceNotFound()
{
    QFETCH(QString, source);
    Session session;
    session.window.source = source;
    // The watcher has to exist before open(), because the box comes up while the dialog is being
    // built.
    ModalWatcher watcher;
    auto dialog = session.open();
    QCOMPARE(watcher.texts(), QStringList{"Audio input device not found"});
    QCOMPARE(watcher.boxes.first().title, QString("Error"));
    QCOMPARE(watcher.boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(!TestAudio::lastInput());
    QVERIFY(session.files().isEmpty());
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record"));
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Start Recording"));
    QCOMPARE(LameSpy::log, QStringList{});

    // The slider has no input to act on here, but the setting still has to follow it.
    widget<QSlider>(dialog.get(), "horizontalSliderLevel")->setValue(30);
    QCOMPARE(session.window.recLevel, 30);
    click(dialog.get(), "pushButtonStartStopRecording");
    click(dialog.get(), "pushButtonStartStopRecording");
    QCOMPARE(session.files(), QStringList{"B001.mp3"});
    QCOMPARE(watcher.boxes.size(), 1);
}

void TestRecord::fileCannotBeOpened()
{
    Session session;
    session.window.saveFolder = session.dir.filePath("missing");
    ModalWatcher watcher;
    auto dialog = session.open();
    QCOMPARE(watcher.texts(), QStringList{"Unable to open file. Check your File Name and Save to path."});
    QCOMPARE(watcher.boxes.first().title, QString("Error"));
    QVERIFY(TestAudio::lastInput());
    // The input is created before the file is opened but started only after that succeeds, so a
    // bad folder leaves it idle.
    QVERIFY(!TestAudio::lastInput()->isStarted());
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record"));
}

// A trigger stop whose next file cannot be opened warns after the batch; while
// the box is up, capture, meters and trigger go on, and boxes come one at a time.
void TestRecord::warningsWaitForTheBatch()
{
    Session session;
    session.toggleAtEveryCheck();
    auto dialog = session.open();
    // The file already open is still written to after the move and ends up complete under the new
    // folder name, while later opens use the old path and fail. The temporary folder no longer
    // covers the moved one, so the test removes that itself at the end.
    const QString moved = session.dir.path() + "-moved";
    QVERIFY(QDir().rename(session.dir.path(), moved));
    auto *vu = widget<QProgressBar>(dialog.get(), "progressBarVULeft");

    QStringList shown;
    int mostOpenAtOnce = 0;
    bool metersMovedWhileShown = false;
    QTimer poll;
    poll.setInterval(5);
    // The timer fires only while an event loop runs, either the box's own or that of the QTRY
    // check below, so it can act while a box is up.
    connect(&poll, &QTimer::timeout, [&] {
        int open = 0;
        for (QWidget *top : QApplication::topLevelWidgets())
            open += qobject_cast<QMessageBox *>(top) && top->isVisible();
        mostOpenAtOnce = qMax(mostOpenAtOnce, open);
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        shown << box->text();
        if (shown.size() == 1) {
            // The bars run backwards, with 0 as full level. Set to the maximum first, the bar can
            // drop only if the batch delivered under the box really reaches the meters. That batch
            // also brings further stops and so further warnings.
            vu->setValue(vu->maximum());
            deliver(tone(2000, 1, 12000));
            metersMovedWhileShown = vu->value() < vu->maximum();
        }
        box->done(QMessageBox::Ok);
    });
    poll.start();

    QVERIFY(deliver(tone(2000, 1)));
    QVERIFY(shown.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    // The encoder is set up once for the first file and once more for each stop, so the count less
    // one is the number of failed opens. 2000 frames contain at least two stops.
    const int failedOpens = LameSpy::log.count("init") - 1;
    QVERIFY(failedOpens >= 2);
    // Both sides are read again on every try, because the batch delivered from the timer adds
    // failed opens while the boxes are being worked off.
    QTRY_COMPARE(shown.size(), LameSpy::log.count("init") - 1);
    QVERIFY(LameSpy::log.count("init") - 1 > failedOpens);
    QCOMPARE(shown.count("Unable to open file. Check your File Name and Save to path."), shown.size());
    QVERIFY(metersMovedWhileShown);
    QCOMPARE(mostOpenAtOnce, 1);

    // The file finished before the folder went away is whole.
    const QString problem = mp3Problem(moved + "/B001.mp3", 400, 8000, 1);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    dialog.reset();
    QDir(moved).removeRecursively();
}

void TestRecord::unusableRatesAndChannels_data()
{
    QTest::addColumn<int>("rate");
    QTest::addColumn<int>("channels");

    QTest::newRow("rate 0") << 0 << 2;
    QTest::newRow("rate 100") << 100 << 1;
    // At 8000 Hz a check comes every 25 blocks of 16 frames, which is a twentieth of a second. At
    // 300 Hz that time holds 15 frames, less than one block.
    QTest::newRow("rate 300") << 300 << 2;
    QTest::newRow("negative rate") << -44100 << 1;
    QTest::newRow("huge rate") << 2147483647 << 1;
    QTest::newRow("no channels") << 8000 << 0;
    QTest::newRow("four channels") << 8000 << 4;
    QTest::newRow("negative channels") << 44100 << -1;
}

// Settings the meters cannot work with: the dialog still opens files and
// captures, but nothing is metered, recorded or checked.
void TestRecord::unusableRatesAndChannels()
{
    QFETCH(int, rate);
    QFETCH(int, channels);
    Session session;
    session.window.rate = rate;
    session.window.channels = channels;
    session.toggleAtEveryCheck();
    ModalWatcher watcher;
    auto dialog = session.open();
    QVERIFY(TestAudio::lastInput()->isStarted());
    LameSpy::clear();
    for (int batch = 0; batch < 5; ++batch)
        QVERIFY(deliver(tone(3000, 2, 30000)));
    click(dialog.get(), "pushButtonStartStopRecording");
    QVERIFY(deliver(tone(3000, 2, 30000)));
    click(dialog.get(), "pushButtonStartStopRecording");
    QCOMPARE(LameSpy::left.size(), 0);
    QCOMPARE(LameSpy::nullHandles, 0);
    // 32768 is the silent end of the bars, so even these loud batches have not moved them.
    for (const char *name : {"progressBarVULeft", "progressBarPeakLeft"})
        QCOMPARE(widget<QProgressBar>(dialog.get(), name)->value(), 32768);
    // The button still works as usual: stopping leaves the first file and opens the second.
    QCOMPARE(session.files(), (QStringList{"B001.mp3", "B002.mp3"}));
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 002"));
    dialog.reset();
    QVERIFY(watcher.boxes.isEmpty());
}

void TestRecord::optionsOutsideTheirLists()
{
    Session session;
    session.window.channels = 2;
    // Each option is off its list and falls back on its own, giving the same encoder setup as the
    // Session's regular choices. The stereo input is therefore mixed to mono, with zeros on the
    // right.
    session.window.mp3Channels = 7;
    session.window.mp3Frequency = -1;
    session.window.mp3Bitrate = 18;
    session.window.mp3Encoding = 3;
    session.window.mp3Quality = -1;
    auto dialog = session.open();
    QCOMPARE(LameSpy::log,
             QStringList{"init"} + LameSpy::setup(8000, 1, 32000, 5, MONO, 64, vbr_off) + QStringList{"init_params"});
    click(dialog.get(), "pushButtonStartStopRecording");
    QVERIFY(deliver(tone(3000, 2)));
    click(dialog.get(), "pushButtonStartStopRecording");
    QCOMPARE(LameSpy::right, QVector<qint16>(3000, 0));
    const QString problem = mp3Problem(session.file(1), 3000, 8000, 1);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
}

void TestRecord::incompleteEncoderTable()
{
    Session session;
    // One absent function is enough to leave the encoder unused: not even init is called. Files
    // are still created, but they stay empty and no warning appears.
    session.window.lameApi.lame_get_brate = nullptr;
    ModalWatcher watcher;
    auto dialog = session.open();
    click(dialog.get(), "pushButtonStartStopRecording");
    QVERIFY(deliver(tone(5000, 1)));
    click(dialog.get(), "pushButtonStartStopRecording");
    dialog.reset();
    QCOMPARE(LameSpy::log, QStringList{});
    QCOMPARE(session.files(), (QStringList{"B001.mp3", "B002.mp3"}));
    QCOMPARE(QFileInfo(session.file(1)).size(), 0);
    QVERIFY(watcher.boxes.isEmpty());
}

void TestRecord::failedEncoderStart()
{
    Session session;
    // This has to come after the Session, whose constructor turns the switch off.
    LameSpy::failInit = true;
    ModalWatcher watcher;
    auto dialog = session.open();
    const QString text = "Unable to open MP3 stream\nCheck your settings.";
    QCOMPARE(watcher.texts(), QStringList{text});
    QCOMPARE(session.files(), QStringList{"B001.mp3"});
    // Unlike a file that cannot be opened, a failed encoder does not keep capture from starting,
    // so the meters can go on.
    QVERIFY(TestAudio::lastInput()->isStarted());
    click(dialog.get(), "pushButtonStartStopRecording");
    QVERIFY(deliver(tone(5000, 1)));
    click(dialog.get(), "pushButtonStartStopRecording");
    // The first warning came while the dialog was built. The one for the second file waits for the
    // event loop, hence the repeated check.
    QTRY_COMPARE(watcher.texts(), (QStringList{text, text}));
    QCOMPARE(LameSpy::log, (QStringList{"init", "init"}));
    QCOMPARE(LameSpy::nullHandles, 0);
    QCOMPARE(session.files(), (QStringList{"B001.mp3", "B002.mp3"}));
}

void TestRecord::clippingShowsFullBars()
{
    Session session;
    auto dialog = session.open();
    click(dialog.get(), "pushButtonStartStopRecording");
    QVector<qint16> square(8000);
    for (int i = 0; i < square.size(); ++i)
        square[i] = (i / 1000) % 2 ? -32768 : 32767;
    QVERIFY(deliver(square));
    // 0 is the full end of the bar. A peak beyond full scale has to stop there.
    QCOMPARE(widget<QProgressBar>(dialog.get(), "progressBarPeakLeft")->value(), 0);
    // Changing sign at every frame keeps the average magnitude high too, which the VU bar needs;
    // the long half-waves above were enough for the peak.
    for (int i = 0; i < square.size(); ++i)
        square[i] = i % 2 ? -32768 : 32767;
    QVERIFY(deliver(square));
    QCOMPARE(widget<QProgressBar>(dialog.get(), "progressBarVULeft")->value(), 0);
    dialog->OneSec();
    // The peak in dB is still reported as measured, above full scale.
    const QString last = text(dialog.get(), "label_Last");
    // In statusTexts a step of 16645 gives a peak of 16384. By that ratio the jump of 65535
    // between two half-waves gives about 64500, some 5.9 dB above 32768.
    QVERIFY2(last.startsWith("Last: 0:00:01 ") && last.endsWith("dB") && last.section(' ', 2).chopped(2).toDouble() > 5,
             qPrintable(last));
}

void TestRecord::writeFailureIsReportedOnce()
{
    Session session;
    ModalWatcher watcher;
    auto dialog = session.open();
    click(dialog.get(), "pushButtonStartStopRecording");

    // Files may grow to 3000 bytes: the third block of audio and the tag no longer fit.
    std::signal(SIGXFSZ, SIG_IGN);
    // With SIGXFSZ ignored, a write past the limit fails with an error instead of ending the
    // process. Only the soft limit is lowered, so the old value can be put back.
    rlimit original{};
    getrlimit(RLIMIT_FSIZE, &original);
    rlimit limited = original;
    limited.rlim_cur = 3000;
    setrlimit(RLIMIT_FSIZE, &limited);
    // Each batch is exactly one block, so the encoder runs on every one and writes go on being
    // tried after the first failure. Still, no box may open inside a batch.
    for (int batch = 0; batch < 8; ++batch)
        QVERIFY(deliver(tone(2048, 1, 6000, batch * 2048)));
    QVERIFY(watcher.boxes.isEmpty());
    click(dialog.get(), "pushButtonStartStopRecording");
    // The limit stays until the stop is done, so that finishing the file meets it too, and goes
    // before the next file is recorded. It holds for the whole process.
    setrlimit(RLIMIT_FSIZE, &original);

    const QString expected = QString("Unable to write to file %1. Check the free space and the Save to path.")
                                 .arg(QDir::toNativeSeparators(session.file(1)));
    QTRY_COMPARE(watcher.texts(), QStringList{expected});
    QCOMPARE(watcher.boxes.first().title, QString("Error"));

    // What was written before the failure plays; no tag follows the cut.
    const QByteArray written = fileBytes(session.file(1));
    QVERIFY2(written.size() > 0 && written.size() <= 3000, qPrintable(QString::number(written.size())));
    QVERIFY(!written.right(128).startsWith("TAG"));
    // A length of 0 is not what the cut file has, so other complaints are expected here; what
    // counts is that the audio written so far can be decoded.
    const QString errors = mp3Problem(session.file(1), 0, 8000, 1);
    QVERIFY2(!errors.contains("decode"), qPrintable(errors));
    QVERIFY(mp3Seconds(session.file(1)) > 0.1);

    // The next file starts afresh.
    click(dialog.get(), "pushButtonStartStopRecording");
    QVERIFY(deliver(tone(2048, 1)));
    click(dialog.get(), "pushButtonStartStopRecording");
    const QString next = mp3Problem(session.file(2), 2048, 8000, 1);
    QVERIFY2(next.isEmpty(), qPrintable(next));
    // Tracks count the tags written: the first file has none.
    QCOMPARE(fileBytes(session.file(2)).right(128), id3v1Tag({"Ann Caller", "Club", "Plus", "2024"}, 1));
    QCOMPARE(watcher.boxes.size(), 1);
}

void TestRecord::captureErrorIsReported()
{
    Session session;
    ModalWatcher watcher;
    auto dialog = session.open();
    TestAudio::lastInput()->fail(QAudio::IOError);
    // The error is noted at once, but the box waits for the event loop, just like the write and
    // open warnings.
    QVERIFY(watcher.boxes.isEmpty());
    QTRY_COMPARE(watcher.texts(), QStringList{"Audio input device Mic stopped with an error."});
    QCOMPARE(watcher.boxes.first().title, QString("Error"));
    TestAudio::lastInput()->fail(QAudio::FatalError);
    // Gives a second box time to appear. A later error, even of another kind, must not be reported
    // again.
    QTest::qWait(50);
    QCOMPARE(watcher.boxes.size(), 1);
}

// The dialog and its boxes are widgets and need the QApplication that this macro creates.
QTEST_MAIN(TestRecord)
#include "tst_record.moc"
