// SPDX-License-Identifier: GPL-3.0-or-later
#include "tests/support/TestCaptureSystem.h"

TestCapture::TestCapture(TestCaptureSystem &system, const CaptureDevice &device, int rate, int channels)
    : Capture(device.name, device.description), owner(system), madeFor(device), sampleRate(rate), channelCount(channels)
{
    owner.captures << this;
    ++owner.made;
}

TestCapture::~TestCapture() { owner.captures.removeOne(this); }

void TestCapture::start()
{
    if (!madeFor.isConnected() || !owner.offers(deviceName()))
        lose();
    started = true;
}

bool TestCapture::deliver(const QVector<qint16> &samples)
{
    if (!started || (isLost() && !owner.offers(deviceName())))
        return false;
    if (isLost()) {
        setLost(false);
        emit inputBack();
    }
    emit samplesArrived(samples.constData(), samples.size());
    return true;
}

void TestCapture::lose()
{
    if (isLost())
        return;
    setLost(true);
    emit inputLost();
}

bool TestCaptureSystem::offers(const QString &name) const
{
    return offered().find(name) >= 0;
}

CaptureDeviceList TestCaptureSystem::devices()
{
    ++listed;
    return offered();
}

CaptureDeviceList TestCaptureSystem::offered() const
{
    QList<CaptureDevice> list;
    for (const TestDevice &device : qAsConst(testDevices))
        list << CaptureDevice::qtDevice(device.name, device.name, device.sampleRates, device.channelCounts);
    return {list, false};
}

std::unique_ptr<Capture> TestCaptureSystem::makeCapture(const CaptureDevice &device, int rate, int channels)
{
    return std::make_unique<TestCapture>(*this, device, rate, channels);
}
