// SPDX-License-Identifier: GPL-3.0-or-later
// floortaper-playback-bench: plays a minute of a recording (decoding and writing into the sound server's stream) and
// prints the CPU time it took, the decoding alone, how soon the sound starts after play() and how long stop() takes.
// Plays through the PulseAudio server of the environment, e.g. one of tests/system/pulse-session.sh, or through Qt's
// output where none answers.

#include "bench/SpeechSignal.h"
#include "play/Mp3Decoder.h"
#include "play/Playback.h"
#include "tests/support/EncodedFile.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <time.h>

namespace
{

double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// Runs the event loop until done() holds, looked at every lookMs, or the seconds are up; false when they were.
template<class Done> bool waitFor(Done done, int seconds, int lookMs = 1)
{
    QElapsedTimer waited;
    waited.start();
    QEventLoop loop;
    QTimer look;
    look.setTimerType(Qt::PreciseTimer);
    QObject::connect(&look, &QTimer::timeout, &loop, [&] {
        if (done() || waited.elapsed() > seconds * 1000)
            loop.quit();
    });
    look.start(lookMs);
    if (!done())
        loop.exec();
    return done();
}

double median(QVector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values[values.size() / 2];
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("Plays a minute of a recording and prints what it cost.");
    parser.addHelpOption();
    const QCommandLineOption fileOption("file", "The MP3 file to play (default: a minute of speech-like sound, "
                                                "encoded as the program records by default).",
                                        "path");
    const QCommandLineOption sinkOption("sink", "The sink to play through (default: the server's default).", "name");
    const QCommandLineOption runsOption("runs", "How often to time the start and the stop (default 10).", "n", "10");
    parser.addOptions({fileOption, sinkOption, runsOption});
    parser.process(app);

    QTemporaryDir dir;
    QString path = parser.value(fileOption);
    if (path.isEmpty()) {
        path = dir.filePath("minute.mp3");
        if (!encodeMp3File(path, speechSignal(44100, 2, 60), 44100, 2, mp3Options(0, 7, 7, 0, 1))) {
            qCritical("cannot encode %s", qPrintable(path));
            return 1;
        }
    }
    const QString sink = parser.value(sinkOption);

    double decodeCpu = cpuSeconds();
    Mp3Decoder decoder(path);
    if (!decoder.error().isEmpty()) {
        qCritical("%s", qPrintable(decoder.error()));
        return 1;
    }
    std::vector<qint16> block(size_t(4096 * decoder.channels()));
    while (decoder.decode(block.data(), 4096) > 0) {
    }
    decodeCpu = cpuSeconds() - decodeCpu;
    const qint64 lengthMs = decoder.lengthMs();

    Playback playback;
    bool started = false, stopped = false;
    QString failure;
    QObject::connect(&playback, &Playback::started, [&started] { started = true; });
    QObject::connect(&playback, &Playback::stopped, [&stopped] { stopped = true; });
    QObject::connect(&playback, &Playback::failed, [&failure](const QString &why) { failure = why; });

    // Start and stop, timed: play() to started(), play() to the first sound heard, and the call of stop().
    QVector<double> toStarted, toHeard, stopUs;
    const int runs = qMax(1, parser.value(runsOption).toInt());
    for (int i = 0; i < runs && failure.isEmpty(); ++i) {
        started = false;
        QElapsedTimer sincePlay;
        sincePlay.start();
        playback.play(path, 1000, sink);
        if (!waitFor([&] { return started || !failure.isEmpty(); }, 10))
            failure = "not started after 10 s";
        toStarted << sincePlay.nsecsElapsed() / 1e6;
        waitFor([&] { return playback.positionMs() > 1000 || !failure.isEmpty(); }, 10);
        toHeard << sincePlay.nsecsElapsed() / 1e6;
        QElapsedTimer stopping;
        stopping.start();
        playback.stop();
        stopUs << stopping.nsecsElapsed() / 1e3;
        QElapsedTimer pause;
        pause.start();
        waitFor([&pause] { return pause.elapsed() >= 200; }, 1);
    }

    // The whole file, played to its end, the end looked for once a second only: the CPU time is the playback's.
    stopped = false;
    const double cpuBefore = cpuSeconds();
    QElapsedTimer playing;
    playing.start();
    playback.play(path, 0, sink);
    if (!waitFor([&] { return stopped || !failure.isEmpty(); }, int(lengthMs / 1000) + 30, 1000))
        failure = "not played to the end";
    const double playCpu = cpuSeconds() - cpuBefore;
    if (!failure.isEmpty()) {
        qCritical("playback failed: %s", qPrintable(failure));
        return 1;
    }

    printf("file: %s, %d Hz, %d channel(s), %.1f s\n", qPrintable(path), decoder.rate(), decoder.channels(),
           lengthMs / 1000.0);
    printf("through: %s\n", qPrintable(playback.sinkDescription()));
    printf("playing it to the end: %.3f s CPU over %.1f s (%.2f %% of one core)\n", playCpu,
           playing.elapsed() / 1000.0, 100 * playCpu / (playing.elapsed() / 1000.0));
    printf("decoding it alone: %.3f s CPU\n", decodeCpu);
    printf("play() to started(): median %.1f ms of %d (min %.1f, max %.1f)\n", median(toStarted), runs,
           *std::min_element(toStarted.begin(), toStarted.end()), *std::max_element(toStarted.begin(), toStarted.end()));
    printf("play() to the first sound heard (positionMs() moving): median %.1f ms\n", median(toHeard));
    printf("stop() returned after: median %.0f us (max %.0f)\n", median(stopUs),
           *std::max_element(stopUs.begin(), stopUs.end()));
    return 0;
}
