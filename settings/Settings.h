#ifndef SETTINGS_H
#define SETTINGS_H

#include <QAudioDeviceInfo>
#include <QDialog>
#include <QList>
#include <QString>

namespace Ui
{
class SettingsForm;
}

// The modal dialog for the capture device, its input format, sound activation,
// the save folder and the MP3 options. It keeps no settings of its own:
// MainWindow pushes values in through the setters and reads them back on OK.
// Call setSource before setRate and setChannels: choosing a device rebuilds
// their lists.
class Settings : public QDialog
{
    Q_OBJECT

public:
    explicit Settings(QWidget *parent = nullptr);
    ~Settings() override;

    void setSource(const QString &deviceName);
    QString source() const;
    void setRate(int rate);
    int rate() const;
    void setChannels(int channels);
    int channels() const;
    void setSoundActivated(bool on);
    bool soundActivated() const;
    void setStartLevel(int level);
    int startLevel() const;
    void setStartTime(int hundredths);
    int startTime() const;
    void setStopLevel(int level);
    int stopLevel() const;
    void setStopTime(int hundredths);
    int stopTime() const;
    void setSaveFolder(const QString &folder);
    QString saveFolder() const;
    void setMp3Channels(int index);
    int mp3Channels() const;
    void setMp3Frequency(int index);
    int mp3Frequency() const;
    void setMp3Bitrate(int index);
    int mp3Bitrate() const;
    void setMp3Encoding(int index);
    int mp3Encoding() const;
    void setMp3Quality(int index);
    int mp3Quality() const;

public slots:
    void doBrowseSaveFolder();
    void deviceSelected(int index);

private:
    void fillDeviceList();

    Ui::SettingsForm *form;
    QList<QAudioDeviceInfo> devices;
};

#endif
