// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef RECORDINGFIXTURE_H
#define RECORDINGFIXTURE_H

#include "mp3/FileNames.h"
#include "mp3/Id3v1Tag.h"
#include "record/LevelMeter.h"
#include "settings/SettingsValues.h"
#include "tests/support/LameSpy.h"

#include <QDir>
#include <QTemporaryDir>
#include <QVector>

#include <cmath>

// Settings for recording 8000 Hz mono into a fresh folder as B001.mp3, B002.mp3, …, tagged, with the encoder's
// calls watched.
struct RecordingFixture {
    RecordingFixture()
    {
        bindLameApi(api, QStringLiteral("libmp3lame"));
        LameSpy::install(api);
        LameSpy::failInit = false;
        LameSpy::failInitParams = false;
        settings.rate = 8000;
        settings.channels = 1;
        settings.saveFolder = dir.path();
        settings.fileName = QStringLiteral("B");
        setTags(tags());
    }

    static TagTexts tags() { return {"Ann Caller", "Club", "Plus", "2024"}; }

    void setTags(const TagTexts &texts)
    {
        settings.artist = texts.artist;
        settings.album = texts.album;
        settings.comment = texts.comment;
        settings.year = texts.year;
    }

    // Sound activation with every check loud while waiting and quiet while
    // recording: each VU publication starts or stops a recording.
    void toggleAtEveryCheck()
    {
        settings.soundActivated = true;
        settings.startLevel = 0;
        settings.startTime = 0;
        settings.stopLevel = 1000;
        settings.stopTime = 0;
    }

    QString file(int number) const { return outputFileName(dir.path(), "B", number); }
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    LameApi api;
    MeterCounts counts;
    SettingsValues settings;
    QTemporaryDir dir;
};

// Interleaved frames of a tone, the right channel (if any) a different one.
inline QVector<qint16> tone(int frames, int channels, int amplitude = 6000, int offset = 0)
{
    QVector<qint16> samples;
    samples.reserve(frames * channels);
    for (int i = offset; i < offset + frames; ++i) {
        samples << qint16(amplitude * std::sin(i * 0.35));
        if (channels == 2)
            samples << qint16(amplitude / 2 * std::sin(i * 0.11));
    }
    return samples;
}

#endif
