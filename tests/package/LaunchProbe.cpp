// SPDX-License-Identifier: GPL-3.0-or-later
// Preloaded into the installed program by check-package.sh. Once the main window is up it writes the sizes of the
// window's icon into $FLOORTAPER_PROBE_REPORT and presses Help, whose opener (check-package.sh puts one on PATH)
// writes there which URL it was given; then it closes the window.

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QIcon>
#include <QMainWindow>
#include <QTextStream>
#include <QTimer>

#include <algorithm>

namespace
{

void report(const QString &line)
{
    QFile file(qEnvironmentVariable("FLOORTAPER_PROBE_REPORT"));
    if (file.open(QIODevice::Append | QIODevice::Text))
        QTextStream(&file) << line << '\n';
}

bool reported(const QByteArray &start)
{
    QFile file(qEnvironmentVariable("FLOORTAPER_PROBE_REPORT"));
    return file.open(QIODevice::ReadOnly) && ('\n' + file.readAll()).contains('\n' + start);
}

// "icon none", or every size the icon offers from the smallest: "icon 16x16 22x22 ...".
QString iconText(const QIcon &icon)
{
    QList<QSize> sizes = icon.availableSizes();
    if (sizes.isEmpty())
        return QStringLiteral("icon none");
    std::sort(sizes.begin(), sizes.end(), [](QSize a, QSize b) { return a.width() < b.width(); });
    QString text = QStringLiteral("icon");
    for (QSize size : sizes)
        text += QStringLiteral(" %1x%2").arg(size.width()).arg(size.height());
    return text;
}

class LaunchProbe : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

public slots:
    void inspect()
    {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            report(QStringLiteral("modal ") + modal->windowTitle());
            modal->close();
        }
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<QMainWindow *>(widget);
            if (!window || !window->isVisible())
                continue;
            report(iconText(window->windowIcon()));
            if (auto *help = window->findChild<QAction *>(QStringLiteral("actionHelp")))
                help->trigger();
            closeOnceHelped(window, 250);
            return;
        }
        QTimer::singleShot(20, this, &LaunchProbe::inspect);
    }

private:
    // The window's end ends an opener still running, so it waits for the opener's line, 5 s at most.
    void closeOnceHelped(QMainWindow *window, int triesLeft)
    {
        if (triesLeft > 0 && !reported("help "))
            QTimer::singleShot(20, this, [this, window, triesLeft] { closeOnceHelped(window, triesLeft - 1); });
        else
            window->close();
    }
};

void startProbe()
{
    auto *probe = new LaunchProbe(QCoreApplication::instance());
    QTimer::singleShot(0, probe, &LaunchProbe::inspect);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)

#include "LaunchProbe.moc"
