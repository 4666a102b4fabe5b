// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HighDpi.h"
#include "app/MainWindow.h"
#include "settings/SettingsStore.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/TestCaptureSystem.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

// Each run of this test is given the screen's DPI in QT_FONT_DPI, which the offscreen platform, like every other,
// takes as the screen's logical DPI: the number the X11 platform takes from Xft.dpi or from the X screen's size.
// Without the program's high-DPI set-up Qt then grows only the fonts, as on such a screen.

using OpenWindow = void (MainWindow::*)();
Q_DECLARE_METATYPE(OpenWindow)

namespace
{

qreal expectedScale() { return qEnvironmentVariableIntValue("QT_FONT_DPI") / 96.0; }

// The size a form was drawn with in Designer: the top-level widget's geometry comes first in the file.
QSize designSize(const QString &form)
{
    QFile file(QStringLiteral(FLOORTAPER_SOURCE_DIR "/forms/") + form);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QXmlStreamReader xml(&file);
    QSize size;
    while (!xml.atEnd() && (size.width() < 0 || size.height() < 0)) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == QLatin1String("width") && size.width() < 0)
            size.setWidth(xml.readElementText().toInt());
        else if (xml.name() == QLatin1String("height") && size.height() < 0)
            size.setHeight(xml.readElementText().toInt());
    }
    return size;
}

// A text the window shows and the room its widget's style leaves for it. Fields may scroll their text sideways,
// so for them only the height counts.
struct ShownText {
    QString text;
    QRect room;
    bool widthCounts = true;
};

bool shownText(QWidget *widget, ShownText &shown)
{
    QStyle *style = widget->style();
    if (auto *label = qobject_cast<QLabel *>(widget)) {
        shown = {label->text(), label->contentsRect()};
    } else if (auto *button = qobject_cast<QPushButton *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(button);
        shown = {button->text(), style->subElementRect(QStyle::SE_PushButtonContents, &option, button)};
    } else if (auto *checkBox = qobject_cast<QCheckBox *>(widget)) {
        QStyleOptionButton option;
        option.initFrom(checkBox);
        shown = {checkBox->text(), style->subElementRect(QStyle::SE_CheckBoxContents, &option, checkBox)};
    } else if (auto *comboBox = qobject_cast<QComboBox *>(widget)) {
        QStyleOptionComboBox option;
        option.initFrom(comboBox);
        option.currentText = comboBox->currentText();
        shown = {option.currentText,
                 style->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, comboBox)};
    } else if (auto *lineEdit = qobject_cast<QLineEdit *>(widget)) {
        QStyleOptionFrame option;
        option.initFrom(lineEdit);
        option.lineWidth =
            lineEdit->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, lineEdit) : 0;
        shown = {lineEdit->text(), style->subElementRect(QStyle::SE_LineEditContents, &option, lineEdit), false};
    } else {
        return false;
    }
    return true;
}

// Every visible text of the window whose widget is too small for it, with what it needs and what it has.
QStringList crampedTexts(QWidget *window)
{
    QStringList cramped;
    for (QWidget *widget : window->findChildren<QWidget *>()) {
        ShownText shown;
        if (!widget->isVisibleTo(window) || !shownText(widget, shown))
            continue;
        const QSize needed = widget->fontMetrics().size(Qt::TextShowMnemonic, shown.text);
        if ((shown.widthCounts && needed.width() > shown.room.width()) || needed.height() > shown.room.height())
            cramped << QStringLiteral("%1 \"%2\" needs %3x%4, has %5x%6")
                           .arg(widget->objectName(), shown.text)
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(shown.room.width())
                           .arg(shown.room.height());
    }
    return cramped;
}

struct Look {
    QSize devicePixels; // of the window's picture
    QStringList cramped;
};

Look look(QWidget *window)
{
    if (!QTest::qWaitForWindowExposed(window))
        return {};
    return {window->grab().size(), crampedTexts(window)};
}

} // namespace

class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void windowScalesWithScreen_data();
    void windowScalesWithScreen();

private:
    QTemporaryDir saveFolder;
    TestCaptureSystem captures;
};

void TestHighDpi::initTestCase()
{
    QVERIFY2(expectedScale() > 0, "QT_FONT_DPI must give the screen's DPI");
    QVERIFY(saveFolder.isValid());
    captures.setDevices({{QStringLiteral("Hall Mixer"), {44100}, {2}}});
    // The settings file of an evening, in stereo so that the Record dialog shows both channels' meters and labels.
    SettingsStore store;
    store.setValue(QStringLiteral("source"), QStringLiteral("Hall Mixer"));
    store.setValue(QStringLiteral("rate"), 44100);
    store.setValue(QStringLiteral("channels"), 2);
    store.setValue(QStringLiteral("savefolder"), saveFolder.path());
    store.setValue(QStringLiteral("Artist"), QStringLiteral("Cora Lindqvist"));
    store.setValue(QStringLiteral("Album"), QStringLiteral("Spring Fling 2025"));
    store.setValue(QStringLiteral("Comment"), QStringLiteral("Plus"));
    store.setValue(QStringLiteral("Year"), QStringLiteral("2025"));
    store.setValue(QStringLiteral("FileName"), QStringLiteral("spring-fling-"));
}

void TestHighDpi::windowScalesWithScreen_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<OpenWindow>("open"); // as the user opens the dialog; none for the main window itself
    QTest::addColumn<int>("below");       // the height of what Record shows below its form, as designed

    QTest::newRow("main window") << "MainWindowForm.ui" << OpenWindow() << 0;
    QTest::newRow("Settings") << "SettingsForm.ui" << &MainWindow::dosettings << 0;
    QTest::newRow("Record") << "RecordForm.ui" << &MainWindow::record << 0;
    QTest::newRow("Record with tonight's list") << "RecordForm.ui" << &MainWindow::record << 240;
}

void TestHighDpi::windowScalesWithScreen()
{
    QFETCH(QString, form);
    QFETCH(OpenWindow, open);
    QFETCH(int, below);

    MainWindow window(captures);
    window.show();
    Look seen;
    ModalWatcher watcher([&seen, below](QDialog *dialog) {
        if (below > 0) {
            dialog->findChild<QPushButton *>(QStringLiteral("pushButtonTonight"))->click();
            QCoreApplication::processEvents();
        }
        seen = look(dialog);
        dialog->reject();
    });
    if (open) {
        (window.*open)();
        QCOMPARE(watcher.dialogsAnswered, 1);
    } else {
        seen = look(&window);
    }
    QCOMPARE(watcher.texts(), QStringList());

    QVERIFY2(seen.cramped.isEmpty(), qPrintable(seen.cramped.join(QStringLiteral("; "))));
    QCOMPARE(seen.devicePixels, (designSize(form) + QSize(0, below)) * expectedScale());
}

// Not QTEST_MAIN: it would pin the fonts to 96 DPI, and the high-DPI set-up must come before the application.
int main(int argc, char *argv[])
{
    enableHighDpiScaling();
    QApplication application(argc, argv);
    // The font Qt gives on a desktop without font settings of its own, which the forms are laid out for; the
    // offscreen platform's own default is 12 pt.
    QApplication::setFont(QFont(QStringLiteral("Sans Serif"), 9));
    TestHighDpi test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_highdpi.moc"
