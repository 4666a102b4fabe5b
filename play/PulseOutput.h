// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef PULSEOUTPUT_H
#define PULSEOUTPUT_H

#include <QObject>
#include <QString>

#include <pulse/pulseaudio.h>

#include <atomic>

// The stream of sound played into one sink of the PulseAudio server, on a connection of its own made when the first
// stream is opened, served by a thread of libpulse. Every stream belongs to a run, which silence() begins: only the
// newest run makes a stream and writes into it, and the news of a stream names its run.
// Any thread may call these: each waits on the libpulse thread's lock alone, which its callbacks hold only for a few
// calls to libpulse.
class PulseOutput : public QObject
{
    Q_OBJECT

public:
    PulseOutput();
    ~PulseOutput() override;

    // Drops the stream at once, without playing what it holds, and begins a new run, whose number it returns; the
    // position stays at fromMs until that run's stream plays.
    int silence(qint64 fromMs);
    bool isCurrent(int run) const { return run == currentRun; }

    // Makes the stream of run, unless a newer run has begun: 16-bit samples at rate and channels into the sink of that
    // name (which the stream is never moved from), whose sound starts where silence() put the position. description
    // is what the sink is shown as.
    void open(int run, int rate, int channels, const QString &sinkName, const QString &description);
    // How many bytes the stream of run takes now; 0 for a stream of another run or none.
    size_t writable(int run);
    void write(int run, const void *bytes, size_t size);
    // The sound of run is all written: it is played to its end, which ended() tells.
    void drain(int run);

    // Of the sound heard, in ms of the file: the stream's time less its latency, from the position it started at.
    qint64 positionMs() const;

signals:
    // From the libpulse thread, each for the stream of run.
    void wantsData(int run);
    void started(int run, const QString &description);
    void ended(int run);
    void broke(int run, const QString &why);

private:
    // On the libpulse thread, with its lock held.
    static void contextChanged(pa_context *context, void *self);
    static void streamChanged(pa_stream *stream, void *self);
    static void streamWritable(pa_stream *stream, size_t bytes, void *self);
    static void streamStarted(pa_stream *stream, void *self);
    static void streamDrained(pa_stream *stream, int success, void *self);
    void connectToServer();
    void makeStream();
    void dropStream();
    void dropContext();

    pa_threaded_mainloop *mainloop;
    pa_context *context = nullptr;
    pa_stream *stream = nullptr; // of the current run
    std::atomic<int> currentRun{0};
    bool streamWanted = false; // by the current run, once the connection is ready
    pa_sample_spec format{};
    QByteArray sink;
    QString sinkDescription;
    qint64 startMs = 0;
};

#endif
