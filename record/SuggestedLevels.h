// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SUGGESTEDLEVELS_H
#define SUGGESTEDLEVELS_H

#include <QVector>

// Start and Stop Levels for the sound trigger, found from what the meter read of the hall between tips and of the
// caller calling. Levels are on the readout's scale (soundLevel() in LevelMeter.h).
struct SuggestedLevels {
    enum class Outcome {
        Found,
        NotLouder, // the calling is not clearly louder than the hall
        NotHeld,   // it is, but does not stay above the hall for the Start Time
    };
    Outcome outcome = Outcome::NotLouder;
    int hall = 0;
    int calling = 0;
    int startLevel = 0;
    int stopLevel = 0;
};

// The rule: the hall's level is a low percentile of its readings, so that a cough or a laugh does not raise it. The
// calling's is a high percentile of the stretch from its first to its last reading clearly above the hall (twice its
// level, and at least a few steps more), which leaves out the caller's start and end; readings clearly above make up a
// second and a quarter of it at least, or it was no calling. Stop and Start divide the
// ratio of the two into thirds, Stop one third above the hall and Start one third below the calling; Start is
// lowered to what the calling held for the Start Time (startTime hundredths) often enough, since the trigger waits
// for that, and is at most the highest level the Settings offer. Readings are the meter's, one per trigger check.
SuggestedLevels suggestLevels(QVector<int> hall, QVector<int> calling, int startTime);

#endif
