// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/PulseQuery.h"

namespace
{

constexpr pa_usec_t answerWithin = 2 * PA_USEC_PER_SEC;

struct Round {
    PulseQuestions *questions;
    const std::function<void(pa_context *)> *ask;
};

void contextState(pa_context *context, void *userdata)
{
    auto *round = static_cast<Round *>(userdata);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        (*round->ask)(context);
        if (round->questions->answersDue == 0)
            round->questions->done = true;
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        round->questions->done = true;
        break;
    default:
        break;
    }
}

void timedOut(pa_mainloop_api *, pa_time_event *, const struct timeval *, void *userdata)
{
    static_cast<PulseQuestions *>(userdata)->done = true;
}

// Connects, and runs the loop until the round is done.
void runRound(pa_mainloop *mainloop, Round &round)
{
    pa_context *context = pa_context_new(pa_mainloop_get_api(mainloop), "Floortaper");
    if (!context)
        return;
    pa_context_set_state_callback(context, contextState, &round);
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        round.questions->done = true;
    while (!round.questions->done && pa_mainloop_iterate(mainloop, 1, nullptr) >= 0) {
    }
    pa_context_set_state_callback(context, nullptr, nullptr);
    pa_context_disconnect(context);
    pa_context_unref(context);
}

} // namespace

void PulseQuestions::ask(pa_operation *operation)
{
    if (!operation) {
        done = true;
        return;
    }
    ++answersDue;
    pa_operation_unref(operation);
}

void PulseQuestions::answerCame(bool ok)
{
    if (!ok) {
        done = true;
        return;
    }
    if (--answersDue > 0)
        return;
    answered = true;
    done = true;
}

bool askPulseServer(PulseQuestions &questions, const std::function<void(pa_context *)> &ask)
{
    questions = PulseQuestions();
    pa_mainloop *mainloop = pa_mainloop_new();
    if (!mainloop)
        return false;
    pa_mainloop_api *api = pa_mainloop_get_api(mainloop);
    timeval deadline{};
    pa_timeval_add(pa_gettimeofday(&deadline), answerWithin);
    pa_time_event *timer = api->time_new(api, &deadline, timedOut, &questions);
    Round round{&questions, &ask};
    runRound(mainloop, round);
    api->time_free(timer);
    pa_mainloop_free(mainloop);
    return questions.answered;
}
