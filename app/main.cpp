#include "app/HighDpi.h"
#include "app/MainWindow.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    enableHighDpiScaling();
    QApplication application(argc, argv);
    MainWindow window;
    window.show();
    return application.exec();
}
