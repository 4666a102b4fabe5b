/*
 * Builds the About box's rich text from fixed wording and the texts that two entry points of the
 * bound encoder library return.
 */
#include "app/AboutText.h"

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
    // One pass for all three: a version text containing "%2" must stay as it is.
    return QStringLiteral("<b>Floortaper " FLOORTAPER_VERSION "</b><br>"
                          "Records a dance caller's evening into numbered MP3 files.<br>"
                          "<a href=\"https://floortaper.example.org\">floortaper.example.org</a>"
                          "<br>Using LAME MP3 encoder<br>LAME version %1<br>"
                          "<a href=\"%2\">%3</a>")
        .arg(version, url, url);
}
