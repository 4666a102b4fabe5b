// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/LevelsMeasurement.h"

void LevelsMeasurement::start(int startTime)
{
    current = Step::Hall;
    triggerStartTime = startTime;
    hall.clear();
    calling.clear();
    // Taken while the samples are processed: room for each step, kept from one measurement to the next.
    hall.reserve(readingsPerStep);
    calling.reserve(readingsPerStep);
    suggested = {};
}

bool LevelsMeasurement::take(int level)
{
    switch (current) {
    case Step::Hall:
        hall << level;
        if (hall.size() < readingsPerStep)
            return false;
        current = Step::Calling;
        return true;
    case Step::Calling:
        calling << level;
        if (calling.size() < readingsPerStep)
            return false;
        suggested = suggestLevels(hall, calling, triggerStartTime);
        current = Step::Suggested;
        return true;
    case Step::Off:
    case Step::Suggested:
        break;
    }
    return false;
}

QString LevelsMeasurement::words(int startLevel, int stopLevel) const
{
    using Outcome = SuggestedLevels::Outcome;
    switch (current) {
    case Step::Off:
        return tr("Start Level %1, Stop Level %2").arg(startLevel).arg(stopLevel);
    case Step::Hall:
        return tr("Listening to the hall: leave it as it is between tips");
    case Step::Calling:
        return tr("Now call as you would, for about %1 seconds").arg(stepSeconds);
    case Step::Suggested:
        break;
    }
    switch (suggested.outcome) {
    case Outcome::Found:
        return tr("The hall reads %1, your calling %2. Start Level %3, Stop Level %4.")
            .arg(suggested.hall)
            .arg(suggested.calling)
            .arg(suggested.startLevel)
            .arg(suggested.stopLevel);
    case Outcome::NotLouder:
        return tr("Your calling is not clearly louder than the hall: move the microphone closer or turn the level up.");
    case Outcome::NotHeld:
        return tr("Your calling does not stay above the hall for the Start Time: set a shorter Start Time in Settings, "
                  "or move the microphone closer.");
    }
    return {};
}
