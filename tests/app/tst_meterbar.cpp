// SPDX-License-Identifier: GPL-3.0-or-later
// The Record window's level bars look exactly as their style sheet draws a plain progress bar, at every level, after
// any run of changes, at the scale of the screen (this test runs at 1x and at 2x).
#include "app/MeterBar.h"
#include "ui_RecordForm.h"

#include <QDialog>
#include <QScreen>
#include <QWindow>
#include <QtTest>

namespace
{

// The bar as it is on the screen: what the paints left in the window, not a fresh paint.
QImage onScreen(QWidget *bar)
{
    QWidget *window = bar->window();
    const qreal ratio = window->devicePixelRatioF();
    const QImage shot = window->windowHandle()->screen()->grabWindow(window->winId()).toImage();
    return shot.copy(QRect(bar->geometry().topLeft() * ratio, bar->size() * ratio));
}

// A second Record window in which a plain progress bar, made as the form makes its bars, stands in for one bar.
struct Reference {
    Reference()
    {
        form.setupUi(&dialog);
        dialog.show();
    }

    // The plain bar in the place of the named one, showing a value.
    QProgressBar *showing(const MeterBar *bar, int value)
    {
        QProgressBar *twin = dialog.findChild<QProgressBar *>(bar->objectName());
        if (!plain) {
            plain = new QProgressBar(&dialog);
            plain->setGeometry(bar->geometry());
            plain->setRange(bar->minimum(), bar->maximum());
            plain->setTextVisible(bar->isTextVisible());
            plain->setInvertedAppearance(bar->invertedAppearance());
            plain->stackUnder(twin);
            plain->show();
            twin->hide();
        }
        plain->setValue(value);
        return plain;
    }

    QDialog dialog;
    Ui::RecordForm form;
    QProgressBar *plain = nullptr;
};

// Equal but for rounding where a border's edge is smoothed: the pictures are drawn on nothing and then onto the
// window, where the style draws onto the window at once.
QString difference(const QImage &a, const QImage &b)
{
    if (a.size() != b.size())
        return QStringLiteral("sizes %1x%2 and %3x%4").arg(a.width()).arg(a.height()).arg(b.width()).arg(b.height());
    const QImage x = a.convertToFormat(QImage::Format_ARGB32);
    const QImage y = b.convertToFormat(QImage::Format_ARGB32);
    constexpr int rounding = 2;
    for (int row = 0; row < x.height(); ++row)
        for (int column = 0; column < x.width(); ++column) {
            const QRgb p = x.pixel(column, row);
            const QRgb q = y.pixel(column, row);
            if (qAbs(qRed(p) - qRed(q)) > rounding || qAbs(qGreen(p) - qGreen(q)) > rounding ||
                qAbs(qBlue(p) - qBlue(q)) > rounding)
                return QStringLiteral("pixel %1,%2: %3 and %4").arg(column).arg(row).arg(p, 8, 16).arg(q, 8, 16);
        }
    return {};
}

} // namespace

class TestMeterBar : public QObject
{
    Q_OBJECT

private slots:
    void looksAsTheStyleDrawsIt_data();
    void looksAsTheStyleDrawsIt();
    void everyChangeReachesTheScreen();
};

void TestMeterBar::looksAsTheStyleDrawsIt_data()
{
    QTest::addColumn<int>("level");
    for (int level : {0, 1, 90, 91, 92, 1000, 8191, 16384, 20000, 32000, 32767, 32768})
        QTest::addRow("%d", level) << level;
}

void TestMeterBar::looksAsTheStyleDrawsIt()
{
    QFETCH(int, level);
    QDialog dialog;
    Ui::RecordForm form;
    form.setupUi(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    for (MeterBar *bar : {form.progressBarVULeft, form.progressBarPeakRight}) {
        Reference reference;
        QVERIFY(QTest::qWaitForWindowExposed(&reference.dialog));
        bar->showLevel(level);
        QCOMPARE(bar->level(), level);
        QProgressBar *plain = reference.showing(bar, bar->maximum() - level);
        QTest::qWait(20);
        const QString found = difference(onScreen(bar), onScreen(plain));
        QVERIFY2(found.isEmpty(), qPrintable(bar->objectName() + ": " + found));
    }
}

// Levels that rise and fall, painted stretch by stretch with the window's paints: what the screen shows at the end
// is the last level, whole; and no level is skipped by a paint that came too late.
void TestMeterBar::everyChangeReachesTheScreen()
{
    QDialog dialog;
    Ui::RecordForm form;
    form.setupUi(&dialog);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    MeterBar *bar = form.progressBarVULeft;
    int paints = 0;
    struct PaintCounter : QObject {
        int &count;
        explicit PaintCounter(int &c) : count(c) {}
        bool eventFilter(QObject *, QEvent *event) override
        {
            if (event->type() == QEvent::Paint)
                ++count;
            return false;
        }
    } counter(paints);
    bar->installEventFilter(&counter);
    Reference reference;
    QVERIFY(QTest::qWaitForWindowExposed(&reference.dialog));
    const QList<int> levels{5000, 30000, 12000, 12001, 0, 32768, 700, 26000};
    for (int level : levels) {
        bar->showLevel(level);
        QProgressBar *plain = reference.showing(bar, bar->maximum() - level);
        QTest::qWait(20);
        const QString found = difference(onScreen(bar), onScreen(plain));
        QVERIFY2(found.isEmpty(), qPrintable(QString("at %1: %2").arg(level).arg(found)));
    }
    // Two levels with no event loop between them: the first is painted before the second is taken.
    paints = 0;
    bar->showLevel(3000);
    bar->showLevel(9000);
    QCOMPARE(paints, 1);
    QCoreApplication::processEvents();
    QCOMPARE(paints, 2);
}

QTEST_MAIN(TestMeterBar)
#include "tst_meterbar.moc"
