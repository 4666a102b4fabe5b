#include "app/WarningBoxes.h"

#include <QAccessible>
#include <QScreen>

#include <algorithm>

namespace
{
using Cause = Warning::Cause;
} // namespace

WarningBoxes::WarningBoxes(QWidget *parentWindow) : window(parentWindow) {}

void WarningBoxes::add(const Warning &warning)
{
    const Cause cause = warning.cause;
    if (warning.over) {
        causeOver(cause);
        return;
    }
    if (cause != Cause::Other) {
        // Lost sound is said line by line.
        if (shown && shownWarning.cause == cause) {
            if (cause == Cause::SoundLost) {
                shownWarning.lines += warning.lines;
                shown->setText(shownWarning.text());
                // Said again, as when it came: a screen reader reads out the box with its new lines.
                QAccessibleEvent alert(shown.data(), QAccessible::Alert);
                QAccessible::updateAccessibility(&alert);
            }
            return;
        }
        for (Warning &waiting : pending) {
            if (waiting.cause != cause)
                continue;
            if (cause == Cause::SoundLost)
                waiting.lines += warning.lines;
            return;
        }
    }
    pending.append(warning);
    if (deferred)
        QMetaObject::invokeMethod(this, &WarningBoxes::showPending, Qt::QueuedConnection);
    else
        showPending();
}

void WarningBoxes::causeOver(Cause cause)
{
    pending.erase(std::remove_if(pending.begin(), pending.end(), [cause](const Warning &w) { return w.cause == cause; }),
                  pending.end());
    if (shown && shownWarning.cause == cause) {
        shown->done(QMessageBox::Ok);
        shown = nullptr; // a new warning of the cause is a new box, though this one's loop has not ended yet
    }
}

void WarningBoxes::showPending()
{
    if (window->isVisible()) {
        showNext();
        return;
    }
    if (showing)
        return;
    showing = true;
    while (!pending.isEmpty()) {
        const Warning next = pending.takeFirst();
        QMessageBox box(QMessageBox::Warning, tr("Error"), next.text(), QMessageBox::Ok, boxParent());
        shown = &box;
        shownWarning = next;
        box.exec();
        shown = nullptr;
    }
    showing = false;
}

// Beside the open window a box leaves the meters and the buttons working: Stop works at once while it is up.
void WarningBoxes::showNext()
{
    if (shown || pending.isEmpty())
        return;
    const Warning next = pending.takeFirst();
    auto *box = new QMessageBox(QMessageBox::Warning, tr("Error"), next.text(), QMessageBox::Ok, window);
    box->setWindowModality(Qt::NonModal);
    box->setAttribute(Qt::WA_DeleteOnClose);
    shown = box;
    shownWarning = next;
    connect(box, &QMessageBox::finished, this, [this, box] {
        if (shown == box)
            shown = nullptr;
        QMetaObject::invokeMethod(this, &WarningBoxes::showNext, Qt::QueuedConnection);
    });
    box->show();
    placeBeside(box);
}

// Below the window where the screen has room, else above it: not over the meters or the buttons. Where neither has
// room, at the screen's top, over the meters rather than the buttons that keep the recording going.
void WarningBoxes::placeBeside(QWidget *box) const
{
    const QRect frame = window->frameGeometry();
    const QRect screen = window->screen()->availableGeometry();
    const QSize size = box->frameGeometry().size();
    int y = frame.bottom() + 1;
    if (y + size.height() - 1 > screen.bottom())
        y = frame.top() - size.height() >= screen.top() ? frame.top() - size.height() : screen.top();
    const int x = qBound(screen.left(), frame.center().x() - size.width() / 2, screen.right() + 1 - size.width());
    box->move(x, y);
}

QWidget *WarningBoxes::boxParent() const
{
    // A box is centred on its parent; the window is not on the screen yet while it opens, nor once closed.
    return window->isVisible() ? window : window->parentWidget();
}
