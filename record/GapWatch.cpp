// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/GapWatch.h"

#include "record/ClockText.h"

FaultNews GapWatch::framesArrived(qint64 frames, const ClockReading &clocks, const FileUnderWay &file)
{
    if (const std::optional<SoundGap> gap = detector.framesArrived(frames, clocks))
        return found(*gap, clocks.awakeNs, file);
    return {};
}

FaultNews GapWatch::dropped(qint64 frames, SoundGap::Cause cause, qint64 awakeNs, const FileUnderWay &file)
{
    return found({frames, 0, cause}, awakeNs, file);
}

FaultNews GapWatch::oneSecond(qint64 awakeNs)
{
    FaultNews news;
    if (!held.isEmpty() && awakeNs - *boxNs >= boxSeconds * nsPerSecond)
        news.warning = told(awakeNs);
    return news;
}

void GapWatch::newFile()
{
    gaps = 0;
    lostFrames = 0;
}

FaultNews GapWatch::found(const SoundGap &gap, qint64 awakeNs, const FileUnderWay &file)
{
    if (!file.recording || gap.lostFrames <= 0)
        return {};
    ++gaps;
    lostFrames += gap.lostFrames;
    const qint64 atFrame = qMax(qint64(0), file.frame - gap.framesSince);
    const qint64 at = atFrame / framesPerSecond;
    const QString lost = seconds(gap.lostFrames);
    FaultNews news;
    news.changed = true;
    news.mark = QStringLiteral("Lost %1 s").arg(lost);
    news.markFrame = atFrame;
    QString why;
    switch (gap.cause) {
    case SoundGap::Cause::Asleep:
        why = tr(" The computer was asleep.");
        break;
    case SoundGap::Cause::Dropped:
        why = tr(" The sound service dropped it.");
        break;
    case SoundGap::Cause::DiskTooSlow:
        why = tr(" The disk was too slow to take it.");
        break;
    case SoundGap::Cause::Unknown:
        break;
    }
    held << tr("%1 s of sound were lost in %2 at %3.%4").arg(lost, file.fileName, clockText(at), why);
    if (!boxNs || awakeNs - *boxNs >= boxSeconds * nsPerSecond)
        news.warning = told(awakeNs);
    return news;
}

Warning GapWatch::told(qint64 awakeNs)
{
    const Warning warning{Warning::Cause::SoundLost, held, tr("The recording goes on in the same file."), false};
    held.clear();
    boxNs = awakeNs;
    return warning;
}
