#ifndef PULSEEVENTLOOP_H
#define PULSEEVENTLOOP_H

#include <QObject>
#include <QTimer>

#include <pulse/mainloop-api.h>

#include <functional>
#include <vector>

// libpulse run by the event loop of the thread that owns this object, through QSocketNotifier and QTimer, so that a
// capture needs no thread of its own, no lock and no wake-up to hand its samples on. After each dispatch (a socket
// ready, a timer due, the deferred work of libpulse done) afterDispatch runs, outside libpulse: there the owner
// tells what the dispatch brought. Events libpulse frees are deleted once no dispatch is under way.
class PulseEventLoop : public QObject
{
public:
    explicit PulseEventLoop(std::function<void()> afterDispatch);
    ~PulseEventLoop() override;
    PulseEventLoop(const PulseEventLoop &) = delete;
    PulseEventLoop &operator=(const PulseEventLoop &) = delete;

    pa_mainloop_api *api() { return &table; }

    struct IoEvent;
    struct TimeEvent;
    struct DeferEvent;

private:
    static PulseEventLoop *of(pa_mainloop_api *api);
    static pa_io_event *ioNew(pa_mainloop_api *api, int fd, pa_io_event_flags_t events, pa_io_event_cb_t callback,
                              void *userdata);
    static void ioEnable(pa_io_event *event, pa_io_event_flags_t events);
    static void ioFree(pa_io_event *event);
    static void ioSetDestroy(pa_io_event *event, pa_io_event_destroy_cb_t callback);
    static pa_time_event *timeNew(pa_mainloop_api *api, const struct timeval *when, pa_time_event_cb_t callback,
                                  void *userdata);
    static void timeRestart(pa_time_event *event, const struct timeval *when);
    static void timeFree(pa_time_event *event);
    static void timeSetDestroy(pa_time_event *event, pa_time_event_destroy_cb_t callback);
    static pa_defer_event *deferNew(pa_mainloop_api *api, pa_defer_event_cb_t callback, void *userdata);
    static void deferEnable(pa_defer_event *event, int enable);
    static void deferFree(pa_defer_event *event);
    static void deferSetDestroy(pa_defer_event *event, pa_defer_event_destroy_cb_t callback);
    static void quit(pa_mainloop_api *, int) {}

    // Runs one callback of libpulse, then its deferred work, then afterDispatch.
    template <typename Call> void dispatch(Call call);
    void runDeferred();
    void armDeferred();
    template <typename Event, typename Handle> static void retire(Event *event, Handle *handle);
    void deleteFreed();

    pa_mainloop_api table;
    QTimer deferred; // runs deferred work enabled outside a dispatch, or left enabled by one
    std::function<void()> afterDispatch;
    std::vector<IoEvent *> ioEvents;
    std::vector<TimeEvent *> timeEvents;
    std::vector<DeferEvent *> deferEvents;
    int enabledDeferred = 0;
    int depth = 0; // dispatches under way: more than one where a callback runs an event loop of its own
    bool freed = false;
};

#endif
