// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/FileWrites.h"

#include <QFile>
#include <QFileDevice>

#ifdef Q_OS_WIN
#include <io.h>
#else
#include <fcntl.h>
#include <unistd.h>
#endif

bool writeOver(QFileDevice &file, qint64 at, const QByteArray &bytes)
{
    return at + bytes.size() <= file.size() && file.seek(at) && file.write(bytes) == bytes.size();
}

bool writeWhole(QIODevice &device, const char *data, qint64 size)
{
    const qint64 start = device.pos();
    if (device.write(data, size) == size)
        return true;
    if (auto *file = qobject_cast<QFileDevice *>(&device))
        file->resize(start);
    return false;
}

void syncToDisk(QIODevice &device)
{
    auto *file = qobject_cast<QFileDevice *>(&device);
    // A file that is not open has the handle -1.
    if (!file || file->handle() < 0)
        return;
#ifdef Q_OS_WIN
    _commit(file->handle());
#else
    fdatasync(file->handle());
#endif
}

void syncFolder(const QString &folder)
{
#ifndef Q_OS_WIN
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (handle < 0)
        return;
    fsync(handle);
    ::close(handle);
#else
    Q_UNUSED(folder)
#endif
}
