// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef MP3OPTIONS_H
#define MP3OPTIONS_H

#include <lame/lame.h>

// The encoder values behind the five MP3 option lists of the Settings dialog.
struct Mp3Options {
    MPEG_mode mode;
    int channels; // 1 or 2, what the encoder is told
    bool stereo;  // stereo input goes to the encoder as separate channels
    int outRate;  // Hz; 0 lets the encoder choose
    int bitrate;  // kbit/s
    vbr_mode vbr;
    int quality; // 0 best .. 9 fastest
};

// The list positions chosen when nothing else is: mono, 32000 Hz, 64 kbit/s, CBR, medium quality.
namespace Mp3Default
{
constexpr int channels = 0;
constexpr int frequency = 7;
constexpr int bitrate = 7;
constexpr int encoding = 0;
constexpr int quality = 1;
} // namespace Mp3Default

// Turns the stored list positions into encoder values. A position outside its
// list (a hand-edited settings file, or -1 from the Settings dialog) gives that
// option's default.
Mp3Options mp3Options(int channelsIndex, int frequencyIndex, int bitrateIndex, int encodingIndex, int qualityIndex);

#endif
