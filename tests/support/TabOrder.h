// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef TABORDER_H
#define TABORDER_H

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QStringList>
#include <QtTest>

// The widgets Tab visits in a shown, active window, from first until it comes back: each by its object
// name, a button without one by its text.
inline QStringList tabOrder(QWidget *first)
{
    QStringList visited;
    first->setFocus();
    for (int i = 0; i < 40; ++i) {
        QWidget *focus = QApplication::focusWidget();
        if (!focus)
            break;
        if (qobject_cast<QAbstractSpinBox *>(focus->parentWidget()))
            focus = focus->parentWidget();
        if (i > 0 && focus == first)
            break;
        const auto *button = qobject_cast<QAbstractButton *>(focus);
        visited << (focus->objectName().isEmpty() && button ? button->text() : focus->objectName());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return visited;
}

#endif
