#include "app/HighDpi.h"
#include "app/MainWindow.h"
#include "app/OpenGl.h"
#include "app/ShutdownSignals.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    enableHighDpiScaling();
    refuseOpenGlIntegration();
    QApplication application(argc, argv);
    const ShutdownSignals shutdownSignals;
    MainWindow window;
    window.show();
    return application.exec();
}
