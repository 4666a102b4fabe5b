// SPDX-License-Identifier: GPL-3.0-or-later
#include "capture/PulseSources.h"

#include "capture/PulseQuery.h"

namespace
{

// Two questions are asked: the sources, and the server's default source. Both answers make the list.
struct Listing {
    QList<PulseSource> *sources;
    QString defaultSource;
    PulseQuestions questions;
};

void sourceListed(pa_context *, const pa_source_info *info, int eol, void *userdata)
{
    auto *listing = static_cast<Listing *>(userdata);
    if (info) {
        listing->sources->append({QString::fromUtf8(info->name),
                                  QString::fromUtf8(info->description ? info->description : info->name),
                                  info->monitor_of_sink != PA_INVALID_INDEX});
        return;
    }
    listing->questions.answerCame(eol > 0);
}

void serverDescribed(pa_context *, const pa_server_info *info, void *userdata)
{
    auto *listing = static_cast<Listing *>(userdata);
    if (info && info->default_source_name)
        listing->defaultSource = QString::fromUtf8(info->default_source_name);
    listing->questions.answerCame(info != nullptr);
}

} // namespace

bool listPulseSources(QList<PulseSource> &sources)
{
    sources.clear();
    Listing listing{&sources, QString(), {}};
    const bool answered = askPulseServer(listing.questions, [&listing](pa_context *context) {
        listing.questions.ask(pa_context_get_source_info_list(context, sourceListed, &listing));
        listing.questions.ask(pa_context_get_server_info(context, serverDescribed, &listing));
    });
    if (!answered) {
        sources.clear();
        return false;
    }
    for (PulseSource &source : sources)
        source.serverDefault = source.name == listing.defaultSource;
    return true;
}
