// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef QTAUDIOOUTPUT_H
#define QTAUDIOOUTPUT_H

#include <QObject>
#include <QString>

#include <memory>

class QIODevice;

// Qt's audio output on its default device, pulling 16-bit samples, as both Qt versions have it: on Qt's output class
// (QtAudioOutputOf.h), made by QtAudioOutput5.cpp or QtAudioOutput6.cpp, one of which the build takes. It runs on the
// thread it was made on, whose event loop serves it.
class QtAudioOutput : public QObject
{
    Q_OBJECT

public:
    // On the default device; null where Qt has none.
    static std::unique_ptr<QtAudioOutput> open(int rate, int channels);

    // What the device is shown as.
    virtual QString description() const = 0;
    // Pulls from source until it gives no more; false when the output could not start.
    virtual bool start(QIODevice *source) = 0;
    // Drops what the device holds, unplayed.
    virtual void stop() = 0;
    // How much sound went to the device since start().
    virtual qint64 playedUs() const = 0;

signals:
    // The source gave no more and the device played what it had.
    void ranDry();
    // The output stopped with an error.
    void failed();
};

#endif
