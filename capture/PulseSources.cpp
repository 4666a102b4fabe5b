/*
 * Puts two requests to the PulseAudio server on a private main loop and blocks the caller until
 * they are settled. The context's ready state sends both, their callbacks fill one Listing on the
 * caller's stack, and the loop runs until that is done. A failure, an unsent request or the timer
 * sets done without answered, and the caller then gets an empty list. The callbacks run inside the
 * loop on the calling thread, so Listing needs no lock.
 */
#include "capture/PulseSources.h"

#include <pulse/pulseaudio.h>

namespace
{

constexpr pa_usec_t answerWithin = 2 * PA_USEC_PER_SEC;

// Two questions are asked: the sources, and the server's default source. Both answers make the list.
struct Listing {
    QList<PulseSource> *sources;
    QString defaultSource;
    // Goes 2, 1, 0 in whichever order the replies come; the default can be matched only once both
    // are in.
    int answersDue = 2;
    bool done = false;
    bool answered = false;
};

void answerCame(Listing *listing, bool ok)
{
    // A failed answer is not counted down: the other one can then bring answersDue only to 1, so
    // answered stays false.
    if (!ok) {
        listing->done = true;
        return;
    }
    if (--listing->answersDue > 0)
        return;
    for (PulseSource &source : *listing->sources)
        source.serverDefault = source.name == listing->defaultSource;
    listing->answered = true;
    listing->done = true;
}

void sourceListed(pa_context *, const pa_source_info *info, int eol, void *userdata)
{
    auto *listing = static_cast<Listing *>(userdata);
    // Comes once per source with info set, then a last time with info null, where eol is positive
    // at the end of the list and negative on an error. Only that last call counts as an answer.
    if (info) {
        listing->sources->append({QString::fromUtf8(info->name),
                                  QString::fromUtf8(info->description ? info->description : info->name),
                                  info->monitor_of_sink != PA_INVALID_INDEX});
        return;
    }
    answerCame(listing, eol > 0);
}

void serverDescribed(pa_context *, const pa_server_info *info, void *userdata)
{
    auto *listing = static_cast<Listing *>(userdata);
    if (info && info->default_source_name)
        listing->defaultSource = QString::fromUtf8(info->default_source_name);
    answerCame(listing, info != nullptr);
}

// An operation the server could not be asked for ends the listing unanswered.
void ask(Listing *listing, pa_operation *operation)
{
    // This gives up only our reference: the request goes on and its callback still comes.
    if (operation)
        pa_operation_unref(operation);
    else
        listing->done = true;
}

void contextState(pa_context *context, void *userdata)
{
    auto *listing = static_cast<Listing *>(userdata);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        ask(listing, pa_context_get_source_info_list(context, sourceListed, listing));
        ask(listing, pa_context_get_server_info(context, serverDescribed, listing));
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        listing->done = true;
        break;
    default:
        break;
    }
}

void timedOut(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *userdata)
{
    static_cast<Listing *>(userdata)->done = true;
}

// Connects, and runs the loop until both answers came, the server failed or the time is up.
void askServer(pa_mainloop *mainloop, Listing &listing)
{
    pa_context *context = pa_context_new(pa_mainloop_get_api(mainloop), "Floortaper");
    if (!context)
        return;
    pa_context_set_state_callback(context, contextState, &listing);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        listing.done = true;
    while (!listing.done && pa_mainloop_iterate(mainloop, 1, nullptr) >= 0) {
    }
    // Disconnecting changes the context's state, so the callback is taken off first.
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
}

} // namespace

bool listPulseSources(QList<PulseSource> &sources)
{
    sources.clear();
    Listing listing{&sources};
    pa_mainloop *mainloop = pa_mainloop_new();
    if (!mainloop)
        return false;
    pa_mainloop_api *api = pa_mainloop_get_api(mainloop);
    timeval deadline{};
    // Set before connecting, so the two seconds cover the connection and both answers together.
    pa_timeval_add(pa_gettimeofday(&deadline), answerWithin);
    pa_time_event *timer = api->time_new(api, &deadline, timedOut, &listing);
    askServer(mainloop, listing);
    api->time_free(timer);
    pa_mainloop_free(mainloop);
    // Sources may have been appended before the failure or the timeout; a partial list is not
    // handed out.
    if (!listing.answered)
        sources.clear();
    return listing.answered;
}
