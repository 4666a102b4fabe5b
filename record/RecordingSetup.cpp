// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/RecordingSetup.h"

#include "record/InputFormat.h"
#include "settings/SaveFolder.h"

#include <QDir>

RecordingSetup setUpRecording(SettingsValues saved, const CaptureDeviceList &devices, const QString &seenDescription)
{
    const CaptureDevice device = devices.named(devices.toRecord(saved.source), seenDescription);
    saved.saveFolder = saveFolderOrDefault(saved.saveFolder);
    if (saved.saveFolder == defaultSaveFolder())
        QDir().mkpath(saved.saveFolder);
    return {withInputFormat(saved, device), device};
}
