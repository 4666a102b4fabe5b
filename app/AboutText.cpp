// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/AboutText.h"

#include <QCoreApplication>

namespace
{

QString libraryText(const char *(*entryPoint)())
{
    if (!entryPoint)
        return QString();
    // Escaped because the text goes into markup: a "<" shows as itself, and a quote cannot end the
    // href around the link.
    return QString::fromLocal8Bit(entryPoint()).toHtmlEscaped();
}

} // namespace

QString aboutText(const LameApi &api)
{
    const QString url = libraryText(api.get_lame_url);
    const QString version = libraryText(api.get_lame_version);
    // One pass for all: a version text containing "%2" must stay as it is.
    return QStringLiteral("<b>Floortaper " FLOORTAPER_VERSION "</b><br>%1<br>"
                          "<a href=\"https://floortaper.example.org\">floortaper.example.org</a>"
                          "<br>%2<br>%3<br>"
                          "<a href=\"%4\">%5</a>")
        .arg(QCoreApplication::translate("AboutText", "Records a dance caller's evening into numbered MP3 files."),
             QCoreApplication::translate("AboutText", "Using LAME MP3 encoder"),
             QCoreApplication::translate("AboutText", "LAME version %1").arg(version), url, url);
}
