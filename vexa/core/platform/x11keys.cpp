// Which key presses are repeats and which releases are the keyboard's, on the x11 driver.
//
// SDL counts every key as let go when its window loses the keyboard (it sends their
// releases then) and takes a key's next auto-repeat for a new press. A key still held
// when a box closes would so act again in the window below: Return that answered a
// question would start a game there. The X server's own key events tell them apart: SDL
// hands each X event on as a window-manager event just before the events it makes of it.
#include "vexa/core/platform/plat_internal.h"

#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>

namespace {

bool g_on = false;
bool g_down[256] = {};   // by X key code: pressed, as far as the server's events tell

// The X event just before the SDL event being translated, when it was a key's.
struct Pending {
    int type = 0;   // KeyPress, KeyRelease or 0
    bool repeat = false;
};
Pending g_pending;

// The keyboard came back: keys let go meanwhile (in another program) are up again.
void reconcile(Display* d)
{
    char keys[32] = {};
    if (!d || !XQueryKeymap(d, keys))
        return;
    for (unsigned k = 0; k < 256; k++)
        if (!(keys[k / 8] & (1 << (k % 8))))
            g_down[k] = false;
}

} // namespace

void vxplat_internal::sdl_x11_keys_start()
{
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    g_on = true;
}

void vxplat_internal::sdl_x11_keys_note(const SDL_Event& e)
{
    g_pending = Pending{};
    if (!g_on || !e.syswm.msg || e.syswm.msg->subsystem != SDL_SYSWM_X11)
        return;
    const XEvent& x = e.syswm.msg->msg.x11.event;
    if (x.type == KeyPress || x.type == KeyRelease) {
        unsigned code = x.xkey.keycode & 0xFF;
        g_pending = Pending{x.type, g_down[code]};
        // Up at once: SDL sends nothing for a key that it counted as let go already.
        g_down[code] = x.type == KeyPress;
    } else if (x.type == FocusIn) {
        reconcile(x.xany.display);
    }
}

void vxplat_internal::sdl_x11_keys_done()
{
    g_pending = Pending{};
}

bool vxplat_internal::sdl_x11_key_repeat(bool sdlRepeat)
{
    if (!g_on || g_pending.type != KeyPress)
        return sdlRepeat;
    return g_pending.repeat;
}

bool vxplat_internal::sdl_x11_key_letgo()
{
    return !g_on || g_pending.type == KeyRelease;
}
