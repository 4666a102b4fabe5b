#ifndef SOUNDTRIGGER_H
#define SOUNDTRIGGER_H

// The sound-level scale shared by the trigger and the level readout:
// 100 stands for a mean absolute sample value of about 8192.
// value is twice a VU integrator; 0 when vuScale is not positive.
int soundLevel(int value, int vuScale);

struct TriggerSettings {
    int startLevel;
    int startTime; // hundredths of a second
    int stopLevel;
    int stopTime; // hundredths of a second
};

enum class TriggerAction { None, Start, Stop };

// One check, standing for 5 hundredths of a second. While waiting it counts
// checks at or above the start level, while recording checks below the stop
// level; a check that breaks the run clears triggerCount, and so does firing.
TriggerAction triggerCheck(const TriggerSettings &settings, bool recording, int level, int &triggerCount);

#endif
