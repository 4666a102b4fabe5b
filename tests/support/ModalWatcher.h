#ifndef MODALWATCHER_H
#define MODALWATCHER_H

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QStringList>
#include <QTimer>

#include <functional>

// Keeps modal windows from blocking a test: message boxes are recorded and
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
    void poll()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || modal == answered)
            return;
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            boxes.append({box->windowTitle(), box->text(), box->standardButtons(), box->frameGeometry().center()});
            box->done(QMessageBox::Ok);
        } else if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            answered = dialog;
            ++dialogsAnswered;
            if (answer)
                answer(dialog);
            else
                dialog->reject();
        }
    }

    std::function<void(QDialog *)> answer;
    QPointer<QWidget> answered;
    QTimer timer;
};

#endif
