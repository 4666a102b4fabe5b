// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef RECORDINGSETUP_H
#define RECORDINGSETUP_H

#include "capture/CaptureDeviceList.h"
#include "settings/SettingsValues.h"

// What a Record window records with, chosen as it opens from the saved values and the devices listed then.
struct RecordingSetup {
    SettingsValues values; // with the rate and channel count the device is used with, and the folder of the files
    CaptureDevice device;
};

// The saved device, or with none saved the default input (CaptureDeviceList::toRecord()); a saved device that is
// away is shown by seenDescription, what it was listed as before, if it was. The saved Save To folder, or with none
// saved the default one (the Music folder), which is made when it is missing. A saved folder that is missing is left
// so: the recording says it cannot create its file.
RecordingSetup setUpRecording(SettingsValues saved, const CaptureDeviceList &devices,
                              const QString &seenDescription = QString());

#endif
