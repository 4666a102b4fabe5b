// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/StopLevelWatch.h"

#include "record/SoundTrigger.h"

FaultNews StopLevelWatch::batch(qint64 checksAbove, const FileUnderWay &file)
{
    constexpr qint64 checksNeeded = qint64(minutes) * 60 * 100 / checkHundredths;
    FaultNews news;
    if (!file.recording) {
        news.changed = above;
        above = false;
    } else if (!above && checksAbove >= checksNeeded) {
        above = true;
        news.changed = true;
        news.mark = QStringLiteral("Hall above Stop Level");
    }
    return news;
}
