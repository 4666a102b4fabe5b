// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef WARNINGLOG_H
#define WARNINGLOG_H

#include "record/Warning.h"

#include <QList>
#include <QObject>

// The warnings a recorder or a session told, as values: those raised, and those saying a cause is over.
struct WarningLog {
    template <typename Sender> explicit WarningLog(Sender *sender)
    {
        QObject::connect(sender, &Sender::warning, &context,
                         [this](const Warning &warning) { (warning.over ? over : raised) << warning; });
    }

    // The lines of each warning raised.
    QList<QStringList> lines() const
    {
        QList<QStringList> result;
        for (const Warning &warning : raised)
            result << warning.lines;
        return result;
    }

    QList<Warning> raised;
    QList<Warning> over;

private:
    QObject context; // goes before the log does
};

#endif
