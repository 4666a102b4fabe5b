// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef QTAUDIOVERSION_H
#define QTAUDIOVERSION_H

#include "capture/CaptureDevice.h"

#include <QList>
#include <QString>

#include <memory>

// What Qt 5 and Qt 6 list differently, for QtAudio.cpp: QtAudio5.cpp or QtAudio6.cpp defines it, and QtAudioHandle.

// Qt's capture devices, in its order.
QList<std::shared_ptr<const QtAudioHandle>> qtInputs();
// The name kept in the settings.
QString qtInputName(const QtAudioHandle &device);
// Reached through a sound server or a card it holds: Qt 5 tells by the realm; Qt 6 cannot tell.
bool reachedThroughServer(const QtAudioHandle &device);
// With the formats it offers, which Qt 5 finds by opening it.
CaptureDevice describedQtInput(const std::shared_ptr<const QtAudioHandle> &device);

#endif
