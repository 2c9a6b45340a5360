// The tick source: a platform timer that only counts pending ticks, and the run of
// those ticks inside every pump.
#include "vexa/core/app/timers.h"

#include "vexa/core/app/entry.h"
#include "vexa/core/platform/plat.h"

#include <atomic>

namespace {

void (*g_handler)(int) = nullptr;
std::atomic<unsigned> g_pending{0};
std::atomic<int> g_perevent{0};
std::atomic<bool> g_running{false};
int g_periodic = 0;        // id of the periodic platform timer, 0 when none
bool g_windowtimer = false;
bool g_exitregistered = false;
unsigned g_platformstart = 0;   // the platform's start the timers belong to

void add_pending()
{
    if (g_running.load())
        g_pending.fetch_add((unsigned)g_perevent.load());
}

void vxllgui_mmtimerproc(void*)
{
    add_pending();
}

void vxllgui_timerproc(int)
{
    add_pending();
}

// The platform timer that adds the ticks, for the platform's current start.
void start_platform_timer()
{
    vxplat_backend();   // started first, so that the count below is this start's
    g_platformstart = vxplat_starts();
    int minperiod = vxplat_timer_minperiod();
    if (minperiod <= 10) {
        g_perevent.store(1);
        g_periodic = vxplat_periodic_start(10, vxllgui_mmtimerproc, nullptr);
    } else if (minperiod <= 40) {
        g_perevent.store(2);
        g_periodic = vxplat_periodic_start(20, vxllgui_mmtimerproc, nullptr);
    }
    if (g_periodic == 0) {
        g_perevent.store(5);
        if (!g_windowtimer) {
            g_windowtimer = vxplat_wtimer_set(50, vxllgui_timerproc) != 0;
        }
    }
}

// A stop of the platform ends its timers: after a new start the tick source's timer is
// started again, or every timed wait would wait for ever.
void restart_after_platform_stop()
{
    if (!g_running.load() || vxplat_starts() == g_platformstart)
        return;
    g_periodic = 0;   // ended with the platform; its id may be another timer's by now
    g_windowtimer = false;
    start_platform_timer();
}

} // namespace

void vxllgui_timerexit()
{
    if (!g_exitregistered) {
        g_exitregistered = true;
        vxatexit(vxllgui_timerstop);
    }
}

void vxllgui_timerstart(void (*handler)(int))
{
    g_handler = handler;
    vxllgui_timerexit();
    vxllgui_timerstop();
    start_platform_timer();
    g_pending.store(0);
    g_running.store(true);
}

void vxllgui_timerstop()
{
    if (g_periodic != 0) {
        vxplat_periodic_stop(g_periodic);
        g_periodic = 0;
    }
}

void vxllgui_timertick()
{
    restart_after_platform_stop();
    // Take the backlog in one step so that a timer thread's adds are never lost.
    unsigned pending = g_pending.load();
    while (pending > vxtimer_maxbacklog) {
        if (g_pending.compare_exchange_weak(pending, vxtimer_maxbacklog))
            break;
    }
    for (int run = 0; run < vxtimer_maxticksperpump; run++) {
        unsigned p = g_pending.load();
        do {
            if (p == 0)
                return;
        } while (!g_pending.compare_exchange_weak(p, p - 1));
        if (g_handler)
            g_handler(1);
    }
}

int vxllgui_ticksperevent()
{
    return g_perevent.load();
}

unsigned vxllgui_pendingticks()
{
    return g_pending.load();
}

void vxllgui_setpendingticks(unsigned n)
{
    g_pending.store(n);
}
