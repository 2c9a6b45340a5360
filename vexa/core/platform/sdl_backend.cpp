// The SDL2 backend: real monotonic clock, SDL's event pump on the main thread.
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/plat_internal.h"

#include <SDL.h>

#include <atomic>
#include <chrono>

namespace {

std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();
std::atomic<bool> g_open{false};
Uint32 g_wake_event = (Uint32)-1;

} // namespace

bool vxplat_internal::sdl_open()
{
    if (g_open.load())
        return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return false;
    g_wake_event = SDL_RegisterEvents(1);
    g_start = std::chrono::steady_clock::now();
    g_open.store(true);
    return true;
}

void vxplat_internal::sdl_close()
{
    if (!g_open.exchange(false))
        return;
    SDL_Quit();
}

uint64_t vxplat_internal::sdl_now_ms()
{
    auto d = std::chrono::steady_clock::now() - g_start;
    return (uint64_t)std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

void vxplat_internal::sdl_wake()
{
    if (!g_open.load() || g_wake_event == (Uint32)-1)
        return;
    SDL_Event e{};
    e.type = g_wake_event;
    SDL_PushEvent(&e);   // thread-safe
}

void vxplat_internal::sdl_wait_event(int ms)
{
    if (!g_open.load())
        return;
    SDL_WaitEventTimeout(nullptr, ms);
}

// Turns SDL's events into raw messages of the platform layer.
void vxplat_internal::sdl_collect_events()
{
    if (!g_open.load())
        return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == g_wake_event)
            continue;
        if (e.type == SDL_QUIT) {
            vxplat_msg m;
            m.kind = vxmsg_endsession;
            vxplat_post(m);
        }
    }
}
