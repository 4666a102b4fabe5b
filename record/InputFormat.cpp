// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/InputFormat.h"

int offeredOrFirst(const QList<int> &offered, int stored)
{
    if (offered.contains(stored))
        return stored;
    return offered.isEmpty() ? 0 : offered.first();
}

SettingsValues withInputFormat(SettingsValues values, const CaptureDevice &device)
{
    if (!device.isConnected())
        return values;
    values.rate = offeredOrFirst(device.sampleRates, values.rate);
    values.channels = offeredOrFirst(device.channelCounts, values.channels);
    return values;
}
