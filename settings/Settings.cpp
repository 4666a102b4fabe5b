/*
 * Shows the recording settings in a dialog and hands them back through paired setters and getters,
 * with the form's widgets as the only store of the values. The device list is read once, at
 * construction, and a position in the source box is also the position in devices. Choosing a
 * source refills the rate and channel boxes from that device. So a caller sets the source before
 * the rate and channels: a number the current device does not offer is dropped without a word.
 */
#include "settings/Settings.h"

#include "ui_SettingsForm.h"

#include <QFileDialog>

namespace
{

// Makes the last item carrying value current; leaves the choice alone when
// no item carries it.
void selectByData(QComboBox *comboBox, int value)
{
    int found = -1;
    for (int i = 0; i < comboBox->count(); ++i) {
        if (comboBox->itemData(i).toInt() == value)
            found = i;
    }
    if (found >= 0)
        comboBox->setCurrentIndex(found);
}

// An empty box has no current item, and none is returned for it.
int currentNumber(const QComboBox *comboBox, int none)
{
    return comboBox->currentIndex() < 0 ? none : comboBox->currentData().toInt();
}

// The numbers exactly as the device reports them: unsorted, duplicates kept.
void fillNumbers(QComboBox *comboBox, const QList<int> &numbers, int previous)
{
    // The first number added to the empty box becomes current and stays so when previous is not
    // offered: 22050 before, with 44100 and 48000 now, ends at 44100.
    for (int number : numbers)
        comboBox->addItem(QString::number(number), number);
    selectByData(comboBox, previous);
}

double seconds(int hundredths) { return hundredths / 100.0; }

// Adding 0.5 rounds to the nearest, for times from zero up: 0.29 * 100 comes out just below 29 and
// would be cut to 28.
int hundredths(double seconds) { return static_cast<int>(seconds * 100 + 0.5); }

} // namespace

Settings::Settings(QWidget *parent) : QDialog(parent), form(new Ui::SettingsForm)
{
    form->setupUi(this);
    connect(form->pushButtonSaveFolder, SIGNAL(clicked()), this, SLOT(doBrowseSaveFolder()));
    connect(form->comboBoxSource, SIGNAL(currentIndexChanged(int)), this, SLOT(deviceSelected(int)));
    // Comes after the connections, since the source box's signal is what fills the other two
    // boxes.
    fillDeviceList();
}

// Frees only the struct of pointers; the widgets are children of the dialog, which deletes them.
Settings::~Settings() { delete form; }

void Settings::fillDeviceList()
{
    // Replaced before the box changes, because deviceSelected() looks up its index here while the
    // names are being added.
    devices = QAudioDeviceInfo::availableDevices(QAudio::AudioInput);
    form->comboBoxSource->clear();
    // Adding the first name makes it current, which fills the rate and channel lists.
    for (const QAudioDeviceInfo &device : qAsConst(devices))
        form->comboBoxSource->addItem(device.deviceName());
}

void Settings::deviceSelected(int index)
{
    // Read before the boxes are cleared, so that a rate or channel count the new device also
    // offers stays chosen.
    const int previousChannels = currentNumber(form->comboBoxChannels, -1);
    const int previousRate = currentNumber(form->comboBoxRate, -1);
    form->comboBoxChannels->clear();
    form->comboBoxRate->clear();
    // Clearing the source box can report index -1; both lists then stay empty, and rate() and
    // channels() return 0.
    if (index < 0 || index >= devices.size())
        return;
    fillNumbers(form->comboBoxChannels, devices.at(index).supportedChannelCounts(), previousChannels);
    fillNumbers(form->comboBoxRate, devices.at(index).supportedSampleRates(), previousRate);
}

// Takes the first device of that name; an unknown name leaves the choice as it was.
void Settings::setSource(const QString &deviceName)
{
    for (int i = 0; i < devices.size(); ++i) {
        if (devices.at(i).deviceName() == deviceName) {
            form->comboBoxSource->setCurrentIndex(i);
            return;
        }
    }
}

QString Settings::source() const
{
    const int index = form->comboBoxSource->currentIndex();
    return index < 0 ? QString() : devices.at(index).deviceName();
}

void Settings::setRate(int rate) { selectByData(form->comboBoxRate, rate); }

int Settings::rate() const { return currentNumber(form->comboBoxRate, 0); }

void Settings::setChannels(int channels) { selectByData(form->comboBoxChannels, channels); }

int Settings::channels() const { return currentNumber(form->comboBoxChannels, 0); }

void Settings::setSoundActivated(bool on) { form->checkBoxSoundActivated->setChecked(on); }

bool Settings::soundActivated() const { return form->checkBoxSoundActivated->isChecked(); }

void Settings::setStartLevel(int level) { form->spinBoxStartLevel->setValue(level); }

int Settings::startLevel() const { return form->spinBoxStartLevel->value(); }

// The spin box holds seconds, so 150 is shown as 1.5; it also limits the value to its own range
// and decimals.
void Settings::setStartTime(int hundredths) { form->doubleSpinBoxStartTime->setValue(seconds(hundredths)); }

int Settings::startTime() const { return hundredths(form->doubleSpinBoxStartTime->value()); }

void Settings::setStopLevel(int level) { form->spinBoxStopLevel->setValue(level); }

int Settings::stopLevel() const { return form->spinBoxStopLevel->value(); }

void Settings::setStopTime(int hundredths) { form->doubleSpinBoxStopTime->setValue(seconds(hundredths)); }

int Settings::stopTime() const { return hundredths(form->doubleSpinBoxStopTime->value()); }

void Settings::setSaveFolder(const QString &folder) { form->lineEditSaveFolder->setText(folder); }

QString Settings::saveFolder() const { return form->lineEditSaveFolder->text(); }

// The MP3 choices travel as positions in their lists, not as the numbers shown, so reordering a
// list in the form changes what a stored index means.
void Settings::setMp3Channels(int index) { form->comboBoxMP3Channels->setCurrentIndex(index); }

int Settings::mp3Channels() const { return form->comboBoxMP3Channels->currentIndex(); }

void Settings::setMp3Frequency(int index) { form->comboBoxMP3Frequency->setCurrentIndex(index); }

int Settings::mp3Frequency() const { return form->comboBoxMP3Frequency->currentIndex(); }

void Settings::setMp3Bitrate(int index) { form->comboBoxMP3Bitrate->setCurrentIndex(index); }

int Settings::mp3Bitrate() const { return form->comboBoxMP3Bitrate->currentIndex(); }

void Settings::setMp3Encoding(int index) { form->comboBoxMP3Encoding->setCurrentIndex(index); }

int Settings::mp3Encoding() const { return form->comboBoxMP3Encoding->currentIndex(); }

void Settings::setMp3Quality(int index) { form->comboBoxMP3Quality->setCurrentIndex(index); }

int Settings::mp3Quality() const { return form->comboBoxMP3Quality->currentIndex(); }

void Settings::doBrowseSaveFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Save Folder"), form->lineEditSaveFolder->text(), QFileDialog::ShowDirsOnly);
    // A cancelled dialog returns an empty string, and the folder stays as it was.
    if (!folder.isEmpty())
        form->lineEditSaveFolder->setText(folder);
}
