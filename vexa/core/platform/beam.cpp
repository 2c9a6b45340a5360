// The display beam, computed from the platform clock: 60 frames a second, each of
// `total` scan lines of which the last `total - visible` are the vertical blank.
#include <atomic>
#include <chrono>
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/surface.h"

namespace {

std::atomic<int> g_visible{768};
std::atomic<int> g_total{806};

// Microseconds on the beam's clock: the platform clock (virtual when headless), refined
// by a monotonic clock on the real backend.
uint64_t now_us()
{
    if (vxplat_is_headless()) return uint64_t(vxplat_clock_ms()) * 1000;
    using namespace std::chrono;
    return uint64_t(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

constexpr uint64_t frame_us = 1000000 / 60;  // 16666

// Line of the beam at time t, counting the blank's lines too.
int rawline(uint64_t t)
{
    return int((t % frame_us) * uint64_t(g_total.load()) / frame_us);
}

} // namespace

void vxplat_beam_setlines(int visible, int total)
{
    if (visible < 1) visible = 1;
    if (total <= visible) total = visible + 1;
    g_visible = visible;
    g_total = total;
}

int vxplat_beam_scanline()
{
    int l = rawline(now_us());
    return l >= g_visible.load() ? 0 : l;
}

bool vxplat_beam_inblank()
{
    return rawline(now_us()) >= g_visible.load();
}

void vxplat_beam_waitblankend()
{
    uint64_t t = now_us();
    // The next moment a frame begins (the end of a blank).
    uint64_t next = (t / frame_us + 1) * frame_us;
    while (now_us() < next) {
        uint64_t left = next - now_us();
        if (left >= 2000) vxplat_sleep_ms(int(left / 1000) - 1);
        else vxplat_yield();
    }
}
