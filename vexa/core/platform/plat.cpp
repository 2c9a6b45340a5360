// Backend choice, start and stop.
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/plat_internal.h"
#include "vexa/core/platform/window_internal.h"

#include <atomic>
#include <cstdlib>
#include <cstring>
#include <mutex>

static std::atomic<int> g_backend{vxplat_none};
static std::mutex g_start_lock;

static int choose_backend()
{
    const char* want = std::getenv("VEXA_BACKEND");
    if (want && std::strcmp(want, "headless") == 0)
        return vxplat_headless;
    if (want && std::strcmp(want, "sdl") == 0)
        return vxplat_internal::sdl_open() ? vxplat_sdl : vxplat_headless;
    // Default: sdl where a display can open, else headless.
    const char* x11 = std::getenv("DISPLAY");
    const char* wl = std::getenv("WAYLAND_DISPLAY");
    const char* drv = std::getenv("SDL_VIDEODRIVER");
    if ((x11 && *x11) || (wl && *wl) || (drv && *drv)) {
        if (vxplat_internal::sdl_open())
            return vxplat_sdl;
    }
    return vxplat_headless;
}

int vxplat_start()
{
    std::lock_guard<std::mutex> g(g_start_lock);
    int b = g_backend.load();
    if (b != vxplat_none)
        return b;
    b = choose_backend();
    if (b == vxplat_headless)
        vxplat_internal::headless_reset();
    g_backend.store(b);
    return b;
}

int vxplat_backend()
{
    int b = g_backend.load();
    return b != vxplat_none ? b : vxplat_start();
}

bool vxplat_is_headless()
{
    return vxplat_backend() == vxplat_headless;
}

void vxplat_stop()
{
    std::lock_guard<std::mutex> g(g_start_lock);
    int b = g_backend.load();
    if (b == vxplat_none)
        return;
    vxplat_internal::periodic_stop_all();
    vxplat_internal::wtimers_reset();
    vxplat_internal::windows_reset();
    {
        auto& q = vxplat_internal::queue();
        std::lock_guard<std::mutex> ql(q.lock);
        q.msgs.clear();
    }
    if (b == vxplat_sdl) {
        vxplat_internal::sound_close();
        vxplat_internal::sdl_close();
    }
    g_backend.store(vxplat_none);
}

uint64_t vxplat_internal::now_ms()
{
    return vxplat_backend() == vxplat_sdl ? sdl_now_ms() : headless_now();
}
