// The event queue, the waits and the screen-output flag, on the headless backend.
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/hooks.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/platform/endsignal.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/window/llwindow.h"

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <cstdio>
#include <unistd.h>

#include <vector>

namespace {

int g_about = 0;
int g_repaints = 0;

class Events : public ::testing::Test {
protected:
    void SetUp() override
    {
        vxplat_start();
        ASSERT_TRUE(vxplat_is_headless());
        while (vxevent_pending())
            vxevent_poll();
        g_about = 0;
        g_repaints = 0;
        vxhooks().about = [] { g_about++; };
        vxhooks().repaintall = [] { g_repaints++; };
    }
};

std::vector<int> drain()
{
    std::vector<int> got;
    while (vxevent_pending())
        got.push_back(vxevent_poll());
    return got;
}

} // namespace

TEST_F(Events, FullQueueDropsAndKeepsOrderAcrossTheWrap)
{
    for (int i = 1; i <= 65; i++)
        vxevent_post(1000 + i);
    EXPECT_EQ(vxevent_count(), 64);
    auto got = drain();
    ASSERT_EQ(got.size(), 64u);
    for (int i = 0; i < 64; i++)
        EXPECT_EQ(got[i], 1001 + i);

    // Indexes wrap from 63 to 0 and the order stays first in, first out.
    for (int round = 0; round < 3; round++) {
        for (int i = 0; i < 40; i++)
            vxevent_post(5000 + i);
        auto again = drain();
        ASSERT_EQ(again.size(), 40u);
        for (int i = 0; i < 40; i++)
            EXPECT_EQ(again[i], 5000 + i);
    }
}

TEST_F(Events, HasRoomUpTo32)
{
    for (int i = 0; i < 32; i++)
        vxevent_post(1001);
    EXPECT_TRUE(vxevent_hasroom());
    vxevent_post(1001);
    EXPECT_FALSE(vxevent_hasroom());
    drain();
}

TEST_F(Events, FiveF12OpenTheAboutBox)
{
    const int rel = vxkey_f12 | vxkey_release;
    for (int code : {316, rel, 316, rel, 316, rel, 316, rel})
        vxevent_post(code);
    EXPECT_EQ(g_about, 0);
    vxevent_post(316);
    EXPECT_EQ(g_about, 1);
    drain();

    for (int code : {316, 316, 301, 316, 316, 316})
        vxevent_post(code);
    EXPECT_EQ(g_about, 1);
    drain();
}

TEST_F(Events, WaitForDiscardsOtherCodes)
{
    vxevent_post(1003);   // c
    vxevent_post(1001);   // a
    vxevent_post(1004);
    EXPECT_EQ(vxevent_waitfor(2, 1001, 1002), 1001);
    EXPECT_EQ(drain(), std::vector<int>{1004});
}

TEST_F(Events, WaitForPutsBackTheModalFlag)
{
    vxevent_setmodalwait(true);
    vxevent_post(1001);
    EXPECT_EQ(vxevent_waitfor(1, 1001), 1001);
    EXPECT_TRUE(vxevent_modalwait());
    vxevent_setmodalwait(false);
    vxevent_post(1001);
    EXPECT_EQ(vxevent_waitfor(1, 1001), 1001);
    EXPECT_FALSE(vxevent_modalwait());
}

TEST_F(Events, WaitForSeesTheModalFlagWhileWaiting)
{
    // A timer posts the awaited code; during the wait the modal flag is set.
    static bool seen_modal = false;
    static int obj;
    vxtimer_add([](void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
                    -> intptr_t {
                    seen_modal = vxevent_modalwait();
                    vxevent_post(1005);
                    vxtimer_remove(&obj, 0);
                    return 0;
                },
                &obj, 30, 0);
    EXPECT_EQ(vxevent_waitfor(1, 1005), 1005);
    EXPECT_TRUE(seen_modal);
}

TEST_F(Events, WaitTakesCodesInOrderAndSetsHasWaited)
{
    vxevent_post(1001);
    vxevent_post(1002);
    EXPECT_EQ(vxevent_wait(), 1001);
    EXPECT_TRUE(vxhaswaited());
    EXPECT_EQ(vxevent_wait(), 1002);
    EXPECT_EQ(vxevent_poll(), 0);
}

TEST_F(Events, PollPumpsInjectedMessagesToTheWindowProcedure)
{
    static std::vector<int> kinds;
    kinds.clear();
    vxplat_set_winproc([](const vxplat_msg* m) { kinds.push_back(m->kind); });
    vxplat_msg m;
    m.kind = vxmsg_char;
    m.win = 1;
    m.a = 'a';
    vxheadless_inject_now(m);
    uint32_t later = vxplat_clock_ms() + 50;
    m.kind = vxmsg_close;
    vxheadless_inject(m, later);
    EXPECT_EQ(vxevent_poll(), 0);
    EXPECT_EQ(kinds, std::vector<int>{vxmsg_char});
    vxheadless_advance(50);
    vxevent_poll();
    EXPECT_EQ(kinds, (std::vector<int>{vxmsg_char, vxmsg_close}));
    vxplat_set_winproc(nullptr);
}

TEST_F(Events, TimedWaitEndsOnTheTickThatReachesIt)
{
    vxtimer_install();
    // Line the wait up with the tick source: run to just after a tick.
    vxllgui_pumpmessages();
    uint32_t before = vxplat_clock_ms();
    ASSERT_TRUE(vxwait_ms(25));
    uint32_t took = vxplat_clock_ms() - before;
    EXPECT_GE(took, 30u);   // three ticks, not two
    EXPECT_LT(took, 40u);
    EXPECT_TRUE(vxwait_ms(0));
}

TEST_F(Events, TimedWaitShorterThanATickEnds)
{
    // Each waits one tick: it neither ends at once nor hangs.
    for (double s : {0.0001, -0.5, std::nan("")}) {
        uint32_t before = vxplat_clock_ms();
        ASSERT_TRUE(vxwait_seconds(s)) << s;
        EXPECT_GE(vxplat_clock_ms() - before, 1u) << s;
        EXPECT_LE(vxplat_clock_ms() - before, 20u) << s;
    }
    uint32_t before = vxplat_clock_ms();
    ASSERT_TRUE(vxwait_ms(-5));
    EXPECT_GE(vxplat_clock_ms() - before, 1u);
    EXPECT_LE(vxplat_clock_ms() - before, 20u);
}

// Each of these runs in a child process, because the flags go from false to true once.
namespace {

void screen_output_child()
{
    static int repaints = 0;
    char* argv[] = {const_cast<char*>(""), nullptr};
    vxinit(1, argv);
    vxhooks().repaintall = [] { repaints++; };
    bool before = vxevent_screenoutput();
    vxevent_post(1001);   // the queue's set-up switches output on, without the hook
    bool after_post = vxevent_screenoutput();
    vxevent_setscreenoutput(false);
    vxevent_poll();
    vxevent_poll();
    bool ok = !before && after_post && vxevent_screenoutput() && repaints == 1;
    std::exit(ok ? 0 : 1);
}

void wait_after_quit_child()
{
    char* argv[] = {const_cast<char*>(""), nullptr};
    vxinit(1, argv);
    vxevent_post(1001);
    vxevent_wait();   // has waited: vxquit no longer ends the process
    vxevent_post(1002);
    vxquit();
    uint32_t t = vxplat_clock_ms();
    int code = vxevent_wait();
    bool ok = code == 0 && vxplat_clock_ms() == t && vxevent_waitfor(1, 1002) == 0;
    std::exit(ok ? 0 : 1);
}

// A logout's SIGTERM: noted at once, then the session's end and the run flag's clear at
// the next pump; a modal wait (a box) ends with 0 too. A second SIGTERM ends the process.
void end_signal_child(bool modal, bool again)
{
    char* argv[] = {const_cast<char*>(""), nullptr};
    vxinit(1, argv);
    vxllgui_registerclass();
    vxplat_catch_end_signals();
    vxevent_post(1001);
    kill(getpid(), SIGTERM);
    bool ok = vxplat_end_signal() == SIGTERM && vxrunning();
    ok = ok && vxevent_wait() == 1001;   // what was queued before comes first
    if (modal) {
        ok = ok && vxevent_waitfor(1, 1002) == 0 && !vxrunning();
    } else {
        ok = ok && vxevent_wait() == vxev_sessionend && vxevent_wait() == 0 && !vxrunning();
    }
    if (!ok || !again)
        std::exit(ok ? 0 : 1);
    std::fprintf(stderr, "ended cleanly\n");
    kill(getpid(), SIGTERM);
    std::exit(2);
}

} // namespace

TEST(EventsProcess, AnEndSignalEndsTheWaitsAsTheSessionsEnd)
{
    EXPECT_EXIT(end_signal_child(false, false), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(end_signal_child(true, false), ::testing::ExitedWithCode(0), "");
    EXPECT_EXIT(end_signal_child(false, true), ::testing::KilledBySignal(SIGTERM), "ended cleanly");
}

TEST(EventsProcess, ScreenOutputStartsWithTheFirstWaitAndRepaintsOnce)
{
    EXPECT_EXIT(screen_output_child(), ::testing::ExitedWithCode(0), "");
}

TEST(EventsProcess, WaitAfterQuitReturnsZeroAtOnce)
{
    EXPECT_EXIT(wait_after_quit_child(), ::testing::ExitedWithCode(0), "");
}
