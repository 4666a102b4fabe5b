// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef SETTINGSVALUES_H
#define SETTINGSVALUES_H

#include "mp3/Mp3Options.h"

#include <QString>

// When a value reaches the settings file: the Settings dialog's values when it
// is accepted, the sound trigger's levels then and when Set Levels keeps them,
// the main window's texts and the recording level when the Record window opens
// and when the main window closes.
enum class SettingsGroup { Dialog, Levels, Window };

// Every value the program keeps in its settings file, with the value a missing
// key stands for. Times are in hundredths of a second, levels on the sound-level
// scale; the MP3 values are positions in the Settings dialog's fixed lists.
struct SettingsValues {
    QString source;
    int rate = 44100;
    int channels = 2;
    bool soundActivated = false;
    int startLevel = 5;
    int startTime = 75;
    int stopLevel = 5;
    int stopTime = 2000;
    QString saveFolder;
    int mp3Channels = Mp3Default::channels;
    int mp3Frequency = Mp3Default::frequency;
    int mp3Bitrate = Mp3Default::bitrate;
    int mp3Encoding = Mp3Default::encoding;
    int mp3Quality = Mp3Default::quality;
    QString artist;
    QString album;
    QString comment;
    QString year;
    QString fileName; // the base name of the output files
    int recLevel = 100;
    QString playThrough; // the server's sink name playback goes to; the desktop's default output when empty
    // Not a key: the settings file's folder, where the note of the file being recorded is kept; none when empty.
    QString noteFolder;

    Mp3Options mp3() const { return mp3Options(mp3Channels, mp3Frequency, mp3Bitrate, mp3Encoding, mp3Quality); }
};

// The settings file's keys, in the order they are read: visit(key, member, group)
// for each. A new setting is a member above and its row here.
template <typename Values, typename Visit> void forEachSetting(Values &values, Visit &&visit)
{
    visit("source", values.source, SettingsGroup::Dialog);
    visit("rate", values.rate, SettingsGroup::Dialog);
    visit("channels", values.channels, SettingsGroup::Dialog);
    visit("soundactivated", values.soundActivated, SettingsGroup::Dialog);
    visit("startlevel", values.startLevel, SettingsGroup::Levels);
    visit("starttime", values.startTime, SettingsGroup::Dialog);
    visit("stoplevel", values.stopLevel, SettingsGroup::Levels);
    visit("stoptime", values.stopTime, SettingsGroup::Dialog);
    visit("savefolder", values.saveFolder, SettingsGroup::Dialog);
    visit("MP3Channels", values.mp3Channels, SettingsGroup::Dialog);
    visit("MP3Frequency", values.mp3Frequency, SettingsGroup::Dialog);
    visit("MP3Bitrate", values.mp3Bitrate, SettingsGroup::Dialog);
    visit("MP3Encoding", values.mp3Encoding, SettingsGroup::Dialog);
    visit("MP3Quality", values.mp3Quality, SettingsGroup::Dialog);
    visit("Artist", values.artist, SettingsGroup::Window);
    visit("Album", values.album, SettingsGroup::Window);
    visit("Comment", values.comment, SettingsGroup::Window);
    visit("Year", values.year, SettingsGroup::Window);
    visit("FileName", values.fileName, SettingsGroup::Window);
    visit("RecLevel", values.recLevel, SettingsGroup::Window);
    visit("PlayThrough", values.playThrough, SettingsGroup::Dialog);
}

#endif
