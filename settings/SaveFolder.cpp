// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/SaveFolder.h"

#include <QDir>
#include <QStandardPaths>

QString defaultSaveFolder()
{
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    return music.isEmpty() ? QDir::homePath() : music;
}

QString saveFolderOrDefault(const QString &saved) { return saved.isEmpty() ? defaultSaveFolder() : saved; }
