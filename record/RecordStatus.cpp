#include "record/RecordStatus.h"

#include "record/ClockText.h"
#include "record/DecibelText.h"
#include "record/RoomText.h"

#include <QCoreApplication>
#include <QStringList>

#include <cmath>

namespace
{
QString tr(const char *text) { return QCoreApplication::translate("RecordStatus", text); }

QString statusLine(const RecordStatus::Facts &facts)
{
    using SaveState = NumberedFiles::SaveState;
    const QString track = QStringLiteral("%1").arg(facts.track, 3, 10, QLatin1Char('0'));
    if (facts.finishing)
        return tr("Writing the recording to the disk");
    switch (facts.saveState) {
    case SaveState::NoEncoder:
        return tr("Not saving: MP3 encoder missing");
    case SaveState::EncoderRefused:
        return tr("Not saving: MP3 settings refused");
    case SaveState::NoFile:
        return tr("Not saving: cannot create file %1").arg(track);
    case SaveState::WritesFailing:
        return tr("Not saving: cannot write file %1").arg(track);
    case SaveState::DiskTooSlow:
        return tr("Not saving: the disk is too slow for file %1").arg(track);
    case SaveState::Saving:
    case SaveState::SavingAgain:
        break;
    }
    QString line = facts.recording     ? tr("Recording track %1 %2").arg(track, clockText(facts.recordedSeconds))
                   : facts.interrupted ? tr("Waiting to go on in track %1").arg(track)
                                       : tr("Waiting to record track %1").arg(track);
    if (facts.secondsLeft)
        line = tr("%1 (%2 left)").arg(line, roomText(*facts.secondsLeft));
    return line;
}

QString inputLine(const RecordStatus::Facts &facts)
{
    using Silence = Capture::Silence;
    // Nothing is captured any more.
    if (facts.finishing)
        return {};
    if (facts.device.isEmpty())
        return facts.note.isEmpty() ? tr("No audio input device") : facts.note;
    if (facts.lost)
        return tr("Input lost: waiting for %1").arg(facts.device);
    if (facts.silence == Silence::TurnedDown)
        return tr("Input turned down to zero: %1").arg(facts.device);
    if (facts.silence == Silence::Muted)
        return tr("Input muted: %1").arg(facts.device);
    if (facts.silent)
        return tr("No sound at all from %1").arg(facts.device);
    if (facts.hallAboveStopLevel)
        return tr("The hall stays above the Stop Level: press Set Levels");
    if (!facts.note.isEmpty())
        return facts.note;
    return tr("from %1").arg(facts.device);
}

QString faultsLine(const RecordStatus::Facts &facts)
{
    QStringList faults;
    if (facts.clips > 0)
        faults << (facts.clips == 1 ? tr("1 clip") : tr("%1 clips").arg(facts.clips));
    const QString lost = QString::number(facts.lostSeconds, 'f', 1);
    if (facts.gaps > 0)
        faults << (facts.gaps == 1 ? tr("1 gap, %1 s of sound lost").arg(lost)
                                   : tr("%1 gaps, %2 s of sound lost").arg(facts.gaps).arg(lost));
    if (facts.marks > 0)
        faults << (facts.marks == 1 ? tr("1 mark") : tr("%1 marks").arg(facts.marks));
    return faults.join(QStringLiteral(", "));
}

} // namespace

RecordStatus RecordStatus::of(const Facts &facts)
{
    RecordStatus status;
    status.line = statusLine(facts);
    status.input = inputLine(facts);
    if (facts.secondsOfRoom)
        status.room = tr("Room for %1").arg(roomText(*facts.secondsOfRoom));
    if (facts.begun) {
        const double peak = 20 * std::log10(facts.peak / 32768.0);
        status.last = tr("Last: %1 %2").arg(clockText(facts.recordedSeconds), decibelText(peak));
        status.faults = faultsLine(facts);
    }
    status.clipMark = facts.clipMark;
    return status;
}
