/*
 * Declares the device description that answers from its own copy of a TestAudioDevice.
 */
#ifndef TESTAUDIODEVICEINFO_H
#define TESTAUDIODEVICEINFO_H

#include "TestAudio.h"

// What QAudioDeviceInfo reports for a test capture device.
class TestAudioDeviceInfo : public QAbstractAudioDeviceInfo
{
    Q_OBJECT
public:
    explicit TestAudioDeviceInfo(const TestAudioDevice &device);

    QAudioFormat preferredFormat() const override;
    bool isFormatSupported(const QAudioFormat &format) const override;
    QString deviceName() const override;
    QStringList supportedCodecs() override;
    QList<int> supportedSampleRates() override;
    QList<int> supportedChannelCounts() override;
    QList<int> supportedSampleSizes() override;
    QList<QAudioFormat::Endian> supportedByteOrders() override;
    QList<QAudioFormat::SampleType> supportedSampleTypes() override;

private:
    // A copy taken at construction, so a later setDevices() does not change what an existing
    // object reports. The lists are empty when only the name was known.
    TestAudioDevice m_device;
};

#endif
