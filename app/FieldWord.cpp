// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/FieldWord.h"

#include <QLabel>

void showFieldWord(QLabel *label, QWidget *field, const QString &word)
{
    label->setText(word);
    label->setVisible(!word.isEmpty());
    field->setAccessibleDescription(word);
}
