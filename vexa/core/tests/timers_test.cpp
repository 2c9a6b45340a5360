// The tick source, the software timers and vxTimer, on virtual time.
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/tests/support/fresh_process.h"
#include "vexa/core/tests/support/sdl_dummy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <string>
#include <vector>

namespace {

struct Recorder {
    std::vector<int> ticks;   // tick numbers at which the handler ran
    int now = 0;
    bool remove_self = false;
    int set_interval = 0;
};

intptr_t record(void* data, int code, intptr_t key, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                intptr_t)
{
    auto* r = static_cast<Recorder*>(data);
    EXPECT_EQ(code, vxev_timer);
    r->ticks.push_back(r->now);
    if (r->remove_self)
        vxtimer_remove(r, key);
    if (r->set_interval)
        vxtimer_setinterval(r->set_interval, r, key);
    return 0;
}

intptr_t other_handler(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    ADD_FAILURE() << "the first handler is kept";
    return 0;
}

// Runs n ticks straight through the table, numbering them for the recorders.
void run_ticks(int n, std::vector<Recorder*> rs)
{
    for (int i = 0; i < n; i++) {
        for (auto* r : rs)
            r->now++;
        vxtimer_tick(1);
    }
}

class Timers : public ::testing::Test {
protected:
    void SetUp() override
    {
        vxplat_start();
        vxtimer_install();
    }
};

} // namespace

TEST_F(Timers, TwentyFiveMsFiresOnTicksThreeFiveEightTen)
{
    Recorder r;
    ASSERT_TRUE(vxtimer_add(record, &r, 25, 7));
    run_ticks(10, {&r});
    EXPECT_EQ(r.ticks, (std::vector<int>{3, 5, 8, 10}));
    vxtimer_remove(&r, 7);
}

TEST_F(Timers, ShortIntervalsCatchUpWithinOneTick)
{
    Recorder r;
    vxtimer_add(record, &r, 4, 0);
    run_ticks(2, {&r});
    // 10 ms per tick: 2 calls on the first (elapsed 10 -> 2), 3 on the second (12 -> 0).
    EXPECT_EQ(r.ticks, (std::vector<int>{1, 1, 2, 2, 2}));
    vxtimer_remove(&r, 0);
}

TEST_F(Timers, ZeroOrNegativeIntervalIsOneTick)
{
    for (int ms : {0, -20}) {
        Recorder r;
        ASSERT_TRUE(vxtimer_add(record, &r, ms, 0));
        run_ticks(3, {&r});
        EXPECT_EQ(r.ticks, (std::vector<int>{1, 2, 3})) << ms;
        vxtimer_setinterval(0, &r, 0);
        run_ticks(1, {&r});
        EXPECT_EQ(r.ticks.size(), 4u);
        vxtimer_remove(&r, 0);
    }
}

TEST_F(Timers, SameObjectAndKeyRestartsAndKeepsTheHandler)
{
    Recorder r;
    vxtimer_add(record, &r, 30, 1);
    run_ticks(2, {&r});
    vxtimer_add(other_handler, &r, 50, 1);   // restarts with 50 ms, elapsed 0
    run_ticks(4, {&r});
    EXPECT_TRUE(r.ticks.empty());
    run_ticks(1, {&r});
    EXPECT_EQ(r.ticks, std::vector<int>{7});
    vxtimer_remove(&r, 1);
}

TEST_F(Timers, RemovingItselfStopsTheCatchUp)
{
    Recorder r;
    r.remove_self = true;
    vxtimer_add(record, &r, 2, 0);   // would fire five times in one tick
    run_ticks(3, {&r});
    EXPECT_EQ(r.ticks, std::vector<int>{1});
}

TEST_F(Timers, HandlerMayChangeItsInterval)
{
    Recorder r;
    r.set_interval = 30;
    vxtimer_add(record, &r, 10, 0);
    run_ticks(7, {&r});
    EXPECT_EQ(r.ticks, (std::vector<int>{1, 4, 7}));
    vxtimer_remove(&r, 0);
}

TEST_F(Timers, TheHundredAndFirstTimerIsRefused)
{
    // The table is empty: 100 timers fit, the 101st is refused with one line.
    std::vector<Recorder> rs(vxtimer_slots + 1);
    testing::internal::CaptureStdout();
    for (int i = 0; i < vxtimer_slots; i++)
        EXPECT_TRUE(vxtimer_add(record, &rs[(size_t)i], 10, 0)) << i;
    std::string before = testing::internal::GetCapturedStdout();
    testing::internal::CaptureStdout();
    EXPECT_FALSE(vxtimer_add(record, &rs.back(), 10, 0));
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(before, "");
    EXPECT_EQ(out, "too many timers !\n");
    // A timed wait with a full table returns false instead of waiting for ever.
    EXPECT_FALSE(vxwait_ms(20));
    // All 100 keep running; the refused one never runs.
    vxtimer_tick(1);
    for (int i = 0; i < vxtimer_slots; i++)
        EXPECT_EQ(rs[(size_t)i].ticks.size(), 1u) << i;
    EXPECT_TRUE(rs.back().ticks.empty());
    for (auto& r : rs)
        vxtimer_remove(&r, 0);
}

TEST_F(Timers, PumpRunsAtMostTenTicksAndTheBacklogIsCapped)
{
    Recorder r;
    vxtimer_add(record, &r, 10, 0);
    vxllgui_setpendingticks(300);
    vxllgui_timertick();
    EXPECT_EQ(vxllgui_pendingticks(), 290u);
    vxllgui_timertick();
    vxllgui_timertick();
    EXPECT_EQ(vxllgui_pendingticks(), 270u);
    EXPECT_EQ(r.ticks.size(), 30u);

    vxllgui_setpendingticks(25000);
    vxllgui_timertick();
    EXPECT_EQ(vxllgui_pendingticks(), vxtimer_maxbacklog - 10);
    vxllgui_setpendingticks(0);
    vxtimer_remove(&r, 0);
}

TEST_F(Timers, VxTimerPostsItsCodeOncePerTickWhileThereIsRoom)
{
    while (vxevent_pending())
        vxevent_poll();
    vxTimer t;
    vxTimer u;
    EXPECT_EQ(u.eventCode, t.eventCode + 1);
    EXPECT_GE(t.eventCode, vxid_first);
    t.start(10);
    EXPECT_EQ(t.interval, 10);
    vxtimer_tick(3);
    EXPECT_EQ(vxevent_count(), 3);
    for (int i = 0; i < 3; i++)
        EXPECT_EQ(vxevent_poll(), t.eventCode);

    // With more than 32 codes queued the expiries are dropped.
    for (int i = 0; i < 33; i++)
        vxevent_post(1001);
    vxtimer_tick(2);
    EXPECT_EQ(vxevent_count(), 33);
    while (vxevent_pending())
        vxevent_poll();

    // During a modal wait it posts nothing.
    vxevent_setmodalwait(true);
    vxtimer_tick(2);
    EXPECT_FALSE(vxevent_pending());
    vxevent_setmodalwait(false);
    t.stop();
    vxtimer_tick(2);
    EXPECT_FALSE(vxevent_pending());
}

TEST_F(Timers, VxTimerMadeWithAnIntervalRunsAtOnce)
{
    while (vxevent_pending())
        vxevent_poll();
    int code;
    {
        vxTimer t(30);
        code = t.eventCode;
        EXPECT_EQ(t.interval, 30);
        vxtimer_tick(2);
        EXPECT_FALSE(vxevent_pending());
        vxtimer_tick(1);
        EXPECT_EQ(vxevent_poll(), code);
        EXPECT_FALSE(vxevent_pending());
    }
    // Gone with its object.
    vxtimer_tick(3);
    EXPECT_FALSE(vxevent_pending());
}

TEST_F(Timers, VxTimerPostsNothingWhileWaitForWaits)
{
    while (vxevent_pending())
        vxevent_poll();
    vxTimer t;
    t.start(10);
    static int obj;
    // A plain timer ends the wait after 100 ms by posting the awaited code.
    vxtimer_add([](void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
                    -> intptr_t {
                    vxevent_post(4242);
                    vxtimer_remove(&obj, 0);
                    return 0;
                },
                &obj, 100, 0);
    EXPECT_EQ(vxevent_waitfor(1, 4242), 4242);
    EXPECT_FALSE(vxevent_pending());   // no vxTimer code was queued meanwhile
    t.stop();
}

TEST_F(Timers, ThePumpKnowsWhenTheNextTimerFallsDue)
{
    vxllgui_timertick();
    vxllgui_setpendingticks(0);
    EXPECT_EQ(vxllgui_nextdue_ms(), -1);   // no timer: the idle wait has no limit of its own
    Recorder r;
    vxtimer_add(record, &r, 100, 0);
    // The ticks come from the clock: 35 ms on, the timer is due 65 ms later, whatever
    // the phase of the 10 ms steps.
    uint32_t t0 = vxplat_clock_ms();
    int first = vxllgui_nextdue_ms();
    EXPECT_GT(first, 90);
    EXPECT_LE(first, 100);
    vxplat_sleep_ms(35);
    EXPECT_EQ(vxllgui_nextdue_ms(), first - 35);
    // Pending ticks that make it expire: due now.
    vxplat_sleep_ms(first - 35);
    EXPECT_EQ(vxllgui_nextdue_ms(), 0);
    EXPECT_TRUE(r.ticks.empty());
    vxllgui_timertick();
    EXPECT_EQ(r.ticks.size(), 1u);
    EXPECT_EQ(vxllgui_nextdue_ms(), 100);
    EXPECT_EQ(vxplat_clock_ms() - t0, (uint32_t)first);
    vxtimer_remove(&r, 0);
}

TEST(IdleWait, HeadlessItMovesTheVirtualClockByOneMillisecond)
{
    vxplat_start();
    uint32_t t0 = vxplat_clock_ms();
    int fds[1] = {0};
    vxplat_wait(-1, nullptr, 0);
    vxplat_wait(500, fds, 1);
    EXPECT_EQ(vxplat_clock_ms() - t0, 2u);
}

TEST(IdCounter, StartsAtOneMillionAndCountsUp)
{
    // The tests before this one took ids already.
    in_fresh_process([] {
        int a = vxnewid();
        int b = vxnewid();
        return a == 1000000 && b == 1000001 ? std::string() : "ids " + std::to_string(a) + ", " + std::to_string(b);
    });
}

// The three branches of the tick source, each in a fresh process.
namespace {

// Starts the tick source with a given minimum period, lets 1 s of virtual time pass
// in steps, pumping after each, and exits 0 when the expected figures hold.
void tick_branch(int minperiod, int want_per_event)
{
    static int ticks = 0;
    vxplat_start();
    vxplat_set_timer_minperiod(minperiod);
    vxllgui_timerstart([](int n) { ticks += n; });
    bool ok = vxllgui_ticksperevent() == want_per_event;
    for (int i = 0; i < 100; i++) {
        vxplat_sleep_ms(10);
        vxllgui_pumpmessages();
    }
    vxllgui_pumpmessages();   // the last timer event was dispatched after that pump's ticks
    // 100 ticks a second whichever branch runs.
    ok = ok && ticks == 100 && vxllgui_pendingticks() == 0;
    std::fprintf(stderr, "per event %d ticks %d\n", vxllgui_ticksperevent(), ticks);
    std::exit(ok ? 0 : 1);
}

} // namespace

TEST(TickSource, TenMsTimerWhenThePlatformAllowsIt)
{
    EXPECT_EXIT(tick_branch(1, 1), ::testing::ExitedWithCode(0), "");
}

TEST(TickSource, TwentyMsTimerWithTwoTicksBelowFortyMs)
{
    EXPECT_EXIT(tick_branch(40, 2), ::testing::ExitedWithCode(0), "");
}

TEST(TickSource, FiftyMsWindowTimerWithFiveTicksAboveFortyMs)
{
    EXPECT_EXIT(tick_branch(41, 5), ::testing::ExitedWithCode(0), "");
}

// A stop of the platform ends its timers, the tick source's among them: after a new start
// the software timers run again (every timed wait used to wait for ever then), and the id
// of a timer that ended with the stop does not stop another one that took its slot.
TEST(TickSource, SoftwareTimersRunAgainAfterThePlatformRestarts)
{
    in_fresh_process([]() -> std::string {
        vxplat_start();
        static int fired = 0;
        auto count = [](void*, int code, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                        intptr_t) -> intptr_t {
            fired += code == vxev_timer;
            return 0;
        };
        int ended = vxplat_periodic_start(5, [](void*) {}, nullptr);
        static char object;
        vxtimer_add(count, &object, 10, 0);
        vxplat_stop();
        vxplat_start();
        static int others = 0;
        int other = vxplat_periodic_start(5, [](void*) { others++; }, nullptr);
        vxplat_periodic_stop(ended);
        for (int i = 0; i < 10; i++) {
            vxplat_sleep_ms(10);
            vxllgui_pumpmessages();
        }
        std::string failed;
        if (fired < 5)
            failed += "the software timer fired " + std::to_string(fired) + " times after the restart; ";
        if (others < 15)
            failed += "the timer in the ended one's slot ran " + std::to_string(others) + " times; ";
        vxplat_periodic_stop(other);
        return failed;
    });
}

// A periodic timer that defers its next call sleeps through the periods in between; a
// wake brings the next call at the next period; a deferral outside the callback, or of
// another timer, does nothing.
TEST(PeriodicDefer, HeadlessTheNextCallComesWhenAskedOrWhenWoken)
{
    vxplat_start();
    static std::vector<uint32_t> calls;
    static int self = 0;
    static int deferMs = 0;
    calls.clear();
    deferMs = 10;
    self = vxplat_periodic_start(1, [](void*) {
        calls.push_back(vxplat_clock_ms());
        vxplat_periodic_defer(self + 1, 1000);   // another id: nothing
        if (deferMs > 0)
            vxplat_periodic_defer(self, deferMs);
    }, nullptr);
    ASSERT_NE(self, 0);
    vxplat_periodic_defer(self, 1000);   // outside the callback: nothing
    vxheadless_advance(1);
    ASSERT_EQ(calls.size(), 1u);
    uint32_t first = calls[0];
    vxheadless_advance(35);
    EXPECT_EQ(calls, (std::vector<uint32_t>{first, first + 10, first + 20, first + 30}));
    vxheadless_advance(3);   // 8 ms into a 10 ms deferral: woken, the call comes at the next ms
    vxplat_periodic_wake(self);
    deferMs = 0;
    vxheadless_advance(1);
    EXPECT_EQ(calls.back(), first + 39);
    vxheadless_advance(3);
    EXPECT_EQ(calls.back(), first + 42);   // every period again
    vxplat_periodic_stop(self);
    vxplat_periodic_wake(self);   // an ended timer: nothing
    vxheadless_advance(5);
    EXPECT_EQ(calls.back(), first + 42);
    vxplat_stop();
}

// On a timer thread: a timer deferred for an hour comes again when woken, and a stop
// ends its wait (the test would hang otherwise).
TEST(PeriodicDefer, OnATimerThreadAWakeAndAStopEndTheWait)
{
    SdlDummy sdl;
    ASSERT_EQ(sdl.backend, vxplat_sdl);
    for (int period : {1, 5}) {
        SCOPED_TRACE(period);
        static std::atomic<int> calls, self;
        static std::atomic<bool> deferred;
        calls = 0;
        self = 0;
        deferred = false;
        int id = vxplat_periodic_start(period, [](void*) {
            calls.fetch_add(1);
            if (int s = self.load()) {   // the calls before the id is known do not defer
                vxplat_periodic_defer(s, 3600 * 1000);
                deferred = true;
            }
        }, nullptr);
        ASSERT_NE(id, 0);
        self = id;
        uint32_t start = vxplat_clock_ms();
        while (!deferred.load() && vxplat_clock_ms() - start < 30000)   // a guard against a hang only
            vxplat_sleep_ms(1);
        ASSERT_TRUE(deferred.load());
        int before = calls.load();
        vxplat_periodic_wake(id);
        while (calls.load() == before && vxplat_clock_ms() - start < 30000)
            vxplat_sleep_ms(1);
        EXPECT_EQ(calls.load(), before + 1);
        vxplat_periodic_stop(id);
    }
}
