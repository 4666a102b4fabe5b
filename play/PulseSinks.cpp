// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/PulseSinks.h"

#include "capture/PulseQuery.h"

#include <QVector>

namespace
{

// The sinks, the server's default sink and, when a source is named, that source: the answers make the list.
struct Listing {
    QList<PulseSink> *sinks;
    QVector<quint32> indexes; // the server's, beside each sink
    QVector<quint32> cards;
    QString defaultSink;
    quint32 monitorOf = PA_INVALID_INDEX; // of the source asked about
    quint32 sourceCard = PA_INVALID_INDEX;
    PulseQuestions questions;

    bool ofSource(int i) const
    {
        return (monitorOf != PA_INVALID_INDEX && indexes[i] == monitorOf) ||
               (sourceCard != PA_INVALID_INDEX && cards[i] == sourceCard);
    }
};

void sinkListed(pa_context *, const pa_sink_info *info, int eol, void *userdata)
{
    auto *listing = static_cast<Listing *>(userdata);
    if (info) {
        PulseSink sink;
        sink.name = QString::fromUtf8(info->name);
        sink.description = QString::fromUtf8(info->description ? info->description : info->name);
        listing->sinks->append(sink);
        listing->indexes << info->index;
        listing->cards << info->card;
        return;
    }
    listing->questions.answerCame(eol > 0);
}

// A source that is not there belongs with no sink: its answer is the end of the list all the same.
void sourceFound(pa_context *, const pa_source_info *info, int eol, void *userdata)
{
    auto *listing = static_cast<Listing *>(userdata);
    if (info) {
        listing->monitorOf = info->monitor_of_sink;
        listing->sourceCard = info->card;
        return;
    }
    listing->questions.answerCame(eol != 0);
}

void serverDescribed(pa_context *, const pa_server_info *info, void *userdata)
{
    auto *listing = static_cast<Listing *>(userdata);
    if (info && info->default_sink_name)
        listing->defaultSink = QString::fromUtf8(info->default_sink_name);
    listing->questions.answerCame(info != nullptr);
}

} // namespace

bool listPulseSinks(QList<PulseSink> &sinks, const QString &sourceName)
{
    sinks.clear();
    Listing listing{&sinks, {}, {}, QString(), PA_INVALID_INDEX, PA_INVALID_INDEX, {}};
    const QByteArray source = sourceName.toUtf8();
    const bool answered = askPulseServer(listing.questions, [&listing, &source](pa_context *context) {
        listing.questions.ask(pa_context_get_sink_info_list(context, sinkListed, &listing));
        listing.questions.ask(pa_context_get_server_info(context, serverDescribed, &listing));
        if (!source.isEmpty())
            listing.questions.ask(pa_context_get_source_info_by_name(context, source.constData(), sourceFound, &listing));
    });
    if (!answered) {
        sinks.clear();
        return false;
    }
    for (int i = 0; i < sinks.size(); ++i) {
        sinks[i].serverDefault = sinks[i].name == listing.defaultSink;
        sinks[i].inputsOwn = listing.ofSource(i);
    }
    return true;
}
