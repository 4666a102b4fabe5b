// SPDX-License-Identifier: GPL-3.0-or-later
// Records from the test capture system until it is killed: starts a recording
// by hand, feeds the given seconds of stereo sound, pressing Mark at 3 and 7 s,
// prints "ready <frames fed>" and then waits. With --restart it is the program started again: it prints
// the boxes the main window shows as it starts, "box title:text" a line, then
// the window's texts and level, "key=value" a line, and ends. Used by tst_killed.
#include "app/MainWindow.h"
#include "tests/faults/KilledTags.h"
#include "tests/faults/RecordDriver.h"
#include "tests/support/TestCaptureSystem.h"

#include <QApplication>
#include <QEventLoop>
#include <QPushButton>
#include <QVariant>

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    TestCaptureSystem captures;
    if (argc == 2 && QByteArray(argv[1]) == "--restart") {
        ModalWatcher watcher;
        MainWindow window(captures);
        for (const ModalWatcher::Box &box : qAsConst(watcher.boxes))
            std::printf("box %s\n", (box.title + QLatin1Char(':') + box.text).toUtf8().constData());
        const SettingsValues shown = window.settingsValues();
        forEachSetting(shown, [](const char *key, const auto &value, SettingsGroup group) {
            if (group == SettingsGroup::Window)
                std::printf("%s=%s\n", key, QVariant(value).toString().toUtf8().constData());
        });
        return 0;
    }
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <save folder> <seconds> | --restart\n", argv[0]);
        return 2;
    }
    captures.setDevices({{QStringLiteral("Hall Mixer"), {44100}, {2}}});

    SettingsValues values;
    values.source = QStringLiteral("Hall Mixer");
    values.rate = 44100;
    values.channels = 2;
    values.soundActivated = false;
    values.saveFolder = QString::fromLocal8Bit(argv[1]);
    values.mp3Channels = 2;  // Joint Stereo
    values.mp3Frequency = 8; // 44100
    values.mp3Bitrate = 11;  // 128 Kbps
    values.mp3Encoding = 0;
    values.mp3Quality = 1;
    values.recLevel = 80;
    values.fileName = QStringLiteral("killed-");
    const TagTexts tags = killedTags();
    values.artist = tags.artist;
    values.album = tags.album;
    values.comment = tags.comment;
    values.year = tags.year;
    MainWindow window(captures);
    window.setSettingsValues(values);
    const double seconds = QString::fromLocal8Bit(argv[2]).toDouble();

    runRecordDialog(window, [seconds, &captures](QDialog &dialog, ModalWatcher &) {
        startStopButton(dialog)->click();
        // 10 ms batches, and a last one that leaves a part block in the encoder's buffer.
        const QVector<qint16> batch = tone(441, 2, 16000, 100);
        const int batches = int(seconds * 100);
        auto *mark = dialog.findChild<QPushButton *>(QStringLiteral("pushButtonMark"));
        for (int i = 0; i < batches; ++i) {
            if (i == 300 || i == 700)
                mark->click();
            captures.lastCapture()->deliver(batch);
        }
        const QVector<qint16> rest = tone(1000, 2, 16000, 100);
        captures.lastCapture()->deliver(rest);
        std::printf("ready %lld\n", qint64(batches) * 441 + 1000);
        std::fflush(stdout);
        QEventLoop().exec();
    });
    return 1;
}
