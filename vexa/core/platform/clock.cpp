// The 32-bit millisecond clock, sleeps and yields.
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat_internal.h"

#include <chrono>
#include <thread>

uint32_t vxplat_clock_ms()
{
    return (uint32_t)vxplat_internal::now_ms();
}

void vxplat_sleep_ms(int ms)
{
    if (ms < 0)
        ms = 0;
    if (vxplat_is_headless()) {
        vxheadless_advance((uint32_t)ms);
        return;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void vxplat_yield()
{
    if (vxplat_is_headless()) {
        vxheadless_advance(1);
        return;
    }
    std::this_thread::yield();
}
