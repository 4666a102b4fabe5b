#ifndef WARNINGBOXES_H
#define WARNINGBOXES_H

#include "record/Warning.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>

// The "Error" boxes of one window, shown one at a time in turn, each the text of its warning. A warning whose cause
// has a box up or waiting adds nothing (lost sound adds its lines to it, above its closing sentence), and the box
// goes when a warning says its cause is over. While the window is on the screen its boxes sit beside it without
// blocking it; before it is up and once it is closed, they are modal.
class WarningBoxes : public QObject
{
    Q_OBJECT

public:
    explicit WarningBoxes(QWidget *window);

    // Until the window is up, boxes are shown at once; from then on they wait for the event loop, since a
    // modal box opened halfway through a batch or a stop would let the next batch in.
    void deferFromNow() { deferred = true; }
    void add(const Warning &warning);
    // Shows the waiting boxes, one after the other.
    void showPending();

private:
    void causeOver(Warning::Cause cause);
    void showNext();
    void placeBeside(QWidget *box) const;
    QWidget *boxParent() const;

    QWidget *const window;
    bool deferred = false;
    bool showing = false;
    QList<Warning> pending;
    QPointer<QMessageBox> shown;
    Warning shownWarning; // what the box up shows
};

#endif
