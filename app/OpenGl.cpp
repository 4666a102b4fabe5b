// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/OpenGl.h"

#include <QByteArray>
#include <QtGlobal>

void refuseOpenGlIntegration()
{
    const char *const variable = "QT_XCB_GL_INTEGRATION";
    if (!qEnvironmentVariableIsSet(variable))
        qputenv(variable, QByteArrayLiteral("none"));
}
