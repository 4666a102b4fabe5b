// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"
#include "app/HighDpi.h"
#include "app/MainWindow.h"
#include "app/OpenGl.h"
#include "app/ShutdownSignals.h"
#include "app/Translations.h"
#include "app/XcbSharedMemory.h"
#include "capture/HostCaptureSystem.h"
#include "settings/InstanceLock.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdio>

namespace
{

void print(const QString &text, std::FILE *stream) { std::fputs(text.toLocal8Bit().constData(), stream); }

// --help, --version and a start without a display (asked for the window) answer on the terminal, in the desktop's
// language, without a window.
int answerOnTerminal(int argc, char *argv[], CommandLine::Ask ask)
{
    QCoreApplication application(argc, argv);
    installTranslations(application, QLocale::system(), translationsFolder());
    switch (ask) {
    case CommandLine::Ask::Help:
        print(CommandLine(application.arguments()).helpText(), stdout);
        return 0;
    case CommandLine::Ask::Version:
        print(CommandLine::versionText(), stdout);
        return 0;
    case CommandLine::Ask::Window:
        break;
    }
    print(QCoreApplication::translate("main", "floortaper: no display to show the window on; start it on a desktop.\n"),
          stderr);
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine::Ask ask = CommandLine(arguments).ask();
    if (ask != CommandLine::Ask::Window || !hasDisplay(arguments, QProcessEnvironment::systemEnvironment()))
        return answerOnTerminal(argc, argv, ask);
    enableHighDpiScaling();
    refuseOpenGlIntegration();
    refuseSharedMemoryPainting();
    QApplication application(argc, argv);
    installTranslations(application, QLocale::system(), translationsFolder());
    // Before the window, which mends the file a crash cut short: that file may be the running copy's own.
    InstanceLock instanceLock(settingsFolder());
    if (!instanceLock.take()) {
        QMessageBox::information(nullptr, QCoreApplication::translate("main", "Floortaper"),
                                 QCoreApplication::translate("main", "Floortaper is already running."));
        // A start refused is no failure of the program: the desktop would report a non-zero exit as one.
        return 0;
    }
    const ShutdownSignals shutdownSignals;
    // As the desktop entry and its icon are named.
    HostCaptureSystem captureSystem(PulseClient{"floortaper", "floortaper"});
    MainWindow window(captureSystem);
    window.show();
    return application.exec();
}
