// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef INPUTFORMAT_H
#define INPUTFORMAT_H

#include "capture/CaptureDevice.h"
#include "settings/SettingsValues.h"

#include <QList>

// The rate or channel count a device is used with: the stored one where the device offers it, else the
// first it offers; 0 when it offers none. The Settings dialog shows it and the recording uses it, so
// the two agree and a stored value the device cannot take never reaches the capture or the encoder.
int offeredOrFirst(const QList<int> &offered, int stored);

// The values with the rate and channel count the device is used with, picked as above; unchanged for a device
// that is not connected, which offers nothing yet.
SettingsValues withInputFormat(SettingsValues values, const CaptureDevice &device);

#endif
