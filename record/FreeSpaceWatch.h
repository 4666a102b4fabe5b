// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef FREESPACEWATCH_H
#define FREESPACEWATCH_H

#include "record/FaultNews.h"
#include "settings/SettingsValues.h"

#include <QCoreApplication>

// The room left in the save folder, as recording time at the chosen bitrate: looked at every few seconds, shown
// from the first look, and warned about once when it runs low.
class FreeSpaceWatch
{
    Q_DECLARE_TR_FUNCTIONS(FreeSpaceWatch)

public:
    // Below this much recording time left on the disk, the caller is warned.
    static constexpr int lowSpaceMinutes = 10;
    static constexpr int checkSeconds = 5;

    explicit FreeSpaceWatch(const SettingsValues &settings);

    // Looks at the free space of the save folder.
    FaultNews check();
    // The clock, once a second: every few seconds, a look.
    FaultNews oneSecond();
    FaultNews noteFreeSpace(qint64 bytesAvailable);

    // Seconds of recording the save folder has room for, once they ran low.
    std::optional<qint64> secondsLeft() const { return low ? roomSeconds : std::nullopt; }
    // Seconds of recording the save folder has room for, once looked at.
    std::optional<qint64> secondsOfRoom() const { return roomSeconds; }

private:
    const QString folder;
    const int bitrate; // kbit/s
    int secondsSinceCheck = 0;
    bool low = false;
    std::optional<qint64> roomSeconds;
};

#endif
