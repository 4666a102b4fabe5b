// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/PcmInput.h"

#include <QFile>
#include <QtEndian>

namespace
{

quint32 le32(const char *p) { return qFromLittleEndian<quint32>(p); }

quint16 le16(const char *p) { return qFromLittleEndian<quint16>(p); }

QByteArray readAll(const QString &path, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        *error = QString("cannot read %1: %2").arg(path, file.errorString());
        return {};
    }
    return file.readAll();
}

} // namespace

PcmInput readWav(const QString &path, QString *error)
{
    const QByteArray data = readAll(path, error);
    if (!error->isEmpty())
        return {};
    if (data.size() < 12 || !data.startsWith("RIFF") || data.mid(8, 4) != "WAVE") {
        *error = path + " is not a WAV file";
        return {};
    }
    PcmInput input;
    int bits = 0;
    // A chunk needs its full 8-byte header to be looked at; a shorter remainder at the end of the
    // file is ignored.
    for (qint64 at = 12; at + 8 <= data.size();) {
        const QByteArray id = data.mid(static_cast<int>(at), 4);
        const qint64 size = le32(data.constData() + at + 4);
        const char *body = data.constData() + at + 8;
        if (id == "fmt " && size >= 16) {
            const int format = le16(body);
            input.channels = le16(body + 2);
            input.rate = static_cast<int>(le32(body + 4));
            bits = le16(body + 14);
            // Format 1 is plain PCM and 0xFFFE the extensible form. Any other format zeroes bits,
            // so the check after the loop refuses it even when its samples are 16 bits wide.
            if (format != 1 && format != 0xFFFE)
                bits = 0;
        } else if (id == "data") {
            // The stated size is capped at what the file holds: with the data header at 36 in a
            // file of 1044 bytes, a claimed 4 GB yields 1000 bytes.
            input.pcm = data.mid(static_cast<int>(at + 8), static_cast<int>(qMin(size, data.size() - at - 8)));
        }
        // Chunks are padded to an even length, and the size leaves the padding out: a chunk of 5
        // bytes moves on by 8 + 5 + 1 = 14.
        at += 8 + size + (size & 1);
    }
    if (bits != 16 || input.pcm.isEmpty())
        *error = path + " holds no 16-bit PCM";
    return input;
}

bool writeRaw(const QString &path, const QByteArray &pcm)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(pcm) == pcm.size();
}

bool writeWav(const QString &path, const PcmInput &input)
{
    char h[44] = {};
    const auto put32 = [](char *p, quint32 v) { qToLittleEndian(v, p); };
    const auto put16 = [](char *p, quint16 v) { qToLittleEndian(v, p); };
    memcpy(h, "RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: 44 - 8 = 36, plus the samples.
    put32(h + 4, static_cast<quint32>(36 + input.pcm.size()));
    memcpy(h + 8, "WAVEfmt ", 8);
    put32(h + 16, 16);
    put16(h + 20, 1);
    put16(h + 22, static_cast<quint16>(input.channels));
    put32(h + 24, static_cast<quint32>(input.rate));
    // Bytes per second, for example 44100 * 2 * 2 = 176400 for stereo at 44100 Hz.
    put32(h + 28, static_cast<quint32>(input.rate * input.channels * 2));
    put16(h + 32, static_cast<quint16>(input.channels * 2));
    put16(h + 34, 16);
    memcpy(h + 36, "data", 4);
    put32(h + 40, static_cast<quint32>(input.pcm.size()));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(h, sizeof h) == qint64(sizeof h) &&
           file.write(input.pcm) == input.pcm.size();
}
