#include "app/HighDpi.h"
#include "app/MainWindow.h"
#include "app/OpenGl.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    enableHighDpiScaling();
    refuseOpenGlIntegration();
    QApplication application(argc, argv);
    MainWindow window;
    window.show();
    return application.exec();
}
