// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/HelpUrl.h"

#include <QCoreApplication>

QUrl helpUrl(const QString &directory)
{
    //: The file name of the caller's guide in this language, which sits beside the program.
    const QString guide = QCoreApplication::translate("HelpUrl", "Floortaper.html");
    return QUrl::fromLocalFile(directory + QLatin1Char('/') + guide);
}
