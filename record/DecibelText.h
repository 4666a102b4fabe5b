// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef DECIBELTEXT_H
#define DECIBELTEXT_H

#include <QString>

#include <cmath>

// A level as the Record window shows it, with one decimal: -6.0dB. A level that rounds to zero reads 0.0dB with
// either Qt (Qt 6 keeps the minus of a small negative number, Qt 5 drops it).
inline QString decibelText(double dB)
{
    QString number = QString::number(dB, 'f', 1);
    if (number == QLatin1String("-0.0"))
        number.remove(0, 1);
    return number + QStringLiteral("dB");
}

// A meter's level (0 to fullScale) in dB of full scale, to one decimal as shown; -inf for 0.
inline double levelDecibels(int level, int fullScale)
{
    return std::round(200 * std::log10(double(level) / fullScale)) / 10;
}

#endif
