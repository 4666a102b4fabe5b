#ifndef TESTAUDIOREGISTRY_H
#define TESTAUDIOREGISTRY_H

#include "TestAudio.h"

// What the plugin asks of the shared registry.
namespace TestAudio
{
QList<QByteArray> deviceHandles();
// The device a handle from deviceHandles() stands for; false when it is no longer offered.
bool findDevice(const QByteArray &handle, TestAudioDevice *device);
// The name encoded in a handle, for devices that have gone.
QString nameFromHandle(const QByteArray &handle);
void addInput(TestAudioInput *input);
void removeInput(TestAudioInput *input);
} // namespace TestAudio

#endif
