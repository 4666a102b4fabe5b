/*
 * Turns a directory into the file URL of its help page.
 */
#include "app/HelpUrl.h"

QUrl helpUrl(const QString &directory) { return QUrl::fromLocalFile(directory + QStringLiteral("/Floortaper.html")); }
