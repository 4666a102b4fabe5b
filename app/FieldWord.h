// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef FIELDWORD_H
#define FIELDWORD_H

#include <QString>

class QLabel;
class QWidget;

// Shows word in label beside field, or hides the label where word is empty. A screen reader reads the word with
// the field, as its description.
void showFieldWord(QLabel *label, QWidget *field, const QString &word);

#endif
