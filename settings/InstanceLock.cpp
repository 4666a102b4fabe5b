// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings/InstanceLock.h"

#include <QDir>

InstanceLock::InstanceLock(const QString &lockFolder)
    : folder(lockFolder), lock(lockFolder + QStringLiteral("/floortaper.lock"))
{
    // A copy records for hours: only its end, never the lock's age, frees the lock.
    lock.setStaleLockTime(0);
}

bool InstanceLock::take()
{
    QDir().mkpath(folder);
    return lock.tryLock(0) || lock.error() != QLockFile::LockFailedError;
}
