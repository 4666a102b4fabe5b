// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SHUTDOWNSIGNALS_H
#define SHUTDOWNSIGNALS_H

#include <QObject>

class QSocketNotifier;

// While it lives, SIGTERM, SIGINT and SIGHUP (a logout, a shutdown, kill, Ctrl+C,
// a closed terminal) quit the application as closing its windows does: the event
// loops end at once, without the Record window's wait for a slow disk, the Record
// dialog finishes and tags its file and the disk gets all of it, the main window
// saves its keys, and the program exits with 0. The handler only wakes the event loop.
class ShutdownSignals : public QObject
{
    Q_OBJECT

public:
    explicit ShutdownSignals(QObject *parent = nullptr);
    ~ShutdownSignals() override;

private:
    void quit();

    int pipe[2] = {-1, -1}; // the handler writes, the event loop reads
    QSocketNotifier *notifier = nullptr;
};

#endif
