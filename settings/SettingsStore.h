// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SETTINGSSTORE_H
#define SETTINGSSTORE_H

#include "settings/IniFile.h"
#include "settings/SettingsValues.h"

// The settings file, ~/.config/velmar/floortaper.ini. Every use builds its own
// short-lived store, so nothing is cached between reads and writes.
class SettingsStore : public IniFile
{
public:
    SettingsStore();
};

// The folder of the settings file, where the program also keeps the recording note and its lock.
QString settingsFolder();

// Every value from the settings file; a missing key gives its default.
SettingsValues loadSettings();
// Writes the values of one group; the Dialog group's take in the Levels.
void saveSettings(const SettingsValues &values, SettingsGroup group);

#endif
