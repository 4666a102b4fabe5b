// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/WarningBoxes.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QScreen>
#include <QShortcut>

#include <algorithm>

WarningBoxes::WarningBoxes(QWidget *parentWindow) : window(parentWindow) {}

void WarningBoxes::add(const Warning &warning)
{
    if (warning.over) {
        causeOver(warning.cause);
        return;
    }
    for (Box &box : up) {
        if (isUp(box) && box.warning.sharesBoxWith(warning)) {
            box.warning.takeIn(warning);
            say(box);
            return;
        }
    }
    for (Warning &waiting : pending) {
        if (waiting.sharesBoxWith(warning)) {
            waiting.takeIn(warning);
            return;
        }
    }
    if (window->isVisible())
        showBeside(warning);
    else
        pending.append(warning);
}

void WarningBoxes::fileFinished()
{
    for (Box &box : up) {
        if (isUp(box) && !box.warning.closing.isEmpty()) {
            box.warning.closing.clear();
            box.box->setText(box.warning.text());
        }
    }
    for (Warning &waiting : pending)
        waiting.closing.clear();
}

void WarningBoxes::causeOver(Warning::Cause cause)
{
    pending.erase(
        std::remove_if(pending.begin(), pending.end(), [cause](const Warning &w) { return w.cause == cause; }),
        pending.end());
    for (Box &box : up) {
        if (isUp(box) && box.warning.cause == cause)
            box.box->done(QMessageBox::Ok);
    }
}

void WarningBoxes::showPending()
{
    if (window->isVisible()) {
        const QList<Warning> waiting = std::exchange(pending, {});
        for (const Warning &warning : waiting)
            showBeside(warning);
        return;
    }
    if (showing)
        return;
    showing = true;
    // The window is closed, or not up yet while it opens: centred on what is there, modal.
    QWidget *parent = window->parentWidget();
    while (!pending.isEmpty()) {
        QMessageBox box(QMessageBox::Warning, tr("Error"), pending.takeFirst().text(), QMessageBox::Ok, parent);
        box.exec();
    }
    showing = false;
}

// Beside the open window a box leaves the meters and the buttons working: Stop works at once while it is up. It
// comes without taking the keyboard, and its keys press the window's buttons once the caller clicked it.
void WarningBoxes::showBeside(const Warning &warning)
{
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Error"), warning.text(), QMessageBox::Ok, window);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setAttribute(Qt::WA_ShowWithoutActivating);
    for (QAbstractButton *button : qAsConst(keyButtons)) {
        auto *key = new QShortcut(button->shortcut(), box);
        connect(key, &QShortcut::activated, button, [button] {
            if (button->isEnabled())
                button->click();
        });
    }
    up.erase(std::remove_if(up.begin(), up.end(), [](const Box &b) { return !isUp(b); }), up.end());
    up.append({box, warning, {}});
    box->show();
    placeBeside(up.last());
    box->raise();
    box->installEventFilter(this);
}

// A window manager frames a box only once it is on the screen: framed, it is put beside the window again, so that
// its frame does not cover the window's buttons.
bool WarningBoxes::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Move || event->type() == QEvent::Resize) {
        for (Box &box : up) {
            if (box.box == watched && box.box->frameGeometry().size() != box.placedAs)
                placeBeside(box);
        }
    }
    return QObject::eventFilter(watched, event);
}

// Said again, as when it came: a screen reader reads out the box with what it says now.
void WarningBoxes::say(Box &box)
{
    if (box.box->text() == box.warning.text())
        return;
    box.box->setText(box.warning.text());
    QAccessibleEvent alert(box.box.data(), QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

// Below the window where the screen has room, else above it: not over the meters or the buttons. Where neither has
// room, at the screen's top, over the meters rather than the buttons that keep the recording going.
void WarningBoxes::placeBeside(Box &beside) const
{
    QMessageBox *box = beside.box;
    const QRect frame = window->frameGeometry();
    const QRect screen = window->screen()->availableGeometry();
    beside.placedAs = box->frameGeometry().size();
    // Until the window manager has framed the box, its frame will be as wide as the window's, and a move places the
    // box itself rather than its frame.
    const bool framed = box->frameGeometry() != box->geometry();
    const QRect inside = window->geometry();
    const QMargins margins = framed ? QMargins()
                                    : QMargins(inside.left() - frame.left(), inside.top() - frame.top(),
                                               frame.right() - inside.right(), frame.bottom() - inside.bottom());
    const QSize size = beside.placedAs.grownBy(margins);
    int y = frame.bottom() + 1;
    if (y + size.height() - 1 > screen.bottom())
        y = frame.top() - size.height() >= screen.top() ? frame.top() - size.height() : screen.top();
    const int x = qBound(screen.left(), frame.center().x() - size.width() / 2, screen.right() + 1 - size.width());
    box->move(x + margins.left(), y + margins.top());
}
