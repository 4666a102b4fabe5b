// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/FileNames.h"

#include <QCoreApplication>
#include <QFileInfo>

QString outputFileName(const QString &folder, const QString &baseName, int number)
{
    // Concatenated rather than filled in turn, so a '%' in the folder or the
    // base name is never taken for a placeholder.
    return folder + QLatin1Char('/') + baseName + QStringLiteral("%1").arg(number, 3, 10, QLatin1Char('0')) +
           QStringLiteral(".mp3");
}

int outputFileNumber(const QString &fileName, const QString &baseName)
{
    const QString suffix = QStringLiteral(".mp3");
    if (!fileName.startsWith(baseName) || !fileName.endsWith(suffix))
        return 0;
    const QString digits = fileName.mid(baseName.size(), fileName.size() - baseName.size() - suffix.size());
    for (const QChar c : digits)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    bool ok = false;
    const int number = digits.toInt(&ok);
    // Made by outputFileName() itself, so "B0001.mp3" and "B01.mp3" are no names of its.
    return ok && number > 0 && outputFileName(QString(), baseName, number).mid(1) == fileName ? number : 0;
}

QString nextFreeOutputFileName(const QString &folder, const QString &baseName, int &number)
{
    QString name;
    do {
        ++number;
        name = outputFileName(folder, baseName, number);
    } while (QFileInfo::exists(name));
    return name;
}

bool isUsableBaseName(const QString &baseName)
{
    if (baseName.contains(QLatin1Char('/')) || baseName.contains(QLatin1Char('\\')) ||
        baseName.contains(QLatin1String("..")))
        return false;
    return baseName.isEmpty() || !baseName.trimmed().isEmpty();
}

QString baseNameProblem(const QString &baseName)
{
    if (!isUsableBaseName(baseName))
        return baseName.trimmed().isEmpty() ? QCoreApplication::translate("FileNames", "Type a name, not only spaces")
                                            : QCoreApplication::translate("FileNames", "No / \\ or .. in a file name");
    if (baseName.toUtf8().size() + QByteArrayLiteral("001.mp3").size() > longestFileName)
        return QCoreApplication::translate("FileNames", "Too long for a file name");
    return QString();
}
