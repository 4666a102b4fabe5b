#include "app/HighDpi.h"
#include "app/MainWindow.h"
#include "app/OpenGl.h"
#include "app/ShutdownSignals.h"
#include "app/XcbSharedMemory.h"
#include "capture/HostCaptureSystem.h"
#include "settings/InstanceLock.h"
#include "settings/SettingsStore.h"

#include <QApplication>
#include <QMessageBox>

int main(int argc, char *argv[])
{
    enableHighDpiScaling();
    refuseOpenGlIntegration();
    refuseSharedMemoryPainting();
    QApplication application(argc, argv);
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
