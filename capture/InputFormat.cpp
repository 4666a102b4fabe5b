#include "capture/InputFormat.h"

int offeredOrFirst(const QList<int> &offered, int stored)
{
    if (offered.contains(stored))
        return stored;
    // With 44100 and 48000 offered, a stored 96000 becomes 44100: the first, not the nearest.
    return offered.isEmpty() ? 0 : offered.first();
}

SettingsValues withInputFormat(SettingsValues values, const QList<CaptureDevice> &devices)
{
    for (const CaptureDevice &device : devices) {
        if (device.name == values.source) {
            values.rate = offeredOrFirst(device.sampleRates, values.rate);
            values.channels = offeredOrFirst(device.channelCounts, values.channels);
            break;
        }
    }
    return values;
}
