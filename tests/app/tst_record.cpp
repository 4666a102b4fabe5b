// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MeterBar.h"
#include "app/Record.h"
#include "app/WarningBoxes.h"
#include "record/DecibelText.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/Mp3Check.h"
#include "tests/support/RecordingFixture.h"
#include "tests/support/TestCaptureSystem.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QSlider>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <cmath>
#include <memory>

namespace
{

const QString device = QStringLiteral("Mic");

// Recording from the test device, through the dialog, which is given the device as the list has it now.
struct Session : RecordingFixture {
    explicit Session(TestCaptureSystem &system) : captures(system) { settings.source = device; }

    // Shown, as the main window shows it: its boxes wait for it to be up.
    std::unique_ptr<Record> open()
    {
        auto dialog =
            std::make_unique<Record>(settings, captures.devices().named(settings.source), captures, api, counts);
        dialog->show();
        return dialog;
    }

    TestCaptureSystem &captures;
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

// A key as the keyboard sends it: to the widget with the focus, through the window's shortcuts first.
void press(QWidget *dialog, Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QWidget *focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : dialog, key, modifiers);
}

// Tab from the window, in the order the window reads: the level readout, the slider, then Start/Stop.
bool tabToStartStop(QWidget *dialog)
{
    QStringList visited;
    for (int i = 0; i < 3; ++i) {
        press(dialog, Qt::Key_Tab);
        visited << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString());
    }
    return visited == QStringList{"pushButtonLevel", "horizontalSliderLevel", "pushButtonStartStopRecording"};
}

std::unique_ptr<Record> showActive(std::unique_ptr<Record> dialog)
{
    dialog->show();
    QApplication::setActiveWindow(dialog.get());
    if (!QTest::qWaitForWindowActive(dialog.get()))
        return nullptr;
    return dialog;
}

// The recorder's clock ticks the given seconds at once.
void tick(QWidget *dialog, int seconds = 1)
{
    auto *recorder = dialog->findChild<Recorder *>();
    Q_ASSERT(recorder);
    for (int i = 0; i < seconds; ++i)
        recorder->oneSecond();
}

// What was recorded so far is on the disk, and what became of it is shown.
void settle(QWidget *dialog) { dialog->findChild<Recorder *>()->waitForDisk(); }

// Steps run one after the other from a timer, each as soon as it says it is done: they go on while a modal box
// holds its own event loop, which a test's own code cannot.
struct Steps {
    Steps()
    {
        QObject::connect(&timer, &QTimer::timeout, [this] {
            while (!steps.isEmpty() && steps.first()())
                steps.removeFirst();
        });
        timer.start(10);
    }
    Steps &operator<<(std::function<bool()> step)
    {
        steps << std::move(step);
        return *this;
    }
    bool done() const { return steps.isEmpty(); }

    QList<std::function<bool()>> steps;
    QTimer timer;
};

} // namespace

class TestRecord : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void opensTheFirstFreeFileAndWaits_data();
    void opensTheFirstFreeFileAndWaits();
    void statusTexts();
    void decibelTexts_data();
    void decibelTexts();
    void clipMarkIsRedWhenLit();
    void levelControls();
    void setLevelsFromTheHall();
    void keysNeverCloseTheWindow_data();
    void keysNeverCloseTheWindow();
    void strayKeysChangeNothing_data();
    void strayKeysChangeNothing();
    void keyboardReachesTheButtonsOnPurpose();
    void markAndNewFileOnPurposeOnly();
    void tonightListsTheEveningAndTitlesIt();
    void clickBesideTheButtonsDisarmsSpace_data();
    void clickBesideTheButtonsDisarmsSpace();
    void pressJustAfterTheTriggerMeansTheStateBefore_data();
    void pressJustAfterTheTriggerMeansTheStateBefore();
    void deviceNotFound_data();
    void deviceNotFound();
    void noDeviceAtAll();
    void deviceNotFoundWithSoundActivation();
    void fileCannotBeOpened();
    void encoderProblemIsNamed_data();
    void encoderProblemIsNamed();
    void warningsWaitForTheBatch();
    void unusableRatesAndChannels_data();
    void unusableRatesAndChannels();
    void clippingShowsFullBars();
    void captureErrorIsReported();
    void mutedInputIsSaidUntilUnmuted_data();
    void mutedInputIsSaidUntilUnmuted();
    void lostInputFinishesTheFileAndRecordingGoesOn_data();
    void lostInputFinishesTheFileAndRecordingGoesOn();
    void stopCallsOffTheRecordingThatWouldGoOn();
    void deviceNameInTheStatus_data();
    void deviceNameInTheStatus();
    void oneBoxPerCauseGoneWithIt();
    void boxGoesWithItsCause();
    void boxLeavesTheWindowWorking();

private:
    // Hands the samples to the capture made last, as its device would.
    bool deliver(const QVector<qint16> &samples)
    {
        TestCapture *capture = captures.lastCapture();
        return capture && capture->deliver(samples);
    }

    TestCaptureSystem captures;
};

void TestRecord::init() { captures.setDevices({{"Other", {8000}, {1}}, {device, {8000, 44100}, {1, 2}}}); }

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
    Session session(captures);
    session.settings.channels = channels;
    session.settings.rate = rate;
    session.settings.recLevel = 40;
    for (int number : {1, 2})
        QVERIFY(QFile(session.file(number)).open(QIODevice::WriteOnly));

    auto dialog = session.open();
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 003"));
    QCOMPARE(text(dialog.get(), "labelInput"), QString("from Mic"));
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Start Recording"));
    QCOMPARE(session.files(), (QStringList{"B001.mp3", "B002.mp3", "B003.mp3"}));
    QCOMPARE(QFileInfo(session.file(3)).size(), 0);
    // Shrunk, it would hide Stop and Exit.
    QCOMPARE(dialog->minimumSize(), dialog->maximumSize());

    TestCapture *input = captures.lastCapture();
    QVERIFY(input && input->isStarted());
    QCOMPARE(input->deviceName(), device);
    // The device as listed when the window opened, at the rate and channel count of the settings.
    QCOMPARE(input->device().sampleRates, (QList<int>{8000, 44100}));
    QCOMPARE(input->rate(), rate);
    QCOMPARE(input->channels(), channels);
    QCOMPARE(text(dialog.get(), "label_Level"), QString("40"));
    QCOMPARE(text(dialog.get(), "label_dB"), QString("-8.0dB"));

    for (const char *name : {"label_Right", "label_RightLevel", "label_RightPeak"})
        QCOMPARE(widget<QLabel>(dialog.get(), name)->isHidden(), !rightShown);
    for (const char *name : {"progressBarVURight", "progressBarPeakRight"})
        QCOMPARE(widget<QProgressBar>(dialog.get(), name)->isHidden(), !rightShown);
    QCOMPARE(LameSpy::log,
             QStringList{"init"} + LameSpy::setup(rate, 1, 32000, 5, MONO, 64, vbr_off) + QStringList{"init_params"});

    dialog.reset();
    QVERIFY(!input || !captures.lastCapture());
}

// The recording time is the time of the sound in the file, whatever the clock says.
void TestRecord::statusTexts()
{
    Session session(captures);
    for (int number = 1; number <= 999; ++number)
        QVERIFY(QFile(session.file(number)).open(QIODevice::WriteOnly));
    auto dialog = session.open();
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 1000"));
    QCOMPARE(text(dialog.get(), "labelInput"), QString("from Mic"));
    QVERIFY(deliver(QVector<qint16>(8000, 0)));
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 1000"));
    QCOMPARE(text(dialog.get(), "labelInput"), QString("from Mic"));
    QCOMPARE(text(dialog.get(), "label_Last"), QString("Last:"));

    click(dialog.get(), "pushButtonStartStopRecording");
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Stop Recording"));
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 1000 0:00:00"));
    QCOMPARE(text(dialog.get(), "label_Last"), QString("Last: 0:00:00 -infdB"));
    // A step of 16645 comes out of the 8000 Hz filter as a peak of 16384, half of full scale.
    QVERIFY(deliver(QVector<qint16>(8000, 16645)));
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 1000 0:00:01"));
    for (int i = 1; i < 65; ++i)
        QVERIFY(deliver(QVector<qint16>(8000, 16645)));
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 1000 0:01:05"));
    QCOMPARE(text(dialog.get(), "label_Last"), QString("Last: 0:01:05 -6.0dB"));
    QVERIFY(deliver(QVector<qint16>(8000 * 242 + 7999, 16645)));
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 1000 0:05:07"));

    click(dialog.get(), "pushButtonStartStopRecording");
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 1001"));
    QCOMPARE(text(dialog.get(), "labelInput"), QString("from Mic"));
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Start Recording"));
    QCOMPARE(text(dialog.get(), "label_Last"), QString("Last: 0:05:07 -6.0dB"));
}

void TestRecord::decibelTexts_data()
{
    QTest::addColumn<double>("dB");
    QTest::addColumn<QString>("shown");
    QTest::newRow("full scale") << 0.0 << "0.0dB";
    QTest::newRow("a peak of 32767") << 20 * std::log10(32767 / 32768.0) << "0.0dB";
    QTest::newRow("just below zero") << -0.04 << "0.0dB";
    QTest::newRow("half scale") << 20 * std::log10(0.5) << "-6.0dB";
    QTest::newRow("silence") << -qInf() << "-infdB";
}

// Qt 5 and Qt 6 show the same texts: never "-0.0dB".
void TestRecord::decibelTexts()
{
    QFETCH(double, dB);
    QTEST(decibelText(dB), "shown");
}

namespace
{
// The share of the button's pixels that are plainly red.
double redShare(QWidget *button)
{
    const QImage image = button->grab().toImage();
    int red = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            red += pixel.red() > 180 && pixel.green() < 80 && pixel.blue() < 80;
        }
    }
    return double(red) / (image.width() * image.height());
}
} // namespace

// Lit by a clip, the mark is a red patch across the hall; dim and disabled otherwise, and a click puts it out.
void TestRecord::clipMarkIsRedWhenLit()
{
    Session session(captures);
    auto dialog = showActive(session.open());
    QVERIFY(dialog);
    auto *mark = widget<QPushButton>(dialog.get(), "pushButtonClip");
    QVERIFY(!mark->isEnabled());
    QCOMPARE(redShare(mark), 0.0);
    QVERIFY(deliver(QVector<qint16>(800, 32767)));
    QVERIFY(mark->isEnabled());
    QVERIFY2(redShare(mark) > 0.5, qPrintable(QString::number(redShare(mark))));
    mark->click();
    QVERIFY(!mark->isEnabled());
    QCOMPARE(redShare(mark), 0.0);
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
    Session session(captures);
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

void TestRecord::strayKeysChangeNothing_data()
{
    QTest::addColumn<bool>("afterClick");
    QTest::addColumn<int>("key");

    for (const bool afterClick : {false, true})
        for (const auto &[name, key] :
             {std::pair{"Space", Qt::Key_Space}, std::pair{"Return", Qt::Key_Return}, std::pair{"Enter", Qt::Key_Enter},
              std::pair{"Escape", Qt::Key_Escape}, std::pair{"S", Qt::Key_S}, std::pair{"X", Qt::Key_X}})
            QTest::addRow("%s %s", name, afterClick ? "after a click on Start" : "after opening")
                << afterClick << int(key);
}

// Neither opening the window nor clicking Start/Stop leaves a button with the focus: a key pressed by accident
// neither starts, stops nor closes anything.
void TestRecord::strayKeysChangeNothing()
{
    QFETCH(bool, afterClick);
    QFETCH(int, key);
    Session session(captures);
    auto dialog = showActive(session.open());
    QVERIFY(dialog);
    const QString shown = afterClick ? "&Stop Recording" : "&Start Recording";
    if (afterClick)
        QTest::mouseClick(widget<QPushButton>(dialog.get(), "pushButtonStartStopRecording"), Qt::LeftButton);
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), shown);

    for (int time = 0; time < 3; ++time)
        press(dialog.get(), Qt::Key(key));
    QCoreApplication::processEvents();
    QVERIFY(dialog->isVisible());
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), shown);
    QCOMPARE(session.files(), QStringList{"B001.mp3"});
}

// Tab then Space, or a mnemonic, presses a button: on purpose, not by a stray key.
void TestRecord::keyboardReachesTheButtonsOnPurpose()
{
    Session session(captures);
    auto dialog = showActive(session.open());
    QVERIFY(dialog);
    QVERIFY(tabToStartStop(dialog.get()));
    press(dialog.get(), Qt::Key_Space);
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Stop Recording"));
    QVERIFY(deliver(tone(8000, 1)));
    press(dialog.get(), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Start Recording"));
    QVERIFY(deliver(tone(8000, 1)));
    press(dialog.get(), Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Stop Recording"));
    QVERIFY(deliver(tone(8000, 1)));
    QTest::qWait(200);
    press(dialog.get(), Qt::Key_X, Qt::AltModifier);
    QTRY_VERIFY(!dialog->isVisible());
    QCOMPARE(session.files(), (QStringList{"B001.mp3", "B002.mp3"}));
}

// After Tab, a click anywhere but on a button (a meter, a label, the window) takes the focus off the buttons again,
// so a stray Space later presses nothing.
void TestRecord::clickBesideTheButtonsDisarmsSpace_data()
{
    QTest::addColumn<QString>("clicked");
    QTest::newRow("meter") << "progressBarVULeft";
    QTest::newRow("status line") << "labelStatus";
    QTest::newRow("window") << "Record";
}

void TestRecord::clickBesideTheButtonsDisarmsSpace()
{
    QFETCH(QString, clicked);
    Session session(captures);
    auto dialog = showActive(session.open());
    QVERIFY(dialog);
    QVERIFY(tabToStartStop(dialog.get()));
    QWidget *target = clicked == "Record" ? dialog.get() : dialog->findChild<QWidget *>(clicked);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, clicked == "Record" ? QPoint(5, 120) : QPoint(3, 3));
    QVERIFY(QApplication::focusWidget() != widget<QPushButton>(dialog.get(), "pushButtonStartStopRecording"));
    press(dialog.get(), Qt::Key_Space);
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Start Recording"));
}

void TestRecord::pressJustAfterTheTriggerMeansTheStateBefore_data()
{
    QTest::addColumn<bool>("triggerStarts");
    QTest::addColumn<int>("framesUntilPress");
    QTest::addColumn<bool>("pressChangesState");

    QTest::newRow("Stop at once after the sound stopped the recording") << false << 0 << false;
    QTest::newRow("Stop half a second after the sound stopped the recording") << false << 4000 << false;
    QTest::newRow("Start two seconds after the sound stopped the recording") << false << 16000 << true;
    QTest::newRow("Start at once after the sound started a recording") << true << 0 << false;
    QTest::newRow("Start half a second after the sound started a recording") << true << 4000 << false;
    QTest::newRow("Stop two seconds after the sound started a recording") << true << 16000 << true;
}

// The caller saw Stop and pressed it just as the sound level stopped the recording (or Start as it started one):
// the press does not turn the state straight back.
void TestRecord::pressJustAfterTheTriggerMeansTheStateBefore()
{
    QFETCH(bool, triggerStarts);
    QFETCH(int, framesUntilPress);
    QFETCH(bool, pressChangesState);
    Session session(captures);
    session.settings.soundActivated = true;
    session.settings.startTime = 0;
    session.settings.stopTime = 0;
    auto dialog = session.open();
    // Two seconds in the state before, then a quarter of a second that changes it.
    const auto sound = [](bool loud, int frames) { return loud ? tone(frames, 1) : QVector<qint16>(frames); };
    QVERIFY(deliver(sound(!triggerStarts, 16000)));
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"),
             QString(triggerStarts ? "&Start Recording" : "&Stop Recording"));
    QVERIFY(deliver(sound(triggerStarts, 2000)));
    const QString changed = triggerStarts ? "&Stop Recording" : "&Start Recording";
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), changed);
    const QStringList files = session.files();
    if (framesUntilPress > 0)
        QVERIFY(deliver(sound(triggerStarts, framesUntilPress)));

    click(dialog.get(), "pushButtonStartStopRecording");
    const QString other = triggerStarts ? "&Start Recording" : "&Stop Recording";
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), pressChangesState ? other : changed);
    if (!pressChangesState) {
        QCOMPARE(session.files(), files);
        // Only that one press: the next, half a second later (no double click), acts as the button shows.
        QVERIFY(deliver(sound(triggerStarts, 4000)));
        click(dialog.get(), "pushButtonStartStopRecording");
        QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), other);
    }
}

// A hall that the default levels take for a calling: the first recording starts on it and goes on. Set Levels
// listens and asks while the recording goes on, and the levels kept stop it; Cancel keeps the levels as they were.
void TestRecord::setLevelsFromTheHall()
{
    Session session(captures);
    session.settings.soundActivated = true;
    session.settings.startTime = 0;
    session.settings.stopTime = 100;
    const auto level = [](int soundLevel, double seconds) { return tone(int(seconds * 8000), 1, soundLevel * 135); };
    auto dialog = session.open();
    QSignalSpy kept(dialog.get(), &Record::levelsKept);
    auto *vu = widget<MeterBar>(dialog.get(), "progressBarVULeft");
    const auto markedLevels = [vu] {
        QList<int> levels;
        for (const MeterBar::Mark &mark : vu->marks())
            levels << mark.level;
        return levels;
    };
    QCOMPARE(text(dialog.get(), "labelLevels"), QString("Start Level 5, Stop Level 5"));
    QCOMPARE(markedLevels(), (QList<int>{vuBarLevel(5), vuBarLevel(5)}));
    QVERIFY(deliver(level(11, 1)));
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 001 0:00:01"));

    auto *setLevels = widget<QPushButton>(dialog.get(), "pushButtonSetLevels");
    auto *use = widget<QPushButton>(dialog.get(), "pushButtonUseLevels");
    auto *cancel = widget<QPushButton>(dialog.get(), "pushButtonCancelLevels");
    QVERIFY(setLevels->isEnabled() && use->isHidden() && cancel->isHidden());
    click(dialog.get(), "pushButtonSetLevels");
    QCOMPARE(text(dialog.get(), "labelLevels"), QString("Listening to the hall: leave it as it is between tips"));
    QVERIFY(!setLevels->isEnabled() && use->isHidden() && cancel->isVisible());
    QVERIFY(widget<QPushButton>(dialog.get(), "pushButtonStartStopRecording")->isEnabled());
    QVERIFY(deliver(level(11, LevelsMeasurement::stepSeconds)));
    QCOMPARE(text(dialog.get(), "labelLevels"), QString("Now call as you would, for about 10 seconds"));
    QVERIFY(deliver(level(11, 1) + level(35, 8) + level(11, 1)));
    const QString suggested = text(dialog.get(), "labelLevels");
    const QRegularExpressionMatch numbers =
        QRegularExpression("^The hall reads 11, your calling \\d+\\. Start Level (\\d+), Stop Level (\\d+)\\.$")
            .match(suggested);
    QVERIFY2(numbers.hasMatch(), qPrintable(suggested));
    QVERIFY(setLevels->isEnabled() && use->isVisible() && cancel->isVisible());
    QCOMPARE(text(dialog.get(), "labelStatus").left(18), QString("Recording track 00"));

    click(dialog.get(), "pushButtonUseLevels");
    const int startLevel = numbers.captured(1).toInt();
    const int stopLevel = numbers.captured(2).toInt();
    QCOMPARE(kept.size(), 1);
    QCOMPARE(kept.first(), (QVariantList{startLevel, stopLevel}));
    QCOMPARE(text(dialog.get(), "labelLevels"),
             QString("Start Level %1, Stop Level %2").arg(startLevel).arg(stopLevel));
    QCOMPARE(markedLevels(), (QList<int>{vuBarLevel(startLevel), vuBarLevel(stopLevel)}));
    QVERIFY(use->isHidden() && cancel->isHidden());
    // In force at once: the hall now stops the recording, after the stop time, and starts none.
    QVERIFY(deliver(level(11, 3)));
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 002"));

    click(dialog.get(), "pushButtonSetLevels");
    QVERIFY(deliver(level(11, LevelsMeasurement::stepSeconds)));
    click(dialog.get(), "pushButtonCancelLevels");
    QCOMPARE(text(dialog.get(), "labelLevels"),
             QString("Start Level %1, Stop Level %2").arg(startLevel).arg(stopLevel));
    QVERIFY(setLevels->isEnabled() && use->isHidden() && cancel->isHidden());
    QCOMPARE(kept.size(), 1);
}

void TestRecord::levelControls()
{
    Session session(captures);
    session.settings.recLevel = 0;
    auto dialog = session.open();
    QCOMPARE(text(dialog.get(), "label_Level"), QString("Level"));
    QCOMPARE(text(dialog.get(), "label_dB"), QString("0.0dB"));

    auto *slider = widget<QSlider>(dialog.get(), "horizontalSliderLevel");
    const QList<QPair<int, QString>> steps = {{50, "-6.0dB"}, {10, "-20.0dB"}, {100, "0.0dB"}, {0, "-infdB"}};
    for (const auto &step : steps) {
        slider->setValue(step.first);
        QCOMPARE(text(dialog.get(), "label_Level"), QString::number(step.first));
        QCOMPARE(text(dialog.get(), "label_dB"), step.second);
        QCOMPARE(dialog->recordingLevel(), step.first);
    }

    // The readout shows the sound level of the last VU publication: a mean magnitude near 8192 reads about 100%
    // at full level, and the level scales what is heard.
    click(dialog.get(), "pushButtonLevel");
    QCOMPARE(text(dialog.get(), "pushButtonLevel"), QString("Level"));
    QVector<qint16> square(8000);
    for (int i = 0; i < square.size(); ++i)
        square[i] = i % 2 ? 8192 : -8192;
    for (const auto &[level, reading] : {std::pair{0, 0}, std::pair{100, 100}, std::pair{50, 50}}) {
        slider->setValue(level);
        QVERIFY(deliver(square));
        QVERIFY(deliver(square));
        const QString readout = text(dialog.get(), "pushButtonLevel");
        QVERIFY2(readout.endsWith('%') && qAbs(readout.chopped(1).toInt() - reading) <= 3,
                 qPrintable(QString("%1 at level %2").arg(readout).arg(level)));
    }
    click(dialog.get(), "pushButtonLevel");
    QCOMPARE(text(dialog.get(), "pushButtonLevel"), QString("Level"));
    QVERIFY(deliver(square));
    QCOMPARE(text(dialog.get(), "pushButtonLevel"), QString("Level"));
}

void TestRecord::deviceNotFound_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<bool>("pluggedIn");
    QTest::newRow("unknown") << "Nope" << true;
    QTest::newRow("case differs") << "mic" << true;
}

// A window opened with nothing to record from at all (no device is listed) says so, and does not promise to wait.
void TestRecord::noDeviceAtAll()
{
    captures.setDevices({});
    Session session(captures);
    session.settings.source.clear();
    ModalWatcher watcher;
    auto dialog = session.open();
    QTRY_COMPARE(watcher.texts(), QStringList{"No audio input device is connected. Connect one, then close this window "
                                              "and press Record again."});
    QCOMPARE(text(dialog.get(), "labelInput"), QString("No audio input device"));
    click(dialog.get(), "pushButtonStartStopRecording");
    click(dialog.get(), "pushButtonStartStopRecording");
    dialog.reset();
    QCOMPARE(session.files(), QStringList{});
}

// A device missing when the window opens is waited for as a lost one, and recorded from once it is there.
void TestRecord::deviceNotFound()
{
    QFETCH(QString, source);
    QFETCH(bool, pluggedIn);
    Session session(captures);
    session.settings.source = source;
    ModalWatcher watcher;
    auto dialog = session.open();
    QTRY_COMPARE(watcher.texts(),
                 QStringList{"Audio input device " + source +
                             " not found. Press Start Recording now and it starts as soon as the device "
                             "is there."});
    QCOMPARE(watcher.boxes.first().title, QString("Error"));
    QCOMPARE(watcher.boxes.first().buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QVERIFY(captures.lastCapture()->isLost());
    QVERIFY(!deliver(tone(800, 1)));
    QCOMPARE(session.files(), QStringList{"B001.mp3"});
    QCOMPARE(text(dialog.get(), "labelInput"), "Input lost: waiting for " + source);
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Start Recording"));
    // As the box says: Start pressed now records the device from its first sound on.
    click(dialog.get(), "pushButtonStartStopRecording");
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Stop Recording"));
    if (!pluggedIn)
        return;

    captures.setDevices({{source, {8000}, {1}}});
    QVERIFY(deliver(tone(8000, 1)));
    // The recording time keeps the status line; the return is said below it.
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 001 0:00:01"));
    QVERIFY(text(dialog.get(), "labelInput").startsWith("Input back at "));
    click(dialog.get(), "pushButtonStartStopRecording");
    settle(dialog.get());
    const QString recorded = mp3Problem(session.file(1), 8000, 8000, 1);
    QVERIFY2(recorded.isEmpty(), qPrintable(recorded));
    QCOMPARE(watcher.boxes.size(), 1);
}

// With sound activation the box promises what the sound level does by itself.
void TestRecord::deviceNotFoundWithSoundActivation()
{
    Session session(captures);
    session.settings.source = QStringLiteral("Nope");
    session.toggleAtEveryCheck();
    ModalWatcher watcher;
    auto dialog = session.open();
    QTRY_COMPARE(watcher.texts(),
                 QStringList{"Audio input device Nope not found. Recording starts as soon as it is there."});
}

void TestRecord::fileCannotBeOpened()
{
    Session session(captures);
    session.settings.saveFolder = session.dir.filePath("missing");
    ModalWatcher watcher;
    auto dialog = session.open();
    QTRY_COMPARE(watcher.texts(), QStringList{"Unable to open file. Check your File Name and Save to path."});
    QCOMPARE(watcher.boxes.first().title, QString("Error"));
    // Capture runs for the meters, and for a recording started once the folder is there.
    QVERIFY(captures.lastCapture()->isStarted());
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
    const QString refused = QStringLiteral("Not saving: MP3 settings refused");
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
    Session session(captures);
    if (!libraryComplete)
        session.api.lame_init_params = nullptr;
    LameSpy::failInit = initFails;
    LameSpy::failInitParams = settingsRefused;
    ModalWatcher watcher;
    auto dialog = session.open();
    QTRY_COMPARE(watcher.texts(), QStringList{"Unable to open MP3 stream\nCheck your settings."});
    auto *label = widget<QLabel>(dialog.get(), "labelStatus");
    QCOMPARE(label->text(), status);
    click(dialog.get(), "pushButtonStartStopRecording");
    QVERIFY(deliver(tone(8000, 1)));
    QCOMPARE(label->text(), status);
    click(dialog.get(), "pushButtonStartStopRecording");
    QCOMPARE(label->text(), status);
    QTRY_COMPARE(watcher.boxes.size(), boxes);
    dialog.reset();
    QCOMPARE(watcher.boxes.size(), boxes);
    // Nothing was saved: no empty file is left. A refusal is only feigned by the spy, whose encoder still gives frames.
    QCOMPARE(session.files(), settingsRefused ? QStringList{"B001.mp3"} : QStringList{});
}

// A trigger stop whose next file cannot be opened warns after the batch; while the box is up, capture, meters and
// trigger go on, and the same words come in one box at a time.
void TestRecord::warningsWaitForTheBatch()
{
    Session session(captures);
    session.toggleAtEveryCheck();
    auto dialog = session.open();
    const QString moved = session.dir.path() + "-moved";
    QVERIFY(QDir().rename(session.dir.path(), moved));
    auto *vu = widget<MeterBar>(dialog.get(), "progressBarVULeft");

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
        QMessageBox *box = boxUp();
        if (!box)
            return;
        shown << box->text();
        if (shown.size() == 1) {
            vu->showLevel(0);
            deliver(tone(2000, 1, 12000));
            metersMovedWhileShown = vu->level() > 0;
        }
        box->done(QMessageBox::Ok);
    });
    poll.start();

    QVERIFY(deliver(tone(2000, 1)));
    QVERIFY(shown.isEmpty());
    QVERIFY(!QApplication::activeModalWidget());
    const int failedOpens = LameSpy::log.count("init") - 1;
    QVERIFY(failedOpens >= 2);
    // The same words again while their box is up add nothing.
    QTRY_VERIFY(!shown.isEmpty() && !boxUp());
    QVERIFY(shown.size() <= LameSpy::log.count("init") - 1);
    QCOMPARE(shown.count("Unable to open file. Check your File Name and Save to path."), shown.size());
    QVERIFY(metersMovedWhileShown);
    QCOMPARE(mostOpenAtOnce, 1);

    // The file finished before the folder went away is whole: the 400 frames from the start to the stop, after as
    // many of lead-in.
    settle(dialog.get());
    const QString problem = mp3Problem(moved + "/B001.mp3", 800, 8000, 1);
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
    Session session(captures);
    session.settings.rate = rate;
    session.settings.channels = channels;
    session.toggleAtEveryCheck();
    ModalWatcher watcher;
    auto dialog = session.open();
    QVERIFY(captures.lastCapture()->isStarted());
    LameSpy::clear();
    for (int batch = 0; batch < 5; ++batch)
        QVERIFY(deliver(tone(3000, 2, 30000)));
    click(dialog.get(), "pushButtonStartStopRecording");
    QVERIFY(deliver(tone(3000, 2, 30000)));
    click(dialog.get(), "pushButtonStartStopRecording");
    QCOMPARE(LameSpy::left.size(), 0);
    QCOMPARE(LameSpy::nullHandles, 0);
    for (const char *name : {"progressBarVULeft", "progressBarPeakLeft"})
        QCOMPARE(widget<MeterBar>(dialog.get(), name)->level(), 0);
    // Nothing was recorded: the recording left no file, and its number waits again.
    QCOMPARE(session.files(), QStringList{"B001.mp3"});
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 001"));
    QCOMPARE(text(dialog.get(), "labelInput"), QString("from Mic"));
    dialog.reset();
    QVERIFY(watcher.boxes.isEmpty());
}

void TestRecord::clippingShowsFullBars()
{
    Session session(captures);
    auto dialog = session.open();
    click(dialog.get(), "pushButtonStartStopRecording");
    QVector<qint16> square(8000);
    for (int i = 0; i < square.size(); ++i)
        square[i] = (i / 1000) % 2 ? -32768 : 32767;
    QVERIFY(deliver(square));
    QCOMPARE(widget<MeterBar>(dialog.get(), "progressBarPeakLeft")->level(), 32768);
    for (int i = 0; i < square.size(); ++i)
        square[i] = i % 2 ? -32768 : 32767;
    QVERIFY(deliver(square));
    QCOMPARE(widget<MeterBar>(dialog.get(), "progressBarVULeft")->level(), 32768);
    // The peak in dB is still reported as measured, above full scale.
    const QString last = text(dialog.get(), "label_Last");
    QVERIFY2(last.startsWith("Last: 0:00:02 ") && last.endsWith("dB") && last.section(' ', 2).chopped(2).toDouble() > 5,
             qPrintable(last));
}

void TestRecord::captureErrorIsReported()
{
    Session session(captures);
    ModalWatcher watcher;
    auto dialog = session.open();
    captures.lastCapture()->lose();
    QVERIFY(watcher.boxes.isEmpty());
    QTRY_COMPARE(watcher.texts(),
                 QStringList{"Audio input device Mic stopped. Plug it back in, then press Start Recording."});
    QCOMPARE(watcher.boxes.first().title, QString("Error"));
    captures.lastCapture()->lose();
    QTest::qWait(50);
    QCOMPARE(watcher.boxes.size(), 1);
}

void TestRecord::mutedInputIsSaidUntilUnmuted_data()
{
    QTest::addColumn<bool>("turnedDown");
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QString>("note");
    QTest::addColumn<QString>("marks");
    QTest::newRow("muted") << false << "Mic is muted in the sound settings: nothing is being recorded. Unmute it there."
                           << "Input muted: Mic"
                           << "Input unmuted at "
                           << "Input muted|Input unmuted";
    QTest::newRow("turned down to zero")
        << true << "Mic is turned down to zero in the sound settings: nothing is being recorded. Turn it up there."
        << "Input turned down to zero: Mic"
        << "Input turned up at "
        << "Input turned down|Input turned up";
}

// The sound service mutes the device, or turns it down to zero, while recording: one box saying which, the input's
// line says so under the recording time until it is heard again, then says that it is, and the file is marked with
// what was done.
void TestRecord::mutedInputIsSaidUntilUnmuted()
{
    QFETCH(bool, turnedDown);
    QFETCH(QString, status);
    QFETCH(QString, note);
    Session session(captures);
    ModalWatcher watcher;
    auto dialog = session.open();
    click(dialog.get(), "pushButtonStartStopRecording");
    QVERIFY(deliver(tone(800, 1)));
    TestCapture *input = captures.lastCapture();
    auto silence = [&](bool on) { turnedDown ? input->turnDown(on) : input->mute(on); };
    silence(true);
    QTRY_COMPARE(watcher.boxes.size(), 1);
    QTEST(watcher.texts().value(0), "box");
    QCOMPARE(text(dialog.get(), "labelInput"), status);
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 001 0:00:00"));
    silence(true);
    QVERIFY(deliver(tone(8000, 1)));
    QCOMPARE(text(dialog.get(), "labelInput"), status);
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Recording track 001 0:00:01"));
    silence(false);
    QVERIFY(text(dialog.get(), "labelInput").startsWith(note));
    QTest::qWait(50);
    QCOMPARE(watcher.boxes.size(), 1);
    click(dialog.get(), "pushButtonStartStopRecording");
    settle(dialog.get());
    QFile marks(session.dir.filePath("B001.txt"));
    QVERIFY(marks.open(QIODevice::ReadOnly));
    QStringList texts;
    for (const QByteArray &line : marks.readAll().split('\n'))
        texts << QString::fromUtf8(line.split('\t').value(2));
    texts.removeAll(QString());
    QTEST(texts.join('|'), "marks");
}

void TestRecord::lostInputFinishesTheFileAndRecordingGoesOn_data()
{
    QTest::addColumn<bool>("unplugged");
    QTest::addColumn<bool>("soundActivated");
    QTest::newRow("unplugged, recording by hand") << true << false;
    QTest::newRow("stopped while listed, recording by hand") << false << false;
    QTest::newRow("unplugged, sound activated") << true << true;
}

// The device vanishes halfway through a recording and comes back: the first file is whole, one box, the
// status says what the dialog waits for, and the sound after the return goes into the next file.
void TestRecord::lostInputFinishesTheFileAndRecordingGoesOn()
{
    QFETCH(bool, unplugged);
    QFETCH(bool, soundActivated);
    Session session(captures);
    session.settings.soundActivated = soundActivated;
    session.settings.startLevel = 0;
    session.settings.startTime = 0;
    session.settings.stopLevel = 0;
    session.settings.stopTime = 1000;
    ModalWatcher watcher;
    auto dialog = session.open();
    click(dialog.get(), "pushButtonStartStopRecording");
    LameSpy::clear();
    QVERIFY(deliver(tone(2000, 1)));
    QVERIFY(deliver(tone(2000, 1, 6000, 2000)));
    auto *vu = widget<MeterBar>(dialog.get(), "progressBarVULeft");
    auto *peak = widget<MeterBar>(dialog.get(), "progressBarPeakLeft");
    QVERIFY(vu->level() > 0 && peak->level() > 0);

    if (unplugged)
        captures.setDevices({{"Other", {8000}, {1}}});
    captures.lastCapture()->lose();
    QTRY_COMPARE(watcher.texts(), QStringList{"Audio input device Mic stopped. Plug it back in: the recording goes "
                                              "on by itself in the next file."});
    QCOMPARE(watcher.boxes.first().title, QString("Error"));
    QCOMPARE(text(dialog.get(), "labelInput"), QString("Input lost: waiting for Mic"));
    // By hand the recording goes on by itself once the input is back: Stop calls that off.
    QCOMPARE(text(dialog.get(), "labelStatus"),
             soundActivated ? QString("Waiting to record track 002") : QString("Waiting to go on in track 002"));
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"),
             soundActivated ? QString("&Start Recording") : QString("&Stop Recording"));
    // Nothing is heard while the device is away: the bars are empty.
    QCOMPARE(vu->level(), 0);
    QCOMPARE(peak->level(), 0);
    // The file is marked where the input went.
    settle(dialog.get());
    QCOMPARE(session.files(), (QStringList{"B001.mp3", "B001.txt", "B002.mp3"}));
    const QString problem = mp3Problem(session.file(1), 4000, 8000, 1);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QCOMPARE(LameSpy::left.size(), 4000);
    tick(dialog.get());
    QTest::qWait(200);
    QCOMPARE(text(dialog.get(), "labelInput"), QString("Input lost: waiting for Mic"));
    QCOMPARE(watcher.boxes.size(), 1);

    // Nothing arrives while the device is away; the same capture hears it again once it is there.
    const int made = captures.capturesMade();
    if (unplugged) {
        QVERIFY(!deliver(tone(800, 1)));
        captures.setDevices({{"Other", {8000}, {1}}, {device, {8000}, {1}}});
    }
    QVERIFY(deliver(tone(3000, 1)));
    QCOMPARE(captures.capturesMade(), made);
    QVERIFY(text(dialog.get(), "labelStatus").startsWith("Recording track 002 "));
    QVERIFY(text(dialog.get(), "labelInput").startsWith("Input back at "));
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Stop Recording"));
    // A second more, so that the press is no answer to a start by the sound level.
    QVERIFY(deliver(tone(8000, 1, 6000, 3000)));
    click(dialog.get(), "pushButtonStartStopRecording");
    // Stopped, the note is said for the rest of its while; the line under Last keeps only what the file itself had.
    QVERIFY(text(dialog.get(), "labelInput").startsWith("Input back at "));
    QCOMPARE(text(dialog.get(), "labelLastFaults"), QString());
    // By hand the whole batch goes on in file 002; the trigger starts it on its first check, and the lead-in brings
    // the frames heard since the return, none from before the loss.
    settle(dialog.get());
    const int resumed = LameSpy::left.size() - 4000;
    QCOMPARE(resumed, 3000 + 8000);
    const QString second = mp3Problem(session.file(2), resumed, 8000, 1);
    QVERIFY2(second.isEmpty(), qPrintable(second));
    QCOMPARE(session.files(), (QStringList{"B001.mp3", "B001.txt", "B002.mp3", "B003.mp3"}));
    dialog.reset();
    QCOMPARE(watcher.boxes.size(), 1);
}

// After a recording by hand lost its input, the button says Stop, as the recording would go on by itself; pressed, it
// calls that off, the box says so, and the input's return records nothing.
void TestRecord::stopCallsOffTheRecordingThatWouldGoOn()
{
    Session session(captures);
    auto dialog = showActive(session.open());
    QVERIFY(dialog);
    click(dialog.get(), "pushButtonStartStopRecording");
    QVERIFY(deliver(tone(8000, 1)));
    captures.lastCapture()->lose();
    QTRY_COMPARE(boxesUp().size(), 1);
    QCOMPARE(boxUp()->text(),
             QString("Audio input device Mic stopped. Plug it back in: the recording goes on by itself "
                     "in the next file."));
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Stop Recording"));
    click(dialog.get(), "pushButtonStartStopRecording");
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Start Recording"));
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 002"));
    QCOMPARE(boxesUp().size(), 1);
    QCOMPARE(boxUp()->text(), QString("Audio input device Mic stopped. Plug it back in, then press Start Recording."));
    QVERIFY(deliver(tone(8000, 1)));
    QCOMPARE(text(dialog.get(), "labelStatus"), QString("Waiting to record track 002"));
    QTRY_VERIFY(boxesUp().isEmpty());
    dialog.reset();
    QCOMPARE(session.files(), (QStringList{"B001.mp3", "B001.txt"}));
}

void TestRecord::deviceNameInTheStatus_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("ordinary") << "USB Audio CODEC";
    QTest::newRow("real-world internal name") << "alsa_input.usb-Burr-Brown_from_TI_USB_Audio_CODEC-00.analog-stereo";
    QTest::newRow("long description") << "Monitor of USB Audio CODEC Analog Stereo (Hall Mixer Record Out)";
}

// The input's line names the device whole, on two lines where one has no room, and the box names it too.
void TestRecord::deviceNameInTheStatus()
{
    QFETCH(QString, name);
    captures.setDevices({{name, {8000}, {1}}});
    Session session(captures);
    session.settings.source = name;
    ModalWatcher watcher;
    auto dialog = showActive(session.open());
    QVERIFY(dialog);
    auto *input = widget<QLabel>(dialog.get(), "labelInput");
    const auto shownWhole = [input](const QString &text) {
        return input->text() == text && input->heightForWidth(input->width()) <= input->height();
    };
    QVERIFY2(shownWhole("from " + name), qPrintable(QString("%1 (%2 px high, the line has %3)")
                                                        .arg(input->text())
                                                        .arg(input->heightForWidth(input->width()))
                                                        .arg(input->height())));
    captures.lastCapture()->lose();
    QTRY_COMPARE(watcher.texts(),
                 QStringList{"Audio input device " + name + " stopped. Plug it back in, then press Start Recording."});
    QVERIFY2(shownWhole("Input lost: waiting for " + name), qPrintable(input->text()));
}

// Each cause has one box beside the window, the newest on top: a repeat takes its place, lost sound adds its lines
// above its closing sentence, a box goes when its cause is over, and none goes on saying that the recording goes on
// in a file that is finished.
void TestRecord::oneBoxPerCauseGoneWithIt()
{
    QWidget window;
    window.show();
    WarningBoxes boxes(&window);
    using Cause = Warning::Cause;
    const auto stopped = [](const QString &then) {
        return Warning::of(Cause::InputLost, "Audio input device Mic stopped. Plug it back in" + then);
    };
    const auto lost = [](const QString &line) { return Warning{Cause::SoundLost, {line}, "Closing.", false, {}}; };
    const auto texts = [] {
        QStringList shown;
        for (QMessageBox *box : boxesUp())
            shown << box->text();
        shown.sort();
        return shown;
    };

    boxes.add(lost("1.0 s of sound were lost in B001.mp3 at 0:00:01."));
    boxes.add(lost("2.0 s of sound were lost in B001.mp3 at 0:00:09."));
    boxes.add(stopped(": the recording goes on by itself in the next file."));
    boxes.add(stopped(": the recording goes on by itself in the next file."));
    QCOMPARE(texts(), (QStringList{"1.0 s of sound were lost in B001.mp3 at 0:00:01.\n"
                                   "2.0 s of sound were lost in B001.mp3 at 0:00:09.\nClosing.",
                                   "Audio input device Mic stopped. Plug it back in: the recording goes on by itself "
                                   "in the next file."}));
    QCOMPARE(boxesUp().size(), 2);
    QVERIFY(!boxesUp().constFirst()->isModal() && !boxesUp().constLast()->isModal());

    boxes.fileFinished();
    boxes.add(stopped(", then press Start Recording."));
    QCOMPARE(texts(), (QStringList{"1.0 s of sound were lost in B001.mp3 at 0:00:01.\n"
                                   "2.0 s of sound were lost in B001.mp3 at 0:00:09.",
                                   "Audio input device Mic stopped. Plug it back in, then press Start Recording."}));
    boxes.add(Warning::overOf(Cause::InputLost, "Input back at %1"));
    QTRY_COMPARE(boxesUp().size(), 1);
    boxes.add(lost("3.0 s of sound were lost in B002.mp3 at 0:00:02."));
    QCOMPARE(texts(), QStringList{"1.0 s of sound were lost in B001.mp3 at 0:00:01.\n"
                                  "2.0 s of sound were lost in B001.mp3 at 0:00:09.\n"
                                  "3.0 s of sound were lost in B002.mp3 at 0:00:02.\nClosing."});
    boxesUp().constFirst()->done(QMessageBox::Ok);
    QTRY_VERIFY(boxesUp().isEmpty());
    boxes.add(lost("1.0 s of sound were lost in B003.mp3 at 0:00:01."));
    QCOMPARE(texts(), QStringList{"1.0 s of sound were lost in B003.mp3 at 0:00:01.\nClosing."});
}

// Unplugged three times while recording: one box each time, none piled up, and each goes when the device is back,
// which the status line then says.
// A box raised while recording sits beside the window: the meters move, Stop stops at once, and Exit finishes the
// next recording with the box still up.
void TestRecord::boxLeavesTheWindowWorking()
{
    Session session(captures);
    auto dialog = showActive(session.open());
    QVERIFY(dialog);
    // At the top of the screen, which leaves room for the box below even on the test platform's 600 lines.
    dialog->move(dialog->x(), dialog->screen()->availableGeometry().top());
    click(dialog.get(), "pushButtonStartStopRecording");
    QVERIFY(deliver(tone(8000, 1)));
    captures.lastCapture()->mute(true);
    QTRY_VERIFY(boxUp());
    QMessageBox *box = boxUp();
    QCOMPARE(box->windowTitle(), QString("Error"));
    QCOMPARE(box->windowModality(), Qt::NonModal);
    QVERIFY(!QApplication::activeModalWidget());
    // It comes without taking the keyboard; clicked, its keys are the window's.
    QVERIFY(box->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(QApplication::activeWindow(), dialog.get());
    QApplication::setActiveWindow(box);
    QVERIFY(QTest::qWaitForWindowActive(box));
    QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Start Recording"));
    QVERIFY(deliver(tone(4000, 1)));
    QTest::keyClick(box, Qt::Key_S, Qt::AltModifier);
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Stop Recording"));
    QApplication::setActiveWindow(dialog.get());
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    // Beside the window, not over the meters and the buttons.
    QVERIFY2(!box->frameGeometry().intersects(dialog->frameGeometry()),
             qPrintable(QString("box at %1,%2 %3x%4 over the window at %5,%6 %7x%8")
                            .arg(box->x())
                            .arg(box->y())
                            .arg(box->width())
                            .arg(box->height())
                            .arg(dialog->x())
                            .arg(dialog->y())
                            .arg(dialog->width())
                            .arg(dialog->height())));

    auto *vu = widget<MeterBar>(dialog.get(), "progressBarVULeft");
    const int before = vu->level();
    QVERIFY(deliver(tone(8000, 1, 30000)));
    QVERIFY(vu->level() != before);
    click(dialog.get(), "pushButtonStartStopRecording");
    QCOMPARE(text(dialog.get(), "pushButtonStartStopRecording"), QString("&Start Recording"));
    QCOMPARE(boxUp(), box);
    settle(dialog.get());
    for (int number : {1, 2}) {
        const QString stopped = mp3Problem(session.file(number), 8000, 8000, 1);
        QVERIFY2(stopped.isEmpty(), qPrintable(stopped));
    }

    QVERIFY(deliver(tone(4000, 1))); // no double click
    click(dialog.get(), "pushButtonStartStopRecording");
    QVERIFY(deliver(tone(8000, 1)));
    ModalWatcher watcher;
    dialog->close();
    dialog.reset();
    const QString last = mp3Problem(session.file(3), 8000, 8000, 1);
    QVERIFY2(last.isEmpty(), qPrintable(last));
    QVERIFY(!boxUp());
    QCOMPARE(watcher.boxes.size(), 0);
}

void TestRecord::boxGoesWithItsCause()
{
    Session session(captures);
    auto dialog = session.open();
    dialog->show();
    click(dialog.get(), "pushButtonStartStopRecording");
    int boxes = 0;
    QStringList statuses;
    Steps steps;
    for (int round = 0; round < 3; ++round) {
        steps << [this] {
            captures.setDevices({{"Other", {8000}, {1}}});
            captures.lastCapture()->lose();
            return true;
        } << [&] {
            if (!boxUp())
                return false;
            ++boxes;
            captures.setDevices({{"Other", {8000}, {1}}, {device, {8000}, {1}}});
            return true;
        } << [this] {
            return deliver(tone(800, 1));
        } << [&] {
            if (boxUp())
                return false;
            statuses << text(dialog.get(), "labelStatus") + '|' + text(dialog.get(), "labelInput");
            return true;
        };
    }
    QTRY_VERIFY_WITH_TIMEOUT(steps.done(), 20000);
    QCOMPARE(boxes, 3);
    for (const QString &status : statuses)
        QVERIFY2(QRegularExpression("^Recording track \\d+ 0:00:00\\|Input back at \\d\\d:\\d\\d:\\d\\d$")
                     .match(status)
                     .hasMatch(),
                 qPrintable(status));
    QTest::qWait(100);
    QVERIFY(!boxUp());
}

// Mark and New File work while recording, by a click that leaves the focus where it was or by Alt+M and Alt+N; the
// letters alone, or the mnemonics while waiting, mark and split nothing.
// Tonight's list reads the evening from the folder, with the recording under way as its last row; a title typed for
// a tip reaches its tags, and nothing plays while a recording is under way.
void TestRecord::tonightListsTheEveningAndTitlesIt()
{
    Session session(captures);
    auto dialog = showActive(session.open());
    QVERIFY(dialog);
    auto *list = widget<QTreeWidget>(dialog.get(), "treeTonight");
    QVERIFY(!list->isVisible());
    press(dialog.get(), Qt::Key_T, Qt::AltModifier);
    QTRY_VERIFY(list->isVisible());
    for (int tip = 0; tip < 2; ++tip) {
        // A pause between the tips: a press right after the last is the same press again.
        QVERIFY(deliver(tone(8000, 1)));
        click(dialog.get(), "pushButtonStartStopRecording");
        QVERIFY(deliver(tone(8000, 1)));
        if (tip == 1)
            click(dialog.get(), "pushButtonMark");
        QVERIFY(deliver(tone(8000 * 61, 1)));
        settle(dialog.get());
        click(dialog.get(), "pushButtonStartStopRecording");
    }
    const auto row = [list](int at) {
        QStringList columns;
        for (int column = 0; column < list->columnCount(); ++column)
            columns << list->topLevelItem(at)->text(column);
        return columns.mid(0, 2) + columns.mid(3);
    };
    // Read back from the files once the last is finished.
    QTRY_COMPARE(list->topLevelItemCount(), 2);
    QTRY_COMPARE(row(1).join("|"), QString("002|B002|1:02|1||"));
    QCOMPARE(row(0).join("|"), QString("001|B001|1:02|||"));
    QCOMPARE(list->currentItem(), list->topLevelItem(1));

    auto *title = widget<QLineEdit>(dialog.get(), "lineEditTitle");
    QCOMPARE(title->text(), QString("B002"));
    list->setCurrentItem(list->topLevelItem(0));
    QCOMPARE(title->text(), QString("B001"));
    title->setText(QStringLiteral("Hoedown patter"));
    QTest::keyClick(title, Qt::Key_Return);
    settle(dialog.get());
    QCOMPARE(id3v2Frames(session.dir.filePath("B001.mp3")).value("TIT2"), QString("Hoedown patter"));
    QCOMPARE(list->topLevelItem(0)->text(1), QString("Hoedown patter"));

    auto *play = widget<QPushButton>(dialog.get(), "pushButtonPlay");
    QVERIFY(play->isEnabled());
    QVERIFY(deliver(tone(8000, 1)));
    click(dialog.get(), "pushButtonStartStopRecording");
    QVERIFY(deliver(tone(8000 * 2, 1)));
    QVERIFY(!play->isEnabled());
    QCOMPARE(list->topLevelItemCount(), 3);
    QCOMPARE(row(2).mid(0, 3), (QStringList{"003", "B003", "0:02"}));
    // The row the caller chose stays chosen as the evening grows.
    QCOMPARE(list->currentItem(), list->topLevelItem(0));
}

void TestRecord::markAndNewFileOnPurposeOnly()
{
    Session session(captures);
    auto dialog = showActive(session.open());
    QVERIFY(dialog);
    auto *mark = widget<QPushButton>(dialog.get(), "pushButtonMark");
    auto *newFile = widget<QPushButton>(dialog.get(), "pushButtonNewFile");
    const RecordingSession &recording = dialog->findChild<Recorder *>()->recordingSession();
    QVERIFY(!mark->isEnabled() && !newFile->isEnabled());
    press(dialog.get(), Qt::Key_M, Qt::AltModifier);
    press(dialog.get(), Qt::Key_N, Qt::AltModifier);

    click(dialog.get(), "pushButtonStartStopRecording");
    QVERIFY(mark->isEnabled() && newFile->isEnabled());
    QVERIFY(deliver(tone(8000, 1)));
    QWidget *focus = QApplication::focusWidget();
    QTest::mouseClick(mark, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(recording.marksInFile(), 1);
    QCOMPARE(text(dialog.get(), "labelLastFaults"), QString("1 mark"));
    for (const Qt::Key key : {Qt::Key_M, Qt::Key_N, Qt::Key_Space, Qt::Key_Return})
        press(dialog.get(), key);
    QCOMPARE(recording.marksInFile(), 1);
    QVERIFY(deliver(tone(8000, 1)));
    press(dialog.get(), Qt::Key_M, Qt::AltModifier);
    QTRY_COMPARE(recording.marksInFile(), 2);
    QCOMPARE(text(dialog.get(), "labelLastFaults"), QString("2 marks"));

    QTest::mouseClick(newFile, Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), focus);
    QCOMPARE(recording.trackNumber(), 2);
    QVERIFY(deliver(tone(8000, 1)));
    press(dialog.get(), Qt::Key_N, Qt::AltModifier);
    QTRY_COMPARE(recording.trackNumber(), 3);
    QVERIFY(recording.isRecording());
    QCOMPARE(recording.marksInFile(), 0);
    QVERIFY(deliver(tone(8000, 1)));
    click(dialog.get(), "pushButtonStartStopRecording");
    QVERIFY(!mark->isEnabled() && !newFile->isEnabled());
    settle(dialog.get());
    QCOMPARE(session.files(), (QStringList{"B001.mp3", "B001.txt", "B002.mp3", "B003.mp3", "B004.mp3"}));
}

QTEST_MAIN(TestRecord)
#include "tst_record.moc"
