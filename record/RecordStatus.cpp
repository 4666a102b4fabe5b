// SPDX-License-Identifier: GPL-3.0-or-later
#include "record/RecordStatus.h"

#include "record/ClockText.h"
#include "record/DecibelText.h"
#include "record/RoomText.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

namespace
{
// The texts' translation context, named for lupdate as for tr().
struct Text {
    Q_DECLARE_TR_FUNCTIONS(RecordStatus)
};

QString statusLine(const RecordStatus::Facts &facts)
{
    using SaveState = NumberedFiles::SaveState;
    const QString track = QStringLiteral("%1").arg(facts.track, 3, 10, QLatin1Char('0'));
    if (facts.finishing)
        return Text::tr("Writing the recording to the disk");
    switch (facts.saveState) {
    case SaveState::NoEncoder:
        return Text::tr("Not saving: MP3 encoder missing");
    case SaveState::EncoderRefused:
        return Text::tr("Not saving: MP3 settings refused");
    case SaveState::NoFile:
        return Text::tr("Not saving: cannot create file %1").arg(track);
    case SaveState::WritesFailing:
        return Text::tr("Not saving: cannot write file %1").arg(track);
    case SaveState::DiskTooSlow:
        return Text::tr("Not saving: the disk is too slow for file %1").arg(track);
    case SaveState::Saving:
    case SaveState::SavingAgain:
        break;
    }
    QString line = facts.recording     ? Text::tr("Recording track %1 %2").arg(track, clockText(facts.recordedSeconds))
                   : facts.interrupted ? Text::tr("Waiting to go on in track %1").arg(track)
                                       : Text::tr("Waiting to record track %1").arg(track);
    if (facts.secondsLeft)
        line = Text::tr("%1 (%2 left)").arg(line, roomText(*facts.secondsLeft));
    return line;
}

QString inputLine(const RecordStatus::Facts &facts)
{
    using Silence = Capture::Silence;
    // Nothing is captured any more.
    if (facts.finishing)
        return {};
    if (facts.device.isEmpty())
        return facts.note.isEmpty() ? Text::tr("No audio input device") : facts.note;
    if (facts.lost)
        return Text::tr("Input lost: waiting for %1").arg(facts.device);
    if (facts.silence == Silence::TurnedDown)
        return Text::tr("Input turned down to zero: %1").arg(facts.device);
    if (facts.silence == Silence::Muted)
        return Text::tr("Input muted: %1").arg(facts.device);
    if (facts.silent)
        return Text::tr("No sound at all from %1").arg(facts.device);
    if (facts.hallAboveStopLevel)
        return Text::tr("The hall stays above the Stop Level: press Set Levels");
    if (!facts.note.isEmpty())
        return facts.note;
    return Text::tr("from %1").arg(facts.device);
}

QString faultsLine(const RecordStatus::Facts &facts)
{
    // English, the source, is shown untranslated, so its one and its many are two texts; a translation gives each
    // the plural forms of its language (%n).
    QStringList faults;
    const int clips = facts.clips;
    if (clips > 0)
        faults << (clips == 1 ? Text::tr("%n clip", nullptr, clips) : Text::tr("%n clips", nullptr, clips));
    const QString lost = QString::number(facts.lostSeconds, 'f', 1);
    const int gaps = facts.gaps;
    if (gaps > 0)
        faults << (gaps == 1 ? Text::tr("%n gap, %1 s of sound lost", nullptr, gaps)
                             : Text::tr("%n gaps, %1 s of sound lost", nullptr, gaps))
                      .arg(lost);
    const int marks = facts.marks;
    if (marks > 0)
        faults << (marks == 1 ? Text::tr("%n mark", nullptr, marks) : Text::tr("%n marks", nullptr, marks));
    return faults.join(QStringLiteral(", "));
}

} // namespace

RecordStatus RecordStatus::of(const Facts &facts)
{
    RecordStatus status;
    status.line = statusLine(facts);
    status.input = inputLine(facts);
    if (facts.secondsOfRoom)
        status.room = Text::tr("Room for %1").arg(roomText(*facts.secondsOfRoom));
    if (facts.begun) {
        const double peak = 20 * std::log10(facts.peak / 32768.0);
        status.last = Text::tr("Last: %1 %2").arg(clockText(facts.recordedSeconds), decibelText(peak));
        status.faults = faultsLine(facts);
    }
    status.clipMark = facts.clipMark;
    return status;
}
