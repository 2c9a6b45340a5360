// The X atoms that SDL's x11 driver only uses when they already exist.
//
// A window without caption gets its no-frame hint through the atom "_MOTIF_WM_HINTS",
// which SDL looks up without making it. A window manager makes it when it starts; a
// window opened before one (the launcher at a session's start) would get no hint and be
// framed once a window manager comes up. The atom is made here on a short connection of
// its own while SDL's connection is open (atoms live while the server does not reset,
// and it does not while a client is connected).
#include "vexa/core/platform/plat_internal.h"

#include <X11/Xlib.h>

void vxplat_internal::sdl_x11_hint_atoms_make()
{
    Display* d = XOpenDisplay(nullptr);
    if (!d)
        return;
    XInternAtom(d, "_MOTIF_WM_HINTS", False);
    XSync(d, False);
    XCloseDisplay(d);
}
