// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef QTAUDIOINPUTOF_H
#define QTAUDIOINPUTOF_H

// The input on Qt's input class, QAudioInput on Qt 5 or QAudioSource on Qt 6, which offer the same calls; for
// QtAudio5.cpp and QtAudio6.cpp.
#include "capture/QtAudio.h"

#include <QAudio>
#include <QAudioFormat>

template<class QtInput>
class QtAudioInputOf : public QtAudioInput
{
public:
    template<class QtDevice>
    QtAudioInputOf(const QtDevice &device, const QAudioFormat &format) : input(device, format)
    {
        connect(&input, &QtInput::stateChanged, this, [this](QAudio::State state) {
            if (state == QAudio::StoppedState && input.error() != QAudio::NoError)
                emit failed();
        });
    }

    QIODevice *start() override { return input.start(); }
    void stop() override
    {
        input.disconnect(this);
        input.stop();
    }

private:
    QtInput input;
};

#endif
