// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/CommandLine.h"

#include <QCoreApplication>

CommandLine::CommandLine(const QStringList &arguments)
    : helpOption({QStringLiteral("h"), QStringLiteral("help")},
                 QCoreApplication::translate("CommandLine", "Show these options and exit.")),
      versionOption({QStringLiteral("v"), QStringLiteral("version")},
                    QCoreApplication::translate("CommandLine", "Show the version and exit."))
{
    parser.setApplicationDescription(
        QCoreApplication::translate("CommandLine", "Records a dance caller's evening into numbered MP3 files."));
    parser.addOption(helpOption);
    parser.addOption(versionOption);
    // As Qt's own options are written: -reverse is one option, not -r -e -v.
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    // Unknown options are the application object's; only ours are looked at.
    parser.parse(arguments);
}

CommandLine::Ask CommandLine::ask() const
{
    if (parser.isSet(helpOption))
        return Ask::Help;
    if (parser.isSet(versionOption))
        return Ask::Version;
    return Ask::Window;
}

QString CommandLine::helpText() const { return parser.helpText(); }

QString CommandLine::versionText() { return QStringLiteral("Floortaper " FLOORTAPER_VERSION "\n"); }

bool hasDisplay(const QStringList &arguments, const QProcessEnvironment &environment)
{
    QString platform = environment.value(QStringLiteral("QT_QPA_PLATFORM"));
    const int named = arguments.indexOf(QStringLiteral("-platform"));
    if (named >= 0 && named + 1 < arguments.size())
        platform = arguments.at(named + 1);
    const QString kind = platform.section(QLatin1Char(':'), 0, 0);
    if (!kind.isEmpty() && kind != QLatin1String("xcb") && !kind.startsWith(QLatin1String("wayland")))
        return true;
    return !environment.value(QStringLiteral("DISPLAY")).isEmpty() ||
           !environment.value(QStringLiteral("WAYLAND_DISPLAY")).isEmpty();
}
