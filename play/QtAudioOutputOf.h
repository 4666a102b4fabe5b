// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef QTAUDIOOUTPUTOF_H
#define QTAUDIOOUTPUTOF_H

// The output on Qt's output class, QAudioOutput on Qt 5 or QAudioSink on Qt 6, which offer the same calls; for
// QtAudioOutput5.cpp and QtAudioOutput6.cpp.
#include "play/QtAudioOutput.h"

#include <QAudio>
#include <QAudioFormat>

template<class QtOutput>
class QtAudioOutputOf : public QtAudioOutput
{
public:
    template<class QtDevice>
    QtAudioOutputOf(const QtDevice &device, const QAudioFormat &format, const QString &shownAs)
        : output(device, format), shown(shownAs)
    {
        connect(&output, &QtOutput::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::IdleState)
                emit ranDry();
            else if (state == QAudio::StoppedState && output.error() != QAudio::NoError)
                emit failed();
        });
    }

    QString description() const override { return shown; }
    bool start(QIODevice *source) override
    {
        output.start(source);
        return output.error() == QAudio::NoError;
    }
    void stop() override { output.stop(); }
    qint64 playedUs() const override { return output.processedUSecs(); }

private:
    QtOutput output;
    const QString shown;
};

#endif
