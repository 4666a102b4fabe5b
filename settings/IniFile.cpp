#include "settings/IniFile.h"

IniFile::IniFile(const QString &path) : QSettings(path, QSettings::IniFormat) { readWriteUtf8(); }

IniFile::IniFile(const QString &organization, const QString &application)
    : QSettings(QSettings::IniFormat, QSettings::UserScope, organization, application)
{
    readWriteUtf8();
}

void IniFile::readWriteUtf8()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    setIniCodec("UTF-8");
#endif
}
