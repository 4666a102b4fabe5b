#include "app/Record.h"
#include "tests/audio/TestAudio.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/Mp3Check.h"
#include "tests/support/RecordingFixture.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>
#include <memory>

namespace
{

const QString device = QStringLiteral("Mic");

// Recording from the test device, through the dialog.
struct Session : RecordingFixture {
    Session() { settings.source = device; }

    std::unique_ptr<Record> open(CaptureTiming timing = {})
    {
        return std::make_unique<Record>(settings, api, counts, nullptr, timing);
    }
};

template <typename T> T *widget(QWidget *dialog, const char *name)
{
    T *child = dialog->findChild<T *>(QLatin1String(name));
    Q_ASSERT(child);
    return child;
}

QString text(QWidget *dialog, const char *name)
{
    if (auto *label = dialog->findChild<QLabel *>(QLatin1String(name)))
        return label->text();
    return widget<QPushButton>(dialog, name)->text();
}

void click(QWidget *dialog, const char *name) { widget<QPushButton>(dialog, name)->click(); }

// The recorder's clock ticks the given seconds at once.
void tick(QWidget *dialog, int seconds = 1)
{
    auto *recorder = dialog->findChild<Recorder *>();
    Q_ASSERT(recorder);
    for (int i = 0; i < seconds; ++i)
        recorder->oneSecond();
}

bool deliver(const QVector<qint16> &samples)
{
    TestAudioInput *input = TestAudio::lastInput();
    return input && input->deliver(samples);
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
    void statusTexts();
    void levelControls();
    void keysNeverCloseTheWindow_data();
    void keysNeverCloseTheWindow();
    void deviceNotFound_data();
    void deviceNotFound();
    void fileCannotBeOpened();
    void encoderProblemIsNamed_data();
    void encoderProblemIsNamed();
    void warningsWaitForTheBatch();
    void unusableRatesAndChannels_data();
    void unusableRatesAndChannels();
    void clippingShowsFullBars();
    void captureErrorIsReported();
    void lostInputFinishesTheFileAndRecordingGoesOn_data();
    void lostInputFinishesTheFileAndRecordingGoesOn();
    void longDeviceNameIsCutAtTheEnd();
};

void TestRecord::initTestCase() { TestAudio::useOnlyTestBackEnd(); }

void TestRecord::init() { TestAudio::setDevices({{"Other", {8000}, {1}}, {device, {8000, 44100}, {1, 2}}}); }

void TestRecord::opensTheFirstFreeFileAndWaits_data()
{
    QTest::addColumn<int>("channels");
    QTest::addColumn<int>("rate");
    QTest::addColumn<bool>("rightShown");

    QTest::newRow("mono") << 1 << 8000 << false;
    QTest::newRow("stereo") << 2 << 44100 << true;
    QTest::newRow("three channels") << 3 << 44100 << false;
}

void TestRecord::opensTheFirstFreeFileAndWaits()
{
    QFETCH(int, channels);
    QFETCH(int, rate);
    QFETCH(bool, rightShown);
    Session session;
    session.settings.channels = channels;
    session.settings.rate = rate;
    session.settings.recLevel = 40;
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
    QCOMPARE(text(dialog.get(), "label_dB"), QString("-8.0dB"));

    for (const char *name : {"label_Right", "label_RightLevel", "label_RightPeak"})
        QCOMPARE(widget<QLabel>(dialog.get(), name)->isHidden(), !rightShown);
    for (const char *name : {"progressBarVURight", "progressBarPeakRight"})
        QCOMPARE(widget<QProgressBar>(dialog.get(), name)->isHidden(), !rightShown);
    QCOMPARE(LameSpy::log,
             QStringList{"init"} + LameSpy::setup(rate, 1, 32000, 5, MONO, 64, vbr_off) + QStringList{"init_params"});

    dialog.reset();
    QVERIFY(!input || !TestAudio::lastInput());
}

void TestRecord::statusTexts()
{
    Session session;
    for (int number = 1; number <= 999; ++number)
        QVERIFY(QFile(session.file(number)).open(QIODevice::WriteOnly));
    auto dialog = session.open();
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 1000"));
    tick(dialog.get());
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 1000"));
    QCOMPARE(text(dialog.get(), "label_Last"), QString("Last:"));

    click(dialog.get(), "pushButtonStartStopRecording");
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Stop Recording"));
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 1000 0:00:00"));
    QCOMPARE(text(dialog.get(), "label_Last"), QString("Last: 0:00:00 -infdB"));
    // A step of 16645 comes out of the 8000 Hz filter as a peak of 16384, half of full scale.
    QVERIFY(deliver(QVector<qint16>(8000, 16645)));
    tick(dialog.get(), 65);
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 1000 0:01:05"));
    QCOMPARE(text(dialog.get(), "label_Last"), QString("Last: 0:01:05 -6.0dB"));
    tick(dialog.get(), 307 - 65);
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 1000 0:05:07"));
    tick(dialog.get(), 36000 - 307);
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 1000 10:00:00"));

    click(dialog.get(), "pushButtonStartStopRecording");
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 1001"));
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Start Recording"));
    QCOMPARE(text(dialog.get(), "label_Last"), QString("Last: 10:00:00 -6.0dB"));
}

void TestRecord::keysNeverCloseTheWindow_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");

    for (const char *button : {"pushButtonExit", "pushButtonStartStopRecording", "pushButtonLevel"})
        for (const auto &[name, key] : {std::pair{"Return", Qt::Key_Return}, std::pair{"Enter", Qt::Key_Enter},
                                        std::pair{"Escape", Qt::Key_Escape}})
            QTest::addRow("%s on %s", name, button) << button << int(key);
}

// One stray key never ends a recording; the Exit button and the window's close button still close the window.
void TestRecord::keysNeverCloseTheWindow()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    Session session;
    auto dialog = session.open();
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    click(dialog.get(), "pushButtonStartStopRecording");
    auto *button = widget<QPushButton>(dialog.get(), qPrintable(focus));
    button->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), button);

    QTest::keyClick(button, Qt::Key(key));
    QVERIFY(dialog->isVisible());
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Stop Recording"));

    if (focus == "pushButtonExit")
        click(dialog.get(), "pushButtonExit");
    else
        QVERIFY(dialog->close());
    QVERIFY(!dialog->isVisible());
}

void TestRecord::levelControls()
{
    Session session;
    session.settings.recLevel = 0;
    auto dialog = session.open();
    TestAudioInput *input = TestAudio::lastInput();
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
        QCOMPARE(dialog->recordingLevel(), step.first);
    }

    // The readout shows the sound level of the last VU publication: a mean magnitude near 8192 reads about 100%.
    click(dialog.get(), "pushButtonLevel");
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
    QTest::newRow("case differs") << "mic";
    QTest::newRow("empty") << "";
}

void TestRecord::deviceNotFound()
{
    QFETCH(QString, source);
    Session session;
    session.settings.source = source;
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

    widget<QSlider>(dialog.get(), "horizontalSliderLevel")->setValue(30);
    QCOMPARE(dialog->recordingLevel(), 30);
    click(dialog.get(), "pushButtonStartStopRecording");
    click(dialog.get(), "pushButtonStartStopRecording");
    QCOMPARE(session.files(), QStringList{"B001.mp3"});
    QCOMPARE(watcher.boxes.size(), 1);
}

void TestRecord::fileCannotBeOpened()
{
    Session session;
    session.settings.saveFolder = session.dir.filePath("missing");
    ModalWatcher watcher;
    auto dialog = session.open();
    QCOMPARE(watcher.texts(), QStringList{"Unable to open file. Check your File Name and Save to path."});
    QCOMPARE(watcher.boxes.first().title, QString("Error"));
    // Capture runs for the meters, and for a recording started once the folder is there.
    QVERIFY(TestAudio::lastInput()->isStarted());
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Not saving: cannot create file 001"));
}

void TestRecord::encoderProblemIsNamed_data()
{
    QTest::addColumn<bool>("libraryComplete");
    QTest::addColumn<bool>("initFails");
    QTest::addColumn<bool>("settingsRefused");
    QTest::addColumn<QString>("status");
    QTest::addColumn<int>("boxes"); // after a second file was opened

    const QString missing = QStringLiteral("Not saving: MP3 encoder missing");
    const QString refused = QStringLiteral("Not saving: the MP3 encoder refused these settings");
    QTest::newRow("library incomplete") << false << false << false << missing << 1;
    QTest::newRow("settings refused") << true << false << true << refused << 2;
    QTest::newRow("no stream made") << true << true << false << refused << 2;
}

// The status line says why nothing is saved: a library that is not there, or one that refuses these settings.
// Either way a box comes as the window opens, and again with each file for refused settings; files are still
// opened, and the waiting one removed at the end.
void TestRecord::encoderProblemIsNamed()
{
    QFETCH(bool, libraryComplete);
    QFETCH(bool, initFails);
    QFETCH(bool, settingsRefused);
    QFETCH(QString, status);
    QFETCH(int, boxes);
    Session session;
    if (!libraryComplete)
        session.api.lame_init_params = nullptr;
    LameSpy::failInit = initFails;
    LameSpy::failInitParams = settingsRefused;
    ModalWatcher watcher;
    auto dialog = session.open();
    QTRY_COMPARE(watcher.texts(), QStringList{"Unable to open MP3 stream\nCheck your settings."});
    // As the status line shows it: cut at the end where it is wider than the line.
    auto *label = widget<QLabel>(dialog.get(), "labelStatus");
    const QString shown = label->fontMetrics().elidedText(status, Qt::ElideRight, label->width());
    QVERIFY2(shown.startsWith(status.left(status.indexOf(QLatin1String(" these")))), qPrintable(shown));
    QCOMPARE(label->text(), shown);
    click(dialog.get(), "pushButtonStartStopRecording");
    QVERIFY(deliver(tone(8000, 1)));
    QCOMPARE(label->text(), shown);
    click(dialog.get(), "pushButtonStartStopRecording");
    QCOMPARE(label->text(), shown);
    if (shown != status)
        qInfo("the status line has no room for all of \"%s\": it shows \"%s\"", qPrintable(status), qPrintable(shown));
    QTRY_COMPARE(watcher.boxes.size(), boxes);
    dialog.reset();
    QCOMPARE(watcher.boxes.size(), boxes);
    QCOMPARE(session.files(), QStringList{"B001.mp3"});
}

// A trigger stop whose next file cannot be opened warns after the batch; while
// the box is up, capture, meters and trigger go on, and boxes come one at a time.
void TestRecord::warningsWaitForTheBatch()
{
    Session session;
    session.toggleAtEveryCheck();
    auto dialog = session.open();
    const QString moved = session.dir.path() + "-moved";
    QVERIFY(QDir().rename(session.dir.path(), moved));
    auto *vu = widget<QProgressBar>(dialog.get(), "progressBarVULeft");

    QStringList shown;
    int mostOpenAtOnce = 0;
    bool metersMovedWhileShown = false;
    QTimer poll;
    poll.setInterval(5);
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
    const int failedOpens = LameSpy::log.count("init") - 1;
    QVERIFY(failedOpens >= 2);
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
    session.settings.rate = rate;
    session.settings.channels = channels;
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
    for (const char *name : {"progressBarVULeft", "progressBarPeakLeft"})
        QCOMPARE(widget<QProgressBar>(dialog.get(), name)->value(), 32768);
    QCOMPARE(session.files(), (QStringList{"B001.mp3", "B002.mp3"}));
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 002"));
    dialog.reset();
    QVERIFY(watcher.boxes.isEmpty());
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
    QCOMPARE(widget<QProgressBar>(dialog.get(), "progressBarPeakLeft")->value(), 0);
    for (int i = 0; i < square.size(); ++i)
        square[i] = i % 2 ? -32768 : 32767;
    QVERIFY(deliver(square));
    QCOMPARE(widget<QProgressBar>(dialog.get(), "progressBarVULeft")->value(), 0);
    tick(dialog.get());
    // The peak in dB is still reported as measured, above full scale.
    const QString last = text(dialog.get(), "label_Last");
    QVERIFY2(last.startsWith("Last: 0:00:01 ") && last.endsWith("dB") && last.section(' ', 2).chopped(2).toDouble() > 5,
             qPrintable(last));
}

void TestRecord::captureErrorIsReported()
{
    Session session;
    ModalWatcher watcher;
    auto dialog = session.open();
    TestAudio::lastInput()->fail(QAudio::IOError);
    QVERIFY(watcher.boxes.isEmpty());
    QTRY_COMPARE(watcher.texts(), QStringList{"Audio input device Mic stopped with an error."});
    QCOMPARE(watcher.boxes.first().title, QString("Error"));
    TestAudio::lastInput()->fail(QAudio::FatalError);
    QTest::qWait(50);
    QCOMPARE(watcher.boxes.size(), 1);
}

void TestRecord::lostInputFinishesTheFileAndRecordingGoesOn_data()
{
    QTest::addColumn<bool>("withError");
    QTest::addColumn<bool>("soundActivated");
    QTest::newRow("silent, recording by hand") << false << false;
    QTest::newRow("error, recording by hand") << true << false;
    QTest::newRow("silent, sound activated") << false << true;
}

// The device vanishes halfway through a recording and comes back: the first file is whole, one box, the
// status says what the dialog waits for, and the sound after the return goes into the next file.
void TestRecord::lostInputFinishesTheFileAndRecordingGoesOn()
{
    QFETCH(bool, withError);
    QFETCH(bool, soundActivated);
    Session session;
    session.settings.soundActivated = soundActivated;
    session.settings.startLevel = 0;
    session.settings.startTime = 0;
    session.settings.stopLevel = 0;
    session.settings.stopTime = 1000;
    ModalWatcher watcher;
    auto dialog = session.open({150, 20});
    click(dialog.get(), "pushButtonStartStopRecording");
    LameSpy::clear();
    QVERIFY(deliver(tone(2000, 1)));
    QVERIFY(deliver(tone(2000, 1, 6000, 2000)));
    auto *vu = widget<QProgressBar>(dialog.get(), "progressBarVULeft");
    auto *peak = widget<QProgressBar>(dialog.get(), "progressBarPeakLeft");
    QVERIFY(vu->value() < vu->maximum() && peak->value() < peak->maximum());

    TestAudio::setDevices({{"Other", {8000}, {1}}});
    if (withError)
        TestAudio::lastInput()->fail(QAudio::IOError);
    QTRY_COMPARE(watcher.texts(), QStringList{"Audio input device Mic stopped with an error."});
    QCOMPARE(watcher.boxes.first().title, QString("Error"));
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Input lost: waiting for Mic"));
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Start Recording"));
    // Nothing is heard while the device is away: the bars are empty.
    QCOMPARE(vu->value(), vu->maximum());
    QCOMPARE(peak->value(), peak->maximum());
    QCOMPARE(session.files(), (QStringList{"B001.mp3", "B002.mp3"}));
    const QString problem = mp3Problem(session.file(1), 4000, 8000, 1);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(LameSpy::left.size(), 4000);
    tick(dialog.get());
    QTest::qWait(200);
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Input lost: waiting for Mic"));
    QCOMPARE(watcher.boxes.size(), 1);

    const int made = TestAudio::inputsMade();
    TestAudio::setDevices({{"Other", {8000}, {1}}, {device, {8000}, {1}}});
    QTRY_VERIFY(TestAudio::inputsMade() > made && TestAudio::lastInput()->isStarted());
    QVERIFY(deliver(tone(3000, 1)));
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 002 0:00:00"));
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Stop Recording"));
    click(dialog.get(), "pushButtonStartStopRecording");
    // By hand the whole batch goes on in file 002; the trigger starts it on its first check, and the lead-in brings
    // the frames heard since the return, none from before the loss.
    const int resumed = LameSpy::left.size() - 4000;
    QCOMPARE(resumed, 3000);
    const QString second = mp3Problem(session.file(2), resumed, 8000, 1);
    QVERIFY2(second.isEmpty(), qPrintable(second));
    QCOMPARE(session.files(), (QStringList{"B001.mp3", "B002.mp3", "B003.mp3"}));
    dialog.reset();
    QCOMPARE(watcher.boxes.size(), 1);
}

// A device of a real-world name: the status keeps saying what happened, and the box names the whole device.
void TestRecord::longDeviceNameIsCutAtTheEnd()
{
    const QString name = "alsa_input.usb-Burr-Brown_from_TI_USB_Audio_CODEC-00.analog-stereo";
    TestAudio::setDevices({{name, {8000}, {1}}});
    Session session;
    session.settings.source = name;
    ModalWatcher watcher;
    auto dialog = session.open({150, 20});
    TestAudio::lastInput()->fail(QAudio::IOError);
    QTRY_COMPARE(watcher.texts(), QStringList{"Audio input device " + name + " stopped with an error."});
    auto *status = widget<QLabel>(dialog.get(), "labelStatus");
    QVERIFY2(status->text().startsWith("Input lost: waiting for alsa_input.usb") &&
                 status->text().endsWith(QChar(0x2026)),
             qPrintable(status->text()));
    QVERIFY(status->fontMetrics().horizontalAdvance(status->text()) <= status->width());
}

QTEST_MAIN(TestRecord)
#include "tst_record.moc"
