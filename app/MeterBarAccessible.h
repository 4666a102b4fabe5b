// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef METERBARACCESSIBLE_H
#define METERBARACCESSIBLE_H

#include <QAccessibleValueInterface>
#include <QAccessibleWidget>

class MeterBar;

// A level bar as a screen reader reads it: its value is the level in dB of full scale, as a number and, in its
// value text and description, as words ("-12.0dB", "silent" at none), not the bar's raw position, which runs
// backwards (MeterBar::showLevel).
class MeterBarAccessible : public QAccessibleWidget, public QAccessibleValueInterface
{
public:
    explicit MeterBarAccessible(MeterBar *bar);

    // Qt's accessibility factory: the interface of a MeterBar.
    static QAccessibleInterface *create(const QString &className, QObject *object);

    void *interface_cast(QAccessible::InterfaceType type) override;
    QString text(QAccessible::Text which) const override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant &) override {}
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

private:
    MeterBar *bar() const;
};

#endif
