// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef GAPWATCH_H
#define GAPWATCH_H

#include "record/FaultNews.h"
#include "record/FileUnderWay.h"
#include "record/GapDetector.h"

#include <QCoreApplication>
#include <QStringList>

// Sound lost between the device and us while a file is recorded, found, counted and told in one place: the gaps
// GapDetector finds against the clocks and the holes the sound service reports. Each is marked where it shows in
// the sound of the file and counted for the file; they are told in one box at most a minute, the ones in between
// gathered into the next.
class GapWatch
{
    Q_DECLARE_TR_FUNCTIONS(GapWatch)

public:
    static constexpr int boxSeconds = 60;

    explicit GapWatch(int rate) : detector(rate), framesPerSecond(qMax(rate, 1)) {}

    // A batch of frames arrived at clocks, and left file as it is.
    FaultNews framesArrived(qint64 frames, const ClockReading &clocks, const FileUnderWay &file);
    // Frames were dropped before the batch that comes next: by the sound service, or by a disk too slow to take
    // them.
    FaultNews dropped(qint64 frames, SoundGap::Cause cause, qint64 awakeNs, const FileUnderWay &file);
    // The clock, once a second: the gaps held back, once their box is due.
    FaultNews oneSecond(qint64 awakeNs);
    // The time the device was away is a loss of its own, not a gap in what it delivered.
    void restart() { detector.restart(); }
    // A recording begins: its file counts its own gaps.
    void newFile();

    int inFile() const { return gaps; }
    qint64 lostFramesInFile() const { return lostFrames; }

private:
    FaultNews found(const SoundGap &gap, qint64 awakeNs, const FileUnderWay &file);
    Warning told(qint64 awakeNs);
    QString seconds(qint64 frames) const { return QString::number(double(frames) / framesPerSecond, 'f', 1); }

    GapDetector detector;
    const int framesPerSecond;
    int gaps = 0; // in the file being recorded
    qint64 lostFrames = 0;
    QStringList held; // found since the last box
    std::optional<qint64> boxNs;
};

#endif
