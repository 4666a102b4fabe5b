// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef CAPTUREWATCH_H
#define CAPTUREWATCH_H

// What a capture handed on, batch by batch, and when it was lost and came back: for the tests of the back ends.
#include "capture/Capture.h"

#include <QList>
#include <QObject>
#include <QSignalSpy>
#include <QVector>

struct CaptureWatch {
    explicit CaptureWatch(Capture &capture) : lost(&capture, &Capture::inputLost)
    {
        QObject::connect(&capture, &Capture::samplesArrived, [this](const qint16 *samples, int count) {
            batches << QVector<qint16>(samples, samples + count);
        });
        QObject::connect(&capture, &Capture::inputBack, [this] { backAfter << values(); });
    }

    int values() const
    {
        int total = 0;
        for (const QVector<qint16> &batch : batches)
            total += batch.size();
        return total;
    }

    // Every value, in the order it arrived.
    QVector<qint16> received() const
    {
        QVector<qint16> all;
        for (const QVector<qint16> &batch : batches)
            all += batch;
        return all;
    }

    // The loudest value from this batch on.
    int peakSince(int batch) const
    {
        int peak = 0;
        for (int i = batch; i < batches.size(); ++i) {
            for (qint16 value : batches.at(i))
                peak = qMax(peak, qAbs(int(value)));
        }
        return peak;
    }

    QSignalSpy lost;
    QList<QVector<qint16>> batches;
    QList<int> backAfter; // values received before each return
};

#endif
