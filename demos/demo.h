// Shared by the demo programs: their time limit and, for the tests, their end by a key or
// the close box on the headless backend.
#pragma once

#include "vexa/core/app/entry.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/window/llwindow.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// With VEXA_DEMO_SECONDS set, the run ends after that many seconds ("time is up"), so a
// demo that misses its input cannot outlive its test.
inline void vxdemo_timelimit()
{
    static int key;
    const char* seconds = std::getenv("VEXA_DEMO_SECONDS");
    if (!seconds)
        return;
    vxtimer_add(
        [](void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t) -> intptr_t {
            std::printf("time is up\n");
            std::fflush(stdout);
            vxquit();
            return 0;
        },
        &key, std::atoi(seconds) * 1000, 0);
}

// Says that the demo is up ("window sdl" or "window headless") and starts its time limit.
// On the headless backend VEXA_DEMO_END=escape then presses Escape in the window that has
// the keyboard and VEXA_DEMO_END=close closes the main window, half a second (of virtual
// time) later.
inline void vxdemo_start()
{
    std::printf("window %s\n", vxplat_is_headless() ? "headless" : "sdl");
    std::fflush(stdout);
    vxdemo_timelimit();
    const char* end = std::getenv("VEXA_DEMO_END");
    if (!end || !vxplat_is_headless())
        return;
    uint32_t at = vxplat_clock_ms() + 500;
    vxplat_msg m;
    if (std::strcmp(end, "escape") == 0) {
        m.win = vxplat_getfocus();
        m.kind = vxmsg_keydown;
        m.a = vxvk_escape;
        vxheadless_inject(m, at);
        m.kind = vxmsg_char;
        m.a = 27;
        vxheadless_inject(m, at);
        m.kind = vxmsg_keyup;
        m.a = vxvk_escape;
        vxheadless_inject(m, at + 20);
    } else if (std::strcmp(end, "close") == 0) {
        m.win = vxllgui_mainwindow();
        m.kind = vxmsg_close;
        vxheadless_inject(m, at);
    }
}
