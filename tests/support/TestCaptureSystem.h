// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TESTCAPTURESYSTEM_H
#define TESTCAPTURESYSTEM_H

#include "capture/CaptureSystem.h"

#include <QList>
#include <QString>
#include <QVector>

// A device the test offers, as one of Qt's devices: known by its name.
struct TestDevice {
    QString name;
    QList<int> sampleRates;   // reported in this order, duplicates kept
    QList<int> channelCounts; // reported in this order
};

class TestCaptureSystem;

// A capture the test feeds: deliver() hands the samples on at once, as a back end does on the capture's thread, so
// the recorder's slots have run when it returns.
class TestCapture : public Capture
{
public:
    TestCapture(TestCaptureSystem &system, const CaptureDevice &device, int rate, int channels);
    ~TestCapture() override;

    // A device that is not offered now is lost from the start.
    void start() override;

    bool isStarted() const { return started; }
    // The device, rate and channel count it was made for.
    const CaptureDevice &device() const { return madeFor; }
    int rate() const { return sampleRate; }
    int channels() const { return channelCount; }

    // Hands the samples on; false when nothing can arrive: not started, or lost while the device is not offered.
    // The first batch after a loss, once the device is offered again, says inputBack first.
    bool deliver(const QVector<qint16> &samples);
    // The device goes away as a real one does: inputLost, once.
    void lose();
    // The sound service mutes the device, or unmutes it; or turns it down to zero, or up again.
    void mute(bool isMuted) { setSilence(isMuted ? Silence::Muted : Silence::None); }
    void turnDown(bool toZero) { setSilence(toZero ? Silence::TurnedDown : Silence::None); }

private:
    TestCaptureSystem &owner;
    const CaptureDevice madeFor;
    const int sampleRate;
    const int channelCount;
    bool started = false;
};

// The devices the test sets, and the captures made on them.
class TestCaptureSystem : public CaptureSystem
{
public:
    // The devices offered from now on, in order.
    void setDevices(const QList<TestDevice> &offered) { testDevices = offered; }
    bool offers(const QString &name) const;

    CaptureDeviceList devices() override;
    std::unique_ptr<Capture> makeCapture(const CaptureDevice &device, int rate, int channels) override;

    // The most recently made capture that still exists, or nullptr.
    TestCapture *lastCapture() const { return captures.isEmpty() ? nullptr : captures.last(); }
    // How many captures were made so far.
    int capturesMade() const { return made; }
    // How many times the devices were listed so far.
    int listings() const { return listed; }

private:
    friend class TestCapture;

    // Without a sound server: a device that is away is waited for among these.
    CaptureDeviceList offered() const;

    QList<TestDevice> testDevices;
    QList<TestCapture *> captures;
    int made = 0;
    int listed = 0;
};

#endif
