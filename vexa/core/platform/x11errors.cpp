// X errors of the SDL backend on the x11 driver.
//
// SDL sends X events to the program's own windows (among them the one that wakes a main
// thread waiting for events, sent from the thread that posts over a second display
// connection). When the main thread closes that window (a box) in the same moment, the
// event reaches the server after the window is gone and the server answers BadWindow.
// Xlib's default handler would end the program for it, though nothing is lost: the window
// is closed on purpose. Only that error is logged and dropped; every other one goes to the
// handler installed before (SDL's, which ends in Xlib's default).
#include "vexa/core/platform/plat_internal.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>

#include <atomic>
#include <cerrno>
#include <cstdio>

namespace {

std::atomic<XErrorHandler> g_previous{nullptr};

int on_x_error(Display* d, XErrorEvent* e)
{
    if (e->error_code == BadWindow && e->request_code == X_SendEvent) {
        std::fprintf(stderr, "%s: X event to the closed window 0x%lx dropped (BadWindow)\n",
                     program_invocation_short_name, (unsigned long)e->resourceid);
        return 0;
    }
    XErrorHandler previous = g_previous.load();
    return previous ? previous(d, e) : 0;
}

} // namespace

void vxplat_internal::sdl_x11_errors_install()
{
    XErrorHandler previous = XSetErrorHandler(on_x_error);
    // Installed again while still in place (SDL restores its own when it quits): keep the
    // one before ours, or ours would call itself.
    if (previous != on_x_error)
        g_previous.store(previous);
}
