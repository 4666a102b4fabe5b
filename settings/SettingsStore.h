#ifndef SETTINGSSTORE_H
#define SETTINGSSTORE_H

#include "settings/SettingsValues.h"

#include <QSettings>

// The settings file, ~/.config/velmar/floortaper.ini. Every use builds its own
// short-lived store, so nothing is cached between reads and writes.
class SettingsStore : public QSettings
{
public:
    SettingsStore();
};

// Every value from the settings file; a missing key gives its default.
SettingsValues loadSettings();
// Writes the values of one group.
void saveSettings(const SettingsValues &values, SettingsGroup group);

#endif
