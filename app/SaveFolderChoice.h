// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SAVEFOLDERCHOICE_H
#define SAVEFOLDERCHOICE_H

#include <QCoreApplication>
#include <QString>

// The Save To folder as typed in the Settings dialog, against the one the dialog opened with. A folder typed anew
// that is not there is made when OK is pressed, as a caller naming tonight's folder expects; the one the dialog
// opened with is kept as it is, never made: a USB stick not plugged in now would get a folder of that name on
// another disk. The default folder, which a recording makes anyway, is made as well.
class SaveFolderChoice
{
    Q_DECLARE_TR_FUNCTIONS(SaveFolderChoice)

public:
    SaveFolderChoice(const QString &typed, const QString &opened);

    // A few words to show beside the field; empty where the folder is there.
    QString word() const;
    // As OK is pressed: makes the folder where it is to be made. False where OK is refused, a folder typed anew
    // that cannot be used; word() then says why.
    bool makeForOk();

private:
    enum class State { There, ToMake, Away, NotWhole, CannotMake };

    const QString folder;
    const bool typedAnew;
    State state;
};

#endif
