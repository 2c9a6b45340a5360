// Firing codes and the one event handler of every element.
#include "vexa/gui/element/element.h"

#include "vexa/core/app/events.h"

namespace {

// Events a disabled element does not receive: buttons, wheel, pointer moves, keys and
// the clipboard keys. Everything else (close, resizes, timers, redraws, enable and
// disable, end of editing) still reaches it.
bool input_event(int code)
{
    return (code >= vxev_leftdown && code <= vxev_keyup) || (code >= vxev_paste && code <= vxev_cut);
}

} // namespace

bool vxelem_fire(vxElementHeader* h, int code, intptr_t a, intptr_t b, intptr_t c)
{
    if (!h->enabled)
        return true;
    if (code == 0)
        code = h->codes[0];
    vxelem_guard g(h);
    if (h->userCallback)
        vxcall(h->userCallback, h->userData, code, a, b, c);
    else
        vxevent_post(code);   // the queue may run the about box
    if (!g.alive())
        return false;
    if (code == h->codes[0] && h->notify) {
        h->notify();
        if (!g.alive())
            return false;
    }
    h->lastFired[0] = a;
    h->lastFired[1] = b;
    h->lastFired[2] = c;
    return true;
}

intptr_t vxelem_eventcallback(void* data, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                              intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8)
{
    auto* h = static_cast<vxElementHeader*>(data);
    if (!h || (!h->enabled && input_event(code)))
        return 0;
    return vxelem_handleevent(h, code, vxEventArgs{a1, a2, a3, a4, a5, a6, a7, a8});
}
