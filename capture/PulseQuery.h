// SPDX-License-Identifier: GPL-3.0-or-later
#ifndef PULSEQUERY_H
#define PULSEQUERY_H

#include <pulse/pulseaudio.h>

#include <functional>

// One round of questions to the PulseAudio server, each answered by a callback of libpulse.
struct PulseQuestions {
    int answersDue = 0;
    bool done = false;
    bool answered = false;

    // Lets go of an operation just started, whose answer is now due; one that libpulse could not start ends the round
    // unanswered.
    void ask(pa_operation *operation);
    // An answer came (ok), or the server could not give it (not ok, which ends the round unanswered).
    void answerCame(bool ok);
};

// Connects to the server on a connection of its own, calls ask once it is ready (which starts the operations through
// questions.ask()), and runs the calling thread's own loop until every answer came, the server failed or a couple of
// seconds are up; true when every answer came. Never starts a server.
bool askPulseServer(PulseQuestions &questions, const std::function<void(pa_context *)> &ask);

#endif
