/*
 * Stands in for the sound system: the test sets the devices, and the captures made on them pass on
 * samples only when deliver() is called. Each capture enters itself in its system's list and takes
 * itself out when destroyed, so the system must outlive its captures. The list owns nothing;
 * whoever called makeCapture() does.
 */
#include "tests/support/TestCaptureSystem.h"

TestCapture::TestCapture(TestCaptureSystem &system, const CaptureDevice &device, int rate, int channels)
    : Capture(device.name, device.description), owner(system), madeFor(device), sampleRate(rate), channelCount(channels)
{
    owner.captures << this;
    ++owner.made;
}

TestCapture::~TestCapture() { owner.captures.removeOne(this); }

void TestCapture::open()
{
    if (!madeFor.listed || !owner.offers(deviceName()))
        lose();
}

void TestCapture::start() { started = true; }

bool TestCapture::deliver(const QVector<qint16> &samples)
{
    if (!started || (lost && !owner.offers(deviceName())))
        return false;
    // The return is announced before the samples, so listeners know the input is back when the
    // batch reaches them.
    if (lost) {
        lost = false;
        emit inputBack();
    }
    emit samplesArrived(samples.constData(), samples.size());
    return true;
}

void TestCapture::lose()
{
    if (lost)
        return;
    // Set before the signal, so a slot that calls lose() again causes no second inputLost.
    lost = true;
    emit inputLost();
}

bool TestCaptureSystem::offers(const QString &name) const
{
    for (const TestDevice &device : testDevices) {
        if (device.name == name)
            return true;
    }
    return false;
}

QList<CaptureDevice> TestCaptureSystem::devices()
{
    ++listed;
    QList<CaptureDevice> list;
    for (const TestDevice &device : qAsConst(testDevices))
        list << CaptureDevice{device.name, device.name, CaptureDevice::BackEnd::QtMultimedia, device.sampleRates,
                              device.channelCounts};
    return list;
}

std::unique_ptr<Capture> TestCaptureSystem::makeCapture(const CaptureDevice &device, int rate, int channels)
{
    return std::make_unique<TestCapture>(*this, device, rate, channels);
}
