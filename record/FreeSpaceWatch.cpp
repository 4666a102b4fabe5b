#include "record/FreeSpaceWatch.h"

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
    const qint64 bytesPerMinute = qint64(bitrate) * 1000 / 8 * 60;
    const int minutes = int(qMin(bytesAvailable / bytesPerMinute, qint64(1) << 30));
    const bool firstLow = !lowMinutes && minutes < lowSpaceMinutes;
    if (lowMinutes || firstLow)
        lowMinutes = minutes;
    if (roomMinutes == minutes && !firstLow)
        return {};
    roomMinutes = minutes;
    FaultNews news;
    news.changed = true;
    if (firstLow)
        news.warning = Warning::of(
            Warning::Cause::Other,
            tr("Only %1 minutes of recording fit into %2. Free some space or choose another Save to folder.")
                .arg(minutes)
                .arg(QDir::toNativeSeparators(folder)));
    return news;
}
