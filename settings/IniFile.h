// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef INIFILE_H
#define INIFILE_H

#include <QSettings>
#include <QString>

// An INI file read and written as UTF-8, as Qt 6 always does, so that the Qt 5 and the Qt 6 build read what
// either wrote. Older files of the Qt 5 build, which wrote every character beyond ASCII as an escape, read as before.
class IniFile : public QSettings
{
public:
    explicit IniFile(const QString &path);
    // The user's file of that organization and application, in the user's configuration folder.
    IniFile(const QString &organization, const QString &application);

private:
    void readWriteUtf8();
};

#endif
