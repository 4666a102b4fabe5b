// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/ClipWatch.h"

FaultNews ClipWatch::note(int clipsBegun, bool clipped, const FileUnderWay &file)
{
    const bool recording = file.recording;
    // A clip that began before the recording and goes on into it is the file's first.
    const int count = recording && clips == 0 && clipped ? qMax(clipsBegun, 1) : clipsBegun;
    if (count == 0)
        return {};
    FaultNews news;
    news.changed = true;
    if (recording) {
        clips += count;
        const qint64 recorded = file.frame;
        if (!lastClipMark || recorded - *lastClipMark >= framesPerSecond) {
            lastClipMark = recorded;
            news.mark = QStringLiteral("Clip");
        }
    }
    clipMarked += count;
    return news;
}

void ClipWatch::newFile()
{
    clips = 0;
    clipMarked = 0;
    lastClipMark.reset();
}
