// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/FreeSpaceWatch.h"

#include "record/RoomText.h"

#include <QDir>
#include <QStorageInfo>

FreeSpaceWatch::FreeSpaceWatch(const SettingsValues &settings)
    : folder(settings.saveFolder), bitrate(settings.mp3().bitrate)
{
}

FaultNews FreeSpaceWatch::check()
{
    const QStorageInfo storage(folder);
    if (storage.isValid() && storage.isReady())
        return noteFreeSpace(storage.bytesAvailable());
    return {};
}

FaultNews FreeSpaceWatch::oneSecond()
{
    if (++secondsSinceCheck < checkSeconds)
        return {};
    secondsSinceCheck = 0;
    return check();
}

FaultNews FreeSpaceWatch::noteFreeSpace(qint64 bytesAvailable)
{
    const qint64 bytesPerSecond = qMax(qint64(bitrate) * 1000 / 8, qint64(1));
    const qint64 seconds = qMax(bytesAvailable, qint64(0)) / bytesPerSecond;
    const bool firstLow = !low && seconds < qint64(lowSpaceMinutes) * 60;
    low = low || firstLow;
    // Told again only when the words for it change.
    if (roomSeconds && roomText(*roomSeconds) == roomText(seconds) && !firstLow)
        return {};
    roomSeconds = seconds;
    FaultNews news;
    news.changed = true;
    if (firstLow)
        news.warning =
            Warning::of(Warning::Cause::Other,
                        tr("Only %1 of recording fit into %2. Free some space or choose another Save to folder.")
                            .arg(roomText(seconds), QDir::toNativeSeparators(folder)));
    return news;
}
