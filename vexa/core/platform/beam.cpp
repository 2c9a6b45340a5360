// The display beam, computed from the platform clock: refresh-rate frames a second, each of
// `total` scan lines of which the last `total - visible` are the vertical blank.
#include <atomic>
#include <chrono>
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/plat_internal.h"
#include "vexa/core/platform/surface.h"
#include "vexa/core/platform/window.h"

namespace {

std::atomic<int> g_visible{0};   // 0: from the display's height
std::atomic<int> g_total{0};
std::atomic<bool> g_readable{true};

int visible()
{
    int v = g_visible.load();
    if (v > 0) return v;
    vxplat_display d;
    vxplat_display_get(&d);
    return d.height > 0 ? d.height : 768;
}

int total()
{
    int t = g_total.load();
    if (t > 0) return t;
    int v = visible();
    return v + v / 20 + 1;
}

// Microseconds on the beam's clock: the platform clock (virtual when headless), refined
// by a monotonic clock on the real backend.
uint64_t now_us()
{
    if (vxplat_is_headless()) return uint64_t(vxplat_clock_ms()) * 1000;
    using namespace std::chrono;
    return uint64_t(duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count());
}

// Frames run at the display's refresh exactly: at time t (us) the beam is
// t * refresh / 1e6 frames on, so no rounding of the frame length adds up over a run.
uint64_t refresh()
{
    return uint64_t(vxplat_display_refresh());
}

// Line of the beam at time t, counting the blank's lines too.
int rawline(uint64_t t)
{
    uint64_t phase = t * refresh() % 1000000;   // millionths of the frame
    return int(phase * uint64_t(total()) / 1000000);
}

// Microseconds from time t until the beam's phase (millionths of a frame) next reaches
// target.
int usuntilphase(uint64_t t, uint64_t target)
{
    uint64_t phase = t * refresh() % 1000000;
    uint64_t ahead = phase < target ? target - phase : 1000000 - phase + target;
    return int((ahead + refresh() - 1) / refresh());
}

// Milliseconds of the platform clock from time t (us) to the first clock millisecond
// that begins at or after t + us.
int msfromnow(uint64_t t, int us)
{
    int64_t origin = vxplat_is_headless() ? 0 : vxplat_internal::sdl_clock_origin_ns() / 1000;
    int64_t now = int64_t(t) - origin, at = now + us;
    int64_t nowms = now >= 0 ? now / 1000 : -((-now + 999) / 1000);
    int64_t atms = at >= 0 ? (at + 999) / 1000 : -(-at / 1000);
    return int(atms - nowms);
}

// The phase at which line begins.
uint64_t linephase(int line)
{
    return (uint64_t(line) * 1000000 + uint64_t(total()) - 1) / uint64_t(total());
}

} // namespace

int vxplat_beam_msuntilpast(int line)
{
    if (!g_readable.load())
        return -1;
    uint64_t t = now_us();
    int l = rawline(t);
    if (line < 0)
        line = -1;
    if (line + 1 >= visible())
        return msfromnow(t, usuntilphase(t, linephase(0)));   // no such line: the next frame's start
    if (l > line && l < visible())
        return 0;
    return msfromnow(t, usuntilphase(t, linephase(line + 1)));
}

int vxplat_beam_msuntilblank()
{
    if (!g_readable.load())
        return -1;
    uint64_t t = now_us();
    return msfromnow(t, usuntilphase(t, linephase(visible())));
}

uint64_t vxplat_beam_blanks()
{
    // A blank begins at the phase of the first invisible line.
    return (now_us() * refresh() + 1000000 - linephase(visible())) / 1000000;
}

void vxplat_beam_setlines(int visible, int total)
{
    if (visible < 1) visible = 1;
    if (total <= visible) total = visible + 1;
    g_visible = visible;
    g_total = total;
}

void vxplat_internal::beam_setreadable(bool on)
{
    g_readable = on;
}

int vxplat_beam_scanline()
{
    if (!g_readable.load())
        return -1;
    int l = rawline(now_us());
    return l >= visible() ? 0 : l;
}

bool vxplat_beam_inblank()
{
    return rawline(now_us()) >= visible();
}

void vxplat_beam_waitblankend()
{
    uint64_t t = now_us();
    // The next moment a frame begins (the end of a blank).
    uint64_t frame = t * refresh() / 1000000 + 1;
    uint64_t next = (frame * 1000000 + refresh() - 1) / refresh();
    while (now_us() < next) {
        uint64_t left = next - now_us();
        if (left >= 2000) vxplat_sleep_ms(int(left / 1000) - 1);
        else vxplat_yield();
    }
}
