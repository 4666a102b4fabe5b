// SPDX-License-Identifier: GPL-3.0-or-later
// A first copy of the program, as far as its lock goes: takes the lock in the folder it is given, prints "held" (or
// "refused"), and holds it until its input closes, when it ends as the program ends, or it is killed. Used by
// tst_instancelock.
#include "settings/InstanceLock.h"

#include <QString>

#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s <folder>\n", argv[0]);
        return 2;
    }
    InstanceLock lock(QString::fromLocal8Bit(argv[1]));
    std::puts(lock.take() ? "held" : "refused");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    return 0;
}
