// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SPEECHSIGNAL_H
#define SPEECHSIGNAL_H

#include <QVector>

// A reproducible stand-in for a caller on a microphone: utterances of voiced and
// unvoiced syllables at about five a second, pauses between them, a faint room
// noise and a small DC offset. Interleaved 16-bit samples, left then right.
QVector<qint16> speechSignal(int rate, int channels, double seconds, quint32 seed = 1);

#endif
