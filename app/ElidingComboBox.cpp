// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ElidingComboBox.h"

#include <QStyleOptionComboBox>
#include <QStylePainter>

ElidingComboBox::ElidingComboBox(QWidget *parent) : QComboBox(parent)
{
    connect(this, &QComboBox::currentTextChanged, this, &QWidget::setToolTip);
}

QString ElidingComboBox::shownText() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The label is drawn a pixel inside the edit field at either side.
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    const int room = field.width() - 2;
    const QString text = currentText();
    const QString ending = currentData(KeptEndingRole).toString();
    // The empty check comes first because every text ends with an empty string. A text that fits
    // comes back from elidedText unchanged.
    if (ending.isEmpty() || !text.endsWith(ending) || fontMetrics().horizontalAdvance(text) <= room)
        return fontMetrics().elidedText(text, Qt::ElideRight, room);
    const QString start = text.chopped(ending.size());
    // With a room of 100 and an ending 30 wide, the start gets 70. An ending wider than the room
    // leaves the start 0.
    return fontMetrics().elidedText(start, Qt::ElideRight, qMax(room - fontMetrics().horizontalAdvance(ending), 0)) +
           ending;
}

// As QComboBox paints itself, with the label's text elided.
void ElidingComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    option.currentText = shownText();
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
