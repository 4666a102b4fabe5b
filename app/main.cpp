/*
 * Starts the program: two set-up calls precede QApplication, and the window, built last, is
 * destroyed before the capture system it was given.
 */
#include "app/HighDpi.h"
#include "app/MainWindow.h"
#include "app/OpenGl.h"
#include "app/ShutdownSignals.h"
#include "capture/HostCaptureSystem.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    enableHighDpiScaling();
    refuseOpenGlIntegration();
    QApplication application(argc, argv);
    const ShutdownSignals shutdownSignals;
    HostCaptureSystem captureSystem;
    MainWindow window(captureSystem);
    window.show();
    return application.exec();
}
