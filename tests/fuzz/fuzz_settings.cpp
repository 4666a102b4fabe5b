// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file, of any bytes, read as the program reads it at start. A key that is not there gives its
// default; what the program makes of the values stays inside its lists, the device's formats and the Save To
// folder; and the values, saved by the program into that same file, read back at the next start as they were saved.

#include "record/InputFormat.h"
#include "mp3/FileNames.h"
#include "mp3/Id3v1Tag.h"
#include "settings/SettingsStore.h"
#include "tests/fuzz/FuzzSupport.h"

#include <QFileInfo>

#include <algorithm>
#include <initializer_list>

namespace
{

template <typename T> bool oneOf(T value, std::initializer_list<T> list)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// A text that survives UTF-8: one with half a surrogate pair, which only an escape in the file can give, cannot.
bool survivesUtf8(const QString &text) { return QString::fromUtf8(text.toUtf8()) == text; }

// Calls visit(key, value in a, value in b) for each key.
template <typename Visit> void forEachPair(const SettingsValues &a, const SettingsValues &b, Visit &&visit)
{
    forEachSetting(a, [&](const char *key, const auto &first, SettingsGroup) {
        forEachSetting(b, [&](const char *other, const auto &second, SettingsGroup) {
            if constexpr (std::is_same_v<decltype(first), decltype(second)>)
                if (qstrcmp(key, other) == 0)
                    visit(key, first, second);
        });
    });
}

bool same(const QString &saved, const QString &read) { return !survivesUtf8(saved) || saved == read; }
bool same(int saved, int read) { return saved == read; }
bool same(bool saved, bool read) { return saved == read; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    InputFolder folder;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder.path());
    const QString file = SettingsStore().fileName();
    FUZZ_CHECK(file.startsWith(folder.path() + '/'));
    FUZZ_CHECK(QDir().mkpath(QFileInfo(file).path()));
    writeFile(file, QByteArray(reinterpret_cast<const char *>(data), int(size)));

    const SettingsValues read = loadSettings();
    {
        const SettingsStore store;
        forEachPair(SettingsValues(), read, [&](const char *key, const auto &fallback, const auto &value) {
            if (!store.contains(key))
                FUZZ_CHECK(value == fallback);
        });
    }

    const Mp3Options mp3 = read.mp3();
    FUZZ_CHECK(oneOf(mp3.mode, {MONO, STEREO, JOINT_STEREO}));
    FUZZ_CHECK(mp3.channels == (mp3.stereo ? 2 : 1));
    FUZZ_CHECK(oneOf(mp3.outRate, {0, 8000, 11025, 12000, 16000, 22050, 24000, 32000, 44100, 48000}));
    FUZZ_CHECK(oneOf(mp3.bitrate, {8, 16, 24, 32, 40, 48, 56, 64, 80, 96, 112, 128, 144, 160, 192, 224, 256, 320}));
    FUZZ_CHECK(oneOf(mp3.vbr, {vbr_off, vbr_abr, vbr_mtrh}));
    FUZZ_CHECK(oneOf(mp3.quality, {7, 5, 2}));

    const CaptureDevice device = CaptureDevice::qtDevice("Hall Mixer", "Hall Mixer", {44100, 48000}, {1, 2});
    const SettingsValues used = withInputFormat(read, device);
    FUZZ_CHECK(oneOf(used.rate, {44100, 48000}) && oneOf(used.channels, {1, 2}));

    if (isUsableBaseName(read.fileName)) {
        const QString name = outputFileName(folder.path(), read.fileName, 1);
        FUZZ_CHECK(QFileInfo(name).absolutePath() == folder.path());
    }
    FUZZ_CHECK(id3v1Tag({read.artist, read.album, read.comment, read.year}, 1).size() == id3v1TagSize);

    saveSettings(read, SettingsGroup::Dialog);
    saveSettings(read, SettingsGroup::Window);
    // Read back as the next start reads it: from a copy that Qt's cache of this one, which holds what was saved
    // rather than what reached the file, cannot answer for.
    const QByteArray saved = fileBytes(file);
    InputFolder next;
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, next.path());
    FUZZ_CHECK(QDir().mkpath(QFileInfo(SettingsStore().fileName()).path()));
    writeFile(SettingsStore().fileName(), saved);
    const SettingsValues again = loadSettings();
    forEachPair(read, again, [&](const char *key, const auto &saved, const auto &readBack) {
        if (!same(saved, readBack)) {
            std::fprintf(stderr, "%s: saved \"%s\", read back \"%s\"\n", key, qPrintable(QVariant(saved).toString()),
                         qPrintable(QVariant(readBack).toString()));
            FUZZ_CHECK(same(saved, readBack));
        }
    });
    return 0;
}
