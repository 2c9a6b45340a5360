// The deferred-redraw registry.
#include "vexa/gui/element/redraw.h"

#include "vexa/core/app/timers.h"
#include "vexa/core/window/llwindow.h"

namespace {

struct Slot {
    vxElementCallback handler = nullptr;
    void* object = nullptr;   // free while null
};

Slot g_slots[vxredraw_slots];
bool g_started = false;
char g_timerobject;   // the registry's own key in the timer table

} // namespace

void vxredraw_register(vxElementCallback handler, void* object)
{
    if (!g_started) {
        g_started = true;
        vxredraw_clear();
        vxtimer_add(vxredraw_idle, &g_timerobject, vxredraw_interval, 0);
    }
    if (!object)
        return;
    for (const Slot& s : g_slots)
        if (s.object == object)
            return;
    for (Slot& s : g_slots)
        if (!s.object) {
            s = Slot{handler, object};
            return;
        }
}

void vxredraw_unregister(void* object)
{
    for (Slot& s : g_slots)
        if (s.object == object)
            s = Slot{};
}

void vxredraw_clear()
{
    for (Slot& s : g_slots)
        s = Slot{};
}

intptr_t vxredraw_idle(void*, int code, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                       intptr_t)
{
    if (code != vxev_timer)
        return 0;
    // Each slot is freed before its call: an element that asks again while it repaints
    // waits for the next round, and a nested pump inside the call does not repaint it twice.
    // The round's copies to the screen go as one batch.
    vxllgui_batchbegin();
    for (Slot& s : g_slots) {
        Slot taken = s;
        s = Slot{};
        if (taken.object)
            vxcall(taken.handler, taken.object, vxev_deferredredraw);
    }
    vxllgui_batchend();
    return 0;
}

int vxredraw_waiting()
{
    int n = 0;
    for (const Slot& s : g_slots)
        n += s.object != nullptr;
    return n;
}
