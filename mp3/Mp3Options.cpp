// SPDX-License-Identifier: GPL-3.0-or-later
#include "mp3/Mp3Options.h"

namespace
{

// The order of each table is the order of its list, and the positions in Mp3Default count on it.
const MPEG_mode modeTable[] = {MONO, STEREO, JOINT_STEREO};
const int outRateTable[] = {0, 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000};
const int bitrateTable[] = {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 192, 224, 256, 320};
const vbr_mode vbrTable[] = {vbr_off, vbr_abr, vbr_mtrh};
const int qualityTable[] = {7, 5, 2};

// N is deduced from the table, so the limit follows when entries are added: of the 18 bitrates,
// position 18 falls back to 7, 64 kbit/s.
template <typename T, int N> int validIndex(const T (&)[N], int index, int fallback)
{
    return index >= 0 && index < N ? index : fallback;
}

} // namespace

Mp3Options mp3Options(int channelsIndex, int frequencyIndex, int bitrateIndex, int encodingIndex, int qualityIndex)
{
    const int channels = validIndex(modeTable, channelsIndex, Mp3Default::channels);
    Mp3Options options;
    options.mode = modeTable[channels];
    options.stereo = channels != 0;
    options.channels = options.stereo ? 2 : 1;
    options.outRate = outRateTable[validIndex(outRateTable, frequencyIndex, Mp3Default::frequency)];
    options.bitrate = bitrateTable[validIndex(bitrateTable, bitrateIndex, Mp3Default::bitrate)];
    options.vbr = vbrTable[validIndex(vbrTable, encodingIndex, Mp3Default::encoding)];
    options.quality = qualityTable[validIndex(qualityTable, qualityIndex, Mp3Default::quality)];
    return options;
}
