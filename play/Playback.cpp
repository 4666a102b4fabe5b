// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/Playback.h"

#include "play/Player.h"

Playback::Playback(const QString &recordedSource, QObject *parent)
    : QObject(parent), player(new Player(server, recordedSource))
{
    thread.setObjectName(QStringLiteral("Playback"));
    player->moveToThread(&thread);
    connect(&thread, &QThread::finished, player, &QObject::deleteLater);
    connect(&server, &PulseOutput::started, this,
            [this](int startedRun, const QString &description) { playerStarted(startedRun, description, true); });
    connect(&server, &PulseOutput::ended, this, &Playback::playerEnded);
    connect(&server, &PulseOutput::broke, this, &Playback::playerFailed);
    connect(player, &Player::started, this, &Playback::playerStarted);
    connect(player, &Player::ended, this, &Playback::playerEnded);
    connect(player, &Player::failed, this, &Playback::playerFailed);
    thread.start();
}

Playback::~Playback()
{
    server.silence(0);
    thread.quit();
    thread.wait();
}

void Playback::play(const QString &path, qint64 fromMs, const QString &sinkName)
{
    run = server.silence(fromMs);
    playing = true;
    announced = false;
    onQt = false;
    through.clear();
    QMetaObject::invokeMethod(
        player, [player = player, run = run, path, fromMs, sinkName] { player->play(run, path, fromMs, sinkName); },
        Qt::QueuedConnection);
}

void Playback::stop()
{
    if (!playing)
        return;
    finish();
    emit stopped();
}

void Playback::seek(qint64 ms)
{
    if (!playing)
        return;
    run = server.silence(ms);
    QMetaObject::invokeMethod(
        player, [player = player, run = run, ms] { player->seek(run, ms); }, Qt::QueuedConnection);
}

qint64 Playback::positionMs() const
{
    if (!playing)
        return stoppedAt;
    return onQt ? player->qtPositionMs() : server.positionMs();
}

void Playback::finish()
{
    stoppedAt = positionMs();
    playing = false;
    run = server.silence(stoppedAt);
    QMetaObject::invokeMethod(player, &Player::stop, Qt::QueuedConnection);
}

void Playback::playerStarted(int startedRun, const QString &description, bool onServer)
{
    if (startedRun != run || announced)
        return;
    announced = true;
    onQt = !onServer;
    through = description;
    emit started();
}

void Playback::playerEnded(int endedRun)
{
    if (endedRun != run)
        return;
    finish();
    emit stopped();
}

void Playback::playerFailed(int failedRun, const QString &why)
{
    if (failedRun != run)
        return;
    finish();
    emit failed(why);
}
