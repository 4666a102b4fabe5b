// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/ClipMark.h"

ClipMark::ClipMark(QWidget *parent) : QPushButton(parent), reading(tr("no clips"))
{
    setAccessibleDescription(reading);
    quiet.setSingleShot(true);
    quiet.setInterval(1000);
    quiet.setTimerType(Qt::PreciseTimer); // a coarse timer may end up to 5 % early
    connect(&quiet, &QTimer::timeout, this, &ClipMark::tellReading);
}

void ClipMark::showClips(bool marked, int clips)
{
    // English, the source, is shown untranslated: its one and its many are two texts, each translated with the
    // plural forms of the language (%n).
    reading = marked ? (clips == 1 ? tr("clipped once", nullptr, clips) : tr("clipped %n times", nullptr, clips))
                     : tr("no clips");
    if (!quiet.isActive())
        tellReading();
    if (isEnabled() == marked)
        return;
    setEnabled(marked);
    // With a border of its own the button paints its background, flat or not, in every style.
    setStyleSheet(marked ? QStringLiteral("QPushButton { background-color: #d00000; color: white; "
                                          "font-weight: bold; border: 1px solid #800000; border-radius: 3px; }")
                         : QString());
}

void ClipMark::tellReading()
{
    if (accessibleDescription() == reading)
        return;
    setAccessibleDescription(reading);
    quiet.start();
}
