// SPDX-License-Identifier: GPL-3.0-or-later
// floortaper-bench: pushes minutes of PCM through the recorder, batch by batch as the capture delivers it (the
// checks of what arrives, the recording level, metering, trigger, encoding, file writes), and prints the CPU time it
// took.

#include "bench/AllocationCounter.h"
#include "bench/PcmInput.h"
#include "bench/SpeechSignal.h"
#include "mp3/FileNames.h"
#include "mp3/LameApi.h"
#include "record/Recorder.h"
#include "tests/support/TestCaptureSystem.h"

#include <QBuffer>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTextStream>

#include <limits>
#include <malloc.h>
#include <sys/resource.h>
#include <time.h>

namespace
{

// One named set-up. encode decides whether main() binds the encoder library, whether the session
// receives it and is told to record, and which start level benchSettings() picks.
struct BenchCase {
    const char *name;
    const char *description;
    bool encode;
    // Applies to generated and raw input when --channels is not given; a WAV file brings its own
    // count.
    int inputChannels;
    // positions in the Settings dialog's MP3 lists: channels, frequency, bitrate, encoding, quality
    int mp3[5];
};

const BenchCase benchCases[] = {
    {"default", "MP3 Mono 32000 Hz 64 kbit/s CBR Medium (q5)", true, 2, {0, 7, 7, 0, 1}},
    {"stereo128", "MP3 Stereo 44100 Hz 128 kbit/s CBR Medium (q5)", true, 2, {1, 8, 11, 0, 1}},
    {"meter", "checks of what arrives, metering and trigger only, no encoder, no file", false, 2, {0, 7, 7, 0, 1}},
};

// CPU time of the whole process, all threads together, so time spent waiting for the disk or for
// other programs does not count.
double cpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec + t.tv_nsec / 1e9;
}

// The fields of mallinfo2() are size_t, so the figure does not wrap beyond 2 GiB as the int fields
// of mallinfo() would.
qint64 heapInUse() { return static_cast<qint64>(mallinfo2().uordblks); }

// FNV-1a over every value the meters hand out: equal digests, equal meters.
struct Digest {
    quint64 value = 14695981039346656037ULL;
    // The product wraps modulo 2^64, and the order of the values matters. A whole int goes in per
    // step rather than a byte, so a digest compares only with others made this way. The cast keeps
    // a negative value from being sign-extended into the upper 32 bits.
    void add(int v) { value = (value ^ static_cast<quint32>(v)) * 1099511628211ULL; }
};

// feed() fills the measurements; run() adds the output path and size after feed() has closed the
// session.
struct Result {
    double loopCpu = 0;
    qint64 batches = 0;
    qint64 allocations = 0;
    // Holds the running count at the halfway mark until feed() turns it into a difference at the
    // end.
    qint64 allocationsSecondHalf = 0; // the encoder allocates its own buffers on its first call
    QString outputPath;
    qint64 outputBytes = 0;
    quint64 digest = 0;
    int recordingPeak = 0;
    qint64 heapBefore = 0;
    qint64 heapMiddle = 0;
    qint64 heapAfter = 0;
};

// The time of the sound fed so far, which the recorder reads as each batch arrives: every frame comes when the clock
// expects it, so the gap watch finds nothing. Recorder::Clocks is a plain function pointer, so what it reads has to
// be a static.
ClockReading soundFed;
ClockReading readSoundFed() { return soundFed; }

void setSoundFed(qint64 frames, int rate)
{
    soundFed.awakeNs = frames / rate * nsPerSecond + frames % rate * nsPerSecond / rate;
    soundFed.awakeOrAsleepNs = soundFed.awakeNs;
}

// The stop level 0 can never be undercut, so the trigger does its arithmetic on every check without ending the
// recording, and the whole input reaches the encoder as it reaches lame. Without encoding, the start level cannot
// be reached, so the session only meters and checks.
SettingsValues benchSettings(const BenchCase &benchCase, int rate, int channels, const QString &outputFolder)
{
    SettingsValues settings;
    settings.rate = rate;
    settings.channels = channels;
    settings.soundActivated = true;
    settings.startLevel = benchCase.encode ? 5 : std::numeric_limits<int>::max();
    settings.stopLevel = 0;
    settings.source = QStringLiteral("Bench input");
    settings.saveFolder = outputFolder;
    settings.fileName = QStringLiteral("bench");
    settings.mp3Channels = benchCase.mp3[0];
    settings.mp3Frequency = benchCase.mp3[1];
    settings.mp3Bitrate = benchCase.mp3[2];
    settings.mp3Encoding = benchCase.mp3[3];
    settings.mp3Quality = benchCase.mp3[4];
    settings.artist = QStringLiteral("Caller");
    settings.album = QStringLiteral("Club night");
    settings.comment = QStringLiteral("bench");
    settings.year = QStringLiteral("2024");
    return settings;
}

// Every batch of the capture through the recorder, timed, with the meters' values in the digest and the heap and
// allocations read before, halfway and after.
void feed(Recorder &recorder, QIODevice &capture, int batchBytes, Result &result)
{
    Digest digest;
    const QMetaObject::Connection meters =
        QObject::connect(&recorder, &Recorder::metersChanged, [&digest](const MeterDisplay &display) {
            if (display.vuChanged) {
                for (int v : {display.vuLeft, display.vuRight, display.soundLevel})
                    digest.add(v);
            }
            if (display.peakChanged) {
                for (int v : {display.peakLeft, display.peakRight, display.peak})
                    digest.add(v);
            }
        });
    const int rate = recorder.recordingSession().settings().rate;
    const int frameBytes = 2 * recorder.recordingSession().settings().channels;
    const qint64 batchCount = (capture.size() + batchBytes - 1) / batchBytes;
    QByteArray batch(batchBytes, Qt::Uninitialized);
    qint64 frames = 0;
    const double start = cpuSeconds();
    const qint64 allocationsBefore = allocationCount();
    result.heapBefore = heapInUse();
    for (qint64 i = 0; i < batchCount; ++i) {
        const qint64 bytes = capture.read(batch.data(), batchBytes);
        frames += bytes / frameBytes;
        setSoundFed(frames, rate);
        recorder.takeBatch(reinterpret_cast<const qint16 *>(batch.constData()), int(bytes / 2));
        if (i == batchCount / 2 - 1) {
            result.heapMiddle = heapInUse();
            result.allocationsSecondHalf = allocationCount();
        }
    }
    result.heapAfter = heapInUse();
    result.allocations = allocationCount() - allocationsBefore;
    result.allocationsSecondHalf = allocationCount() - result.allocationsSecondHalf;
    result.recordingPeak = recorder.recordingSession().recordingPeak();
    // The digest is of what the batches showed, not of the empty bars the recorder shows as it closes.
    QObject::disconnect(meters);
    recorder.close();
    result.loopCpu = cpuSeconds() - start;
    result.batches = batchCount;
    result.digest = digest.value;
}

// The recorder as the program drives it, its first file open and its capture started, a capture that delivers
// nothing by itself: the bench hands each batch on from a buffer it keeps, as the PulseAudio back end does (it swaps
// two, so that nothing is allocated per batch).
Result run(const BenchCase &benchCase, QIODevice &capture, int rate, int channels, int batchBytes, const LameApi &api,
           const QString &outputFolder)
{
    const SettingsValues settings = benchSettings(benchCase, rate, channels, outputFolder);
    MeterCounts counts;
    const LameApi none;
    TestCaptureSystem system;
    system.setDevices({{settings.source, {rate}, {channels}}});
    Recorder recorder(settings, system.devices().named(settings.source), system, benchCase.encode ? api : none, counts,
                      nullptr, readSoundFed);
    QStringList warnings;
    QObject::connect(&recorder, &Recorder::warning, [&](const Warning &warning) { warnings << warning.text(); });
    recorder.begin();
    if (benchCase.encode)
        recorder.pressStartStop();

    Result result;
    feed(recorder, capture, batchBytes, result);
    // The file is finished on the writer's thread: its size, and what became of its last writes, once the disk has it.
    recorder.waitForDisk();
    // Without an encoder the recorder says so once; nothing else may go wrong.
    if (warnings.size() > (benchCase.encode ? 0 : 1))
        qFatal("%s", qPrintable(warnings.join('\n')));
    result.outputPath = outputFileName(outputFolder, settings.fileName, 1);
    result.outputBytes = QFileInfo(result.outputPath).size();
    return result;
}

// The match is exact, upper and lower case included. The result points into the static table, so
// it stays valid and nobody frees it; null means an unknown name.
const BenchCase *findCase(const QString &name)
{
    for (const BenchCase &c : benchCases)
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

// The command line after conversion, not yet checked. Text that is not a number becomes 0: main()
// refuses that as a rate or channel count, and a batch length of 0 ends up as one frame.
struct Options {
    const BenchCase *benchCase = nullptr;
    double minutes = 0;
    QString wav;
    QString raw;
    int rate = 0;
    int channels = 0;
    int batchMs = 0;
    QString writeRaw;
    QString writeWav;
    QString keep;
    QString lame;
};

Options parseOptions(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        "Pushes PCM through the recorder batch by batch (checks of what arrives, recording level, meters,\n"
        "trigger, encoder, file writes) and prints the CPU time taken and the real-time factor.\n"
        "Cases: default (stereo in, MP3 mono 32 kHz 64 kbit/s), stereo128, meter (no encoder).");
    parser.addHelpOption();
    const QCommandLineOption caseOption("case", "default, stereo128 or meter.", "case", "default");
    const QCommandLineOption minutesOption("minutes", "Length of the generated speech-like signal.", "minutes", "10");
    const QCommandLineOption wavOption("wav", "Read 16-bit PCM from this WAV file instead.", "file");
    const QCommandLineOption rawOption("raw", "Read raw 16-bit little-endian PCM from this file instead.", "file");
    const QCommandLineOption rateOption("rate", "Input rate of generated or raw PCM, Hz.", "hz", "44100");
    const QCommandLineOption channelsOption("channels", "Input channels of generated or raw PCM.", "n", "2");
    const QCommandLineOption batchOption("batch-ms", "Audio per captured batch, ms (PulseAudio delivers 50).", "ms",
                                         "50");
    const QCommandLineOption writeRawOption("write-raw", "Write the generated PCM as raw and exit.", "file");
    const QCommandLineOption writeWavOption("write-wav", "Write the generated PCM as WAV and exit.", "file");
    const QCommandLineOption keepOption("keep", "Write the MP3 here instead of a temporary file.", "file");
    const QCommandLineOption lameOption("lame", "Encoder library to bind.", "library", "libmp3lame");
    parser.addOptions({caseOption, minutesOption, wavOption, rawOption, rateOption, channelsOption, batchOption,
                       writeRawOption, writeWavOption, keepOption, lameOption});
    parser.process(app);

    Options options;
    options.benchCase = findCase(parser.value(caseOption));
    options.minutes = parser.value(minutesOption).toDouble();
    options.wav = parser.value(wavOption);
    options.raw = parser.value(rawOption);
    options.rate = parser.value(rateOption).toInt();
    options.channels = parser.isSet(channelsOption) || !options.benchCase ? parser.value(channelsOption).toInt()
                                                                          : options.benchCase->inputChannels;
    options.batchMs = parser.value(batchOption).toInt();
    options.writeRaw = parser.value(writeRawOption);
    options.writeWav = parser.value(writeWavOption);
    options.keep = parser.value(keepOption);
    options.lame = parser.value(lameOption);
    if (!options.benchCase)
        QTextStream(stderr) << "unknown case " << parser.value(caseOption) << "\n";
    return options;
}

// The PCM to feed, named for the report: a WAV file, or a raw file (read batch by batch later), or the generated
// speech-like signal.
PcmInput loadInput(const Options &options, QString *name, QString *error)
{
    PcmInput input;
    // The rate and channels come from the file's header here, so --rate and --channels have no
    // effect on a WAV file.
    if (!options.wav.isEmpty()) {
        *name = options.wav;
        return readWav(options.wav, error);
    }
    input.rate = options.rate;
    input.channels = options.channels;
    if (!options.raw.isEmpty()) {
        *name = options.raw;
        // pcm stays empty for raw input; main() opens the file itself, using the name set here as
        // its path.
        return input;
    }
    *name = QString("generated speech, %1 min").arg(options.minutes);
    // The seed is left at its default, so equal options give equal samples and runs can be
    // compared. Ten minutes of stereo at 44100 Hz are 52,920,000 samples.
    const QVector<qint16> samples = speechSignal(input.rate, input.channels, options.minutes * 60);
    // The byte array takes its own copy, two bytes per sample, so it outlives the vector.
    input.pcm = QByteArray(reinterpret_cast<const char *>(samples.constData()), samples.size() * 2);
    return input;
}

void report(const Options &options, const QString &inputName, const PcmInput &input, int batchFrames,
            double audioSeconds, const Result &r)
{
    // Covers the process since it started, including generating or loading the input, so this
    // total is larger in scope than the loop's own CPU time.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const auto seconds = [](const timeval &t) { return t.tv_sec + t.tv_usec / 1e6; };
    QTextStream out(stdout);
    // If 600 s of audio at 44100 Hz take 2 s of CPU time, the real-time factor is 600 / 2 = 300.0
    // and a frame costs 2e9 / 26,460,000 = 75.59 ns. A batch of 2205 frames shows as 50.0 ms.
    out << "case:         " << options.benchCase->name << " - " << options.benchCase->description << "\n"
        << "input:        " << inputName << ", " << input.rate << " Hz, " << input.channels << " ch, "
        << QString::number(audioSeconds, 'f', 1) << " s\n"
        << "batches:      " << r.batches << " of " << batchFrames << " frames ("
        << QString::number(1000.0 * batchFrames / input.rate, 'f', 1) << " ms)\n"
        << "loop cpu:     " << QString::number(r.loopCpu, 'f', 3) << " s\n"
        << "realtime:     " << QString::number(audioSeconds / r.loopCpu, 'f', 1) << "x\n"
        << "ns per frame: " << QString::number(1e9 * r.loopCpu / (audioSeconds * input.rate), 'f', 2) << "\n"
        << "process cpu:  " << QString::number(seconds(usage.ru_utime) + seconds(usage.ru_stime), 'f', 3) << " s (user "
        << QString::number(seconds(usage.ru_utime), 'f', 3) << ", sys "
        << QString::number(seconds(usage.ru_stime), 'f', 3) << ")\n"
        << "peak:         " << r.recordingPeak << "\n"
        << "meter digest: " << QString::number(r.digest, 16) << " (every bar value and readout)\n"
        << "output:       " << r.outputBytes << " bytes\n";
    if (r.allocations >= 0)
        out << "allocations:  " << r.allocations << " in " << r.batches << " batches; second half "
            << QString::number(double(r.allocationsSecondHalf) / (r.batches - r.batches / 2), 'f', 3) << " per batch\n";
    // The heap figures are bytes and need dividing, while Linux gives ru_maxrss in KiB already.
    out << "heap in use:  " << r.heapBefore / 1024 << " KiB before, " << r.heapMiddle / 1024 << " KiB halfway, "
        << r.heapAfter / 1024 << " KiB at the end\n"
        << "max rss:      " << usage.ru_maxrss << " KiB\n";
}

} // namespace

// Loads the input, then either writes it out or runs the benchmark on it. Exit status 2 means that
// the options or the input cannot be used, 1 that the output file or the encoder library failed;
// an unexpected session warning aborts in run() instead.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const Options options = parseOptions(app);
    if (!options.benchCase)
        return 2;

    QTextStream err(stderr);
    QString inputName;
    QString error;
    PcmInput input = loadInput(options, &inputName, &error);
    // The rate is a divisor in the duration and in the report, and the channel count sets the
    // frame size, so neither may pass here unchecked.
    if (!error.isEmpty() || input.rate <= 0 || (input.channels != 1 && input.channels != 2)) {
        err << (error.isEmpty() ? QString("need a rate and 1 or 2 channels") : error) << "\n";
        return 2;
    }
    // Raw PCM is read from the file batch by batch, as lame reads it; the rest comes from memory.
    QFile rawFile(inputName);
    // The buffer works on input.pcm itself rather than on a copy, so input has to stay alive and
    // unchanged while capture is in use.
    QBuffer memory(&input.pcm);
    // The cast gives both branches the common base type that the reference needs.
    QIODevice &capture = options.raw.isEmpty() ? static_cast<QIODevice &>(memory) : rawFile;
    if (!capture.open(QIODevice::ReadOnly)) {
        err << "cannot read " << inputName << "\n";
        return 2;
    }
    if (!options.writeRaw.isEmpty() || !options.writeWav.isEmpty()) {
        // Raw input is never loaded into input.pcm, so there would be nothing to write.
        if (!options.raw.isEmpty()) {
            err << "--write-raw and --write-wav take generated or WAV input\n";
            return 2;
        }
        const bool wav = !options.writeWav.isEmpty();
        const QString path = wav ? options.writeWav : options.writeRaw;
        if (!(wav ? writeWav(path, input) : writeRaw(path, input.pcm))) {
            err << "cannot write " << path << "\n";
            return 1;
        }
        return 0;
    }

    LameApi api;
    // The encode test comes first, so the metering case does not try to load the library and runs
    // without it.
    if (options.benchCase->encode && !bindLameApi(api, options.lame).complete) {
        err << "cannot bind " << options.lame << "\n";
        return 1;
    }
    // The folder and the MP3 in it are deleted when main() returns, so a copy to keep must be made
    // before that.
    QTemporaryDir scratch;
    const int frameBytes = 2 * input.channels;
    // Whole frames, rounded down: 11025 Hz at 50 ms gives 551, not 551.25. The minimum of 1 keeps
    // feed() from dividing by a batch size of zero.
    const int batchFrames = qMax(1, input.rate * options.batchMs / 1000);
    // The integer division drops an incomplete frame at the end of the input before the length is
    // worked out.
    const double audioSeconds = double(capture.size() / frameBytes) / input.rate;
    // The batch size is a multiple of the frame size, 2205 * 4 = 8820 bytes for 50 ms of stereo at
    // 44100 Hz, so every batch starts with a left sample.
    const Result r =
        run(*options.benchCase, capture, input.rate, input.channels, batchFrames * frameBytes, api, scratch.path());
    if (!options.keep.isEmpty()) {
        // QFile::copy() refuses to overwrite, so a file left from an earlier run has to go first.
        QFile::remove(options.keep);
        QFile::copy(r.outputPath, options.keep);
    }
    report(options, inputName, input, batchFrames, audioSeconds, r);
    return 0;
}
