// A smoke test of the sdl backend on SDL's dummy video driver: it starts, keeps a real
// clock, runs a periodic timer on its thread and pumps messages posted from it.
#include "vexa/core/app/events.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/platform/plat.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

TEST(SdlBackend, StartsOnTheDummyDriverAndPumps)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("VEXA_BACKEND", "sdl", 1);
    ASSERT_EQ(vxplat_start(), vxplat_sdl);

    static std::atomic<int> fired{0};
    int id = vxplat_periodic_start(5, [](void*) {
        if (fired.fetch_add(1) == 3) {
            vxplat_msg m;
            m.kind = vxmsg_char;
            m.a = 'x';
            vxplat_post(m);   // from the timer thread
        }
    }, nullptr);
    ASSERT_NE(id, 0);

    static int chars = 0;
    vxplat_set_winproc([](const vxplat_msg* m) {
        if (m->kind == vxmsg_char && m->a == 'x')
            chars++;
    });
    uint32_t start = vxplat_clock_ms();
    while (chars == 0 && vxplat_clock_ms() - start < 5000) {
        vxllgui_pumpmessages();
        vxplat_sleep_ms(1);
    }
    vxplat_periodic_stop(id);
    EXPECT_EQ(chars, 1);
    EXPECT_GE(fired.load(), 4);
    EXPECT_GE(vxplat_clock_ms() - start, 15u);

    // The tick source runs on the real clock too.
    vxtimer_install();
    uint32_t t0 = vxplat_clock_ms();
    EXPECT_TRUE(vxwait_ms(50));
    EXPECT_GE(vxplat_clock_ms() - t0, 40u);
    vxplat_stop();
}

TEST(SdlBackend, TheProcessEndsCleanlyWhileAPeriodicTimerRuns)
{
    // A program that ends (exit, or vxfinish) with a periodic timer still running ends
    // with its own exit code, and the timer's callback does not outlive it.
    EXPECT_EXIT(
        {
            setenv("SDL_VIDEODRIVER", "dummy", 1);
            setenv("SDL_AUDIODRIVER", "dummy", 1);
            setenv("VEXA_BACKEND", "sdl", 1);
            if (vxplat_start() != vxplat_sdl)
                std::exit(3);
            static std::atomic<int> fired{0};
            if (!vxplat_periodic_start(1, [](void*) { fired++; }, nullptr))
                std::exit(4);
            while (fired.load() < 2)
                vxplat_sleep_ms(1);
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}
