// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/FileNames.h"
#include "mp3/LameApi.h"
#include "record/RecordingSession.h"
#include "tests/support/Mp3Check.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

// Four hours of an evening through the real recording session with sound
// activation on, as fast as the machine goes: passages of calling with short
// breaths, silences with clicks, 8000 Hz mono in, 8000 Hz 8 kbit/s CBR mono
// MP3 at quality Low out. Every frame fed while recording must land in exactly
// one file, in order, and the files must play.

namespace
{

constexpr int rate = 8000;
constexpr qint64 evening = qint64(4) * 3600 * rate;
constexpr int stopTime = 500; // hundredths: breaths inside a passage are shorter, silences between passages longer
constexpr int startTime = 75;
constexpr int maxBatch = 320; // frames; a capture period of at most 40 ms

quint32 noise(quint64 index)
{
    quint64 h = index * 0x9E3779B97F4A7C15ull;
    h ^= h >> 31;
    h *= 0xBF58476D1CE4E5B9ull;
    h ^= h >> 29;
    return quint32(h);
}

// The sound as a function of the frame index, so any stretch of a file can be
// compared with what was fed at that point.
class Evening
{
public:
    explicit Evening(quint32 seed)
    {
        QRandomGenerator random(seed);
        auto seconds = [&](double from, double to) { return qint64((from + random.bounded(to - from)) * rate); };
        add(seconds(20, 40), quiet);
        while (length() < evening - 10 * 60 * rate) {
            ++passages;
            const int loud = 3000 + random.bounded(17000);
            add(seconds(2, 60), loud);
            const int parts = random.bounded(20);
            for (int i = 0; i < parts; ++i) {
                add(seconds(0.2, 0.6 * stopTime / 100.0), quiet); // a breath: the recording goes on
                add(seconds(1, 60), loud);
            }
            // A silence long enough to stop, perhaps with a click too short to start anything.
            add(seconds(1.5 * stopTime / 100.0, 90), quiet);
            if (random.bounded(2)) {
                add(seconds(0.05, 0.25), loud);
                add(seconds(1.5 * stopTime / 100.0, 60), quiet);
            }
        }
        add(evening - length(), quiet);
    }

    qint64 length() const { return starts.isEmpty() ? 0 : starts.last() + lengths.last(); }

    qint16 at(qint64 index) const
    {
        const int segment = int(std::upper_bound(starts.begin(), starts.end(), index) - starts.begin()) - 1;
        const int amplitude = amplitudes.at(segment);
        return qint16(int(noise(quint64(index)) % quint32(2 * amplitude + 1)) - amplitude);
    }

    int passages = 0;

private:
    static constexpr int quiet = 50;

    void add(qint64 frames, int amplitude)
    {
        starts << length();
        lengths << frames;
        amplitudes << amplitude;
    }

    QVector<qint64> starts;
    QVector<qint64> lengths;
    QVector<int> amplitudes;
};

// One encoder stream as seen through the LameApi slots.
struct Stream {
    lame_t handle = nullptr;
    qint64 first = -1; // index of the first frame encoded, -1 before any
    qint64 next = 0;   // index the next encoded frame must have
    bool flushed = false;
    bool closed = false;
};

// Counting forwarders around the real encoder: each stream's samples must be
// one unbroken run of the evening, later than the previous stream's.
struct Ledger {
    static inline LameApi real;
    static inline const Evening *evening = nullptr;
    static inline qint64 delivered = 0; // frames handed to the session so far, this batch included
    static inline QVector<Stream> streams;
    static inline QStringList faults;

    static void install(LameApi &api, const Evening &sound)
    {
        real = api;
        evening = &sound;
        api.lame_init = &init;
        api.lame_encode_buffer = &encode;
        api.lame_encode_flush = &flush;
        api.lame_close = &close;
    }

    static Stream *find(lame_t handle)
    {
        for (int i = streams.size() - 1; i >= 0; --i)
            if (streams[i].handle == handle && !streams[i].closed)
                return &streams[i];
        faults << QStringLiteral("call on a stream that is not open");
        return nullptr;
    }

    static lame_t init()
    {
        Stream stream;
        stream.handle = real.lame_init();
        streams << stream;
        return stream.handle;
    }

    static qint64 previousEnd()
    {
        for (int i = streams.size() - 2; i >= 0; --i)
            if (streams[i].first >= 0)
                return streams[i].next;
        return 0;
    }

    static bool matches(qint64 from, const short *left, int frames)
    {
        for (int i = 0; i < frames; ++i)
            if (evening->at(from + i) != left[i])
                return false;
        return true;
    }

    static int encode(lame_t handle, const short *left, const short *right, int frames, unsigned char *out, int size)
    {
        Stream *stream = find(handle);
        if (stream && frames > 0) {
            if (stream->first < 0) {
                for (qint64 from = previousEnd(); from + frames <= delivered; ++from) {
                    if (evening->at(from) == left[0] && matches(from, left, frames)) {
                        stream->first = from;
                        stream->next = from;
                        break;
                    }
                }
                if (stream->first < 0)
                    faults << QStringLiteral("stream %1 starts with frames never fed after the previous file")
                                  .arg(streams.size());
            }
            if (stream->first >= 0) {
                if (!matches(stream->next, left, frames) || !std::equal(left, left + frames, right))
                    faults << QStringLiteral("stream %1: frames %2..%3 are not the ones fed")
                                  .arg(streams.size())
                                  .arg(stream->next)
                                  .arg(stream->next + frames);
                stream->next += frames;
            }
        }
        return real.lame_encode_buffer(handle, left, right, frames, out, size);
    }

    static int flush(lame_t handle, unsigned char *out, int size)
    {
        if (Stream *stream = find(handle))
            stream->flushed = true;
        return real.lame_encode_flush(handle, out, size);
    }

    static int close(lame_t handle)
    {
        if (Stream *stream = find(handle))
            stream->closed = true;
        return real.lame_close(handle);
    }
};

// Resident memory in kB.
qint64 residentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

// The frames of one batch, and whether the session was recording before and after it.
struct Batch {
    qint64 begin;
    qint64 end;
    bool before;
    bool after;
};

// A recording as the session reported it: a start inside one batch, a stop inside a later one.
struct Recording {
    const Batch *start;
    const Batch *stop;
};

// What feeding the evening left behind.
struct Fed {
    bool begun = false;
    QVector<Batch> batches; // runs of batches without a start or stop, and each batch with one
    QStringList warnings;
    qint64 rssAfterFirstHour = -1;
    qint64 rssAtEnd = -1;
};

SettingsValues eveningSettings(const QString &folder)
{
    SettingsValues values;
    values.rate = rate;
    values.channels = 1;
    values.soundActivated = true;
    values.startLevel = 5;
    values.startTime = startTime;
    values.stopLevel = 5;
    values.stopTime = stopTime;
    values.saveFolder = folder;
    values.mp3Channels = 0;  // Mono
    values.mp3Frequency = 1; // 8000
    values.mp3Bitrate = 0;   // 8 Kbps
    values.mp3Encoding = 0;  // CBR
    values.mp3Quality = 0;   // Low (fast)
    values.recLevel = 100;
    values.artist = QStringLiteral("Cora Lindqvist");
    values.album = QStringLiteral("Spring Fling");
    values.fileName = QStringLiteral("evening-");
    return values;
}

// The whole evening through one session, in batches of random length.
Fed feedEvening(const SettingsValues &values, const LameApi &api, const Evening &sound)
{
    Fed fed;
    MeterCounts counts;
    RecordingSession session(values, api, counts);
    QObject::connect(&session.numberedFiles(), &NumberedFiles::news, [&fed](const FaultNews &news) {
        if (news.warning)
            fed.warnings << news.warning->text();
    });
    fed.begun = session.begin();
    QRandomGenerator random(7);
    QVector<qint16> samples;
    samples.reserve(maxBatch);
    qint64 position = 0;
    bool recording = session.isRecording();
    while (position < evening) {
        const qint64 end = qMin(evening, position + 1 + random.bounded(maxBatch));
        samples.resize(int(end - position));
        for (qint64 i = position; i < end; ++i)
            samples[int(i - position)] = sound.at(i);
        Ledger::delivered = end;
        session.processSamples(samples.constData(), samples.size());
        const bool now = session.isRecording();
        QVector<Batch> &batches = fed.batches;
        if (now != recording || batches.isEmpty() || batches.last().before != batches.last().after)
            batches << Batch{position, end, recording, now};
        else
            batches.last().end = end;
        recording = now;
        if (end >= 3600 * rate && fed.rssAfterFirstHour < 0)
            fed.rssAfterFirstHour = residentKb();
        position = end;
    }
    fed.rssAtEnd = residentKb();
    return fed;
}

QVector<Recording> recordingsOf(const QVector<Batch> &batches)
{
    QVector<Recording> recordings;
    for (const Batch &batch : batches) {
        if (!batch.before && batch.after)
            recordings.append({&batch, nullptr});
        else if (batch.before && !batch.after)
            recordings.last().stop = &batch;
    }
    return recordings;
}

// One file: it decodes to the frames its stream was given, and carries the ID3v1.1 tag of its track.
void checkFile(const QString &path, qint64 frames, int track, double &decodedSeconds, double &paddingSeconds)
{
    const QString problem = mp3Problem(path, frames, rate, 1);
    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    const double seconds = mp3Seconds(path);
    decodedSeconds += seconds;
    paddingSeconds += seconds - double(frames) / rate;

    const QByteArray tag = fileBytes(path).right(128);
    QVERIFY(tag.startsWith("TAG"));
    QCOMPARE(tag.mid(33, 14), QByteArray("Cora Lindqvist"));
    QCOMPARE(int(quint8(tag.at(126))), track);
}

} // namespace

class TestLongEvening : public QObject
{
    Q_OBJECT

private slots:
    void fourHoursInFastForward();
};

void TestLongEvening::fourHoursInFastForward()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const Evening sound(20250412);
    QCOMPARE(sound.length(), evening);
    LameApi api;
    QVERIFY(bindLameApi(api, QStringLiteral("libmp3lame")).complete);
    Ledger::install(api, sound);

    const Fed fed = feedEvening(eveningSettings(folder.path()), api, sound);
    QVERIFY(fed.begun);
    for (const QString &text : fed.warnings)
        QFAIL(qPrintable(QStringLiteral("unexpected warning: %1").arg(text)));
    for (const QString &fault : Ledger::faults.mid(0, 10))
        qWarning("%s", qPrintable(fault));
    QVERIFY(Ledger::faults.isEmpty());

    const QVector<Recording> recordings = recordingsOf(fed.batches);
    QVERIFY(!fed.batches.last().after); // the evening ends in silence, so the session is waiting
    qint64 fedLeast = 0;                // frames certainly fed while recording
    qint64 fedMost = 0;                 // and at most, the batches with a start or stop counted whole
    for (const Recording &recording : recordings) {
        fedLeast += recording.stop->begin - recording.start->end;
        fedMost += recording.stop->end - recording.start->begin;
    }

    QVector<Stream> recorded;
    for (const Stream &stream : Ledger::streams)
        if (stream.first >= 0)
            recorded << stream;
    QCOMPARE(recordings.size(), sound.passages);
    QCOMPARE(recorded.size(), recordings.size());

    // A start by the sound level puts the frames heard over the start time and the lead-in before it in
    // front of the file, though never frames of the previous file.
    const qint64 leadIn = qint64(startTime + RecordingSession::leadInHundredths) * rate / 100;
    qint64 previousEnd = 0;
    qint64 encoded = 0;
    qint64 leadInFrames = 0;
    double decodedSeconds = 0;
    double paddingSeconds = 0;
    for (int i = 0; i < recorded.size(); ++i) {
        const Stream &stream = recorded.at(i);
        const Batch &start = *recordings.at(i).start;
        const Batch &stop = *recordings.at(i).stop;
        // Each file starts a lead-in before the session started recording and ends where it stopped.
        QVERIFY2(stream.first >= qMax(previousEnd, start.begin - leadIn) &&
                     stream.first <= qMax(previousEnd, start.end - leadIn + 1),
                 qPrintable(QString::number(i + 1)));
        leadInFrames += qMin(leadIn, start.begin - previousEnd);
        previousEnd = stream.next;
        QVERIFY2(stream.next >= stop.begin && stream.next <= stop.end, qPrintable(QString::number(i + 1)));
        QVERIFY(stream.flushed && stream.closed);
        const qint64 frames = stream.next - stream.first;
        encoded += frames;
        checkFile(outputFileName(folder.path(), QStringLiteral("evening-"), i + 1), frames, i + 1, decodedSeconds,
                  paddingSeconds);
        if (QTest::currentTestFailed())
            return;
    }
    QVERIFY(encoded >= fedLeast && encoded <= fedMost + leadInFrames);

    // The file opened for the next passage was empty and went with the session; there is nothing else.
    QStringList expected;
    for (int i = 1; i <= recorded.size(); ++i)
        expected << QFileInfo(outputFileName(folder.path(), QStringLiteral("evening-"), i)).fileName();
    QCOMPARE(QDir(folder.path()).entryList(QDir::Files, QDir::Name), expected);

    qInfo("passages %d, files with audio %d, tags 1..%d", sound.passages, int(recorded.size()), int(recorded.size()));
    qInfo("frames fed %lld; fed while recording between %lld and %lld (batch resolution); encoded %lld (%.1f s)",
          evening, fedLeast, fedMost, encoded, double(encoded) / rate);
    qInfo("decoded %.3f s in total, %.3f s of encoder delay and padding over %d files (%.1f ms each)", decodedSeconds,
          paddingSeconds, int(recorded.size()), 1000 * paddingSeconds / recorded.size());
    qInfo("VmRSS after the first hour %lld kB, after four hours %lld kB", fed.rssAfterFirstHour, fed.rssAtEnd);
#if defined(__SANITIZE_ADDRESS__)
    qInfo("memory growth not judged: AddressSanitizer keeps freed blocks in quarantine");
#else
    QVERIFY(fed.rssAfterFirstHour > 0 && fed.rssAtEnd > 0);
    // A little slack for the allocator; a leak per batch or per file would be far larger.
    QVERIFY2(fed.rssAtEnd - fed.rssAfterFirstHour < 2048, "resident memory grew during the evening");
#endif
}

QTEST_GUILESS_MAIN(TestLongEvening)
#include "tst_longevening.moc"
