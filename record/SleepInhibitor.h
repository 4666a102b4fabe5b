// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SLEEPINHIBITOR_H
#define SLEEPINHIBITOR_H

#include <QDBusUnixFileDescriptor>

// While it lives, the computer does not suspend: it holds a systemd-logind block inhibitor for
// sleep, whose descriptor, once closed, lets the computer sleep again. Where logind is not on the
// system bus, the recording goes on without it and one line of output says so.
class SleepInhibitor
{
public:
    SleepInhibitor();

private:
    QDBusUnixFileDescriptor descriptor;
};

#endif
