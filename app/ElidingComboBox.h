// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef ELIDINGCOMBOBOX_H
#define ELIDINGCOMBOBOX_H

#include <QComboBox>

// A combo box whose closed face ends a text too long for it with "…"; its tooltip is the whole text. An item's
// ending given as its KeptEndingRole is never cut: the text before it is.
class ElidingComboBox : public QComboBox
{
    Q_OBJECT

public:
    static constexpr int KeptEndingRole = Qt::UserRole + 1;

    explicit ElidingComboBox(QWidget *parent = nullptr);

    // The current text as the closed box shows it.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent *event) override;
};

#endif
