// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef STOPLEVELWATCH_H
#define STOPLEVELWATCH_H

#include "record/FaultNews.h"
#include "record/FileUnderWay.h"

// A hall that stays above the Stop Level keeps a recording by the sound level from ever stopping. A caller pauses
// within a quarter of an hour, and in a hall below the Stop Level every pause, even between words, gives a check
// below it: none for that long means the hall itself is above it. Told on the input's line, for as long as the
// recording goes on with those levels, and marked in the file (in English, as every mark, for whoever reads the file
// later); no box, since the recording itself is sound.
class StopLevelWatch
{
public:
    static constexpr int minutes = 15;

    // After a batch: the session's checks in a row at or above the Stop Level, with file as the batch left it.
    FaultNews batch(qint64 checksAbove, const FileUnderWay &file);
    // A recording began, or the caller kept new levels: the hall is judged afresh.
    void restart() { above = false; }
    bool isAbove() const { return above; }

private:
    bool above = false;
};

#endif
