// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/MeterBarAccessible.h"

#include "app/MeterBar.h"
#include "record/DecibelText.h"

MeterBarAccessible::MeterBarAccessible(MeterBar *bar) : QAccessibleWidget(bar, QAccessible::ProgressBar) {}

QAccessibleInterface *MeterBarAccessible::create(const QString &className, QObject *object)
{
    auto *bar = qobject_cast<MeterBar *>(object);
    // Null lets Qt go on looking for another interface.
    return className == QLatin1String("MeterBar") && bar ? new MeterBarAccessible(bar) : nullptr;
}

void *MeterBarAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The caller reads the void pointer as this interface, so it must point at that base, which
    // may lie at another address than the object.
    if (type == QAccessible::ValueInterface)
        return static_cast<QAccessibleValueInterface *>(this);
    return QAccessibleWidget::interface_cast(type);
}

QString MeterBarAccessible::text(QAccessible::Text which) const
{
    // The bridges hand a reader the value only as a number: the description says it in words, with the marks.
    if (which != QAccessible::Value && which != QAccessible::Description)
        return QAccessibleWidget::text(which);
    QString words =
        bar()->level() <= 0 ? MeterBar::tr("silent") : decibelText(levelDecibels(bar()->level(), bar()->maximum()));
    if (which == QAccessible::Description) {
        for (const MeterBar::Mark &mark : bar()->marks())
            words +=
                MeterBar::tr(", %1 at %2").arg(mark.words, decibelText(levelDecibels(mark.level, bar()->maximum())));
    }
    return words;
}

QVariant MeterBarAccessible::currentValue() const
{
    // Held at or above the reported minimum, the dB of level 1; text() is what tells silence
    // apart.
    return qMax(levelDecibels(bar()->level(), bar()->maximum()), minimumValue().toDouble());
}

QVariant MeterBarAccessible::maximumValue() const { return 0.0; }

// The quietest level a bar shows, one step above none.
QVariant MeterBarAccessible::minimumValue() const { return levelDecibels(1, bar()->maximum()); }

QVariant MeterBarAccessible::minimumStepSize() const { return 0.1; }

MeterBar *MeterBarAccessible::bar() const { return static_cast<MeterBar *>(widget()); }
