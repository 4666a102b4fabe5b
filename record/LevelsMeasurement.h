// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef LEVELSMEASUREMENT_H
#define LEVELSMEASUREMENT_H

#include "record/SoundTrigger.h"
#include "record/SuggestedLevels.h"

#include <QCoreApplication>
#include <QVector>

// Set Levels: listens to the hall between tips, then to the caller calling, each for about ten seconds of sound, and
// suggests a Start and a Stop Level from what it heard (suggestLevels()). It is driven by the meter's published
// levels, each standing for one trigger check of sound, so that the sound heard is its clock. From start() until
// stop() the sound trigger holds: it does not act on what the measurement hears, nor while the caller decides.
class LevelsMeasurement
{
    Q_DECLARE_TR_FUNCTIONS(LevelsMeasurement)

public:
    enum class Step { Off, Hall, Calling, Suggested };
    static constexpr int stepSeconds = 10;
    static constexpr int readingsPerStep = stepSeconds * 100 / checkHundredths;

    // Begins with the hall, afresh; startTime is the trigger's, which the Start Level suggested must allow.
    void start(int startTime);
    // A published level. True where it ended a step.
    bool take(int level);
    // The caller kept the levels, or did not.
    void stop() { current = Step::Off; }

    Step step() const { return current; }
    bool holdsTrigger() const { return current != Step::Off; }
    // Levels to use: Suggested, and found.
    bool hasSuggestion() const
    {
        return current == Step::Suggested && suggested.outcome == SuggestedLevels::Outcome::Found;
    }
    const SuggestedLevels &suggestion() const { return suggested; }
    // What the Record window says of it; while Off, the levels in force.
    QString words(int startLevel, int stopLevel) const;

private:
    Step current = Step::Off;
    int triggerStartTime = 0;
    QVector<int> hall;
    QVector<int> calling;
    SuggestedLevels suggested;
};

#endif
