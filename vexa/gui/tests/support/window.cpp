// The headless window of end-to-end tests.
#include "vexa/gui/tests/support/window.h"

#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/tests/support/input.h"

// The program is marked as having waited and screen output is switched off before the window
// opens, so drawing reaches only pixel maps until show pumps and starts the screen.
vxtest_window::vxtest_window(const char* options, bool show)
{
    vxplat_start();
    vxgui_init();
    vxsethaswaited(true);
    vxevent_setscreenoutput(false);
    win.openText(options);
    vxtest_target(hwnd());
    if (show) {
        vxllgui_pumpmessages();   // the platform's own messages of the new window
        vxevent_screenoutputstep();
        drain();
    }
}

vxtest_window::~vxtest_window()
{
    // The window is closed before the target is reset. Pumping and draining afterwards keeps its
    // close messages and codes out of the next test.
    win.close();
    vxtest_target(0);
    vxllgui_pumpmessages();
    drain();
    vxevent_setscreenoutput(true);
}

uint32_t vxtest_window::screen(int x, int y) const
{
    return vxplat_screen_pixel(hwnd(), x, y);
}

int vxtest_window::pixel(int x, int y)
{
    // Returns -1 while the window has no pixel map.
    return win.pxmap ? vxpxmap_getpixel(win.pxmap, x, y) : -1;
}

int vxtest_window::copies() const
{
    return vxplat_screen_copies(hwnd());
}

void vxtest_window::closeBox()
{
    vxplat_msg m;
    m.kind = vxmsg_close;
    m.win = hwnd();
    vxheadless_inject_now(m);
    // The injected close message is pumped at once, so its effect is visible when this call
    // returns.
    vxllgui_pumpmessages();
}

std::vector<int> vxtest_window::drain()
{
    return vxtest_queued();
}
