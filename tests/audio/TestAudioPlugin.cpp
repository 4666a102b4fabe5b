#include "TestAudioDeviceInfo.h"
#include "TestAudioRegistry.h"

#include <QtMultimedia/qaudiosystemplugin.h>

// Only the entry point lives in the plugin; the devices, inputs and their registry live in the shared
// library the tests link, so both sides see the same state.
class TestAudioPlugin : public QAudioSystemPlugin
{
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.qt.audiosystemfactory/5.0" FILE "testaudio.json")

public:
    QList<QByteArray> availableDevices(QAudio::Mode mode) const override
    {
        return mode == QAudio::AudioInput ? TestAudio::deviceHandles() : QList<QByteArray>();
    }

    QAbstractAudioInput *createInput(const QByteArray &handle) override
    {
        TestAudioDevice device;
        if (TestAudio::findDevice(handle, &device))
            return new TestAudioInput(device.name, true);
        return new TestAudioInput(TestAudio::nameFromHandle(handle), false);
    }

    QAbstractAudioOutput *createOutput(const QByteArray &) override { return nullptr; }

    QAbstractAudioDeviceInfo *createDeviceInfo(const QByteArray &handle, QAudio::Mode mode) override
    {
        TestAudioDevice device;
        if (mode != QAudio::AudioInput || !TestAudio::findDevice(handle, &device))
            device.name = TestAudio::nameFromHandle(handle);
        return new TestAudioDeviceInfo(device);
    }
};

#include "TestAudioPlugin.moc"
