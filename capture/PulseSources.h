// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef PULSESOURCES_H
#define PULSESOURCES_H

#include <QList>
#include <QString>

// A source of the PulseAudio server: what it records from.
struct PulseSource {
    QString name;               // the server's name for it, kept in the settings
    QString description;        // what the server shows a user
    bool monitor = false;       // of an output: it records what the computer plays
    bool serverDefault = false; // the server's default source, as the desktop's sound settings show it
};

// Asks the PulseAudio server for its sources, in its order, and which of them is its default; false when no server
// answers within a couple of seconds. Never starts a server.
bool listPulseSources(QList<PulseSource> &sources);

#endif
