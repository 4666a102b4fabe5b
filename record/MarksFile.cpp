// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/MarksFile.h"

#include "mp3/FileWrites.h"

#include <QFile>

#include <cmath>

QString marksFileName(const QString &mp3Path)
{
    const QString suffix = QStringLiteral(".mp3");
    // Only a lower-case ending is replaced: a.MP3 gives a.MP3.txt.
    const QString base = mp3Path.endsWith(suffix) ? mp3Path.left(mp3Path.size() - suffix.size()) : mp3Path;
    return base + QStringLiteral(".txt");
}

QByteArray marksLine(qint64 frames, int rate, const QString &text)
{
    // 66150 frames at 44100 Hz give 1.500000; a rate of 0 counts as 1 to avoid dividing by zero.
    const QByteArray seconds = QByteArray::number(double(frames) / qMax(rate, 1), 'f', 6);
    return seconds + '\t' + seconds + '\t' + text.toUtf8() + '\n';
}

bool appendMark(const QString &path, const QByteArray &lines, bool afresh)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | (afresh ? QIODevice::Truncate : QIODevice::Append) | QIODevice::Unbuffered) ||
        !writeWhole(file, lines.constData(), lines.size()))
        return false;
    syncToDisk(file);
    return true;
}

QVector<Mark> readMarks(const QString &path)
{
    QFile file(path);
    QVector<Mark> marks;
    if (!file.open(QIODevice::ReadOnly))
        return marks;
    constexpr qint64 longestLine = 4096;
    while (!file.atEnd()) {
        QByteArray line = file.readLine(longestLine);
        if (line.endsWith('\n'))
            line.chop(1);
        const QList<QByteArray> fields = line.split('\t');
        bool ok = false;
        const double seconds = fields.value(0).toDouble(&ok);
        if (fields.size() != 3 || !ok || !(seconds >= 0 && seconds < 4e6))
            continue;
        marks << Mark{qint64(std::llround(seconds * 1000)), QString::fromUtf8(fields[2])};
    }
    return marks;
}
