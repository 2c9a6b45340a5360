// The tick source: a platform timer that only counts pending ticks, and the run of
// those ticks inside every pump.
//
// The 10 ms source counts its ticks from the platform's clock instead of a timer thread:
// every pump (and every look at the pending count) adds the ticks of the 10 ms steps that
// passed since the last count. The ticks are the same, at the same clock times, but an idle
// program has no thread that wakes 100 times a second, and the pump can sleep until the
// next software timer falls due (vxllgui_nextdue_ms).
#include "vexa/core/app/timers.h"

#include "vexa/core/app/entry.h"
#include "vexa/core/platform/plat.h"

#include <algorithm>
#include <atomic>
#include <climits>
#include <mutex>

namespace {

void (*g_handler)(int) = nullptr;
std::atomic<unsigned> g_pending{0};
std::atomic<int> g_perevent{0};
std::atomic<bool> g_running{false};
int g_periodic = 0;        // id of the periodic platform timer, 0 when none
bool g_windowtimer = false;
bool g_exitregistered = false;
std::atomic<bool> g_clock{false};   // the 10 ms source counts from the clock
std::mutex g_clocklock;
uint32_t g_clockbase = 0;           // clock time of the last counted tick
unsigned g_platformstart = 0;       // the platform's start the timers belong to

// Adds the ticks of the 10 ms steps that passed since the last count.
void count_clock()
{
    if (!g_clock.load())
        return;
    std::lock_guard<std::mutex> g(g_clocklock);
    uint32_t now = vxplat_clock_ms();
    if ((int32_t)(now - g_clockbase) < 0) {
        g_clockbase = now;   // the platform started again with a new clock
        return;
    }
    uint32_t steps = (now - g_clockbase) / vxtimer_ticklength;
    if (steps == 0)
        return;
    g_clockbase += steps * vxtimer_ticklength;
    if (g_running.load())
        g_pending.fetch_add(steps > vxtimer_maxbacklog ? vxtimer_maxbacklog + 1 : steps);
}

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
        std::lock_guard<std::mutex> g(g_clocklock);
        g_clockbase = vxplat_clock_ms();
        g_clock.store(true);
    } else if (minperiod <= 40) {
        g_perevent.store(2);
        g_periodic = vxplat_periodic_start(20, vxllgui_mmtimerproc, nullptr);
    }
    if (g_periodic == 0 && !g_clock.load()) {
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
    g_clock.store(false);
    if (g_periodic != 0) {
        vxplat_periodic_stop(g_periodic);
        g_periodic = 0;
    }
}

void vxllgui_timertick()
{
    restart_after_platform_stop();
    count_clock();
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
    count_clock();
    return g_pending.load();
}

void vxllgui_setpendingticks(unsigned n)
{
    count_clock();
    g_pending.store(n);
}

int vxllgui_nextdue_ms()
{
    int ticks = vxtimer_ticksuntildue();
    if (ticks < 0 || !g_running.load())
        return -1;
    count_clock();
    unsigned pending = g_pending.load();
    if (pending >= (unsigned)ticks)
        return 0;
    long long ms = (long long)(ticks - (int)pending) * vxtimer_ticklength;
    if (g_clock.load()) {
        std::lock_guard<std::mutex> g(g_clocklock);
        ms -= (long long)(uint32_t)(vxplat_clock_ms() - g_clockbase);
    }
    return (int)std::clamp<long long>(ms, 0, INT_MAX);
}
