// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef PCMINPUT_H
#define PCMINPUT_H

#include <QByteArray>
#include <QString>

// Interleaved signed 16-bit little-endian PCM, as the capture delivers it.
struct PcmInput {
    int rate = 0;
    int channels = 0;
    QByteArray pcm;
};

// A RIFF WAVE file of 16-bit PCM; on failure *error says why.
PcmInput readWav(const QString &path, QString *error);
bool writeWav(const QString &path, const PcmInput &input);
bool writeRaw(const QString &path, const QByteArray &pcm);

#endif
