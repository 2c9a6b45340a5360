// The headless backend: a virtual clock that moves only when asked to.
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat_internal.h"
#include "vexa/core/platform/window_internal.h"

#include <algorithm>
#include <cstdio>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <vector>

namespace {

// A message waiting for the virtual clock: at is the clock time it falls due, and seq comes from a
// counter that only grows, so messages due at the same time keep the order they were injected in.
struct Injected {
    uint64_t at;
    uint64_t seq;
    vxplat_msg msg;
};

std::atomic<uint64_t> g_now{0};
std::mutex g_inject_lock;
std::vector<Injected> g_injected;
uint64_t g_seq = 0;
// How many vxheadless_advance calls are active at once; only the outermost one (depth 1) runs
// periodic callbacks.
int g_advance_depth = 0;

// Gives the earliest due time of any injected message, or UINT64_MAX when none waits, which is the
// same "nothing due" value the other next-due functions give to the loop in vxheadless_advance.
uint64_t next_injected()
{
    std::lock_guard<std::mutex> g(g_inject_lock);
    uint64_t best = UINT64_MAX;
    for (auto& i : g_injected)
        best = std::min(best, i.at);
    return best;
}

void move_due_injected(uint64_t now)
{
    std::vector<Injected> due;
    {
        std::lock_guard<std::mutex> g(g_inject_lock);
        // Messages still in the future stay at the front in their order, and every one with at <=
        // now moves to the tail. Those are copied out and erased, and they are posted only after
        // the lock is released.
        auto it = std::stable_partition(g_injected.begin(), g_injected.end(),
                                        [now](const Injected& i) { return i.at > now; });
        due.assign(it, g_injected.end());
        g_injected.erase(it, g_injected.end());
    }
    // Due messages go out by due time, then by injection order: two injected for 200 with seq 4
    // and 2 post as 2, then 4.
    std::sort(due.begin(), due.end(), [](const Injected& x, const Injected& y) {
        return x.at != y.at ? x.at < y.at : x.seq < y.seq;
    });
    for (auto& i : due) {
        vxplat_msg m = i.msg;
        vxplat_post(m);
    }
}

} // namespace

uint64_t vxplat_internal::headless_now()
{
    return g_now.load();
}

void vxplat_internal::headless_reset()
{
    g_now.store(0);
    beam_setreadable(true);
    std::lock_guard<std::mutex> g(g_inject_lock);
    g_injected.clear();
}

void vxplat_internal::collect_due()
{
    uint64_t now = now_ms();
    if (vxplat_backend() == vxplat_headless)
        move_due_injected(now);
    wtimers_collect(now);
}

void vxheadless_advance(uint32_t ms)
{
    using namespace vxplat_internal;
    uint64_t target = g_now.load() + ms;
    g_advance_depth++;
    // A callback that sleeps moves the clock but runs no callbacks itself, so that
    // periodic callbacks never nest.
    if (g_advance_depth == 1) {
        for (;;) {
            // The clock steps from one due moment to the next rather than jumping to target: from
            // 100, advance(50) with callbacks due at 120 and 140 (and not again before 150) runs
            // them with the clock at 120 and then 140, and only after that sets it to 150.
            uint64_t next = std::min({periodic_next_due(), wtimers_next_due(), next_injected()});
            if (next > target)
                break;
            if (next > g_now.load())
                g_now.store(next);
            periodic_run_due(g_now.load());
            collect_due();
            if (g_now.load() >= target && periodic_next_due() > target && next_injected() > target
                && wtimers_next_due() > target)
                break;
        }
    }
    // Nested calls, and outer calls with nothing due, get here straight away. At depth 1 anything
    // due at exactly target still runs, and at every depth due timers and messages are queued.
    if (target > g_now.load())
        g_now.store(target);
    if (g_advance_depth == 1)
        periodic_run_due(g_now.load());
    collect_due();
    g_advance_depth--;
}

void vxheadless_inject(const vxplat_msg& msg, uint32_t at_ms)
{
    {
        std::lock_guard<std::mutex> g(g_inject_lock);
        g_injected.push_back(Injected{at_ms, g_seq++, msg});
    }
    // A message whose time has already come is posted at once by this collect.
    vxplat_internal::collect_due();
}

void vxheadless_inject_now(const vxplat_msg& msg)
{
    vxheadless_inject(msg, (uint32_t)g_now.load());
}

void vxheadless_set_display(const vxplat_display& d)
{
    vxplat_internal::display_set(d);
}

void vxheadless_set_beam_readable(bool on)
{
    vxplat_internal::beam_setreadable(on);
}

bool vxheadless_save_screen(int win, const char* path)
{
    int w = 0, h = 0;
    if (!path || !vxplat_screen_size(win, &w, &h) || w <= 0 || h <= 0)
        return false;
    std::vector<uint32_t> px((size_t)w * (size_t)h);
    vxplat_screen_read(win, 0, 0, w, h, px.data(), w);
    std::FILE* f = std::fopen(path, "wbe");
    if (!f)
        return false;
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    std::vector<unsigned char> row((size_t)w * 3);
    bool ok = true;
    for (int y = 0; y < h && ok; y++) {
        for (int x = 0; x < w; x++) {
            uint32_t p = px[(size_t)y * (size_t)w + (size_t)x];
            // Pixels are read as 0xRRGGBB in the low 24 bits with the top byte dropped: 0x00FF8040
            // writes FF 80 40.
            row[(size_t)x * 3] = (unsigned char)(p >> 16);
            row[(size_t)x * 3 + 1] = (unsigned char)(p >> 8);
            row[(size_t)x * 3 + 2] = (unsigned char)p;
        }
        ok = std::fwrite(row.data(), 1, row.size(), f) == row.size();
    }
    // The result of fclose counts too, so a failed flush of buffered rows also gives false.
    return std::fclose(f) == 0 && ok;
}
