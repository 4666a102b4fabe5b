// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MainWindow.h"
#include "app/OpenGl.h"
#include "app/Record.h"
#include "app/Settings.h"
#include "app/WarningBoxes.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/RecordingFixture.h"
#include "tests/support/TestCaptureSystem.h"

#include <QAccessible>
#include <QAccessibleValueInterface>
#include <QElapsedTimer>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace
{

const QString device = QStringLiteral("Mic");

// An accessibility event as a screen reader gets it: from what, which, and what the object then read.
struct Heard {
    QString objectName;
    QAccessible::Event type;
    QString name;
    QString description;
    qint64 atMs;
};

QList<Heard> heard;
QElapsedTimer sinceStart;

void listen(QAccessibleEvent *event)
{
    QAccessibleInterface *iface = event->accessibleInterface();
    heard.append({event->object() ? event->object()->objectName() : QString(), event->type(),
                  iface ? iface->text(QAccessible::Name) : QString(),
                  iface ? iface->text(QAccessible::Description) : QString(), sinceStart.elapsed()});
}

QList<Heard> heardOf(const QString &objectName, QAccessible::Event type)
{
    QList<Heard> found;
    for (const Heard &event : heard) {
        if (event.objectName == objectName && event.type == type)
            found << event;
    }
    return found;
}

QStringList names(const QList<Heard> &events)
{
    QStringList all;
    for (const Heard &event : events)
        all << event.name;
    return all;
}

QAccessibleInterface *accessible(QWidget *window, const char *name)
{
    QWidget *child = window->findChild<QWidget *>(QLatin1String(name));
    return child ? QAccessible::queryAccessibleInterface(child) : nullptr;
}

// What a screen reader cannot name: the controls of a window, shown, that have no name.
QStringList unnamedControls(QAccessibleInterface *iface)
{
    static const QList<QAccessible::Role> controls = {
        QAccessible::PushButton,   QAccessible::CheckBox,      QAccessible::RadioButton, QAccessible::ComboBox,
        QAccessible::EditableText, QAccessible::Slider,        QAccessible::ProgressBar, QAccessible::SpinBox,
        QAccessible::ButtonMenu,   QAccessible::ButtonDropDown};
    QStringList unnamed;
    for (int i = 0; i < iface->childCount(); ++i) {
        QAccessibleInterface *child = iface->child(i);
        if (!child || child->state().invisible)
            continue;
        if (controls.contains(child->role()) && child->text(QAccessible::Name).trimmed().isEmpty())
            unnamed << (child->object() ? child->object()->objectName() : QStringLiteral("?"));
        unnamed << unnamedControls(child);
    }
    return unnamed;
}

struct Session : RecordingFixture {
    explicit Session(TestCaptureSystem &system) : captures(system)
    {
        settings.source = device;
        settings.channels = 2;
    }

    std::unique_ptr<Record> open()
    {
        auto dialog =
            std::make_unique<Record>(settings, captures.devices().named(settings.source), captures, api, counts);
        dialog->show();
        return dialog;
    }

    TestCaptureSystem &captures;
};

// A step of this height comes out of the 8000 Hz filter as a peak of half of full scale.
QVector<qint16> halfScaleStep() { return QVector<qint16>(8000 * 2, 16645); }

// A clip 0.1 s long, then 0.7 s of a quiet tone: clips apart by more than half a second.
QVector<qint16> clipThenQuiet()
{
    QVector<qint16> samples;
    for (int i = 0; i < 800; ++i)
        samples << 32767 << 32767;
    return samples + tone(5600, 2, 1000);
}

} // namespace

class TestAccessible : public QObject
{
    Q_OBJECT

    bool deliver(const QVector<qint16> &samples)
    {
        TestCapture *capture = captures.lastCapture();
        return capture && capture->deliver(samples);
    }

    TestCaptureSystem captures;

private slots:
    void initTestCase();
    void init();
    void everyControlHasAName_data();
    void everyControlHasAName();
    void settingsListsReadByTheirLabels_data();
    void settingsListsReadByTheirLabels();
    void recordFromReadsNoEmptyItem();
    void metersReadInDecibels();
    void levelBarsReadTheirMarks();
    void recordWindowReadsInItsVisualOrder();
    void changingLabelsReadAsShown();
    void clipMarkReadsHowOftenOncePerSecond();
    void aMutedAndALostInputAreToldOnce();
    void moreLostSoundIsToldAgain();
    void aMarkAndANewFileAreTold();
};

void TestAccessible::initTestCase()
{
    sinceStart.start();
    QAccessible::installUpdateHandler(listen);
    // On the desktop (tests/system/atspi_run.sh) Qt's accessibility comes on once its bridge has reached the
    // accessibility bus, and its events are sent; offscreen it stays off, and only what is read is checked.
    if (QGuiApplication::platformName() == QLatin1String("xcb"))
        QTRY_VERIFY_WITH_TIMEOUT(QAccessible::isActive(), 10000);
}

void TestAccessible::init()
{
    captures.setDevices({{device, {8000}, {1, 2}}});
    heard.clear();
}

void TestAccessible::everyControlHasAName_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("main window") << "MainWindow";
    QTest::newRow("Settings") << "Settings";
    QTest::newRow("Record, stereo") << "Record";
}

void TestAccessible::everyControlHasAName()
{
    QFETCH(QString, window);
    Session session(captures);
    std::unique_ptr<QWidget> shown;
    if (window == "MainWindow")
        shown = std::make_unique<MainWindow>(captures);
    else if (window == "Settings")
        shown = std::make_unique<Settings>(session.settings, captures.devices());
    else
        shown = session.open();
    shown->show();
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(shown.get());
    QVERIFY(iface);
    QCOMPARE(unnamedControls(iface), QStringList());
}

void TestAccessible::settingsListsReadByTheirLabels_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<QString>("label");

    QTest::newRow("Record From") << "comboBoxSource"
                                 << "Record From";
    QTest::newRow("Sample Rate") << "comboBoxRate"
                                 << "Sample Rate";
    QTest::newRow("Channels") << "comboBoxChannels"
                              << "Channels";
    // Beside the input's Channels, the MP3 file's are told apart.
    QTest::newRow("MP3 Channels") << "comboBoxMP3Channels"
                                  << "MP3 Channels";
    QTest::newRow("Frequency") << "comboBoxMP3Frequency"
                               << "Frequency";
    QTest::newRow("Bitrate") << "comboBoxMP3Bitrate"
                             << "Bitrate";
    QTest::newRow("Encoding") << "comboBoxMP3Encoding"
                              << "Encoding";
    QTest::newRow("Quality") << "comboBoxMP3Quality"
                             << "Quality";
}

// A list box is named by its value on Linux ("44100"); the screen reader takes what it is from its label.
void TestAccessible::settingsListsReadByTheirLabels()
{
    QFETCH(QString, list);
    QFETCH(QString, label);
    Session session(captures);
    Settings dialog(session.settings, captures.devices());
    dialog.show();
    QAccessibleInterface *iface = accessible(&dialog, qPrintable(list));
    QVERIFY(iface);
    QStringList labels;
    for (const auto &relation : iface->relations(QAccessible::Label))
        labels << relation.first->text(QAccessible::Name);
    QCOMPARE(labels, QStringList{label});
}

// Record From's line before the monitors of outputs is read as what it is, not as an empty item.
void TestAccessible::recordFromReadsNoEmptyItem()
{
    const CaptureDeviceList devices(
        {CaptureDevice::serverSource(QStringLiteral("mic"), QStringLiteral("USB Mic")),
         CaptureDevice::serverSource(QStringLiteral("speakers.monitor"), QStringLiteral("Monitor of Speakers"), true)},
        true);
    Settings dialog(SettingsValues(), devices);
    dialog.show();
    QAccessibleInterface *list = accessible(&dialog, "comboBoxSource");
    QVERIFY(list);
    QStringList items;
    for (int i = 0; i < list->childCount(); ++i) {
        QAccessibleInterface *child = list->child(i);
        for (int j = 0; child && j < child->childCount(); ++j)
            items << child->child(j)->text(QAccessible::Name);
    }
    QCOMPARE(items, (QStringList{"USB Mic", "Monitors of outputs", "Monitor of Speakers"}));
}

// A level bar reads as its level in dB, not as the raw position of the bar (which runs backwards).
void TestAccessible::metersReadInDecibels()
{
    Session session(captures);
    auto dialog = session.open();
    const QStringList bars = {"progressBarVULeft", "progressBarPeakLeft", "progressBarVURight", "progressBarPeakRight"};
    const QStringList barNames = {"Left level", "Left peak", "Right level", "Right peak"};
    for (int i = 0; i < bars.size(); ++i) {
        QAccessibleInterface *bar = accessible(dialog.get(), qPrintable(bars[i]));
        QVERIFY(bar && bar->valueInterface());
        QCOMPARE(bar->role(), QAccessible::ProgressBar);
        QCOMPARE(bar->text(QAccessible::Name), barNames[i]);
        QCOMPARE(bar->text(QAccessible::Value), QString("silent"));
        // The bridges pass the value on as a number only: the words are in the description.
        QCOMPARE(bar->text(QAccessible::Description), QString("silent"));
        QCOMPARE(bar->valueInterface()->currentValue().toDouble(), bar->valueInterface()->minimumValue().toDouble());
    }
    QAccessibleInterface *peak = accessible(dialog.get(), "progressBarPeakLeft");
    QCOMPARE(peak->valueInterface()->minimumValue().toDouble(), -90.3);
    QCOMPARE(peak->valueInterface()->maximumValue().toDouble(), 0.0);

    heard.clear();
    QVERIFY(deliver(halfScaleStep()));
    QCOMPARE(peak->text(QAccessible::Value), QString("-6.0dB"));
    QCOMPARE(peak->text(QAccessible::Description), QString("-6.0dB"));
    QCOMPARE(peak->valueInterface()->currentValue().toDouble(), -6.0);
    if (QAccessible::isActive())
        QVERIFY(!heardOf("progressBarPeakLeft", QAccessible::ValueChanged).isEmpty());

    QAccessibleInterface *level = accessible(dialog.get(), "horizontalSliderLevel");
    QCOMPARE(level->text(QAccessible::Name), QString("Recording level"));
    QCOMPARE(level->valueInterface()->currentValue().toInt(), session.settings.recLevel);

    // The sound level's readout says what it is.
    QAccessibleInterface *readout = accessible(dialog.get(), "pushButtonLevel");
    QCOMPARE(readout->text(QAccessible::Name), QString("Level"));
    dialog->findChild<QPushButton *>("pushButtonLevel")->click();
    QVERIFY(deliver(halfScaleStep()));
    QVERIFY2(QRegularExpression("^Level, \\d+%$").match(readout->text(QAccessible::Name)).hasMatch(),
             qPrintable(readout->text(QAccessible::Name)));
    dialog->findChild<QPushButton *>("pushButtonLevel")->click();
    QCOMPARE(readout->text(QAccessible::Name), QString("Level"));
}

// With sound activation the level bars say where the Start and the Stop Level lie, in dB like the level itself.
void TestAccessible::levelBarsReadTheirMarks()
{
    Session session(captures);
    session.settings.soundActivated = true;
    session.settings.startLevel = 24;
    session.settings.stopLevel = 16;
    auto dialog = session.open();
    const QString marks = QStringLiteral(", Start Level 24 at -18.4dB, Stop Level 16 at -21.9dB");
    QCOMPARE(accessible(dialog.get(), "progressBarVULeft")->text(QAccessible::Description), "silent" + marks);
    QCOMPARE(accessible(dialog.get(), "progressBarVURight")->text(QAccessible::Description), "silent" + marks);
    QCOMPARE(accessible(dialog.get(), "progressBarVULeft")->text(QAccessible::Value), QString("silent"));
    QCOMPARE(accessible(dialog.get(), "progressBarPeakLeft")->text(QAccessible::Description), QString("silent"));
    QVERIFY(deliver(halfScaleStep()));
    QVERIFY(accessible(dialog.get(), "progressBarVULeft")->text(QAccessible::Description).endsWith("dB" + marks));

    session.settings.soundActivated = false;
    auto byHand = session.open();
    QCOMPARE(accessible(byHand.get(), "progressBarVULeft")->text(QAccessible::Description), QString("silent"));
}

// The Record window reads, and Tab goes, in the order the caller sees it: the levels, the slider, the status, then
// the buttons, Set Levels with its words, Exit last, and below them tonight's list where it is shown.
void TestAccessible::recordWindowReadsInItsVisualOrder()
{
    Session session(captures);
    auto dialog = session.open();
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(dialog.get());
    QStringList read;
    for (int i = 0; i < window->childCount(); ++i) {
        const QString name = window->child(i)->object()->objectName();
        if (name == "progressBarVULeft" || name == "horizontalSliderLevel" || name == "labelStatus" ||
            name == "labelInput" || name == "labelLevels" || name.startsWith("pushButton"))
            read << name;
    }
    QCOMPARE(read, (QStringList{"pushButtonClip", "progressBarVULeft", "pushButtonLevel", "horizontalSliderLevel",
                                "labelStatus", "labelInput", "pushButtonStartStopRecording", "pushButtonMark",
                                "pushButtonNewFile", "pushButtonTonight", "labelLevels", "pushButtonSetLevels",
                                "pushButtonUseLevels", "pushButtonCancelLevels", "pushButtonExit"}));
    dialog->findChild<QPushButton *>("pushButtonTonight")->click();
    QStringList tabbed;
    for (QWidget *w = dialog->findChild<QWidget *>("pushButtonLevel"); tabbed.size() < 16; w = w->nextInFocusChain()) {
        if (w->focusPolicy() & Qt::TabFocus)
            tabbed << w->objectName();
    }
    QCOMPARE(tabbed,
             (QStringList{"pushButtonLevel", "horizontalSliderLevel", "pushButtonStartStopRecording", "pushButtonMark",
                          "pushButtonNewFile", "pushButtonTonight", "pushButtonSetLevels", "pushButtonUseLevels",
                          "pushButtonCancelLevels", "pushButtonExit", "treeTonight", "lineEditTitle", "pushButtonPlay",
                          "pushButtonPreviousMark", "pushButtonNextMark", "pushButtonOpenFolder"}));
}

// A label whose text changes is read as the window shows it, and says what it is.
void TestAccessible::changingLabelsReadAsShown()
{
    Session session(captures);
    auto dialog = session.open();
    QVERIFY(deliver(tone(8000, 2)));
    dialog->findChild<QPushButton *>("pushButtonStartStopRecording")->click();
    QVERIFY(deliver(halfScaleStep()));

    const QList<std::pair<const char *, QString>> labels = {{"labelStatus", "Status"},
                                                            {"labelInput", "Input"},
                                                            {"label_Last", "Last recording"},
                                                            {"labelRoom", "Room left"},
                                                            {"labelLevels", "Levels"}};
    for (const auto &[name, description] : labels) {
        QAccessibleInterface *label = accessible(dialog.get(), name);
        QVERIFY(label);
        QCOMPARE(label->text(QAccessible::Name), dialog->findChild<QLabel *>(name)->text());
        QCOMPARE(label->text(QAccessible::Description), description);
    }
    QCOMPARE(accessible(dialog.get(), "labelStatus")->text(QAccessible::Name), QString("Recording track 001 0:00:01"));
    QCOMPARE(dialog->findChild<QLabel *>("label_Last")->toolTip(),
             QString("Duration and peak dB level of current (or last completed) recording"));
}

// Clips read as how often, told at once and then at most once a second: the last count of a burst comes when its
// second is over.
void TestAccessible::clipMarkReadsHowOftenOncePerSecond()
{
    Session session(captures);
    auto dialog = session.open();
    QAccessibleInterface *mark = accessible(dialog.get(), "pushButtonClip");
    QCOMPARE(mark->text(QAccessible::Name), QString("Clip mark"));
    QCOMPARE(mark->text(QAccessible::Description), QString("no clips"));

    heard.clear();
    QElapsedTimer burst;
    burst.start();
    for (int i = 0; i < 3; ++i)
        QVERIFY(deliver(clipThenQuiet()));
    if (burst.elapsed() < 900)
        QCOMPARE(mark->text(QAccessible::Description), QString("clipped once"));
    QTRY_COMPARE(mark->text(QAccessible::Description), QString("clipped 3 times"));
    if (QAccessible::isActive()) {
        const QList<Heard> told = heardOf("pushButtonClip", QAccessible::DescriptionChanged);
        QVERIFY(told.size() >= 2);
        QCOMPARE(told.first().description, QString("clipped once"));
        QCOMPARE(told.last().description, QString("clipped 3 times"));
        for (int i = 1; i < told.size(); ++i)
            QVERIFY2(told[i].atMs - told[i - 1].atMs >= 990, "told twice within a second");
    }

    QTest::qWait(1100);
    dialog->findChild<QPushButton *>("pushButtonClip")->click();
    QCOMPARE(mark->text(QAccessible::Description), QString("no clips"));
}

// Each is told once as it happens, the box as an alert, and a status that stays is not told again.
void TestAccessible::aMutedAndALostInputAreToldOnce()
{
    if (!QAccessible::isActive())
        QSKIP("Qt sends accessibility events only where its accessibility is on (tests/system/atspi_run.sh)");
    Session session(captures);
    ModalWatcher watcher;
    auto dialog = session.open();
    QVERIFY(deliver(tone(8000, 2)));
    heard.clear();

    captures.lastCapture()->mute(true);
    QTRY_COMPARE(watcher.boxes.size(), 1);
    for (int second = 0; second < 3; ++second) {
        dialog->findChild<Recorder *>()->oneSecond();
        QVERIFY(deliver(tone(8000, 2)));
    }
    QCOMPARE(names(heardOf("labelInput", QAccessible::NameChanged)), QStringList{"Input muted: Mic"});
    int alerts = 0;
    for (const Heard &event : heard)
        alerts += event.type == QAccessible::Alert;
    QCOMPARE(alerts, 1);

    heard.clear();
    captures.lastCapture()->mute(false);
    captures.lastCapture()->lose();
    QTRY_COMPARE(watcher.boxes.size(), 2);
    dialog->findChild<Recorder *>()->oneSecond();
    const QStringList status = names(heardOf("labelInput", QAccessible::NameChanged));
    QCOMPARE(status.filter("Input lost"), QStringList{"Input lost: waiting for Mic"});
}

// Lost sound adds its lines to the box that is up, which is then read out again.
void TestAccessible::moreLostSoundIsToldAgain()
{
    if (!QAccessible::isActive())
        QSKIP("Qt sends accessibility events only where its accessibility is on (tests/system/atspi_run.sh)");
    QWidget window;
    window.show();
    WarningBoxes boxes(&window);
    const auto lost = [](const QString &line) {
        return Warning{Warning::Cause::SoundLost, {line}, "Closing.", false, {}};
    };
    boxes.add(lost("1.0 s of sound were lost in B001.mp3 at 00:00:10."));
    QTRY_VERIFY(boxUp());
    heard.clear();
    boxes.add(lost("2.0 s of sound were lost in B001.mp3 at 00:01:10."));
    QCOMPARE(boxUp()->text(), QStringLiteral("1.0 s of sound were lost in B001.mp3 at 00:00:10.\n"
                                             "2.0 s of sound were lost in B001.mp3 at 00:01:10.\nClosing."));
    int alerts = 0;
    for (const Heard &event : heard)
        alerts += event.type == QAccessible::Alert;
    QCOMPARE(alerts, 1);
}

// A mark shows in the line under Last, a new file in the status line: each is told as it is made.
void TestAccessible::aMarkAndANewFileAreTold()
{
    if (!QAccessible::isActive())
        QSKIP("Qt sends accessibility events only where its accessibility is on (tests/system/atspi_run.sh)");
    Session session(captures);
    auto dialog = session.open();
    QVERIFY(deliver(tone(8000, 2)));
    dialog->findChild<QPushButton *>("pushButtonStartStopRecording")->click();
    QVERIFY(deliver(tone(8000, 2)));
    heard.clear();
    dialog->findChild<QPushButton *>("pushButtonMark")->click();
    QCOMPARE(names(heardOf("labelLastFaults", QAccessible::NameChanged)), QStringList{"1 mark"});
    dialog->findChild<QPushButton *>("pushButtonNewFile")->click();
    QCOMPARE(names(heardOf("labelStatus", QAccessible::NameChanged)).filter("track 002"),
             QStringList{"Recording track 002 0:00:00"});
}

// On Xvfb as the program runs: with no GL driver, whose leaks at exit depend on the machine.
int main(int argc, char **argv)
{
    refuseOpenGlIntegration();
    QApplication app(argc, argv);
    TestAccessible test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}
#include "tst_accessible.moc"
