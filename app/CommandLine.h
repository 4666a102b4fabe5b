// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef COMMANDLINE_H
#define COMMANDLINE_H

#include <QCommandLineParser>
#include <QProcessEnvironment>
#include <QStringList>

// What the command line asks of the program before any window is made. Only --help and --version are its own;
// every other argument, Qt's -platform or -reverse among them, is left to the application object, which reads
// them itself.
class CommandLine
{
public:
    enum class Ask { Window, Help, Version };

    explicit CommandLine(const QStringList &arguments);
    Ask ask() const;
    // What --help prints, in the language of the translators installed when it was made.
    QString helpText() const;
    // What --version prints: the program's name and version.
    static QString versionText();

private:
    QCommandLineParser parser;
    const QCommandLineOption helpOption;
    const QCommandLineOption versionOption;
};

// Whether the window can be shown at all: a platform that needs no display (offscreen, say) is chosen by
// QT_QPA_PLATFORM or -platform, or the environment names an X or a Wayland display. Qt aborts without one.
bool hasDisplay(const QStringList &arguments, const QProcessEnvironment &environment);

#endif
