// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/InputWatch.h"

#include <QCoreApplication>

namespace
{
// The texts' translation context, named for lupdate as for tr().
struct Text {
    Q_DECLARE_TR_FUNCTIONS(InputWatch)
};
} // namespace

FaultNews InputWatch::lost(const Device &device) const
{
    FaultNews news = calledOff(device);
    news.mark = QStringLiteral("Input lost");
    return news;
}

FaultNews InputWatch::back() const
{
    FaultNews news;
    news.changed = true;
    news.warning = Warning::overOf(Warning::Cause::InputLost, Text::tr("Input back at %1"));
    return news;
}

FaultNews InputWatch::calledOff(const Device &device) const
{
    FaultNews news;
    news.changed = true;
    news.warning = Warning::of(Warning::Cause::InputLost, lossText(device));
    return news;
}

// What the caller is told of a loss: what happened, and what to do.
QString InputWatch::lossText(const Device &device)
{
    if (!device.chosen)
        return Text::tr(
            "No audio input device is connected. Connect one, then close this window and press Record again.");
    if (!device.connected && !device.delivered) {
        // Not there since the window opened: a recording started meanwhile takes its sound from the first batch on.
        if (device.soundActivated)
            return Text::tr("Audio input device %1 not found. Recording starts as soon as it is there.")
                .arg(device.description);
        return Text::tr(
                   "Audio input device %1 not found. Press Start Recording now and it starts as soon as the device is "
                   "there.")
            .arg(device.description);
    }
    if (device.soundActivated || device.goesOnWhenBack)
        return Text::tr(
                   "Audio input device %1 stopped. Plug it back in: the recording goes on by itself in the next file.")
            .arg(device.description);
    return Text::tr("Audio input device %1 stopped. Plug it back in, then press Start Recording.")
        .arg(device.description);
}

FaultNews InputWatch::silenceChanged(Capture::Silence silence, const QString &device)
{
    using Silence = Capture::Silence;
    const Silence before = current;
    current = silence;
    FaultNews news;
    news.changed = true;
    switch (silence) {
    case Silence::Muted:
        news.mark = QStringLiteral("Input muted");
        news.warning = Warning::of(
            Warning::Cause::InputMuted,
            Text::tr("%1 is muted in the sound settings: nothing is being recorded. Unmute it there.").arg(device));
        break;
    case Silence::TurnedDown:
        news.mark = QStringLiteral("Input turned down");
        news.warning = Warning::of(
            Warning::Cause::InputMuted,
            Text::tr("%1 is turned down to zero in the sound settings: nothing is being recorded. Turn it up there.")
                .arg(device));
        break;
    case Silence::None:
        news.mark = before == Silence::TurnedDown ? QStringLiteral("Input turned up") : QStringLiteral("Input unmuted");
        news.warning = Warning::overOf(Warning::Cause::InputMuted, before == Silence::TurnedDown
                                                                       ? Text::tr("Input turned up at %1")
                                                                       : Text::tr("Input unmuted at %1"));
        break;
    }
    return news;
}
