// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef RECORDSTATUS_H
#define RECORDSTATUS_H

#include "capture/Capture.h"
#include "record/NumberedFiles.h"

#include <QString>

#include <optional>

// What the Record window says of the recording, made from what the recorder knows: the status line (what becomes
// of the sound), the input's line under it (where the sound comes from, and what is wrong with it), the room
// left, the Last lines of the recording under way or the last one, and the clip mark. The input's line names the device
// whole: it is the caller's only way to tell which input is recorded. What is wrong with the input comes first there,
// then the note of what just came right, then the device.
struct RecordStatus {
    // What the words are made from.
    struct Facts {
        NumberedFiles::SaveState saveState = NumberedFiles::SaveState::Saving;
        bool recording = false;
        bool interrupted = false; // a recording started by hand lost its input and goes on once it is back
        int track = 1;
        qint64 recordedSeconds = 0;
        QString device; // its description; empty with no device at all
        bool lost = false;
        Capture::Silence silence = Capture::Silence::None;
        bool silent = false;                 // nothing but zeros for a minute
        bool hallAboveStopLevel = false;     // what keeps a recording by the sound level from stopping
        std::optional<qint64> secondsLeft;   // once the room ran low
        std::optional<qint64> secondsOfRoom; // once looked at
        QString note;                        // what is over, for a while: "Input back at 07:15:07"
        bool finishing = false;              // closed, with the end of the recording not yet on the disk
        // The recording under way, or the last one, once one began since the window opened.
        bool begun = false;
        int peak = 0; // its loudest sample, of 32768
        int clips = 0;
        int gaps = 0;
        double lostSeconds = 0; // in the gaps
        int marks = 0;          // made by hand
        int clipMark = 0;       // clips since the clip mark was lit; none while it is out
    };

    static RecordStatus of(const Facts &facts);

    QString line;
    QString input;
    QString room;   // empty before the first look at the disk
    QString last;   // "Last: 0:03:12 -6.0dB"; empty before the first recording
    QString faults; // of that recording: "2 clips, 1 gap, 0.4 s of sound lost, 3 marks"
    int clipMark = 0;
};

#endif
