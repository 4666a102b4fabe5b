// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef MODALWATCHER_H
#define MODALWATCHER_H

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

// The message box on the screen, modal or beside its window.
inline QMessageBox *boxUp()
{
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
            return box;
    }
    return nullptr;
}

// Every message box on the screen, in no particular order.
inline QList<QMessageBox *> boxesUp()
{
    QList<QMessageBox *> boxes;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<QMessageBox *>(window); box && box->isVisible())
            boxes << box;
    }
    return boxes;
}

// Keeps modal windows from blocking a test: message boxes, modal or shown beside their window, are recorded and
// closed with OK; any other modal dialog is handed to answer, once.
class ModalWatcher
{
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        QRect frame;         // on the screen
        QString besideTitle; // of the window the box belongs to
        QRect besideFrame;
    };

    explicit ModalWatcher(std::function<void(QDialog *)> answerWith = {}) : answer(std::move(answerWith))
    {
        timer.setInterval(10);
        QObject::connect(&timer, &QTimer::timeout, [this] { poll(); });
        timer.start();
    }

    QStringList texts() const
    {
        QStringList result;
        for (const Box &box : boxes)
            result << box.text;
        return result;
    }

    QList<Box> boxes;
    int dialogsAnswered = 0;

private:
    void take(QMessageBox *box)
    {
        QWidget *beside = box->parentWidget() ? box->parentWidget()->window() : nullptr;
        boxes.append({box->windowTitle(), box->text(), box->standardButtons(), box->frameGeometry(),
                      beside ? beside->windowTitle() : QString(), beside ? beside->frameGeometry() : QRect()});
        box->done(QMessageBox::Ok);
    }

    void poll()
    {
        // Boxes first, modal or not: a box beside a modal dialog is not the active modal widget.
        if (QMessageBox *box = boxUp()) {
            take(box);
            return;
        }
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!dialog || dialog == answered)
            return;
        answered = dialog;
        ++dialogsAnswered;
        if (answer)
            answer(dialog);
        else
            dialog->reject();
    }

    std::function<void(QDialog *)> answer;
    QPointer<QWidget> answered;
    QTimer timer;
};

#endif
