// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/Player.h"

namespace
{

// Decoded at a time for the server's stream, which asks for about this much whenever it has room.
constexpr int blockMs = 50;
// How often the position of the sound through Qt's output is read.
constexpr int qtClockMs = 20;

const PulseSink *chosenSink(const QList<PulseSink> &sinks, const QString &name)
{
    for (const PulseSink &sink : sinks) {
        if (name.isEmpty() ? sink.serverDefault : sink.name == name)
            return &sink;
    }
    return nullptr;
}

} // namespace

DecodedSound::DecodedSound(Mp3Decoder &from) : decoder(from) { open(QIODevice::ReadOnly); }

// A decoder that fails gives no more, as at its end: Player tells the two apart.
qint64 DecodedSound::readData(char *data, qint64 size)
{
    const qint64 frameBytes = decoder.channels() * qint64(sizeof(qint16));
    const int frames = decoder.decode(reinterpret_cast<qint16 *>(data), int(qMin<qint64>(size / frameBytes, 1 << 16)));
    return frames > 0 ? frames * frameBytes : 0;
}

Player::Player(PulseOutput &server, const QString &source) : pulse(server), recordedSource(source)
{
    connect(&pulse, &PulseOutput::wantsData, this, &Player::feed, Qt::QueuedConnection);
    qtClock.setInterval(qtClockMs);
    connect(&qtClock, &QTimer::timeout, this, &Player::showQtPosition);
}

Player::~Player() = default;

void Player::play(int playRun, const QString &path, qint64 fromMs, const QString &sinkName)
{
    stop();
    run = playRun;
    auto opened = std::make_unique<Mp3Decoder>(path);
    if (opened->error().isEmpty())
        opened->seekMs(fromMs);
    if (!opened->error().isEmpty()) {
        emit failed(run, opened->error());
        return;
    }
    if (!pulse.isCurrent(run))
        return;
    decoder = std::move(opened);
    block.resize(size_t(decoder->rate() * blockMs / 1000 * decoder->channels()));
    QList<PulseSink> sinks;
    onServer = listPulseSinks(sinks, recordedSource);
    if (onServer)
        playOnServer(sinks, sinkName);
    else
        startQt(fromMs);
}

void Player::playOnServer(const QList<PulseSink> &sinks, const QString &sinkName)
{
    const PulseSink *chosen = chosenSink(sinks, sinkName);
    if (!chosen) {
        emit failed(run, sinkName.isEmpty() ? tr("The sound server has no output to play through")
                                            : tr("The output to play through is not there now"));
        return;
    }
    if (chosen->inputsOwn) {
        emit failed(run, QStringLiteral("Not playing through %1: it is the device the recording comes from, which "
                                        "would record what is played. Choose another output to play through.")
                             .arg(chosen->description));
        return;
    }
    sink = *chosen;
    pulse.open(run, decoder->rate(), decoder->channels(), sink.name, sink.description);
}

void Player::seek(int seekRun, qint64 ms)
{
    if (!decoder)
        return;
    run = seekRun;
    allWritten = false;
    if (!decoder->seekMs(ms)) {
        emit failed(run, decoder->error());
        return;
    }
    if (onServer) {
        pulse.open(run, decoder->rate(), decoder->channels(), sink.name, sink.description);
        return;
    }
    qtOutput->stop();
    startQt(ms);
}

void Player::stop()
{
    qtClock.stop();
    qtOutput.reset();
    qtSource.reset();
    decoder.reset();
    allWritten = false;
    onServer = false;
}

// Writes what the stream has room for, block by block, decoded while libpulse's lock is not held.
void Player::feed(int wantedRun)
{
    if (!decoder || !onServer || allWritten || wantedRun != run)
        return;
    const size_t frameBytes = size_t(decoder->channels()) * sizeof(qint16);
    const size_t blockFrames = block.size() / size_t(decoder->channels());
    for (size_t room = pulse.writable(run) / frameBytes; room > 0; room = pulse.writable(run) / frameBytes) {
        const int frames = decoder->decode(block.data(), int(qMin(room, blockFrames)));
        if (frames < 0) {
            emit failed(run, decoder->error());
            return;
        }
        if (frames == 0) {
            allWritten = true;
            pulse.drain(run);
            return;
        }
        pulse.write(run, block.data(), size_t(frames) * frameBytes);
    }
}

// Where no sound server answers: Qt's output on the thread of this player, pulling from the decoder.
void Player::startQt(qint64 fromMs)
{
    qtFromMs = fromMs;
    qtPosition = fromMs;
    if (!qtOutput) {
        qtOutput = QtAudioOutput::open(decoder->rate(), decoder->channels());
        if (!qtOutput) {
            emit failed(run, tr("No sound server answers, and there is no sound output to play through"));
            return;
        }
        qtSource = std::make_unique<DecodedSound>(*decoder);
        connect(qtOutput.get(), &QtAudioOutput::ranDry, this, &Player::qtRanDry);
        connect(qtOutput.get(), &QtAudioOutput::failed, this,
                [this] { emit failed(run, tr("The sound output stopped with an error")); });
    }
    if (!qtOutput->start(qtSource.get())) {
        emit failed(run, tr("The sound output %1 does not start").arg(qtOutput->description()));
        return;
    }
    qtClock.start();
    emit started(run, qtOutput->description(), false);
}

void Player::qtRanDry()
{
    if (!decoder->error().isEmpty())
        emit failed(run, decoder->error());
    else
        emit ended(run);
    qtClock.stop();
}

void Player::showQtPosition()
{
    if (qtOutput)
        qtPosition = qtFromMs + qtOutput->playedUs() / 1000;
}
