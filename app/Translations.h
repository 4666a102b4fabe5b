// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TRANSLATIONS_H
#define TRANSLATIONS_H

#include <QLocale>
#include <QString>

class QCoreApplication;

// Installs into application the program's translation from folder (floortaper_de.qm, …) and Qt's own
// (qtbase_de.qm, from Qt's translations folder) for the first language of locale's uiLanguages(): a desktop that
// names English first gets English even where German follows. English, the source, needs no translation; a
// language without one stays English too. The translators are the application's children.
void installTranslations(QCoreApplication &application, const QLocale &locale, const QString &folder);

// The folder the program's translations sit in: translations/ beside the executable, in the build as installed.
QString translationsFolder();

#endif
