// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef WARNINGBOXES_H
#define WARNINGBOXES_H

#include "record/Warning.h"

#include <QList>
#include <QMessageBox>
#include <QPointer>

class QAbstractButton;

// The "Error" boxes of one window, each the text of its warning. While the window is on the screen its boxes sit
// beside it, one per cause, the newest on top, without blocking it or taking the keyboard from it (the window stays
// the active one, so its keys such as Alt+S work at once, and no key meant for it answers a box unread); before it
// is up they wait for it, and once it is closed the ones still to come are shown modal, one after the other. A warning
// whose cause has a box takes that box's place (lost sound adds its lines to it, above its closing sentence), and
// the box goes when a warning says its cause is over.
class WarningBoxes : public QObject
{
    Q_OBJECT

public:
    explicit WarningBoxes(QWidget *window);

    void add(const Warning &warning);
    // The file being recorded is finished: what a box said of the recording going on in it is no longer true.
    void fileFinished();
    // Shows the waiting boxes: beside the window while it is on the screen, else one after the other.
    void showPending();
    // The window's buttons whose keys press them from a box too, whichever of the two has the keyboard.
    void passKeysTo(const QList<QAbstractButton *> &buttons) { keyButtons = buttons; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Box {
        QPointer<QMessageBox> box;
        Warning warning;
        QSize placedAs; // its frame's size when it was put beside the window
    };
    // A box answered is gone, though it is deleted only later.
    static bool isUp(const Box &box) { return box.box && box.box->isVisible(); }
    void causeOver(Warning::Cause cause);
    void showBeside(const Warning &warning);
    void say(Box &box);
    void placeBeside(Box &box) const;

    QWidget *const window;
    bool showing = false;
    QList<Warning> pending;
    QList<Box> up; // beside the window, oldest first
    QList<QAbstractButton *> keyButtons;
};

#endif
