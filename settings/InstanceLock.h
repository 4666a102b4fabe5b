// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef INSTANCELOCK_H
#define INSTANCELOCK_H

#include <QLockFile>
#include <QString>

// One copy of the program for each settings folder: a second one would record the same input into the same Save To
// folder, numbering its files between those of the first, and share its recording note. The lock is a file in the
// folder that names the process holding it, so that one left by a copy that crashed or was killed is taken over;
// never for its age, since a copy records for hours.
class InstanceLock
{
public:
    explicit InstanceLock(const QString &folder);
    InstanceLock(const InstanceLock &) = delete;
    InstanceLock &operator=(const InstanceLock &) = delete;

    // Takes the lock, which is held until this object goes; makes the folder where it is missing. False only while
    // a running copy holds it: where no lock can be made at all (a folder that cannot be written), the program runs
    // rather than not at all.
    bool take();

private:
    QString folder;
    QLockFile lock;
};

#endif
