// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/SaveFolderChoice.h"

#include "settings/SaveFolder.h"

#include <QDir>
#include <QFileInfo>

SaveFolderChoice::SaveFolderChoice(const QString &typed, const QString &opened)
    : folder(saveFolderOrDefault(typed)), typedAnew(typed != opened)
{
    // A relative path would be taken from wherever the program was started.
    if (QDir::isRelativePath(folder))
        state = State::NotWhole;
    else if (QFileInfo(folder).isDir())
        state = State::There;
    else
        state = typedAnew || folder == defaultSaveFolder() ? State::ToMake : State::Away;
}

QString SaveFolderChoice::word() const
{
    switch (state) {
    case State::There:
        return QString();
    case State::ToMake:
        return tr("No such folder: OK makes it");
    case State::Away:
        return tr("Not there now");
    case State::NotWhole:
        return tr("Type the whole path, from /");
    case State::CannotMake:
        return tr("Cannot make this folder");
    }
    return QString();
}

bool SaveFolderChoice::makeForOk()
{
    if (state == State::ToMake)
        state = QDir().mkpath(folder) ? State::There : State::CannotMake;
    return !typedAnew || state == State::There;
}
