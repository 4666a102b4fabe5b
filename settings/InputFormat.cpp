/*
 * Fits the saved rate and channel count to the device named in values.source; if none has that
 * name, both stay.
 */
#include "settings/InputFormat.h"

int offeredOrFirst(const QList<int> &offered, int stored)
{
    if (offered.contains(stored))
        return stored;
    // Stored 22050 with 44100 and 48000 offered gives 44100.
    return offered.isEmpty() ? 0 : offered.first();
}

SettingsValues withInputFormat(SettingsValues values, const QList<QAudioDeviceInfo> &devices)
{
    for (const QAudioDeviceInfo &device : devices) {
        if (device.deviceName() == values.source) {
            values.rate = offeredOrFirst(device.supportedSampleRates(), values.rate);
            values.channels = offeredOrFirst(device.supportedChannelCounts(), values.channels);
            break;
        }
    }
    return values;
}
