// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/QtAudioDeviceWatch.h"

#include "capture/QtAudio.h"

// Qt 5 looks only while the device is lost; Qt 6 all the time.
void QtAudioDeviceWatch::look()
{
    if (lost)
        emit mayBeBack();
    else if (!qtAudioDeviceListed(name))
        emit gone();
}
