#include "record/SoundTrigger.h"

#include <QtGlobal>

int soundLevel(int value, int vuScale)
{
    if (vuScale <= 0)
        return 0;
    // value * 200 leaves the 32-bit range for loud input at high rates.
    return static_cast<int>(static_cast<qint64>(value) * 200 / vuScale / 32768);
}

TriggerAction triggerCheck(const TriggerSettings &settings, bool recording, int level, int &triggerCount)
{
    const bool counts = recording ? level < settings.stopLevel : level >= settings.startLevel;
    if (!counts) {
        triggerCount = 0;
        return TriggerAction::None;
    }
    ++triggerCount;
    if (static_cast<qint64>(triggerCount) * 5 < (recording ? settings.stopTime : settings.startTime))
        return TriggerAction::None;
    triggerCount = 0;
    return recording ? TriggerAction::Stop : TriggerAction::Start;
}
