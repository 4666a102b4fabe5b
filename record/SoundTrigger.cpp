// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/SoundTrigger.h"

#include <QtGlobal>

TriggerAction triggerCheck(const TriggerSettings &settings, bool recording, int level, int &triggerCount)
{
    const bool counts = recording ? level < settings.stopLevel : level >= settings.startLevel;
    if (!counts) {
        triggerCount = 0;
        return TriggerAction::None;
    }
    ++triggerCount;
    // With startTime 12, two checks make 10 and wait; the third makes 15 and fires.
    if (static_cast<qint64>(triggerCount) * checkHundredths < (recording ? settings.stopTime : settings.startTime))
        return TriggerAction::None;
    triggerCount = 0;
    return recording ? TriggerAction::Stop : TriggerAction::Start;
}
