// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef CLIPMARK_H
#define CLIPMARK_H

#include <QPushButton>
#include <QTimer>

// The Record window's clip mark: lit red while the sound has clipped since it was last cleared (a click clears
// it). A screen reader reads how often in its description ("clipped 3 times", "no clips"), since the accessibility
// bridges of Qt 5.15 and 6.4 give a button no value text; a new reading is told at most once a second, the last
// one of a burst when the second is over.
class ClipMark : public QPushButton
{
    Q_OBJECT

public:
    explicit ClipMark(QWidget *parent = nullptr);

    // clips: how often the sound clipped since the mark was lit.
    void showClips(bool marked, int clips);

private:
    void tellReading();

    QString reading;
    QTimer quiet; // runs for a second after a reading was told
};

#endif
