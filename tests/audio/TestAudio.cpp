/*
 * Holds one process-wide registry of the offered devices and the inputs that exist. A device
 * travels as a handle made of its list position and name: deviceHandles() builds them, and
 * findDevice() accepts one only while that position still holds that name. Inputs add and remove
 * themselves, which lets a test reach the newest one through lastInput().
 */
#include "TestAudioRegistry.h"

#include <QCoreApplication>

namespace
{
struct Registry {
    QList<TestAudioDevice> devices;
    QList<TestAudioInput *> inputs;
    int inputsMade = 0;
};

Registry &registry()
{
    static Registry instance;
    return instance;
}

// Index and name together: equal names still give distinct handles, and a handle keeps naming its device.
QByteArray handleOf(int index, const TestAudioDevice &device)
{
    return QByteArray::number(index) + ':' + device.name.toUtf8();
}
} // namespace

void TestAudio::useOnlyTestBackEnd()
{
    QCoreApplication::setLibraryPaths({QStringLiteral(FLOORTAPER_TEST_PLUGIN_DIR)});
}

void TestAudio::setDevices(const QList<TestAudioDevice> &devices) { registry().devices = devices; }

TestAudioInput *TestAudio::lastInput()
{
    const QList<TestAudioInput *> &inputs = registry().inputs;
    return inputs.isEmpty() ? nullptr : inputs.last();
}

QList<QByteArray> TestAudio::deviceHandles()
{
    QList<QByteArray> handles;
    const QList<TestAudioDevice> &devices = registry().devices;
    for (int i = 0; i < devices.size(); ++i)
        handles << handleOf(i, devices.at(i));
    return handles;
}

bool TestAudio::findDevice(const QByteArray &handle, TestAudioDevice *device)
{
    const QList<TestAudioDevice> &devices = registry().devices;
    bool numbered = false;
    // "1:Twin" gives index 1. Rebuilding the handle below then rejects it if the list has since
    // changed at that position.
    const int index = handle.left(handle.indexOf(':')).toInt(&numbered);
    if (!numbered || index < 0 || index >= devices.size() || handleOf(index, devices.at(index)) != handle)
        return false;
    *device = devices.at(index);
    return true;
}

// Only the first colon separates, so a name that contains colons comes back whole.
QString TestAudio::nameFromHandle(const QByteArray &handle)
{
    return QString::fromUtf8(handle.mid(handle.indexOf(':') + 1));
}

int TestAudio::inputsMade() { return registry().inputsMade; }

void TestAudio::addInput(TestAudioInput *input)
{
    // The list holds plain pointers and owns nothing; ~TestAudioInput() takes its entry out.
    registry().inputs.append(input);
    ++registry().inputsMade;
}

void TestAudio::removeInput(TestAudioInput *input) { registry().inputs.removeOne(input); }
