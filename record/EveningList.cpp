// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/EveningList.h"

#include "mp3/FileNames.h"
#include "mp3/Id3Frames.h"
#include "mp3/InfoFrame.h"
#include "mp3/Mp3Frames.h"
#include "mp3/StartTime.h"
#include "mp3/TitleTag.h"
#include "record/MarksFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace
{

// A mark's text as the program writes it (in English, whatever the window's language), its %1 matched by number.
QRegularExpression wording(const char *source, const QString &number)
{
    const QStringList parts = QString::fromLatin1(source).split(QStringLiteral("%1"));
    QStringList escaped;
    for (const QString &part : parts)
        escaped << QRegularExpression::escape(part);
    return QRegularExpression(QRegularExpression::anchoredPattern(escaped.join(number)));
}

void sortMarks(EveningRecording &recording, const QVector<Mark> &marks)
{
    static const QRegularExpression byHand = wording("Mark %1", QStringLiteral("[0-9]+"));
    static const QRegularExpression lost = wording("Lost %1 s", QStringLiteral("[0-9.]+"));
    const QString clip = QStringLiteral("Clip");
    for (const Mark &mark : marks) {
        if (byHand.match(mark.text).hasMatch()) {
            recording.marks << mark;
            continue;
        }
        recording.notes << mark;
        if (lost.match(mark.text).hasMatch())
            ++recording.gaps;
        else if (mark.text == clip)
            ++recording.clips;
    }
}

} // namespace

std::optional<EveningRecording> readRecording(const QString &path, int number)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QByteArray tag = readId3v2Tag(file);
    const Mp3Frames frames = scanMp3File(file);
    if (tag.isEmpty() && frames.count == 0)
        return std::nullopt;
    EveningRecording recording;
    recording.number = number;
    recording.path = path;
    const QFileInfo info(path);
    recording.title = titleOf(tag);
    if (recording.title.isEmpty())
        recording.title = info.completeBaseName();
    const QByteArray first =
        frames.count > 0 && file.seek(frames.audioStart) ? file.read(longestMp3Frame) : QByteArray();
    recording.lengthMs =
        soundMs(frames, readInfoFrame(reinterpret_cast<const uchar *>(first.constData()), first.size()));
    const QDateTime changed = info.lastModified();
    if (const std::optional<QDateTime> start = startTimeOf(tag, changed)) {
        recording.began = *start;
        recording.beganInTag = true;
    } else {
        // Files of versions before the tag said it: the file was last written as its sound ended. Its modification
        // time is kept when a title is written (writeTitle()), not when the file is copied.
        recording.began = changed.addMSecs(-recording.lengthMs);
    }
    // The marks file holds every mark; the chapters only as many as the tag had room for.
    const QString marksPath = marksFileName(path);
    sortMarks(recording, QFile::exists(marksPath) ? readMarks(marksPath) : readChapters(tag));
    return recording;
}

QVector<EveningRecording> readEvening(const QString &folder, const QString &fileName, const QDateTime &changedSince)
{
    QVector<EveningRecording> evening;
    const QDir dir(folder);
    for (const QFileInfo &info : dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System)) {
        const int number = outputFileNumber(info.fileName(), fileName);
        if (number == 0 || (changedSince.isValid() && info.lastModified() < changedSince))
            continue;
        // Named as the program names it, as the rest of the program finds it.
        if (const std::optional<EveningRecording> recording =
                readRecording(outputFileName(folder, fileName, number), number))
            evening << *recording;
    }
    // By number where two began in the same minute; by time where a number was used again after its file went.
    std::sort(evening.begin(), evening.end(), [](const EveningRecording &a, const EveningRecording &b) {
        return a.began != b.began ? a.began < b.began : a.number < b.number;
    });
    return evening;
}
