#ifndef MUTEWATCH_H
#define MUTEWATCH_H

#include "capture/Capture.h"
#include "record/FaultNews.h"

// A muted input, or one turned down to zero, worded in one place: the capture follows the sound service's switch
// and volume; a change is marked in the file, and told until it is undone.
FaultNews muteNews(Capture::Silence silence, const QString &device);

#endif
