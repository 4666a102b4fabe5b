// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef QTAUDIOFORMAT_H
#define QTAUDIOFORMAT_H

#include <QAudioFormat>

// Interleaved signed 16-bit samples in the machine's order, as Qt's version spells it (QtAudio5.cpp or QtAudio6.cpp):
// what the capture hands on and the playback writes.
QAudioFormat qtPcmFormat(int rate, int channels);

#endif
