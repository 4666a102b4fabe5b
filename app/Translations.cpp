// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace
{

QString qtTranslationsFolder()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

void install(QCoreApplication &application, const QLocale &language, const QString &name, const QString &folder)
{
    auto *translator = new QTranslator(&application);
    if (translator->load(language, name, QStringLiteral("_"), folder))
        application.installTranslator(translator);
    else
        delete translator;
}

} // namespace

void installTranslations(QCoreApplication &application, const QLocale &locale, const QString &folder)
{
    const QStringList languages = locale.uiLanguages();
    if (languages.isEmpty())
        return;
    const QLocale first(languages.first());
    if (first.language() == QLocale::English || first.language() == QLocale::C)
        return;
    install(application, first, QStringLiteral("qtbase"), qtTranslationsFolder());
    install(application, first, QStringLiteral("floortaper"), folder);
}

QString translationsFolder() { return QCoreApplication::applicationDirPath() + QStringLiteral("/translations"); }
