// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SAVEFOLDER_H
#define SAVEFOLDER_H

#include <QString>

// Where recordings go while no Save To folder is chosen: the desktop's Music folder, or the home folder where the
// desktop has none.
QString defaultSaveFolder();

// The folder recordings go into: the saved one, or with none saved the default one.
QString saveFolderOrDefault(const QString &saved);

#endif
