// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef WARNING_H
#define WARNING_H

#include <QMetaType>
#include <QStringList>
#include <QTime>

// What the caller is told of a fault, made where the fault is found and shown as it is: its cause, its lines and
// the sentence that closes them, or that its cause is over, with the note the window shows for a while then. While
// the box about one cause is up, a repeat takes its place (lost sound adds its lines to it), and the box goes when
// its cause is over.
struct Warning {
    Q_GADGET

public:
    enum class Cause {
        Other,
        InputLost,
        InputMuted,
        NoSound,   // a minute of nothing but zeros
        SoundLost, // between the device and us
        WritesFailing,
    };
    Q_ENUM(Cause)

    Cause cause = Cause::Other;
    QStringList lines;
    QString closing;   // under the lines, once however many are added; said of the recording under way
    bool over = false; // the cause is over: no lines, and the box about it goes
    QString note;      // what is over, and since when: "Input back at 07:15:07"

    static Warning of(Cause cause, const QString &line) { return {cause, {line}, {}, false, {}}; }
    // noteAt holds %1 for the time of day now.
    static Warning overOf(Cause cause, const QString &noteAt)
    {
        return {cause, {}, {}, true, noteAt.arg(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")))};
    }

    // Whether other, told while this one is up, is said in the same box: the same cause, and for the causes without
    // a name of their own, the same words.
    bool sharesBoxWith(const Warning &other) const
    {
        return cause == other.cause && (cause != Cause::Other || text() == other.text());
    }
    // A repeat, which takes the place of what was said; lost sound is said line by line, so its lines add up.
    void takeIn(const Warning &repeat)
    {
        if (cause != Cause::SoundLost) {
            *this = repeat;
            return;
        }
        lines += repeat.lines;
        closing = repeat.closing;
    }

    // As the box shows it: the lines, then the closing sentence, one a line.
    QString text() const { return (closing.isEmpty() ? lines : lines + QStringList{closing}).join(QLatin1Char('\n')); }
};

Q_DECLARE_METATYPE(Warning)

#endif
