/*
 * Refuses separators and ".." anywhere in the name, so "a..b" fails as well.
 */
#include "mp3/BaseName.h"

bool isUsableBaseName(const QString &baseName)
{
    if (baseName.contains(QLatin1Char('/')) || baseName.contains(QLatin1Char('\\')) ||
        baseName.contains(QLatin1String("..")))
        return false;
    return baseName.isEmpty() || !baseName.trimmed().isEmpty();
}
