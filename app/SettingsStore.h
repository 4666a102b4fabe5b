#ifndef SETTINGSSTORE_H
#define SETTINGSSTORE_H

#include <QSettings>

// The settings file, ~/.config/velmar/floortaper.ini. Every use builds its own
// short-lived store, so nothing is cached between reads and writes.
class SettingsStore : public QSettings
{
public:
    SettingsStore();
};

// Keys in the order they are loaded, and the value a missing key stands for.
// The MP3 values are positions in the Settings dialog's fixed lists.
namespace SettingsKey
{
constexpr char source[] = "source";
constexpr char rate[] = "rate";
constexpr char channels[] = "channels";
constexpr char soundActivated[] = "soundactivated";
constexpr char startLevel[] = "startlevel";
constexpr char startTime[] = "starttime";
constexpr char stopLevel[] = "stoplevel";
constexpr char stopTime[] = "stoptime";
constexpr char saveFolder[] = "savefolder";
constexpr char mp3Channels[] = "MP3Channels";
constexpr char mp3Frequency[] = "MP3Frequency";
constexpr char mp3Bitrate[] = "MP3Bitrate";
constexpr char mp3Encoding[] = "MP3Encoding";
constexpr char mp3Quality[] = "MP3Quality";
constexpr char artist[] = "Artist";
constexpr char album[] = "Album";
constexpr char comment[] = "Comment";
constexpr char year[] = "Year";
constexpr char fileName[] = "FileName";
constexpr char recLevel[] = "RecLevel";
} // namespace SettingsKey

namespace SettingsDefault
{
constexpr int rate = 44100;
constexpr int channels = 2;
constexpr int startLevel = 5;
constexpr int startTime = 75; // hundredths of a second
constexpr int stopLevel = 5;
constexpr int stopTime = 2000;
constexpr int mp3Channels = 0;  // Mono
constexpr int mp3Frequency = 7; // 32000
constexpr int mp3Bitrate = 7;   // 64 Kbps
constexpr int mp3Encoding = 0;  // CBR
constexpr int mp3Quality = 1;   // Medium
constexpr int recLevel = 100;
} // namespace SettingsDefault

#endif
