// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef PULSESINKS_H
#define PULSESINKS_H

#include <QList>
#include <QString>

// An output of the PulseAudio server: what playback goes through.
struct PulseSink {
    QString name;               // the server's name for it, kept in the settings
    QString description;        // what the server shows a user ("Headphones")
    bool serverDefault = false; // the server's default output, as the desktop's sound settings show it
    bool inputsOwn = false;     // the device of the source asked about: the source is its monitor, or on its card
};

// Asks the PulseAudio server for its sinks, in its order, and which of them is its default, and marks those that
// belong with the source of the name given (none for an empty name, or a source the server does not list); false
// when no server answers within a couple of seconds. Never starts a server.
bool listPulseSinks(QList<PulseSink> &sinks, const QString &sourceName = QString());

#endif
