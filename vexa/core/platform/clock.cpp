// The 32-bit millisecond clock, sleeps and yields.
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat_internal.h"

#include <atomic>
#include <cerrno>
#include <chrono>
#include <poll.h>
#include <thread>

namespace {

std::atomic<uint64_t> g_wakeups{0};

} // namespace

void vxplat_internal::count_wakeup()
{
    g_wakeups.fetch_add(1, std::memory_order_relaxed);
}

uint64_t vxplat_wakeups()
{
    return g_wakeups.load(std::memory_order_relaxed);
}

uint32_t vxplat_clock_ms()
{
    // The value wraps every 2^32 ms (about 49.7 days), since the 64-bit time is cut to its low 32
    // bits.
    return (uint32_t)vxplat_internal::now_ms();
}

void vxplat_sleep_ms(int ms)
{
    // A negative wait counts as zero, and only a positive wait counts as a wakeup.
    if (ms < 0)
        ms = 0;
    if (ms > 0)
        vxplat_internal::count_wakeup();
    // When headless, no real time passes: the headless clock is moved forward by the wait instead.
    if (vxplat_is_headless()) {
        vxheadless_advance((uint32_t)ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void vxplat_yield()
{
    if (vxplat_is_headless()) {
        // Moving the headless clock forward by 1 ms lets a loop that yields while watching the
        // clock still see time pass.
        vxheadless_advance(1);
        return;
    }
    std::this_thread::yield();
}

int vxplat_waitfd(int fd, short events, int ms)
{
    if (ms < 0)
        ms = 0;
    if (ms > 0)
        vxplat_internal::count_wakeup();
    auto start = std::chrono::steady_clock::now();
    pollfd p = {fd, events, 0};
    int n = poll(&p, 1, ms);
    // An interrupted poll (EINTR) is treated as a timeout, so the function returns 0 for it.
    if (n < 0 && errno != EINTR)
        return -1;
    // Poll really blocks even when headless, so the headless clock is moved forward by the real
    // time spent in it.
    if (vxplat_is_headless()) {
        auto slept = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start);
        vxheadless_advance((uint32_t)slept.count());
    }
    return n > 0 ? p.revents : 0;
}
