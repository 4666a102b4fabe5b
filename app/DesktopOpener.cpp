// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/DesktopOpener.h"

#include <QProcess>

DesktopOpener::DesktopOpener(const QString &program, QObject *parent) : QObject(parent), opener(program) {}

DesktopOpener::~DesktopOpener()
{
    for (QProcess *process : findChildren<QProcess *>()) {
        process->disconnect(this);
        process->kill();
        process->waitForFinished();
    }
}

void DesktopOpener::open(const QUrl &url)
{
    auto *process = new QProcess(this);
    // What the opener, or a browser it runs, prints goes where the program's own output goes, unread: kept in a
    // pipe, it would pile up for as long as the browser runs.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->setStandardInputFile(QProcess::nullDevice());
    connect(process, &QProcess::errorOccurred, this, [this, process, url](QProcess::ProcessError error) {
        // A crash is told by finished() as well; an opener that never started ends with this alone.
        if (error != QProcess::FailedToStart)
            return;
        process->deleteLater();
        emit failed(url);
    });
    connect(process, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), this,
            [this, process, url](int exitCode, QProcess::ExitStatus status) {
                process->deleteLater();
                if (status != QProcess::NormalExit || exitCode != 0)
                    emit failed(url);
            });
    process->start(opener, {url.toString(QUrl::FullyEncoded)});
}

int DesktopOpener::running() const
{
    int count = 0;
    for (const QProcess *process : findChildren<QProcess *>())
        count += process->state() != QProcess::NotRunning;
    return count;
}
