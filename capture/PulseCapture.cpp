// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/PulseCapture.h"

namespace
{

// Asked for as the fragment size: the server then hands on about 50 ms at a time on average, as Qt's PulseAudio
// input did (asked for 50 ms, it hands on about 42 ms).
constexpr pa_usec_t batchLength = 60 * PA_USEC_PER_MSEC;
constexpr pa_usec_t retryAfter = PA_USEC_PER_SEC;
constexpr int bufferedSeconds = 2; // room kept for batches the owner has not taken yet

// Lets go of an operation; false when libpulse could not start it (a connection that is failing, a name it refuses).
bool started(pa_operation *operation)
{
    if (!operation)
        return false;
    pa_operation_unref(operation);
    return true;
}

} // namespace

PulseCapture::PulseCapture(const QString &sourceName, const QString &description, int rate, int channels,
                           const PulseClient &client, QObject *parent)
    : Capture(sourceName, description, parent), loop([this] { handOn(); }), properties(pa_proplist_new())
{
    sampleFormat.format = PA_SAMPLE_S16NE;
    sampleFormat.rate = static_cast<uint32_t>(qMax(rate, 0));
    sampleFormat.channels = static_cast<uint8_t>(qBound(0, channels, 255));
    room = pa_sample_spec_valid(&sampleFormat) ? bufferedSeconds * pa_bytes_per_second(&sampleFormat) / 2 : 0;
    pending.reserve(room);
    batch.reserve(room);
    if (!client.applicationId.isEmpty())
        pa_proplist_sets(properties, PA_PROP_APPLICATION_ID, client.applicationId.constData());
    if (!client.iconName.isEmpty())
        pa_proplist_sets(properties, PA_PROP_APPLICATION_ICON_NAME, client.iconName.constData());
    pa_proplist_sets(properties, PA_PROP_MEDIA_ROLE, "production");
}

PulseCapture::~PulseCapture()
{
    if (retry)
        loop.api()->time_free(retry);
    dropStream();
    dropContext();
    pa_proplist_free(properties);
}

// A connection that cannot be made is told as a loss once the owner's loop runs, not inside start().
void PulseCapture::start()
{
    if (running)
        return;
    running = true;
    connectToServer();
    QMetaObject::invokeMethod(this, &PulseCapture::handOn, Qt::QueuedConnection);
}

void PulseCapture::connectToServer()
{
    context = pa_context_new_with_proplist(loop.api(), "Floortaper", properties);
    if (!context) {
        streamEnded();
        scheduleRetry();
        return;
    }
    pa_context_set_state_callback(context, contextChanged, this);
    pa_context_set_subscribe_callback(context, sourceEvent, this);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        serverGone();
}

void PulseCapture::contextChanged(pa_context *context, void *self)
{
    auto *capture = static_cast<PulseCapture *>(self);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        // Without the source events neither a return nor a mute would be seen: the connection is ended (which
        // comes back here as terminated) and made anew.
        if (started(pa_context_subscribe(context, PA_SUBSCRIPTION_MASK_SOURCE, nullptr, nullptr)))
            capture->lookForSource();
        else
            pa_context_disconnect(context);
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        capture->serverGone();
        break;
    default:
        break;
    }
}

// The context is only let go when the retry is due: it may be in the middle of a call that fails.
void PulseCapture::serverGone()
{
    if (retry)
        return;
    dropStream();
    pa_context_set_state_callback(context, nullptr, nullptr);
    streamEnded();
    scheduleRetry();
}

void PulseCapture::scheduleRetry()
{
    pa_mainloop_api *api = loop.api();
    timeval when{};
    retry = api->time_new(api, pa_timeval_add(pa_gettimeofday(&when), retryAfter), retryDue, this);
}

void PulseCapture::retryDue(pa_mainloop_api *api, pa_time_event *event, const struct timeval *, void *self)
{
    auto *capture = static_cast<PulseCapture *>(self);
    api->time_free(event);
    capture->retry = nullptr;
    if (capture->context && pa_context_get_state(capture->context) == PA_CONTEXT_READY) {
        capture->lookForSource();
        return;
    }
    capture->dropContext();
    capture->connectToServer();
}

void PulseCapture::sourceEvent(pa_context *, pa_subscription_event_type_t type, uint32_t, void *self)
{
    auto *capture = static_cast<PulseCapture *>(self);
    switch (type & PA_SUBSCRIPTION_EVENT_TYPE_MASK) {
    case PA_SUBSCRIPTION_EVENT_NEW:
        capture->lookForSource();
        break;
    case PA_SUBSCRIPTION_EVENT_CHANGE:
        capture->followSourceState();
        break;
    default:
        break;
    }
}

void PulseCapture::lookForSource()
{
    if (stream || lookingForSource || pa_context_get_state(context) != PA_CONTEXT_READY)
        return;
    const QByteArray source = deviceName().toUtf8();
    lookingForSource = started(pa_context_get_source_info_by_name(context, source.constData(), sourceFound, this));
    if (!lookingForSource)
        sourceMissing();
}

void PulseCapture::sourceFound(pa_context *, const pa_source_info *info, int eol, void *self)
{
    auto *capture = static_cast<PulseCapture *>(self);
    if (info) {
        capture->noteSourceState(*info);
        capture->openStream();
    }
    if (eol != 0)
        capture->lookingForSource = false;
    if (eol < 0)
        capture->streamEnded(); // not there: lost, if that was not known yet
}

// The source could not be asked for or recorded from: lost, and tried again in a second.
void PulseCapture::sourceMissing()
{
    streamEnded();
    if (!retry)
        scheduleRetry();
}

// Some source changed: ours may have been muted or turned down.
void PulseCapture::followSourceState()
{
    if (pa_context_get_state(context) != PA_CONTEXT_READY)
        return;
    // Not asked is not known: the mute state stays as it was until the next change.
    const QByteArray source = deviceName().toUtf8();
    started(pa_context_get_source_info_by_name(context, source.constData(), sourceStateFound, this));
}

void PulseCapture::sourceStateFound(pa_context *, const pa_source_info *info, int, void *self)
{
    if (info)
        static_cast<PulseCapture *>(self)->noteSourceState(*info);
}

// Also what the caller knows the source by: a source not listed when the capture was made is known by its name only
// until it is seen.
void PulseCapture::noteSourceState(const pa_source_info &info)
{
    const Silence silence = info.mute                                         ? Silence::Muted
                            : pa_cvolume_max(&info.volume) == PA_VOLUME_MUTED ? Silence::TurnedDown
                                                                              : Silence::None;
    notedDescription = QString::fromUtf8(info.description ? info.description : info.name);
    notedSilence = silence;
    sourceNoted = true;
}

void PulseCapture::openStream()
{
    if (stream)
        return;
    stream = pa_stream_new_with_proplist(context, "Recording", &sampleFormat, nullptr, properties);
    if (!stream) {
        sourceMissing();
        return;
    }
    pa_stream_set_state_callback(stream, streamChanged, this);
    pa_stream_set_read_callback(stream, streamReadable, this);
    pa_buffer_attr attr;
    // What the server holds while the owner's thread is held up: its largest buffer (4 MB unless configured
    // otherwise), 21 s at 48000 Hz stereo and more at every other rate the program records.
    attr.maxlength = static_cast<uint32_t>(-1);
    attr.tlength = attr.prebuf = attr.minreq = static_cast<uint32_t>(-1);
    attr.fragsize = static_cast<uint32_t>(pa_usec_to_bytes(batchLength, &sampleFormat));
    const QByteArray source = deviceName().toUtf8();
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_DONT_MOVE | PA_STREAM_ADJUST_LATENCY);
    if (pa_stream_connect_record(stream, source.constData(), &attr, flags) < 0) {
        dropStream();
        sourceMissing();
    }
}

void PulseCapture::streamChanged(pa_stream *stream, void *self)
{
    auto *capture = static_cast<PulseCapture *>(self);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state != PA_STREAM_FAILED && state != PA_STREAM_TERMINATED)
        return;
    capture->dropStream();
    capture->streamEnded();
    // The source itself may still be there, or back already: it is looked for once more in a second.
    if (!capture->retry && pa_context_get_state(capture->context) == PA_CONTEXT_READY)
        capture->scheduleRetry();
}

void PulseCapture::streamReadable(pa_stream *stream, size_t, void *self)
{
    auto *capture = static_cast<PulseCapture *>(self);
    const void *data = nullptr;
    size_t bytes = 0;
    while (pa_stream_peek(stream, &data, &bytes) == 0 && bytes > 0) {
        if (data)
            capture->keep(static_cast<const qint16 *>(data), bytes / sizeof(qint16));
        else
            capture->drop(bytes / sizeof(qint16));
        pa_stream_drop(stream);
    }
}

void PulseCapture::keep(const qint16 *samples, size_t count)
{
    pending.insert(pending.end(), samples, samples + count);
    streaming = true;
}

// A hole in the stream: what the server lost is kept as silence, and told.
void PulseCapture::drop(size_t count)
{
    pending.resize(pending.size() + count, qint16(0));
    droppedValues += qint64(count);
    streaming = true;
}

void PulseCapture::streamEnded()
{
    streaming = false;
    if (!lossPending) {
        lossPending = true;
        valuesBeforeLoss = pending.size();
    }
}

void PulseCapture::dropStream()
{
    if (!stream)
        return;
    pa_stream_set_state_callback(stream, nullptr, nullptr);
    pa_stream_set_read_callback(stream, nullptr, nullptr);
    pa_stream_disconnect(stream);
    pa_stream_unref(stream);
    stream = nullptr;
}

void PulseCapture::dropContext()
{
    if (!context)
        return;
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_set_subscribe_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
    context = nullptr;
    lookingForSource = false;
}

// What the server delivered before a loss is handed on before the loss, what came after it as the return. An owner
// that runs an event loop of its own while it takes a batch gets what that loop brings after the batch.
void PulseCapture::handOn()
{
    if (handingOn || (pending.empty() && !lossPending && !sourceNoted && droppedValues == 0))
        return;
    handingOn = true;
    if (sourceNoted) {
        sourceNoted = false;
        setDescription(notedDescription);
        setSilence(notedSilence);
    }
    batch.clear();
    batch.swap(pending);
    const bool ended = lossPending;
    const size_t beforeLoss = ended ? valuesBeforeLoss : 0;
    lossPending = false;
    const bool stillStreaming = streaming;
    const qint64 dropped = droppedValues;
    droppedValues = 0;
    size_t from = 0;
    if (ended) {
        emitBatch(batch.data(), beforeLoss);
        from = beforeLoss;
        if (!isLost()) {
            setLost(true);
            emit inputLost();
        }
    }
    if (from < batch.size()) {
        if (isLost()) {
            setLost(false);
            emit inputBack();
        }
        emitBatch(batch.data() + from, batch.size() - from);
    }
    if (dropped > 0)
        emit inputDropped(dropped);
    if (!stillStreaming && !isLost() && ended) {
        setLost(true);
        emit inputLost();
    }
    // A held-up owner's catching up grew the batch: its room goes back, so that it stays the same all evening.
    if (batch.capacity() > room) {
        std::vector<qint16>().swap(batch);
        batch.reserve(room);
    }
    handingOn = false;
    handOn();
}

// What a held-up thread finds waiting goes on in pieces of the room kept for a batch, so that whoever takes them needs
// no more room after a stall than before it.
void PulseCapture::emitBatch(const qint16 *samples, size_t count)
{
    const size_t piece = room > 0 ? room : count;
    for (size_t from = 0; from < count; from += piece)
        emit samplesArrived(samples + from, static_cast<int>(qMin(piece, count - from)));
}
