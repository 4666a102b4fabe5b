// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/EveningText.h"

#include "record/ClockText.h"

#include <QCoreApplication>

namespace
{
// The texts' translation context, named for lupdate as for tr().
struct Text {
    Q_DECLARE_TR_FUNCTIONS(EveningText)
};

QString countText(int count) { return count > 0 ? QString::number(count) : QString(); }

constexpr qint64 justPastMs = 2000;
} // namespace

QStringList eveningColumns(const EveningRecording &recording)
{
    return {QStringLiteral("%1").arg(recording.number, 3, 10, QLatin1Char('0')),
            recording.title,
            recording.began.isValid() ? recording.began.toString(QStringLiteral("HH:mm")) : QString(),
            lengthText(recording.lengthMs / 1000),
            countText(recording.marks.size()),
            countText(recording.gaps),
            countText(recording.clips)};
}

QString playbackLine(const QString &through, qint64 positionMs, qint64 lengthMs)
{
    return Text::tr("Playing through %1 %2 of %3")
        .arg(through, lengthText(qMax<qint64>(positionMs, 0) / 1000), lengthText(lengthMs / 1000));
}

std::optional<qint64> nextMark(const QVector<Mark> &marks, qint64 positionMs)
{
    std::optional<qint64> next;
    for (const Mark &mark : marks)
        if (mark.ms > positionMs && (!next || mark.ms < *next))
            next = mark.ms;
    return next;
}

std::optional<qint64> previousMark(const QVector<Mark> &marks, qint64 positionMs)
{
    std::optional<qint64> previous;
    for (const Mark &mark : marks)
        if (mark.ms < positionMs - justPastMs && (!previous || mark.ms > *previous))
            previous = mark.ms;
    return previous;
}
