// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef CLIPWATCH_H
#define CLIPWATCH_H

#include "record/ClipCounter.h"
#include "record/FaultNews.h"
#include "record/FileUnderWay.h"

#include <QCoreApplication>

// Clipped sound, found, counted and marked in one place: ClipCounter finds the clips in the sound as the device
// gave it, before the recording level scales it; they light the clip mark, count for the file being recorded and
// mark it, once a second at most (a loud passage clips again and again).
class ClipWatch
{
    Q_DECLARE_TR_FUNCTIONS(ClipWatch)

public:
    ClipWatch(int channels, int rate) : counter(channels, rate), framesPerSecond(rate) {}

    // A batch as the device gave it, before the recording level, count values, with file as the batch left it.
    FaultNews batch(const qint16 *samples, int count, const FileUnderWay &file)
    {
        const int began = counter.count(samples, count);
        return note(began, counter.clippedInLastBatch(), file);
    }
    // Clips that began in the last batch, and whether it held clipped sound at all, with file as it left it.
    FaultNews note(int began, bool clipped, const FileUnderWay &file);
    // A click on the mark.
    void clearMark() { clipMarked = 0; }
    // A recording begins: the mark goes out, and its file counts its own clips; a clip still going on as it
    // begins is its first.
    void newFile();

    int inFile() const { return clips; }
    bool isMarked() const { return clipMarked > 0; }
    // How often the sound clipped since the clip mark was lit.
    int marked() const { return clipMarked; }

private:
    ClipCounter counter;
    const int framesPerSecond;
    int clips = 0;                      // in the file being recorded
    int clipMarked = 0;                 // since the mark was lit
    std::optional<qint64> lastClipMark; // the frame of the last "Clip" mark
};

#endif
