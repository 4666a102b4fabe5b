// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/PulseOutput.h"

namespace
{

// What the stream holds ahead of the sound heard: how far the writing thread may fall behind before the sound
// breaks off, and no more, since stopping drops it unheard.
constexpr pa_usec_t bufferLength = 200 * PA_USEC_PER_MSEC;

// Lets go of an operation; libpulse runs it on.
void let(pa_operation *operation)
{
    if (operation)
        pa_operation_unref(operation);
}

} // namespace

PulseOutput::PulseOutput() : mainloop(pa_threaded_mainloop_new())
{
    if (mainloop && pa_threaded_mainloop_start(mainloop) < 0) {
        pa_threaded_mainloop_free(mainloop);
        mainloop = nullptr;
    }
}

PulseOutput::~PulseOutput()
{
    if (!mainloop)
        return;
    // With the thread stopped, its objects are this thread's to free.
    pa_threaded_mainloop_stop(mainloop);
    dropStream();
    dropContext();
    pa_threaded_mainloop_free(mainloop);
}

void PulseOutput::open(int run, int rate, int channels, const QString &sinkName, const QString &description)
{
    if (!mainloop) {
        emit broke(run, tr("No sound output could be started"));
        return;
    }
    pa_threaded_mainloop_lock(mainloop);
    if (run != currentRun) {
        pa_threaded_mainloop_unlock(mainloop);
        return;
    }
    dropStream();
    streamWanted = true;
    format.format = PA_SAMPLE_S16NE;
    format.rate = uint32_t(rate);
    format.channels = uint8_t(channels);
    sink = sinkName.toUtf8();
    sinkDescription = description;
    if (context && !PA_CONTEXT_IS_GOOD(pa_context_get_state(context)))
        dropContext();
    if (!context)
        connectToServer();
    else if (pa_context_get_state(context) == PA_CONTEXT_READY)
        makeStream();
    pa_threaded_mainloop_unlock(mainloop);
}

void PulseOutput::connectToServer()
{
    context = pa_context_new(pa_threaded_mainloop_get_api(mainloop), "Floortaper");
    if (context) {
        pa_context_set_state_callback(context, contextChanged, this);
        if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) >= 0)
            return;
    }
    dropContext();
    streamWanted = false;
    emit broke(currentRun, tr("The sound server does not answer"));
}

void PulseOutput::contextChanged(pa_context *context, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    const pa_context_state_t state = pa_context_get_state(context);
    if (state == PA_CONTEXT_READY && output->streamWanted && !output->stream) {
        output->makeStream();
    } else if (!PA_CONTEXT_IS_GOOD(state) && output->streamWanted) {
        output->dropStream();
        output->streamWanted = false;
        emit output->broke(output->currentRun, tr("The sound server went away"));
    }
}

void PulseOutput::makeStream()
{
    stream = pa_stream_new(context, "Playback", &format, nullptr);
    if (stream) {
        pa_stream_set_state_callback(stream, streamChanged, this);
        pa_stream_set_write_callback(stream, streamWritable, this);
        pa_stream_set_started_callback(stream, streamStarted, this);
        pa_buffer_attr attr;
        attr.maxlength = attr.prebuf = attr.minreq = attr.fragsize = static_cast<uint32_t>(-1);
        attr.tlength = static_cast<uint32_t>(pa_usec_to_bytes(bufferLength, &format));
        // Never moved: the server would move a stream whose sink went away to another one, maybe the recording's.
        const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_DONT_MOVE | PA_STREAM_ADJUST_LATENCY |
                                                          PA_STREAM_INTERPOLATE_TIMING |
                                                          PA_STREAM_AUTO_TIMING_UPDATE);
        if (pa_stream_connect_playback(stream, sink.constData(), &attr, flags, nullptr, nullptr) >= 0)
            return;
    }
    dropStream();
    streamWanted = false;
    emit broke(currentRun, tr("Cannot play through %1").arg(sinkDescription));
}

// Only a stream that ends by itself comes here: a dropped one is let go of its callbacks first.
void PulseOutput::streamChanged(pa_stream *stream, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state != PA_STREAM_FAILED && state != PA_STREAM_TERMINATED)
        return;
    output->dropStream();
    output->streamWanted = false;
    emit output->broke(output->currentRun,
                       tr("Playback through %1 stopped: the output went away").arg(output->sinkDescription));
}

void PulseOutput::streamWritable(pa_stream *, size_t, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    emit output->wantsData(output->currentRun);
}

void PulseOutput::streamStarted(pa_stream *, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    emit output->started(output->currentRun, output->sinkDescription);
}

// A drain cut short by a dropped stream does not succeed.
void PulseOutput::streamDrained(pa_stream *, int success, void *self)
{
    auto *output = static_cast<PulseOutput *>(self);
    if (success)
        emit output->ended(output->currentRun);
}

int PulseOutput::silence(qint64 fromMs)
{
    if (!mainloop)
        return ++currentRun;
    pa_threaded_mainloop_lock(mainloop);
    const int run = ++currentRun;
    dropStream();
    streamWanted = false;
    startMs = fromMs;
    pa_threaded_mainloop_unlock(mainloop);
    return run;
}

size_t PulseOutput::writable(int run)
{
    if (!mainloop)
        return 0;
    pa_threaded_mainloop_lock(mainloop);
    size_t bytes = 0;
    if (stream && run == currentRun && pa_stream_get_state(stream) == PA_STREAM_READY) {
        bytes = pa_stream_writable_size(stream);
        if (bytes == static_cast<size_t>(-1))
            bytes = 0;
    }
    pa_threaded_mainloop_unlock(mainloop);
    return bytes;
}

void PulseOutput::write(int run, const void *bytes, size_t size)
{
    if (!mainloop)
        return;
    pa_threaded_mainloop_lock(mainloop);
    if (stream && run == currentRun && pa_stream_get_state(stream) == PA_STREAM_READY)
        pa_stream_write(stream, bytes, size, nullptr, 0, PA_SEEK_RELATIVE);
    pa_threaded_mainloop_unlock(mainloop);
}

// A sound shorter than the stream's buffer would wait for the rest before it starts: the trigger starts it.
void PulseOutput::drain(int run)
{
    if (!mainloop)
        return;
    pa_threaded_mainloop_lock(mainloop);
    if (stream && run == currentRun && pa_stream_get_state(stream) == PA_STREAM_READY) {
        let(pa_stream_trigger(stream, nullptr, nullptr));
        let(pa_stream_drain(stream, streamDrained, this));
    }
    pa_threaded_mainloop_unlock(mainloop);
}

qint64 PulseOutput::positionMs() const
{
    if (!mainloop)
        return 0;
    pa_threaded_mainloop_lock(mainloop);
    qint64 ms = startMs;
    pa_usec_t heard = 0;
    if (stream && pa_stream_get_state(stream) == PA_STREAM_READY && pa_stream_get_time(stream, &heard) == 0)
        ms += qint64(heard / PA_USEC_PER_MSEC);
    pa_threaded_mainloop_unlock(mainloop);
    return ms;
}

void PulseOutput::dropStream()
{
    if (!stream)
        return;
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_write_callback(stream, nullptr, nullptr);
    pa_stream_set_started_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
}

void PulseOutput::dropContext()
{
    if (!context)
        return;
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
    context = nullptr;
}
