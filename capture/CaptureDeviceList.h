// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef CAPTUREDEVICELIST_H
#define CAPTUREDEVICELIST_H

#include "capture/CaptureDevice.h"

#include <QList>
#include <QString>

// The devices a caller can record from, as a CaptureSystem listed them once, and whether a sound server answered:
// a device that is not connected is waited for among the server's sources while one answers, else among Qt's
// devices. The one place that finds a device by its name and that makes a device known by its name alone.
class CaptureDeviceList
{
public:
    // Nothing listed, no server.
    CaptureDeviceList() = default;
    CaptureDeviceList(const QList<CaptureDevice> &devices, bool serverAnswered)
        : listed(devices), serverAnswers(serverAnswered)
    {
    }

    // Where the device of that name is in the list; -1 when none has it.
    int find(const QString &name) const;

    // The device of that name in the list, or notConnected() with no rates or channel counts.
    CaptureDevice named(const QString &name, const QString &seenDescription = QString()) const;
    // A device known by its name alone, shown by the description it had when it was last seen (its name if never),
    // waited for where it would appear.
    CaptureDevice notConnected(const QString &name, const QList<int> &sampleRates, const QList<int> &channelCounts,
                               const QString &seenDescription) const;

    // The name of the device a recording uses: the saved one; with none saved (a first run), the sound service's
    // default input, or where that is a monitor of an output or not listed, the first device listed (inputs come
    // first); empty when nothing is listed.
    QString toRecord(const QString &saved) const;
    // The devices to choose from: those connected, and in front of them the saved one when it is not connected,
    // offering the saved rate and channel count.
    CaptureDeviceList toChoose(const QString &saved, int rate, int channels,
                               const QString &seenDescription = QString()) const;

    bool isEmpty() const { return listed.isEmpty(); }
    int size() const { return listed.size(); }
    const CaptureDevice &at(int index) const { return listed.at(index); }
    QList<CaptureDevice>::const_iterator begin() const { return listed.begin(); }
    QList<CaptureDevice>::const_iterator end() const { return listed.end(); }

private:
    QList<CaptureDevice> listed;
    bool serverAnswers = false;
};

#endif
