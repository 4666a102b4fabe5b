// Preloaded into the installed program by check-package.sh. Once the main window is up it writes the sizes of the
// window's icon and which URL Help asks the desktop to open into $FLOORTAPER_PROBE_REPORT, then closes the window.

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QIcon>
#include <QMainWindow>
#include <QTextStream>
#include <QTimer>
#include <QUrl>

#include <algorithm>

namespace
{

void report(const QString &line)
{
    QFile file(qEnvironmentVariable("FLOORTAPER_PROBE_REPORT"));
    if (file.open(QIODevice::Append | QIODevice::Text))
        QTextStream(&file) << line << '\n';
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
    void openUrl(const QUrl &url) { report(QStringLiteral("help ") + url.toLocalFile()); }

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
            window->close();
            return;
        }
        QTimer::singleShot(20, this, &LaunchProbe::inspect);
    }
};

void startProbe()
{
    auto *probe = new LaunchProbe(QCoreApplication::instance());
    QDesktopServices::setUrlHandler(QStringLiteral("file"), probe, "openUrl");
    QTimer::singleShot(0, probe, &LaunchProbe::inspect);
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(startProbe)

#include "LaunchProbe.moc"
