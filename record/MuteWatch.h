#ifndef MUTEWATCH_H
#define MUTEWATCH_H

#include "capture/Capture.h"
#include "record/FaultNews.h"

// A muted input, or one turned down to zero, worded in one place: the capture follows the sound service's switch
// and volume; a change is marked in the file as what the caller did ("Input muted", "Input turned up"), and told
// until it is undone.
class MuteWatch
{
public:
    FaultNews silenceChanged(Capture::Silence silence, const QString &device);

private:
    Capture::Silence current = Capture::Silence::None;
};

#endif
