// The frame timer on the sdl backend with SDL's dummy drivers: the timer runs on its own
// thread while the main thread runs curtain handshakes one after the other for two
// seconds and adds dirty rectangles. Run under the thread sanitizer it shows the flags,
// the list and the presents shared between the two threads.
#include "game/shell/frames/retracer.h"
#include "game/shell/state.h"
#include "game/shell/tests/support/shell_fixture.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/services.h"
#include "vexa/core/image/image.h"
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/window/llwindow.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>

namespace {

std::atomic<int> g_draws{0};
std::atomic<int> g_calls{0};
std::atomic<bool> g_openDuringCall{false};

intptr_t ignoreEvent(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

// Runs on the main thread while the timer thread holds the curtain closed.
void deferred()
{
    g_calls++;
    for (int i = 0; i < 5; i++) {
        if (CurtainPos.load() != GameScreenWidth / 2 + 101 || !CurtainRunning.load())
            g_openDuringCall = true;
        vxplat_sleep_ms(1);
    }
}

class FramesOnSdl : public ShellFolders {};

// The sdl backend on SDL's dummy drivers and a game window whose pictures the timer
// presents.
void startOnSdl(vxllgui_window& window, vxImage* pictures)
{
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("VEXA_BACKEND", "sdl", 1);
    SetUpFolders();
    ASSERT_EQ(vxplat_start(), vxplat_sdl);
    vxllgui_init();
    ASSERT_TRUE(vxllgui_open(&window, ignoreEvent, nullptr, 0, 0, GameScreenWidth, GameScreenHeight, "Quorbel-D1",
                             vxllgui_options{}));
    vxllgui_initdirectx(&window, true, false, false);
    for (int i = 0; i < 2; i++)
        ASSERT_TRUE(pictures[i].load("xs=1024,ys=768,directx,bgcolor=%06X,nostdout", 0x203040 * (i + 1)));
}

// The frame timer on its thread, presenting the first picture, with the game's frame tick.
void startTimer(vxllgui_window& window, vxImage* pictures, void (*tick)(int))
{
    WinMode = 1;
    PauseDrawing = false;
    PresentWindow = &window;
    ScreenPicture = &pictures[0];
    SetGameFrameTick(tick);
    ASSERT_TRUE(RetracerInit(0));
}

void stopOnSdl(vxllgui_window& window)
{
    PauseDrawing = true;
    RetracerStop();
    SetGameFrameTick(nullptr);
    PresentWindow = nullptr;
    ScreenPicture = nullptr;
    vxllgui_close(&window);
}

TEST_F(FramesOnSdl, CurtainHandshakesWhileTheTimerThreadPresents)
{
    {
        vxllgui_window window;
        vxImage pictures[2];
        startOnSdl(window, pictures);
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(CurtainBlack.load("xs=612,ys=768,directx,bgcolor=000000,nostdout"));
        WaitAfterPresent = true;
        startTimer(window, pictures, [](int kind) {
            if (kind == GameFrameDraw)
                g_draws++;
        });
        if (HasFatalFailure())
            return;

        int handshakes = 0;
        uint32_t start = vxplat_clock_ms();
        while (vxplat_clock_ms() - start < 2000) {
            DeferredCallback = deferred;
            CurtainNextPicture = &pictures[(handshakes + 1) % 2];
            CurtainSpeed = 128;
            CurtainRunning = true;
            handshakes++;
            // The main loop's share: pump, run the callback when asked, mark a change.
            uint32_t began = vxplat_clock_ms();
            while (CurtainRunning.load() && vxplat_clock_ms() - began < 30000) {
                vxllgui_pumpmessages();
                RunDeferredCallback();
                AddDrawRect(handshakes % 10 * 40, 100, 20, 20);
                vxplat_sleep_ms(1);
            }
            ASSERT_FALSE(CurtainRunning.load()) << "the curtain did not open again";
            DelDrawRects();
        }
        PauseDrawing = true;
        EXPECT_TRUE(WaitTimerTicks());
        stopOnSdl(window);

        EXPECT_GT(handshakes, 0);
        EXPECT_EQ(g_calls.load(), handshakes);
        EXPECT_FALSE(g_openDuringCall.load());
        EXPECT_GT(g_draws.load(), 0);
        CurtainNextPicture = nullptr;
        CurtainBlack.free();
    }
    vxplat_stop();
}

// A tick that is still running after a second (a slow load on a busy machine) is waited
// for: what the main thread does after the wait never runs beside it.
TEST_F(FramesOnSdl, TheWaitOutlastsASlowTick)
{
    static std::atomic<int> slow{0};   // 1: the next draw is slow, 2: it runs, 3: it ended
    {
        vxllgui_window window;
        vxImage pictures[2];
        startOnSdl(window, pictures);
        if (HasFatalFailure())
            return;
        startTimer(window, pictures, [](int kind) {
            int one = 1;
            if (kind == GameFrameDraw && slow.compare_exchange_strong(one, 2)) {
                vxplat_sleep_ms(1500);
                slow = 3;
            }
        });
        if (HasFatalFailure())
            return;
        slow = 1;
        uint32_t began = vxplat_clock_ms();
        while (slow.load() < 2 && vxplat_clock_ms() - began < 30000)
            vxplat_sleep_ms(1);
        ASSERT_EQ(slow.load(), 2) << "no draw came";
        EXPECT_TRUE(WaitTimerTicks());
        EXPECT_EQ(slow.load(), 3);
        stopOnSdl(window);
    }
    vxplat_stop();
}

} // namespace
