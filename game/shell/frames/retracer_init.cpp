// Start of the frame timer, its 1 ms callback, the beam's scan line and the main
// thread's wait for the timer.
#include "game/shell/frames/buttons.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/frames/retracer_internal.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/surface.h"
#include "vexa/core/platform/window.h"

#include <algorithm>
#include <atomic>
#include <cstdint>

int32_t RetracerDisplayWidth;
int32_t RetracerDisplayHeight;

namespace {

std::atomic<int> g_timerId{0};
std::atomic<bool> g_timerRunning{false};
const RetracerTimerSource g_platformTimer = {vxplat_periodic_start, vxplat_periodic_stop, vxplat_periodic_defer,
                                             vxplat_periodic_wake};
const RetracerTimerSource* g_timerSource = &g_platformTimer;
const RetracerTimerSource* g_runningSource = &g_platformTimer;   // the one g_timerId belongs to

// Set around the callback on the thread that runs it. The headless backend runs the
// callback inline on the main thread, so a thread id could not tell a wait from inside
// the callback (which would wait for itself) from one outside it.
thread_local bool t_inCallback = false;
// Callbacks running now, on any thread.
std::atomic<int> g_callbacksRunning{0};
// Waits of the main thread that want a callback every millisecond meanwhile.
std::atomic<int> g_denseWanted{0};

// The callback's own state; only the callback touches it while the timer runs.
struct CallbackState {
    bool seen = false;        // the first callback came
    uint32_t start = 0;       // its time
    uint32_t previous = 0;    // the previous callback's time
    uint32_t previousEnd = 0; // and the time it ended
    bool syncing = true;      // waiting for the beam's first wrap
    int syncCalls = 0;
    int highestLine = 0;
    uint64_t blanks = 0;      // the beam's blanks counted so far
};
CallbackState g_cb;

// Waits for the beam's first wrap (or 500 callbacks) before frames are counted. True
// while still waiting.
bool syncing()
{
    if (!g_cb.syncing)
        return false;
    int line = RetracerGetScanLine();
    if (++g_cb.syncCalls > 500 || line < g_cb.highestLine) {
        g_cb.syncing = false;
        g_cb.blanks = vxplat_beam_blanks();
        return false;
    }
    g_cb.highestLine = line;
    return true;
}

void countFrames(uint32_t elapsed)
{
    if (retracer_scanlinedetectionworks.load()) {
        // One frame for each vertical blank begun since the last callback: what a look at
        // the beam every millisecond would have counted, also over the milliseconds in
        // which nothing was due and no callback came.
        uint64_t blanks = vxplat_beam_blanks();
        FrameCounter.fetch_add(int32_t(blanks - g_cb.blanks));
        g_cb.blanks = blanks;
        return;
    }
    // Frames from the clock; 64 bits hold elapsed x 100 for the clock's whole range.
    int64_t mspf = retracer_mspf.load() > 0 ? retracer_mspf.load() : 1;
    FrameCounter = int32_t(int64_t(elapsed) * 100 / mspf);
}

// Milliseconds from now (elapsed since the first callback) until the next frame begins.
int msToNextFrame(uint32_t elapsed)
{
    if (retracer_scanlinedetectionworks.load()) {
        int ms = vxplat_beam_msuntilblank();
        return ms < 1 ? 1 : ms;
    }
    int64_t mspf = retracer_mspf.load() > 0 ? retracer_mspf.load() : 1;
    int64_t next = int64_t(FrameCounter.load()) + 1;
    int64_t at = (next * mspf + 99) / 100;   // the first elapsed ms of that frame
    return int(std::max<int64_t>(at - int64_t(elapsed), 1));
}

// Milliseconds until the timer has something to do: the next logic tick while the logic
// ticks work, the next frame and the upper half's present behind the beam. While the
// logic ticks do nothing they run at the frames' calls (as many as have come due, before
// the frame's events). Every millisecond while the start-up follows the beam, while the
// trace records or while the main thread waits for the timer.
int msToNextDue(uint32_t elapsed)
{
    if (g_cb.syncing || RetracerTraceRequest.load() || g_denseWanted.load() > 0)
        return 1;
    int due = msToNextFrame(elapsed);
    if (LogicTicksNeeded())
        due = std::min(due, RetracerMsToLogicTick());
    if (RetracerUpperPresentDue() && retracer_scanlinedetectionworks.load()) {
        int ms = vxplat_beam_msuntilpast(RetracerSplitLine.load());
        due = std::min(due, ms < 1 ? 1 : ms);
    }
    return std::max(due, 1);
}

// Returns once the callback has run three more times; false when no callback began or
// ran for a second.
bool waitForThreeCallbacks()
{
    int32_t start = TimerCallbackCount.load(), seen = start;
    uint32_t began = vxplat_clock_ms(), stirred = began;
    // A busy wait of about 3 ms through the platform, whose clock the headless backend
    // moves here (running the callback inline).
    while (int32_t(uint32_t(TimerCallbackCount.load()) - uint32_t(start)) <= 2) {
        // Given up when no callback began or ran for a second (the timer stopped), or
        // after eleven seconds in all. A tick still running (a slow load on a busy
        // machine) is waited for: what the caller does next would run beside it.
        uint32_t now = vxplat_clock_ms();
        int32_t count = TimerCallbackCount.load();
        if (count != seen || g_callbacksRunning.load() > 0) {
            seen = count;
            stirred = now;
        }
        if (now - stirred >= 1000 || now - began >= 11000) {
            LogPrintf("WaitTimerTicks: Zeitgeber steht");
            return false;
        }
        vxplat_yield();
    }
    return true;
}

} // namespace

int RetracerGetScanLine()
{
    int line = vxllgui_getscanline();
    // Some displays report these lines once too often: read them again.
    if (line == 256 || line == 512 || line == 768 || line == 1024)
        line = vxllgui_getscanline();
    if (line < 0)
        return -1;
    // 0 means the vertical blank; the top line itself reads as 1.
    if (line == 0 && !vxplat_beam_inblank())
        return 1;
    return line;
}

void RetracerTimerProc(void*)
{
    bool outer = t_inCallback;   // a platform that nests callbacks keeps the flag right
    t_inCallback = true;
    g_callbacksRunning.fetch_add(1);
    TimerCallbackCount.fetch_add(1);
    uint32_t now = vxplat_clock_ms();
    if (!g_cb.seen) {
        g_cb.seen = true;
        g_cb.start = now;
        g_cb.previous = now - 1;
        g_cb.previousEnd = now - 1;
    }
    uint32_t elapsed = now - g_cb.start;
    // A second callback in one millisecond only counts. The milliseconds since the last
    // one ended are the scheduler's ticks a callback each millisecond would have made.
    bool fresh = now != g_cb.previous;
    int32_t ticks = int32_t(now - g_cb.previousEnd);
    g_cb.previous = now;
    if (!syncing()) {
        int line = RetracerGetScanLine();
        countFrames(elapsed);
        if (fresh) {
            RetracerSetTickSpan(ticks > 0 ? ticks : 1);
            RetracerFrameTick(FrameCounter.load(), line, int32_t(elapsed));
        }
    }
    int id = g_timerId.load();
    if (g_runningSource->defer && id > 0) {
        int due = msToNextDue(elapsed);
        if (due > 1)
            g_runningSource->defer(id, due);
    }
    g_cb.previousEnd = vxplat_clock_ms();
    g_callbacksRunning.fetch_sub(1);
    t_inCallback = outer;
}

bool RetracerInit(int displayIndex)
{
    if (g_timerRunning.load())
        return true;
    LogPrintf("RetracerInit DisplayIdx=%d", displayIndex);
    vxllgui_ddrawinit();
    // The platform shows one display, the one the program's windows are on; it is
    // display 0 whatever index is asked for.
    LogPrintf("Retracer Display[%d]=%s \"%s\"  back=%x", 0, "Bildschirm", vxplat_is_headless() ? "headless" : "sdl", 0);
    LogPrintf("  xoffs=%d yoffs=%d", 0, 0);
    vxplat_display d;
    vxplat_display_get(&d);
    RetracerDisplayWidth = d.width;
    RetracerDisplayHeight = d.height;
    LogPrintf("Screen xs=%d ys=%d", d.width, d.height);
    if (WinMode.load() == 8)
        LogPrintf("WinMode 8: keine 16 Bit Farbtiefe, Darstellung wie WinMode 2");

    RetracerCalibrate();
    RetracerSplitLine = RetracerDisplayHeight / 2;
    retracer_framedivider = 1;
    FrameCounter = 0;
    g_cb = CallbackState{};
    RetracerResetScheduler();

    g_runningSource = g_timerSource;
    int id = g_runningSource->start(1, RetracerTimerProc, nullptr);
    if (id == 0) {
        LogPrintf("RetracerInit: 1-ms-Zeitgeber nicht gestartet");
        return false;
    }
    g_timerId = id;
    g_timerRunning = true;
    return true;
}

void RetracerSetTimerSource(const RetracerTimerSource* source)
{
    g_timerSource = source ? source : &g_platformTimer;
}

bool RetracerTimerRunning()
{
    return g_timerRunning.load();
}

void RetracerStop()
{
    g_timerRunning = false;
    if (int id = g_timerId.exchange(0))
        g_runningSource->stop(id);
    ButtonsFlush();   // no tick will take a release that still waits
    g_denseWanted = 0;
    g_cb = CallbackState{};
    RetracerResetScheduler();
}

void RetracerWake()
{
    int id = g_timerId.load();
    if (id > 0 && g_runningSource->wake)
        g_runningSource->wake(id);
}

void RetracerRequestTrace()
{
    RetracerTraceRequest = true;
    RetracerWake();
}

bool WaitTimerTicks()
{
    if (t_inCallback || !g_timerRunning.load())
        return true;
    // A callback every millisecond while this waits, from the next one on.
    g_denseWanted.fetch_add(1);
    RetracerWake();
    bool done = waitForThreeCallbacks();
    g_denseWanted.fetch_sub(1);
    return done;
}
