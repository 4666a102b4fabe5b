// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/Mp3Check.h"

#include "mp3/InfoFrame.h"
#include "mp3/Mp3Frames.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QtTest>

#include <cstring>

namespace
{

// The exit code is not looked at, so callers judge by what was printed. When the program cannot be
// started or runs longer than 60 s, the result is empty and errors keeps its old value.
QByteArray output(const QString &program, const QStringList &arguments, QString *errors = nullptr)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000))
        return {};
    if (errors)
        *errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return process.readAllStandardOutput();
}

QString run(const QString &program, const QStringList &arguments, QString *errors = nullptr)
{
    return QString::fromLocal8Bit(output(program, arguments, errors));
}

// A JSON object's members as texts.
QMap<QString, QString> texts(const QJsonObject &object)
{
    QMap<QString, QString> texts;
    // A member that is not a JSON string keeps its key but gets an empty text, as toString()
    // converts no numbers.
    for (auto member = object.constBegin(); member != object.constEnd(); ++member)
        texts.insert(member.key(), member.value().toString());
    return texts;
}

// The zeros stay when ffprobe prints nothing for a file, so callers take a sampleRate of 0 as "no
// audio stream".
struct StreamInfo {
    int channels = 0;
    int sampleRate = 0;
    qint64 packets = 0;
};

StreamInfo probe(const QString &path)
{
    // With -count_packets ffprobe reads the file through and counts, instead of estimating from a
    // header; each packet is one MP3 frame. The output is one key=value pair per line, such as
    // "channels=1".
    const QString out = run(QStringLiteral("ffprobe"),
                            {"-v", "error", "-select_streams", "a:0", "-count_packets", "-show_entries",
                             "stream=channels,sample_rate,nb_read_packets", "-of", "default=noprint_wrappers=1", path});
    StreamInfo info;
    for (const QString &line : out.split(QLatin1Char('\n'))) {
        const QString key = line.section(QLatin1Char('='), 0, 0);
        const qint64 value = line.section(QLatin1Char('='), 1).toLongLong();
        if (key == QLatin1String("channels"))
            info.channels = int(value);
        else if (key == QLatin1String("sample_rate"))
            info.sampleRate = int(value);
        else if (key == QLatin1String("nb_read_packets"))
            info.packets = value;
    }
    return info;
}

// The Info frame first, or nothing where none is there; as many frames as ffprobe reads after it.
std::optional<InfoFrame> infoFrame(const QString &path)
{
    const QByteArray bytes = fileBytes(path);
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const Mp3Frames frames = scanMp3Frames(data, bytes.size());
    return readInfoFrame(data + frames.audioStart, bytes.size() - frames.audioStart);
}

// LAME writes no Info frame into frames too small to hold one: under 192 bytes, as of 32 kbit/s at 32 kHz.
bool roomForInfo(const QString &path)
{
    const QByteArray bytes = fileBytes(path);
    const auto *data = reinterpret_cast<const uchar *>(bytes.constData());
    const Mp3Frames frames = scanMp3Frames(data, bytes.size());
    return frames.count > 0 && mp3FrameLength(data + frames.audioStart) >= 192;
}

// What a mutagen script prints of the file at path as a JSON object of texts; "error" with what it said where it
// printed none.
QMap<QString, QString> mutagenTexts(const QString &script, const QString &path)
{
    QString errors;
    const QJsonDocument json =
        QJsonDocument::fromJson(output(QStringLiteral("/usr/bin/python3"), {"-c", script, path}, &errors));
    if (!json.isObject())
        return {{QStringLiteral("error"), errors}};
    return texts(json.object());
}

} // namespace

QString mp3DecodeErrors(const QString &path)
{
    // Runs ffmpeg itself rather than through output(): there a timeout would leave the error text
    // empty, which callers would read as a clean decode.
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-f", "null", "-"});
    if (!ffmpeg.waitForFinished(60000))
        return QStringLiteral("ffmpeg did not finish");
    return QString::fromLocal8Bit(ffmpeg.readAllStandardError()).trimmed();
}

double mp3Seconds(const QString &path)
{
    const StreamInfo info = probe(path);
    if (info.sampleRate <= 0)
        return -1;
    return double(decodedMono(path).size()) / info.sampleRate;
}

double ffprobeSeconds(const QString &path)
{
    const QString out =
        run(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path});
    bool number = false;
    const double seconds = out.trimmed().toDouble(&number);
    return number ? seconds : -1;
}

QString mp3Problem(const QString &path, qint64 inputFrames, int inputRate, int channels)
{
    const QString errors = mp3DecodeErrors(path);
    if (!errors.isEmpty())
        return QStringLiteral("%1 does not decode cleanly: %2").arg(path, errors);
    const StreamInfo info = probe(path);
    if (info.sampleRate <= 0)
        return QStringLiteral("%1 has no audio stream").arg(path);
    if (info.channels != channels)
        return QStringLiteral("%1 has %2 channels, expected %3").arg(path).arg(info.channels).arg(channels);
    const std::optional<InfoFrame> tag = infoFrame(path);
    if (tag ? tag->reserved || tag->frames != info.packets : roomForInfo(path))
        return QStringLiteral("%1 does not start with an Info frame of its %2 frames").arg(path).arg(info.packets);
    // ffmpeg takes a file whose ID3v1 tag is more than a sixteenth of its audio (under 2 KiB of it) for one with
    // more appended, and then leaves its Info frame aside: the frames are decoded without the tag.
    const QByteArray bytes = fileBytes(path);
    QTemporaryDir dir;
    const QString frames = dir.filePath(QStringLiteral("frames.mp3"));
    writeFileBytes(frames, bytes.right(128).startsWith("TAG") ? bytes.chopped(128) : bytes);
    const double seconds = mp3Seconds(frames);
    const double input = double(inputFrames) / inputRate;
    // The encoder's resampling may end a sample or two off; without an Info frame players play its delay and padding
    // too, at most three frames.
    const double frameSeconds = double(info.sampleRate >= 32000 ? 1152 : 576) / info.sampleRate;
    if (tag ? qAbs(seconds - input) > 0.002 : seconds < input || seconds > input + 3 * frameSeconds)
        return QStringLiteral("%1 plays %2 s for %3 s of input").arg(path).arg(seconds).arg(input);
    return {};
}

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeFileBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

Mp3Frames framesOf(const QByteArray &bytes)
{
    return scanMp3Frames(reinterpret_cast<const uchar *>(bytes.constData()), bytes.size());
}

QString mp3FrameProblems(const QByteArray &bytes)
{
    // An ID3v1 tag is the last 128 bytes and begins with "TAG". It is cut off before the scan, so
    // that the end of the last whole frame can be compared with size: 10128 bytes with a tag leave
    // 10000.
    qint64 size = bytes.size();
    if (size >= 128 && bytes.mid(size - 128, 3) == "TAG")
        size -= 128;
    const Mp3Frames frames = scanMp3Frames(reinterpret_cast<const uchar *>(bytes.constData()), size);
    if (frames.count == 0)
        return QStringLiteral("no whole frame in %1 bytes").arg(bytes.size());
    if (frames.wholeEnd != size)
        return QStringLiteral("%1 whole frames from byte %2 to %3, then %4 bytes of no whole frame")
            .arg(frames.count)
            .arg(frames.audioStart)
            .arg(frames.wholeEnd)
            .arg(size - frames.wholeEnd);
    return {};
}

QString mp3valProblems(const QString &path)
{
    QString errors;
    const QString out = run(QStringLiteral("mp3val"), {path}, &errors);
    // Without "Done!" the run did not reach its end, and the lack of warnings would prove nothing.
    if (!out.contains(QLatin1String("Done!")))
        return QStringLiteral("mp3val did not finish: %1 %2").arg(out, errors);
    QStringList problems;
    for (const QString &line : out.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("WARNING")) || line.startsWith(QLatin1String("ERROR")))
            problems << line;
    return problems.join(QLatin1Char('\n'));
}

QMap<QString, QString> ffprobeTags(const QString &path)
{
    const QByteArray json =
        output(QStringLiteral("ffprobe"), {"-v", "error", "-show_entries", "format_tags", "-of", "json", path});
    // Output that is not JSON, or lacks one of these members, falls through as empty objects and
    // ends as an empty map.
    return texts(QJsonDocument::fromJson(json).object().value("format").toObject().value("tags").toObject());
}

QMap<QString, QString> id3v2Frames(const QString &path)
{
    // Frames as stored (no translation to ID3v2.4), the ID3v1 tag not merged in.
    const QString script =
        QStringLiteral("import json, sys\n"
                       "from mutagen.id3 import ID3, ID3NoHeaderError\n"
                       "try:\n"
                       "    tag = ID3(sys.argv[1], translate=False, load_v1=False)\n"
                       "except ID3NoHeaderError:\n"
                       "    print('{}'); sys.exit()\n"
                       "frames = {'version': '.'.join(map(str, tag.version))}\n"
                       "for frame in tag.values():\n"
                       "    if frame.FrameID == 'CTOC':\n"
                       "        frames['CTOC'] = '%d:%s' % (frame.flags, ','.join(frame.child_element_ids))\n"
                       "    if not hasattr(frame, 'text'):\n"
                       "        continue\n"
                       "    text = '/'.join(map(str, frame.text))\n"
                       "    frames[frame.FrameID] = frame.lang + ':' + text if frame.FrameID == 'COMM' else text\n"
                       "print(json.dumps(frames))\n");
    return mutagenTexts(script, path);
}

QMap<QString, QString> id3v1Frames(const QString &path)
{
    const QString script =
        QStringLiteral("import json, sys\n"
                       "from mutagen.id3 import ParseID3v1\n"
                       "with open(sys.argv[1], 'rb') as f:\n"
                       "    f.seek(-128, 2)\n"
                       "    frames = ParseID3v1(f.read(), v2_version=3) or {}\n"
                       "print(json.dumps({k: '/'.join(map(str, v.text)) for k, v in frames.items()}))\n");
    return mutagenTexts(script, path);
}

QVector<Mp3Chapter> mp3Chapters(const QString &path)
{
    const QByteArray json = output(QStringLiteral("ffprobe"), {"-v", "error", "-show_chapters", "-of", "json", path});
    QVector<Mp3Chapter> chapters;
    for (const QJsonValue &value : QJsonDocument::fromJson(json).object().value("chapters").toArray()) {
        const QJsonObject chapter = value.toObject();
        // ffprobe gives times as decimal strings in seconds: "2.500000" becomes 2500. Rounding
        // keeps a product just below a whole number from losing a millisecond.
        const auto ms = [&chapter](const char *key) {
            return qRound64(chapter.value(QLatin1String(key)).toString().toDouble() * 1000);
        };
        chapters << Mp3Chapter{ms("start_time"), ms("end_time"),
                               chapter.value("tags").toObject().value("title").toString()};
    }
    return chapters;
}

QVector<qint16> decodedMono(const QString &path)
{
    const QByteArray pcm =
        output(QStringLiteral("ffmpeg"), {"-v", "error", "-i", path, "-f", "s16le", "-ac", "1", "-"});
    // Two bytes make one sample, and an odd last byte is dropped. The copy takes the bytes as they
    // are, so it relies on a little-endian machine, matching s16le.
    QVector<qint16> samples(int(pcm.size() / 2));
    std::memcpy(samples.data(), pcm.constData(), size_t(samples.size()) * 2);
    return samples;
}
