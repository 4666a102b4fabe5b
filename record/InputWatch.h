// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef INPUTWATCH_H
#define INPUTWATCH_H

#include "capture/Capture.h"
#include "record/FaultNews.h"

// What arrives of the input itself, worded in one place: the device lost, back, and kept quiet by the sound service
// (muted, or turned down to zero). A loss is marked in the file it ends and told with what the caller can do; a
// quiet input is marked as what the caller did ("Input muted", "Input turned up") and told until it is undone.
class InputWatch
{
public:
    // The input as a loss finds it.
    struct Device {
        bool chosen = true;     // the settings name one
        QString description;    // what the caller knows it by
        bool connected = true;  // listed when the window opened
        bool delivered = false; // anything arrived since the window opened
        bool soundActivated = false;
        bool goesOnWhenBack = false; // a recording by hand waits to go on in the next file
    };

    FaultNews lost(const Device &device) const;
    // No mark: a recording never goes on in the file its loss ended.
    FaultNews back() const;
    // A Stop called off the recording that was to go on once the input is back: the caller must start it again.
    FaultNews calledOff(const Device &device) const;
    FaultNews silenceChanged(Capture::Silence silence, const QString &device);

private:
    static QString lossText(const Device &device);

    Capture::Silence current = Capture::Silence::None;
};

#endif
