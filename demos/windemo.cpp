// A small program on the library's platform windows: it opens a window, draws into its
// backing map, and prints every key code and click that reaches it ("key 97",
// "click 10 20", ...). The window's close, Escape or VEXA_DEMO_SECONDS end it.
//   windemo            runs on the backend VEXA_BACKEND chooses
//   windemo selftest   headless: feeds itself a key, a click, a wheel turn and the close
#include "demos/demo.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/window/backing.h"
#include "vexa/core/window/llwindow.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

vxllgui_window g_win;
constexpr int W = 320, H = 200;

void draw(uint32_t accent)
{
    uint32_t* px = vxllgui_backing_pixels(&g_win.pixmap);
    for (int y = 0; y < H; y++)
        for (int x = 0; x < W; x++)
            px[y * W + x] = ((uint32_t)(x * 255 / W) << 16) | ((uint32_t)(y * 255 / H) << 8) | 0x60;
    for (int y = 60; y < 140; y++)
        for (int x = 110; x < 210; x++)
            px[y * W + x] = accent;
}

intptr_t handler(void*, int code, intptr_t a1, intptr_t a2, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                 intptr_t)
{
    switch (code) {
    case vxev_keydown:
        vxevent_post((int)a1);
        break;
    case vxev_keyup:
        vxevent_post((int)a1 | vxkey_release);
        break;
    case vxev_leftdown:
    case vxev_rightdown:
        std::printf("click %d %d\n", (int)a1, (int)a2);
        draw(code == vxev_leftdown ? 0xFFFFFF : 0x000000);
        vxllgui_flush(&g_win, 0, 0, 0, 0, 0, 0, false);
        break;
    case vxev_wheelup:
    case vxev_wheeldown:
        std::printf("wheel %d %d %d\n", code == vxev_wheelup ? 1 : -1, (int)a1, (int)a2);
        break;
    case vxev_close:
        std::printf("close\n");
        vxquit();
        break;
    case vxev_paint:
        vxllgui_flush(&g_win, 0, 0, 0, 0, 0, 0, false);
        break;
    default:
        break;
    }
    std::fflush(stdout);
    return 0;
}

void inject(int kind, int a, int b, int c, uint32_t at)
{
    vxplat_msg m;
    m.kind = kind;
    m.win = g_win.hwnd;
    m.a = a;
    m.b = b;
    m.c = c;
    vxheadless_inject(m, at);
}

void DemoMain()
{
    if (!vxllgui_open(&g_win, handler, nullptr, 40, 40, W, H, "vexa Fenster", vxllgui_options{})) {
        std::printf("no window\n");
        return;
    }
    draw(0xE0A000);
    vxdemo_start();
    char** argv = vxargvector();
    if (argv[1] && !std::strcmp(argv[1], "selftest") && vxplat_is_headless()) {
        uint32_t t = vxplat_clock_ms();
        vxplat_rect r;
        vxplat_window_rect(g_win.hwnd, &r);
        inject(vxmsg_keydown, vxvk_other, 0, 0, t + 100);
        inject(vxmsg_char, 'q', 0, 0, t + 100);
        inject(vxmsg_keydown, vxvk_f2, 0, 0, t + 150);
        inject(vxmsg_keyup, vxvk_f2, 0, 0, t + 160);
        inject(vxmsg_buttondown, 10, 20, vxbutton_left, t + 200);
        inject(vxmsg_wheel, r.x + 50, r.y + 60, -120, t + 250);
        inject(vxmsg_close, 0, 0, 0, t + 300);
    }
    while (int code = vxevent_wait()) {
        std::printf("key %d\n", code);
        std::fflush(stdout);
        if (code == vxkey_escape)
            vxquit();
    }
    // The pixel in the middle of the box as it stands on the screen.
    std::printf("screen %06x\n", vxplat_screen_pixel(g_win.hwnd, 160, 100));
    vxllgui_close(&g_win);
}

} // namespace

VXPROGRAM_MAIN(DemoMain);
