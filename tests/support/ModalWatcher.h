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

// Keeps modal windows from blocking a test: message boxes, modal or shown beside their window, are recorded and
// closed with OK; any other modal dialog is handed to answer, once.
class ModalWatcher
{
public:
    struct Box {
        QString title;
        QString text;
        QMessageBox::StandardButtons buttons;
        QPoint centre; // on the screen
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
        boxes.append({box->windowTitle(), box->text(), box->standardButtons(), box->frameGeometry().center()});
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
