// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/SilenceWatch.h"

#include <algorithm>

FaultNews SilenceWatch::batch(const qint16 *samples, int count, int channels, bool muted, const QString &device)
{
    const bool before = isSilent();
    const qint16 *end = samples + count;
    const qint16 *lastSound =
        std::find_if(std::make_reverse_iterator(end), std::make_reverse_iterator(samples), [](qint16 sample) {
            return sample != 0;
        }).base();
    if (lastSound == samples)
        zeros += count / qMax(channels, 1);
    else
        zeros = (end - lastSound) / qMax(channels, 1);
    return isSilent() != before ? changeNews(muted, device) : FaultNews{};
}

FaultNews SilenceWatch::changeNews(bool muted, const QString &device) const
{
    FaultNews news;
    news.changed = true;
    if (!isSilent()) {
        news.mark = QStringLiteral("Sound back");
        news.warning = Warning::overOf(Warning::Cause::NoSound, tr("Sound back at %1"));
    } else if (!muted) {
        news.mark = QStringLiteral("No sound");
        news.warning = Warning::of(
            Warning::Cause::NoSound,
            tr("No sound at all from %1 for a minute: check the microphone, its cable and the mixer.").arg(device));
    }
    return news;
}
