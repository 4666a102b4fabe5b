#include "app/XcbSharedMemory.h"

#include <QByteArray>
#include <QtGlobal>

void refuseSharedMemoryPainting()
{
    const char *const variable = "QT_XCB_NO_MITSHM";
    if (!qEnvironmentVariableIsSet(variable))
        qputenv(variable, QByteArrayLiteral("1"));
}
