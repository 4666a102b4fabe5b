// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/Settings.h"

#include "app/ElidingComboBox.h"
#include "app/FieldWord.h"
#include "app/SaveFolderChoice.h"
#include "record/InputFormat.h"
#include "settings/SaveFolder.h"
#include "ui_SettingsForm.h"

#include <QFileDialog>
#include <QStandardItemModel>

namespace
{

// Makes the last item carrying value current; leaves the choice alone when
// no item carries it.
void selectByData(QComboBox *comboBox, int value)
{
    int found = -1;
    // No early exit, so a later match replaces an earlier one: in 48000, 44100, 44100 a search for
    // 44100 ends on position 2.
    for (int i = 0; i < comboBox->count(); ++i) {
        if (comboBox->itemData(i).toInt() == value)
            found = i;
    }
    if (found >= 0)
        comboBox->setCurrentIndex(found);
}

// A cleared or empty list has the current index -1 and yields none instead of a number.
int currentNumber(const QComboBox *comboBox, int none)
{
    return comboBox->currentIndex() < 0 ? none : comboBox->currentData().toInt();
}

// The numbers exactly as the device reports them: unsorted, duplicates kept.
void fillNumbers(QComboBox *comboBox, const QList<int> &numbers, int previous)
{
    for (int number : numbers)
        comboBox->addItem(QString::number(number), number);
    // The first item added to an empty combo box becomes current by itself, so if previous is not
    // offered the device's first number stays chosen.
    selectByData(comboBox, previous);
}

double seconds(int hundredths) { return hundredths / 100.0; }

// Adding 0.5 before the cast rounds to the nearest hundredth for values from zero up: 0.29 * 100
// is slightly below 29 in binary, and the bare cast would store 28.
int hundredths(double seconds) { return static_cast<int>(seconds * 100 + 0.5); }

} // namespace

Settings::Settings(const SettingsValues &values, const CaptureDeviceList &connected, QWidget *parent,
                   const QString &seenDescription)
    : QDialog(parent), form(new Ui::SettingsForm), original(values)
{
    form->setupUi(this);
    connect(form->pushButtonSaveFolder, &QPushButton::clicked, this, &Settings::doBrowseSaveFolder);
    connect(form->comboBoxSource, qOverload<int>(&QComboBox::currentIndexChanged), this, &Settings::deviceSelected);
    fillDeviceList(connected, seenDescription);

    selectSource(devices.toRecord(values.source));
    const int device = listIndex(form->comboBoxSource->currentIndex());
    if (device >= 0) {
        selectByData(form->comboBoxRate, offeredOrFirst(devices.at(device).sampleRates, values.rate));
        selectByData(form->comboBoxChannels, offeredOrFirst(devices.at(device).channelCounts, values.channels));
    }
    form->checkBoxSoundActivated->setChecked(values.soundActivated);
    form->spinBoxStartLevel->setValue(values.startLevel);
    form->doubleSpinBoxStartTime->setValue(seconds(values.startTime));
    form->spinBoxStopLevel->setValue(values.stopLevel);
    form->doubleSpinBoxStopTime->setValue(seconds(values.stopTime));
    openedFolder = saveFolderOrDefault(values.saveFolder);
    form->lineEditSaveFolder->setText(openedFolder);
    checkSaveFolder();
    connect(form->lineEditSaveFolder, &QLineEdit::textChanged, this, &Settings::checkSaveFolder);
    form->comboBoxMP3Channels->setCurrentIndex(values.mp3Channels);
    form->comboBoxMP3Frequency->setCurrentIndex(values.mp3Frequency);
    form->comboBoxMP3Bitrate->setCurrentIndex(values.mp3Bitrate);
    form->comboBoxMP3Encoding->setCurrentIndex(values.mp3Encoding);
    form->comboBoxMP3Quality->setCurrentIndex(values.mp3Quality);
    setOutputs({});
}

void Settings::setOutputs(const QList<PulseSink> &outputs)
{
    QComboBox *list = form->comboBoxPlayThrough;
    list->clear();
    list->addItem(tr("The desktop's default output"), QString());
    int chosen = 0;
    bool listed = original.playThrough.isEmpty();
    for (const PulseSink &output : outputs) {
        const bool saved = output.name == original.playThrough;
        listed = listed || saved;
        if (output.inputsOwn) {
            list->addItem(tr("%1 (the input's own device)").arg(output.description), output.name);
            // Played through, it would go into the recording or out of the hall's speakers.
            qobject_cast<QStandardItemModel *>(list->model())->item(list->count() - 1)->setEnabled(false);
            continue;
        }
        list->addItem(output.description, output.name);
        if (saved)
            chosen = list->count() - 1;
    }
    // An output that is away now (headphones of a USB box not plugged in) stays chosen.
    if (!listed) {
        list->addItem(tr("%1 (not connected)").arg(original.playThrough), original.playThrough);
        chosen = list->count() - 1;
    }
    list->setCurrentIndex(chosen);
}

Settings::~Settings() { delete form; }

SettingsValues Settings::values() const
{
    SettingsValues values = original;
    const int device = listIndex(form->comboBoxSource->currentIndex());
    values.source = device < 0 ? QString() : devices.at(device).name;
    values.rate = currentNumber(form->comboBoxRate, 0);
    values.channels = currentNumber(form->comboBoxChannels, 0);
    values.soundActivated = form->checkBoxSoundActivated->isChecked();
    values.startLevel = form->spinBoxStartLevel->value();
    values.startTime = hundredths(form->doubleSpinBoxStartTime->value());
    values.stopLevel = form->spinBoxStopLevel->value();
    values.stopTime = hundredths(form->doubleSpinBoxStopTime->value());
    values.saveFolder = form->lineEditSaveFolder->text();
    values.playThrough = form->comboBoxPlayThrough->currentData().toString();
    values.mp3Channels = form->comboBoxMP3Channels->currentIndex();
    values.mp3Frequency = form->comboBoxMP3Frequency->currentIndex();
    values.mp3Bitrate = form->comboBoxMP3Bitrate->currentIndex();
    values.mp3Encoding = form->comboBoxMP3Encoding->currentIndex();
    values.mp3Quality = form->comboBoxMP3Quality->currentIndex();
    return values;
}

void Settings::fillDeviceList(const CaptureDeviceList &connected, const QString &seenDescription)
{
    devices = connected.toChoose(original.source, original.rate, original.channels, seenDescription);
    QComboBox *list = form->comboBoxSource;
    list->clear();
    // Adding the first device makes it current, which fills the rate and channel lists. Each item carries its
    // device's place in devices; the monitors of outputs come after a separator.
    for (int i = 0; i < devices.size(); ++i) {
        const CaptureDevice &device = devices.at(i);
        if (device.monitor && i > 0 && !devices.at(i - 1).monitor) {
            list->insertSeparator(list->count());
            // Drawn as a line, a separator has no text: a screen reader would read an empty item.
            list->setItemData(list->count() - 1, tr("Monitors of outputs"), Qt::AccessibleTextRole);
        }
        // A long name is cut short, never the words that say it is not there.
        const QString ending = device.isConnected() ? QString() : tr(" (not connected)");
        list->addItem(device.description + ending, i);
        list->setItemData(list->count() - 1, device.description + ending, Qt::ToolTipRole);
        list->setItemData(list->count() - 1, ending, ElidingComboBox::KeptEndingRole);
    }
}

int Settings::listIndex(int item) const
{
    const QVariant device = form->comboBoxSource->itemData(item);
    // Without the validity check a separator, which has no data, would convert to 0 and pass for
    // the first device.
    return device.isValid() ? device.toInt() : -1;
}

void Settings::deviceSelected(int item)
{
    const int index = listIndex(item);
    // Both choices are read before the lists are cleared, so that they carry over to the new
    // device if it offers them.
    const int previousChannels = currentNumber(form->comboBoxChannels, -1);
    const int previousRate = currentNumber(form->comboBoxRate, -1);
    form->comboBoxChannels->clear();
    form->comboBoxRate->clear();
    // Clearing the device list reports item -1; that and a separator leave both number lists
    // empty.
    if (index < 0 || index >= devices.size())
        return;
    fillNumbers(form->comboBoxChannels, devices.at(index).channelCounts, previousChannels);
    fillNumbers(form->comboBoxRate, devices.at(index).sampleRates, previousRate);
}

void Settings::selectSource(const QString &deviceName)
{
    const int index = devices.find(deviceName);
    if (index >= 0)
        form->comboBoxSource->setCurrentIndex(form->comboBoxSource->findData(index));
}

void Settings::accept()
{
    SaveFolderChoice folder(form->lineEditSaveFolder->text(), openedFolder);
    const bool taken = folder.makeForOk();
    showFieldWord(form->labelSaveFolderProblem, form->lineEditSaveFolder, folder.word());
    if (taken)
        QDialog::accept();
}

void Settings::checkSaveFolder()
{
    showFieldWord(form->labelSaveFolderProblem, form->lineEditSaveFolder,
                  SaveFolderChoice(form->lineEditSaveFolder->text(), openedFolder).word());
}

void Settings::doBrowseSaveFolder()
{
    const QString folder = QFileDialog::getExistingDirectory(
        this, QStringLiteral("Save Folder"), form->lineEditSaveFolder->text(), QFileDialog::ShowDirsOnly);
    // Cancelling the file dialog returns an empty string, which must not wipe the folder already
    // entered.
    if (!folder.isEmpty())
        form->lineEditSaveFolder->setText(folder);
}
