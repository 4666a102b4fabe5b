#include "record/MuteWatch.h"

#include <QCoreApplication>

namespace
{
QString tr(const char *text) { return QCoreApplication::translate("MuteWatch", text); }
} // namespace

FaultNews muteNews(Capture::Silence silence, const QString &device)
{
    FaultNews news;
    news.changed = true;
    news.mark = silence == Capture::Silence::None ? tr("Input unmuted") : tr("Input muted");
    switch (silence) {
    case Capture::Silence::Muted:
        news.warning = Warning::of(
            Warning::Cause::InputMuted,
            tr("%1 is muted in the sound settings: nothing is being recorded. Unmute it there.").arg(device));
        break;
    case Capture::Silence::TurnedDown:
        news.warning = Warning::of(
            Warning::Cause::InputMuted,
            tr("%1 is turned down to zero in the sound settings: nothing is being recorded. Turn it up there.")
                .arg(device));
        break;
    case Capture::Silence::None:
        news.warning = Warning::overOf(Warning::Cause::InputMuted);
        break;
    }
    return news;
}
