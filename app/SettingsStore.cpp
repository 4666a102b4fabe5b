/*
 * Opens a per-user INI file whose path QSettings derives from two names.
 */
#include "app/SettingsStore.h"

SettingsStore::SettingsStore()
    : QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("velmar"), QStringLiteral("floortaper"))
{
}
