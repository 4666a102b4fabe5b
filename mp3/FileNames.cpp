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
