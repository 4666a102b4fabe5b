// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef EVENINGREADER_H
#define EVENINGREADER_H

#include "record/EveningList.h"

#include <QObject>

#include <memory>

class QThread;

// Reads the evening's recordings (readEvening()) on a thread of its own, so that a slow or stalled disk never holds
// up the window and the sound it shows; the list comes back by read(). A read asked for while one runs is done
// once that one is over, with what is asked last.
class EveningReader : public QObject
{
    Q_OBJECT

public:
    explicit EveningReader(QObject *parent = nullptr);
    // Waits for a read under way: its files are closed before the reader goes.
    ~EveningReader() override;

    void read(const QString &folder, const QString &fileName);

signals:
    void listRead(const QVector<EveningRecording> &recordings);

private:
    void start();
    void finished();

    QString folder;
    QString fileName;
    bool again = false;
    QThread *thread = nullptr;
    QVector<EveningRecording> result; // written by the thread alone while it runs
};

#endif
