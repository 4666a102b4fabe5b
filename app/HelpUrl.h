// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef HELPURL_H
#define HELPURL_H

#include <QString>
#include <QUrl>

// The help file beside the executable in directory, in the language of the installed translation, as a file URL
// that keeps spaces, '#' and '%' in the path as part of the file name.
QUrl helpUrl(const QString &directory);

#endif
