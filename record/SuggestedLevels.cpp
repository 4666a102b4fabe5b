// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/SuggestedLevels.h"

#include "record/SoundTrigger.h"

#include <algorithm>
#include <cmath>

namespace
{

constexpr int hallPercentile = 20;
constexpr int callingPercentile = 90;
// The calling holds the Start Level for the Start Time in at least this share of its moments.
constexpr int heldPercentile = 90;
// A calling clearly above the hall for less than this many readings (a second), or for less than a quarter of the
// stretch they span, is a cough or the hall's laughter, not a calling.
constexpr int fewestClearReadings = 100 / checkHundredths;
constexpr int clearShareDivisor = 4;
constexpr int highestLevel = 100; // the Settings' spin boxes

// The value below which percent of the values lie; values are sorted on the way, and must not be empty.
int percentile(QVector<int> &values, int percent)
{
    std::sort(values.begin(), values.end());
    return values.at(qMin(int(qint64(values.size()) * percent / 100), values.size() - 1));
}

} // namespace

SuggestedLevels suggestLevels(QVector<int> hall, QVector<int> calling, int startTime)
{
    SuggestedLevels levels;
    if (hall.isEmpty())
        return levels;
    levels.hall = percentile(hall, hallPercentile);
    const int clear = qMax(2 * levels.hall, levels.hall + 4);
    const auto isClear = [clear](int reading) { return reading >= clear; };
    const auto first = std::find_if(calling.begin(), calling.end(), isClear);
    const auto last = std::find_if(calling.rbegin(), calling.rend(), isClear).base();
    if (first >= last)
        return levels;
    const int clearReadings = int(std::count_if(first, last, isClear));
    if (clearReadings < fewestClearReadings || clearReadings * clearShareDivisor < last - first)
        return levels;
    QVector<int> stretch(first, last);

    // The lowest reading over each Start Time within the stretch: what the trigger would have counted as loud.
    const int window = qMax(1, (startTime + checkHundredths - 1) / checkHundredths);
    QVector<int> held;
    for (int i = 0; i + window <= stretch.size(); ++i)
        held << *std::min_element(stretch.cbegin() + i, stretch.cbegin() + i + window);
    levels.calling = percentile(stretch, callingPercentile);

    const double base = qMax(levels.hall, 1);
    const double third = std::cbrt(levels.calling / base);
    levels.stopLevel = qMax(int(std::lround(base * third)), levels.hall + 1);
    levels.startLevel = qMin(int(std::lround(base * third * third)), highestLevel);
    if (!held.isEmpty())
        levels.startLevel = qMin(levels.startLevel, percentile(held, heldPercentile));
    if (held.isEmpty() || levels.startLevel <= levels.stopLevel) {
        levels.outcome = SuggestedLevels::Outcome::NotHeld;
        return levels;
    }
    levels.outcome = SuggestedLevels::Outcome::Found;
    return levels;
}
