// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SettingsStore.h"

#include <QFileInfo>

namespace
{

void read(const QSettings &store, const char *key, QString &value) { value = store.value(key, value).toString(); }
// The member's present value is the fallback, so a missing rate stays 44100, but text that is no
// number reads as 0.
void read(const QSettings &store, const char *key, int &value) { value = store.value(key, value).toInt(); }
void read(const QSettings &store, const char *key, bool &value) { value = store.value(key, value).toBool(); }

} // namespace

SettingsStore::SettingsStore()
    : IniFile(QStringLiteral("velmar"), QStringLiteral("floortaper"))
{
}

QString settingsFolder() { return QFileInfo(SettingsStore().fileName()).path(); }

SettingsValues loadSettings()
{
    const SettingsStore store;
    SettingsValues values;
    forEachSetting(values, [&](const char *key, auto &value, SettingsGroup) { read(store, key, value); });
    return values;
}

void saveSettings(const SettingsValues &values, SettingsGroup group)
{
    SettingsStore store;
    forEachSetting(values, [&](const char *key, const auto &value, SettingsGroup of) {
        if (of == group || (group == SettingsGroup::Dialog && of == SettingsGroup::Levels))
            store.setValue(key, value);
    });
}
