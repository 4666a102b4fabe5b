/*
 * Answers format and capability questions about one test device from the lists in its description.
 * The rates and channel counts come from the test, while codec, sample sizes, byte orders and
 * sample types are fixed here. The preferred format combines the first entry of each list with
 * signed 16-bit little-endian PCM.
 */
#include "TestAudioDeviceInfo.h"

namespace
{
const QString pcmCodec = QStringLiteral("audio/pcm");
}

TestAudioDeviceInfo::TestAudioDeviceInfo(const TestAudioDevice &device) : m_device(device) {}

QAudioFormat TestAudioDeviceInfo::preferredFormat() const
{
    QAudioFormat format;
    // first() must not be called on an empty list. A device known only by name has both lists
    // empty and gets a default, invalid format.
    if (m_device.sampleRates.isEmpty() || m_device.channelCounts.isEmpty())
        return format;
    format.setSampleRate(m_device.sampleRates.first());
    format.setChannelCount(m_device.channelCounts.first());
    format.setSampleSize(16);
    format.setCodec(pcmCodec);
    format.setByteOrder(QAudioFormat::LittleEndian);
    format.setSampleType(QAudioFormat::SignedInt);
    return format;
}

bool TestAudioDeviceInfo::isFormatSupported(const QAudioFormat &format) const
{
    return format.codec() == pcmCodec && m_device.sampleRates.contains(format.sampleRate()) &&
           m_device.channelCounts.contains(format.channelCount());
}

QString TestAudioDeviceInfo::deviceName() const { return m_device.name; }

QStringList TestAudioDeviceInfo::supportedCodecs() { return {pcmCodec}; }

QList<int> TestAudioDeviceInfo::supportedSampleRates() { return m_device.sampleRates; }

QList<int> TestAudioDeviceInfo::supportedChannelCounts() { return m_device.channelCounts; }

QList<int> TestAudioDeviceInfo::supportedSampleSizes() { return {8, 16}; }

QList<QAudioFormat::Endian> TestAudioDeviceInfo::supportedByteOrders()
{
    return {QAudioFormat::LittleEndian, QAudioFormat::BigEndian};
}

QList<QAudioFormat::SampleType> TestAudioDeviceInfo::supportedSampleTypes()
{
    return {QAudioFormat::SignedInt, QAudioFormat::UnSignedInt};
}
