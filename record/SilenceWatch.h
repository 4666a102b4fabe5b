// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SILENCEWATCH_H
#define SILENCEWATCH_H

#include "record/FaultNews.h"

#include <QCoreApplication>

// Tells a dead input from a quiet one, and words it: a microphone always gives some noise, so only samples that are
// all exactly zero for a whole minute (a muted mixer channel, a digital input with nothing behind it) count as no
// sound at all.
class SilenceWatch
{
    Q_DECLARE_TR_FUNCTIONS(SilenceWatch)

public:
    static constexpr int silentSeconds = 60;

    explicit SilenceWatch(int rate) : silentValuesNeeded(qint64(silentSeconds) * qMax(rate, 1)) {}

    // A batch of samples, count values of channels, from the input of that description. Where isSilent() changed
    // with it: the mark, and a warning unless the input is muted (silent on purpose, and told as such).
    FaultNews batch(const qint16 *samples, int count, int channels, bool muted, const QString &device);
    bool isSilent() const { return zeros >= silentValuesNeeded; }
    // Counts afresh, as after a lost input.
    void restart() { zeros = 0; }

private:
    FaultNews changeNews(bool muted, const QString &device) const;

    const qint64 silentValuesNeeded; // frames
    qint64 zeros = 0;                // frames of exact zeros in a row
};

#endif
