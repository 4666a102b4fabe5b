// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef PULSECAPTURE_H
#define PULSECAPTURE_H

#include "capture/Capture.h"
#include "capture/PulseClient.h"
#include "capture/PulseEventLoop.h"

#include <pulse/pulseaudio.h>

#include <vector>

// Capture from one source of a PulseAudio server, through its own connection, run by the owner's event loop: what
// one dispatch of libpulse brought is handed on once it is done. The server keeps 20 s of sound or more for an
// owner's thread that is held up. The stream, of the role "production", named for the client, may not be moved: when
// the source goes away the stream ends, and the server's source events say when a source of that name is there again,
// which is then recorded. A server that goes away is connected to again every second for as long as it takes; a
// libpulse call that fails is a loss tried again in a second, never an abort inside libpulse. The source's mute switch
// and volume are followed through the same events.
class PulseCapture : public Capture
{
    Q_OBJECT

public:
    // rate and channels of the 16-bit samples handed on.
    PulseCapture(const QString &sourceName, const QString &description, int rate, int channels,
                 const PulseClient &client = {}, QObject *parent = nullptr);
    ~PulseCapture() override;

    // The server listed the source: the stream is made now, and a source gone by then is a loss.
    void start() override;

private:
    // Inside libpulse's callbacks: nothing is told from there.
    static void contextChanged(pa_context *context, void *self);
    static void sourceEvent(pa_context *context, pa_subscription_event_type_t type, uint32_t index, void *self);
    static void sourceFound(pa_context *context, const pa_source_info *info, int eol, void *self);
    static void sourceStateFound(pa_context *context, const pa_source_info *info, int eol, void *self);
    static void streamChanged(pa_stream *stream, void *self);
    static void streamReadable(pa_stream *stream, size_t bytes, void *self);
    static void retryDue(pa_mainloop_api *api, pa_time_event *event, const struct timeval *when, void *self);
    void connectToServer();
    void serverGone();
    void scheduleRetry();
    void lookForSource();
    void followSourceState();
    void noteSourceState(const pa_source_info &info);
    void sourceMissing();
    void openStream();
    void streamEnded();
    void dropStream();
    void dropContext();
    void keep(const qint16 *samples, size_t count);
    void drop(size_t count);

    // After each dispatch, and once after start().
    void handOn();
    void emitBatch(const qint16 *samples, size_t count);

    PulseEventLoop loop;
    pa_proplist *properties;
    pa_sample_spec sampleFormat;
    pa_context *context = nullptr;
    pa_stream *stream = nullptr;
    pa_time_event *retry = nullptr;
    bool lookingForSource = false;
    bool running = false;
    bool handingOn = false;

    std::vector<qint16> pending;
    bool streaming = false;
    bool lossPending = false;
    size_t valuesBeforeLoss = 0;
    qint64 droppedValues = 0; // holes in the stream not yet told
    bool sourceNoted = false;
    Silence notedSilence = Silence::None;
    QString notedDescription;

    std::vector<qint16> batch; // swapped with pending: both keep their room, and give back what a stall added
    size_t room = 0;
};

#endif
