// The 100 software timers, advanced 10 ms per tick, and vxTimer.
#include "vexa/core/app/timers.h"

#include "vexa/core/app/events.h"

#include <cstdio>

namespace {

struct Slot {
    vxElementCallback handler = nullptr;
    void* object = nullptr;   // free while null
    int interval = 0;
    int elapsed = 0;
    intptr_t key = 0;
};

Slot g_slots[vxtimer_slots];
int g_used = 0;   // highest slot ever taken plus one
bool g_installed = false;

Slot* find(void* object, intptr_t key)
{
    for (int i = 0; i < g_used; i++)
        if (g_slots[i].object && g_slots[i].object == object && g_slots[i].key == key)
            return &g_slots[i];
    return nullptr;
}

// An interval below one tick would make a tick's catch-up loop endless; it counts as
// one tick.
int sane_interval(int ms)
{
    return ms > 0 ? ms : vxtimer_ticklength;
}

} // namespace

void vxtimer_install()
{
    if (g_installed)
        return;
    g_installed = true;
    for (auto& s : g_slots)
        s = Slot{};
    g_used = 0;
    vxllgui_timerstart(vxtimer_tick);
}

bool vxtimer_add(vxElementCallback handler, void* object, int ms, intptr_t key)
{
    vxtimer_install();
    if (!object)
        return false;   // a slot without object is a free slot
    ms = sane_interval(ms);
    if (Slot* s = find(object, key)) {
        s->interval = ms;
        s->elapsed = 0;
        return true;
    }
    for (int i = 0; i < vxtimer_slots; i++) {
        Slot& s = g_slots[i];
        if (s.object)
            continue;
        s.handler = handler;
        s.object = object;
        s.interval = ms;
        s.elapsed = 0;
        s.key = key;
        if (i >= g_used)
            g_used = i + 1;
        return true;
    }
    std::printf("too many timers !\n");
    return false;
}

void vxtimer_remove(void* object, intptr_t key)
{
    if (Slot* s = find(object, key))
        *s = Slot{};
}

void vxtimer_removeobject(void* object)
{
    for (int i = 0; object && i < g_used; i++)
        if (g_slots[i].object == object)
            g_slots[i] = Slot{};
}

void vxtimer_setinterval(int ms, void* object, intptr_t key)
{
    if (Slot* s = find(object, key))
        s->interval = sane_interval(ms);
}

void vxtimer_tick(int n)
{
    for (int t = 0; t < n; t++) {
        for (int i = 0; i < g_used; i++) {
            Slot& s = g_slots[i];
            if (!s.object)
                continue;
            s.elapsed += vxtimer_ticklength;
            // Interval and object are read anew after each call: a handler may remove
            // its own timer or change its interval.
            while (s.object && s.interval <= s.elapsed) {
                s.elapsed -= s.interval;
                vxcall(s.handler, s.object, vxev_timer, s.key);
            }
        }
    }
}

int vxtimer_ticksuntildue()
{
    int best = -1;
    for (int i = 0; i < g_used; i++) {
        const Slot& s = g_slots[i];
        if (!s.object)
            continue;
        int left = s.interval - s.elapsed;
        int ticks = left <= vxtimer_ticklength ? 1 : (left + vxtimer_ticklength - 1) / vxtimer_ticklength;
        if (best < 0 || ticks < best)
            best = ticks;
    }
    return best;
}

// ---- vxTimer ----

vxTimer::vxTimer()
{
    init();
}

vxTimer::vxTimer(int ms)
{
    init();
    start(ms);
}

vxTimer::~vxTimer()
{
    stop();
}

void vxTimer::init()
{
    eventCode = vxnewid();
}

void vxTimer::start(int ms)
{
    vxtimer_add(eventCallback, this, ms, 0);
    interval = ms;
}

void vxTimer::stop()
{
    vxtimer_remove(this, 0);
}

void vxTimer::post()
{
    if (vxevent_modalwait() || !vxevent_hasroom())
        return;   // a skipped expiry is lost
    vxevent_post(eventCode);
}

intptr_t vxTimer::eventCallback(void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                intptr_t, intptr_t)
{
    static_cast<vxTimer*>(data)->post();
    return 0;
}
