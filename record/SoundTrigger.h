// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SOUNDTRIGGER_H
#define SOUNDTRIGGER_H

struct TriggerSettings {
    int startLevel;
    int startTime; // hundredths of a second
    int stopLevel;
    int stopTime; // hundredths of a second
};

enum class TriggerAction { None, Start, Stop };

// How long one check stands for, in hundredths of a second: the meter publishes a level that often.
constexpr int checkHundredths = 5;

// One check, standing for checkHundredths, of a level on the meter's
// scale (soundLevel() in LevelMeter.h). While waiting it counts
// checks at or above the start level, while recording checks below the stop
// level; a check that breaks the run clears triggerCount, and so does firing.
TriggerAction triggerCheck(const TriggerSettings &settings, bool recording, int level, int &triggerCount);

#endif
