#include "record/MuteWatch.h"

#include <QCoreApplication>

namespace
{
QString tr(const char *text) { return QCoreApplication::translate("MuteWatch", text); }
} // namespace

FaultNews MuteWatch::silenceChanged(Capture::Silence silence, const QString &device)
{
    using Silence = Capture::Silence;
    const Silence before = current;
    current = silence;
    FaultNews news;
    news.changed = true;
    switch (silence) {
    case Silence::Muted:
        news.mark = tr("Input muted");
        news.warning = Warning::of(
            Warning::Cause::InputMuted,
            tr("%1 is muted in the sound settings: nothing is being recorded. Unmute it there.").arg(device));
        break;
    case Silence::TurnedDown:
        news.mark = tr("Input turned down");
        news.warning = Warning::of(
            Warning::Cause::InputMuted,
            tr("%1 is turned down to zero in the sound settings: nothing is being recorded. Turn it up there.")
                .arg(device));
        break;
    case Silence::None:
        news.mark = before == Silence::TurnedDown ? tr("Input turned up") : tr("Input unmuted");
        news.warning = Warning::overOf(Warning::Cause::InputMuted, before == Silence::TurnedDown
                                                                       ? tr("Input turned up at %1")
                                                                       : tr("Input unmuted at %1"));
        break;
    }
    return news;
}
