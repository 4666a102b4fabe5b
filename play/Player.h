// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef PLAYER_H
#define PLAYER_H

#include "play/Mp3Decoder.h"
#include "play/PulseOutput.h"
#include "play/PulseSinks.h"
#include "play/QtAudioOutput.h"

#include <QIODevice>
#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <vector>

// The decoder as a source that Qt's output pulls from.
class DecodedSound : public QIODevice
{
public:
    explicit DecodedSound(Mp3Decoder &from);
    bool isSequential() const override { return true; }

protected:
    qint64 readData(char *data, qint64 size) override;
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    Mp3Decoder &decoder;
};

// Plays one file at a time on the thread it lives in: decodes it and writes its sound into a stream of the PulseAudio
// server or, where no server answers, into Qt's default output. Its calls are queued to it by Playback, each with the
// run that PulseOutput::silence() began for it; work for a run that is no longer the newest is left undone.
class Player : public QObject
{
    Q_OBJECT

public:
    // recordedSource: the server's source the recording comes from, whose own device is never played through.
    Player(PulseOutput &server, const QString &recordedSource);
    ~Player() override;

    void play(int run, const QString &path, qint64 fromMs, const QString &sinkName);
    void seek(int run, qint64 ms);
    // Lets go of the file and Qt's output; the server's stream is silenced by the caller.
    void stop();

    // Of the sound played through Qt's output, in ms of the file; any thread may ask.
    qint64 qtPositionMs() const { return qtPosition; }

signals:
    // The sound of run is heard through the output described; onServer: a sink of the PulseAudio server.
    void started(int run, const QString &description, bool onServer);
    // It played to the end.
    void ended(int run);
    void failed(int run, const QString &why);

private:
    void playOnServer(const QList<PulseSink> &sinks, const QString &sinkName);
    void startQt(qint64 fromMs);
    void feed(int run);
    void qtRanDry();
    void showQtPosition();

    PulseOutput &pulse;
    const QString recordedSource;
    int run = 0; // the one played
    std::unique_ptr<Mp3Decoder> decoder;
    std::vector<qint16> block; // what is decoded for one write, kept for the next
    bool allWritten = false;

    bool onServer = false;
    PulseSink sink;

    std::unique_ptr<DecodedSound> qtSource;
    std::unique_ptr<QtAudioOutput> qtOutput;
    qint64 qtFromMs = 0;
    std::atomic<qint64> qtPosition{0};
    QTimer qtClock;
};

#endif
