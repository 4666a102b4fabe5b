#include "capture/PulseEventLoop.h"

#include <QSocketNotifier>

#include <algorithm>
#include <climits>
#include <ctime>

struct PulseEventLoop::IoEvent {
    PulseEventLoop *loop;
    int fd;
    pa_io_event_cb_t callback;
    void *userdata;
    pa_io_event_destroy_cb_t destroy = nullptr;
    QSocketNotifier *read = nullptr;
    QSocketNotifier *write = nullptr;
    bool dead = false;
};

struct PulseEventLoop::TimeEvent {
    PulseEventLoop *loop;
    pa_time_event_cb_t callback;
    void *userdata;
    pa_time_event_destroy_cb_t destroy = nullptr;
    QTimer *timer = nullptr;
    timeval when{};
    bool dead = false;
};

struct PulseEventLoop::DeferEvent {
    PulseEventLoop *loop;
    pa_defer_event_cb_t callback;
    void *userdata;
    pa_defer_event_destroy_cb_t destroy = nullptr;
    bool enabled = true;
    bool dead = false;
};

namespace
{

// libpulse marks a time on its monotonic clock by this bit in tv_usec (its own headers keep it to themselves);
// other times are on the wall clock.
constexpr long monotonicMark = 1L << 30;

int msUntil(const timeval &when)
{
    const bool monotonic = (when.tv_usec & monotonicMark) != 0;
    timespec now{};
    clock_gettime(monotonic ? CLOCK_MONOTONIC : CLOCK_REALTIME, &now);
    const long long usec =
        (long long)(when.tv_sec - now.tv_sec) * 1000000LL + ((when.tv_usec & ~monotonicMark) - now.tv_nsec / 1000);
    return usec <= 0 ? 0 : int(std::min<long long>((usec + 999) / 1000, INT_MAX));
}

// What libpulse frees is only let go of once no dispatch runs.
template <typename Event> void deleteDead(std::vector<Event *> &events)
{
    const auto dead = std::stable_partition(events.begin(), events.end(), [](Event *event) { return !event->dead; });
    for (auto at = dead; at != events.end(); ++at)
        delete *at;
    events.erase(dead, events.end());
}

// A notifier or timer is let go of later: it may be the one whose signal runs now.
void letGo(QObject *object)
{
    if (!object)
        return;
    object->disconnect();
    object->deleteLater();
}

} // namespace

PulseEventLoop::PulseEventLoop(std::function<void()> afterEachDispatch) : afterDispatch(std::move(afterEachDispatch))
{
    table.userdata = this;
    table.io_new = ioNew;
    table.io_enable = ioEnable;
    table.io_free = ioFree;
    table.io_set_destroy = ioSetDestroy;
    table.time_new = timeNew;
    table.time_restart = timeRestart;
    table.time_free = timeFree;
    table.time_set_destroy = timeSetDestroy;
    table.defer_new = deferNew;
    table.defer_enable = deferEnable;
    table.defer_free = deferFree;
    table.defer_set_destroy = deferSetDestroy;
    table.quit = quit;
    deferred.setInterval(0);
    connect(&deferred, &QTimer::timeout, this, [this] { dispatch([] {}); });
}

PulseEventLoop::~PulseEventLoop()
{
    for (IoEvent *event : ioEvents)
        delete event;
    for (TimeEvent *event : timeEvents)
        delete event;
    for (DeferEvent *event : deferEvents)
        delete event;
}

PulseEventLoop *PulseEventLoop::of(pa_mainloop_api *api) { return static_cast<PulseEventLoop *>(api->userdata); }

template <typename Call> void PulseEventLoop::dispatch(Call call)
{
    ++depth;
    call();
    runDeferred();
    --depth;
    if (depth == 0 && freed)
        deleteFreed();
    armDeferred();
    afterDispatch();
}

// One pass, as libpulse's own loops run them: what stays enabled runs again in the next turn of the event loop.
void PulseEventLoop::runDeferred()
{
    for (size_t at = 0; at < deferEvents.size() && enabledDeferred > 0; ++at) {
        DeferEvent *event = deferEvents[at];
        if (event->enabled && !event->dead)
            event->callback(&table, reinterpret_cast<pa_defer_event *>(event), event->userdata);
    }
}

void PulseEventLoop::armDeferred()
{
    if (enabledDeferred == 0)
        deferred.stop();
    else if (!deferred.isActive())
        deferred.start();
}

// libpulse is told the event is gone at once; it is deleted once no dispatch runs.
template <typename Event, typename Handle> void PulseEventLoop::retire(Event *event, Handle *handle)
{
    event->dead = true;
    if (event->destroy)
        event->destroy(&event->loop->table, handle, event->userdata);
    event->loop->freed = true;
    if (event->loop->depth == 0)
        event->loop->deleteFreed();
}

void PulseEventLoop::deleteFreed()
{
    freed = false;
    deleteDead(ioEvents);
    deleteDead(timeEvents);
    deleteDead(deferEvents);
}

pa_io_event *PulseEventLoop::ioNew(pa_mainloop_api *api, int fd, pa_io_event_flags_t events, pa_io_event_cb_t callback,
                                   void *userdata)
{
    PulseEventLoop *loop = of(api);
    auto *event = new IoEvent{loop, fd, callback, userdata};
    auto notifier = [loop, event](QSocketNotifier::Type type, pa_io_event_flags_t flag) {
        auto *made = new QSocketNotifier(event->fd, type, loop);
        connect(made, &QSocketNotifier::activated, loop, [loop, event, flag] {
            loop->dispatch([loop, event, flag] {
                event->callback(&loop->table, reinterpret_cast<pa_io_event *>(event), event->fd, flag, event->userdata);
            });
        });
        return made;
    };
    event->read = notifier(QSocketNotifier::Read, PA_IO_EVENT_INPUT);
    event->write = notifier(QSocketNotifier::Write, PA_IO_EVENT_OUTPUT);
    loop->ioEvents.push_back(event);
    ioEnable(reinterpret_cast<pa_io_event *>(event), events);
    return reinterpret_cast<pa_io_event *>(event);
}

void PulseEventLoop::ioEnable(pa_io_event *handle, pa_io_event_flags_t events)
{
    auto *event = reinterpret_cast<IoEvent *>(handle);
    // A hang-up or an error makes the socket readable, and libpulse reads it to find out.
    event->read->setEnabled((events & (PA_IO_EVENT_INPUT | PA_IO_EVENT_HANGUP | PA_IO_EVENT_ERROR)) != 0);
    event->write->setEnabled((events & PA_IO_EVENT_OUTPUT) != 0);
}

void PulseEventLoop::ioFree(pa_io_event *handle)
{
    auto *event = reinterpret_cast<IoEvent *>(handle);
    letGo(event->read);
    letGo(event->write);
    event->read = event->write = nullptr;
    retire(event, handle);
}

void PulseEventLoop::ioSetDestroy(pa_io_event *handle, pa_io_event_destroy_cb_t callback)
{
    reinterpret_cast<IoEvent *>(handle)->destroy = callback;
}

pa_time_event *PulseEventLoop::timeNew(pa_mainloop_api *api, const struct timeval *when, pa_time_event_cb_t callback,
                                       void *userdata)
{
    PulseEventLoop *loop = of(api);
    auto *event = new TimeEvent{loop, callback, userdata};
    event->timer = new QTimer(loop);
    event->timer->setSingleShot(true);
    event->timer->setTimerType(Qt::PreciseTimer);
    connect(event->timer, &QTimer::timeout, loop, [loop, event] {
        loop->dispatch([loop, event] {
            event->callback(&loop->table, reinterpret_cast<pa_time_event *>(event), &event->when, event->userdata);
        });
    });
    loop->timeEvents.push_back(event);
    timeRestart(reinterpret_cast<pa_time_event *>(event), when);
    return reinterpret_cast<pa_time_event *>(event);
}

// No time: the event waits until it is given one.
void PulseEventLoop::timeRestart(pa_time_event *handle, const struct timeval *when)
{
    auto *event = reinterpret_cast<TimeEvent *>(handle);
    if (!when) {
        event->timer->stop();
        return;
    }
    event->when = *when;
    event->timer->start(msUntil(*when));
}

void PulseEventLoop::timeFree(pa_time_event *handle)
{
    auto *event = reinterpret_cast<TimeEvent *>(handle);
    event->timer->stop();
    letGo(event->timer);
    event->timer = nullptr;
    retire(event, handle);
}

void PulseEventLoop::timeSetDestroy(pa_time_event *handle, pa_time_event_destroy_cb_t callback)
{
    reinterpret_cast<TimeEvent *>(handle)->destroy = callback;
}

pa_defer_event *PulseEventLoop::deferNew(pa_mainloop_api *api, pa_defer_event_cb_t callback, void *userdata)
{
    PulseEventLoop *loop = of(api);
    auto *event = new DeferEvent{loop, callback, userdata};
    loop->deferEvents.push_back(event);
    ++loop->enabledDeferred;
    if (loop->depth == 0)
        loop->armDeferred();
    return reinterpret_cast<pa_defer_event *>(event);
}

void PulseEventLoop::deferEnable(pa_defer_event *handle, int enable)
{
    auto *event = reinterpret_cast<DeferEvent *>(handle);
    if (event->enabled == (enable != 0))
        return;
    event->enabled = enable != 0;
    event->loop->enabledDeferred += event->enabled ? 1 : -1;
    if (event->loop->depth == 0)
        event->loop->armDeferred();
}

void PulseEventLoop::deferFree(pa_defer_event *handle)
{
    auto *event = reinterpret_cast<DeferEvent *>(handle);
    deferEnable(handle, 0);
    retire(event, handle);
}

void PulseEventLoop::deferSetDestroy(pa_defer_event *handle, pa_defer_event_destroy_cb_t callback)
{
    reinterpret_cast<DeferEvent *>(handle)->destroy = callback;
}
