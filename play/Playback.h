// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef PLAYBACK_H
#define PLAYBACK_H

#include "play/PulseOutput.h"

#include <QObject>
#include <QString>
#include <QThread>

class Player;

// Plays a recording, for the caller to hear what was recorded: through a sink of the PulseAudio server or, where no
// server answers, Qt's default output. The file is decoded and written on a thread of its own, so that neither a busy
// window stutters the sound nor do these calls wait on the server or the disk; each returns at once.
class Playback : public QObject
{
    Q_OBJECT

public:
    // recordedSource: the server's source the recording comes from (empty: none), whose own device, the sink it is
    // the monitor of or a sink on its card, is never played through.
    explicit Playback(const QString &recordedSource = QString(), QObject *parent = nullptr);
    // Silences the output and waits for the playing thread to end.
    ~Playback() override;

    // Plays the MP3 file at path from fromMs on, through the sink of that name (empty: the server's default output),
    // instead of what played before.
    void play(const QString &path, qint64 fromMs, const QString &sinkName);
    // Silences the output at once, dropping what the server holds unplayed, and tells stopped().
    void stop();
    // While playing: goes on from ms into the file.
    void seek(qint64 ms);

    // From play() until stopped() or failed().
    bool isPlaying() const { return playing; }
    // Of the sound heard, in ms of the file: what the output is playing now, less its latency; where it stopped once
    // it did.
    qint64 positionMs() const;
    // What the output played through is shown as ("Headphones"), once started() said so.
    const QString &sinkDescription() const { return through; }

signals:
    // The sound is heard from now on, through sinkDescription().
    void started();
    // By stop(), or at the end of the file.
    void stopped();
    // It could not play, or stopped playing: why, in words for the caller.
    void failed(const QString &why);

private:
    void playerStarted(int run, const QString &description, bool onServer);
    void playerEnded(int run);
    void playerFailed(int run, const QString &why);
    void finish();

    PulseOutput server;
    QThread thread;
    Player *player;
    int run = 0;
    bool playing = false;
    bool announced = false;
    bool onQt = false;
    qint64 stoppedAt = 0;
    QString through;
};

#endif
