// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef METERBAR_H
#define METERBAR_H

#include <QList>
#include <QPixmap>
#include <QProgressBar>

// A level bar that looks exactly as its style sheet draws it, painted from two pictures of the whole bar (all
// lit, all dark) that the style draws once per size: a new level costs a copy of the stretch that changed,
// painted with the window's next paint, instead of the gradient and rounded border drawn anew for each batch.
// A screen reader reads it as its level in dB (MeterBarAccessible). Marks across it show levels to compare with.
// The bar keeps its level itself: the progress bar's value, whose every change repaints it at once and tells the
// accessibility bridge, follows it only while a screen reader listens. A new bar shows no level.
class MeterBar : public QProgressBar
{
    Q_OBJECT

public:
    using QProgressBar::QProgressBar;

    // A level from 0 to maximum() marked across the bar, solid or dashed, with what a screen reader says of it.
    struct Mark {
        int level;
        bool dashed;
        QString words;
    };
    void setMarks(const QList<Mark> &shown);
    const QList<Mark> &marks() const { return levelMarks; }

    // Shows a level from 0 to maximum(): the bar is lit up to it (the value, while a screen reader listens, is
    // maximum() - level, the bar's inverted appearance). A level not painted yet is painted before the next one is
    // taken, so every level shown reaches the screen.
    void showLevel(int level);
    int level() const { return shownLevel; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Where the lit part ends, for a level.
    int litWidth(int forLevel);
    void drawPictures();
    void paintMarks(QPainter &painter);

    int shownLevel = 0;
    QPixmap lit;
    QPixmap dark;
    QRect unpainted;
    QList<Mark> levelMarks;
    QRect contents; // the style's contents rectangle, for the size it was asked for
    QSize contentsSize;
};

#endif
