// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef RECORDDRIVER_H
#define RECORDDRIVER_H

#include "app/MainWindow.h"
#include "tests/support/ModalWatcher.h"
#include "tests/support/TestCaptureSystem.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QLabel>
#include <QEventLoop>
#include <QMessageBox>
#include <QProgressBar>
#include <QTimer>
#include <QtMath>

#include <functional>

// What a user saw of one Record dialog opened from the main window.
struct RecordRun {
    bool opened = false;
    QList<ModalWatcher::Box> boxes; // every message box, from construction to destruction
};

// Lets queued work (boxes shown after a batch) run.
inline void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

using RecordDrive = std::function<void(QDialog &dialog, ModalWatcher &watcher)>;

// Opens the Record dialog the way the Record button does and, while it runs
// modally, hands it to drive; closes it when drive returns. Message boxes on
// the way are recorded by the watcher (drive may look at and clear its list)
// and answered with OK. drive runs from its own timer, so boxes raised inside
// it are closed by the watcher rather than blocking. No other watcher may be
// alive meanwhile: two would share the boxes at random.
inline RecordRun runRecordDialog(MainWindow &window, const RecordDrive &drive)
{
    RecordRun run;
    ModalWatcher *watching = nullptr;
    ModalWatcher watcher([&](QDialog *dialog) {
        run.opened = true;
        QTimer::singleShot(0, dialog, [&drive, &watching, dialog] {
            drive(*dialog, *watching);
            dialog->close();
        });
    });
    watching = &watcher;
    window.record();
    run.boxes = watcher.boxes;
    return run;
}

// The boxes shown so far as "title:text", taken out of the watcher's list. Boxes beside the open window come one
// after the other as each is closed: they are waited for until none has been up for a while.
inline QStringList takeBoxes(ModalWatcher &watcher)
{
    settle();
    for (int quietRounds = 0, rounds = 0; quietRounds < 3 && rounds < 250; ++rounds) {
        QEventLoop wait;
        QTimer::singleShot(20, &wait, &QEventLoop::quit);
        wait.exec();
        quietRounds = boxUp() ? 0 : quietRounds + 1;
    }
    QStringList boxes;
    for (const ModalWatcher::Box &box : watcher.boxes)
        boxes << box.title + QLatin1Char(':') + box.text;
    watcher.boxes.clear();
    return boxes;
}

inline QAbstractButton *startStopButton(QDialog &dialog)
{
    return dialog.findChild<QAbstractButton *>(QStringLiteral("pushButtonStartStopRecording"));
}

inline QString statusText(QDialog &dialog) { return dialog.findChild<QLabel *>(QStringLiteral("labelStatus"))->text(); }
// The line under it: the input, what is wrong with it, or what just came right.
inline QString inputText(QDialog &dialog) { return dialog.findChild<QLabel *>(QStringLiteral("labelInput"))->text(); }

// A sine burst of the given amplitude, one value per channel per frame.
inline QVector<qint16> tone(int frames, int channels, int amplitude, int period = 40)
{
    QVector<qint16> samples;
    samples.reserve(frames * channels);
    for (int i = 0; i < frames; ++i) {
        const qint16 value = static_cast<qint16>(amplitude * qSin(2 * M_PI * i / period));
        for (int c = 0; c < channels; ++c)
            samples << value;
    }
    return samples;
}

#endif
