// The game's frame timer.
//
// Headless: ten virtual minutes on a 60 Hz beam with a window and two dirty rectangles;
// counts logic ticks and frame steps (60,000 and 36,000 due) and the missed ones (ticks
// or steps short, and frame steps that had to be caught up before a draw); the wall time
// is the benchmark's time.
//
// On the sdl backend (a display is needed, e.g. under xvfb-run): FRAME_BENCH_SECONDS
// (default 60) of our timer, logging the interval between logic ticks and between draws,
// and then as long with a plain 1 ms SDL_AddTimer callback that keeps the same books (a
// logic tick per 10 ms of SDL_GetTicks, a draw per 1/60 s); in between our platform's
// own 1 ms periodic timer with those plain books, which tells the timer thread's jitter
// apart from the scheduler's. The fair pairing of our frame timer is the same frame timer
// (callback, scheduler and both presents) on SDL_AddTimer's 1 ms timer. Reported in
// microseconds: the 50th and 99th percentile and the maximum of each interval; the frame
// timer's runs also give the process's CPU seconds per 20 s, the 1 ms timer's calls per
// second and the process's CPU time per call.
#include "game/shell/folders.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/state.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/services.h"
#include "vexa/core/image/image.h"
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/window/llwindow.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

namespace {

intptr_t ignoreEvent(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

// The game's folders in a scratch place, so that the timer's files and log go there.
void scratchFolders()
{
    static std::string dir;
    if (dir.empty()) {
        char tmpl[] = "/tmp/frame_bench_XXXXXX";
        dir = mkdtemp(tmpl) ? tmpl : "/tmp";
        setenv("XDG_DATA_HOME", dir.c_str(), 1);
        setenv("HOME", dir.c_str(), 1);
    }
    ForgetFolders();
    SetUpFolders();
}

int64_t nowUs()
{
    using namespace std::chrono;
    return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Times of events, written by one thread while the other only waits.
struct Times {
    std::vector<int64_t> at;
    std::atomic<size_t> n{0};
    explicit Times(size_t capacity) : at(capacity) {}
    void mark()
    {
        size_t i = n.load(std::memory_order_relaxed);
        if (i < at.size()) {
            at[i] = nowUs();
            n.store(i + 1, std::memory_order_release);
        }
    }
};

struct Spread {
    int64_t p50 = 0, p99 = 0, max = 0;
};

Spread intervals(const Times& t)
{
    std::vector<int64_t> d;
    size_t n = t.n.load(std::memory_order_acquire);
    for (size_t i = 1; i < n; i++)
        d.push_back(t.at[i] - t.at[i - 1]);
    Spread s;
    if (d.empty())
        return s;
    std::sort(d.begin(), d.end());
    s.p50 = d[d.size() / 2];
    s.p99 = d[std::min(d.size() - 1, d.size() * 99 / 100)];
    s.max = d.back();
    return s;
}

void report(benchmark::State& state, const char* what, const Spread& s)
{
    state.counters[std::string(what) + "_p50_us"] = double(s.p50);
    state.counters[std::string(what) + "_p99_us"] = double(s.p99);
    state.counters[std::string(what) + "_max_us"] = double(s.max);
}

int benchSeconds()
{
    const char* s = std::getenv("FRAME_BENCH_SECONDS");
    int n = s ? std::atoi(s) : 60;
    return n > 0 ? n : 60;
}

// ---- headless -------------------------------------------------------------------------

struct HeadlessCount {
    int64_t logic = 0, steps = 0, draws = 0, caughtUp = 0, stepsSinceDraw = 0;
};
HeadlessCount g_count;

void countFrame(int kind)
{
    if (kind == GameFrameLogic)
        g_count.logic++;
    if (kind == GameFrameStep) {
        g_count.steps++;
        g_count.stepsSinceDraw++;
    }
    if (kind == GameFrameDraw) {
        g_count.draws++;
        if (g_count.stepsSinceDraw > 1)
            g_count.caughtUp += g_count.stepsSinceDraw - 1;
        g_count.stepsSinceDraw = 0;
    }
}

void BM_Headless_TenVirtualMinutes(benchmark::State& state)
{
    setenv("VEXA_BACKEND", "headless", 1);
    scratchFolders();
    vxplat_stop();
    vxplat_start();
    vxllgui_init();
    vxplat_display d;
    vxplat_display_get(&d);
    d.width = 1024;
    d.height = 768;
    d.refresh = 60;
    vxheadless_set_display(d);
    vxheadless_set_beam_readable(true);
    vxllgui_window window;
    vxllgui_open(&window, ignoreEvent, nullptr, 0, 0, 1024, 768, "Quorbel-D1", vxllgui_options{});
    vxllgui_initdirectx(&window, true, false, false);
    vxImage picture;
    picture.load("xs=1024,ys=768,directx,bgcolor=102030,nostdout");
    PresentWindow = &window;
    ScreenPicture = &picture;
    PauseDrawing = false;
    WaitAfterPresent = true;
    AddDrawRect(100, 100, 64, 64);
    AddDrawRect(100, 500, 64, 64);
    SetGameFrameTick(countFrame);
    RetracerInit(0);
    // Up to the first frame step, so that whole frames are counted (a pass before this one
    // left its own count).
    g_count = HeadlessCount{};
    while (g_count.steps == 0)
        vxheadless_advance(1);

    constexpr uint32_t minutes = 10;
    for (auto _ : state) {
        g_count = HeadlessCount{};
        vxheadless_advance(minutes * 60 * 1000);
        vxheadless_clear_records();
    }
    int64_t runs = int64_t(state.iterations());
    int64_t missed = std::max<int64_t>(0, 60000 - g_count.logic) + std::max<int64_t>(0, 36000 - g_count.steps) +
                     g_count.caughtUp;
    state.counters["logic_ticks"] = double(g_count.logic);
    state.counters["frame_steps"] = double(g_count.steps);
    state.counters["draws"] = double(g_count.draws);
    state.counters["missed"] = double(missed);
    state.counters["runs"] = double(runs);

    RetracerStop();
    SetGameFrameTick(nullptr);
    PresentWindow = nullptr;
    ScreenPicture = nullptr;
    DelDrawRects();
    vxllgui_close(&window);
    vxplat_stop();
}
BENCHMARK(BM_Headless_TenVirtualMinutes)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- sdl ------------------------------------------------------------------------------

bool haveDisplay()
{
    return std::getenv("DISPLAY") || std::getenv("WAYLAND_DISPLAY");
}

// Starts the sdl backend afresh; false (the benchmark skipped) without a display.
bool startSdl(benchmark::State& state)
{
    if (!haveDisplay()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return false;
    }
    setenv("VEXA_BACKEND", "sdl", 1);
    scratchFolders();
    vxplat_stop();
    if (vxplat_start() != vxplat_sdl) {
        state.SkipWithError("the sdl backend did not start");
        return false;
    }
    return true;
}

Times* g_logicTimes = nullptr;
Times* g_drawTimes = nullptr;

void timeFrame(int kind)
{
    if (kind == GameFrameLogic)
        g_logicTimes->mark();
    if (kind == GameFrameDraw)
        g_drawTimes->mark();
}

// The process's CPU time so far, in seconds (every thread: the timer's, the main thread's
// uploads of the presented pictures).
double cpuSeconds()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

// The 1 ms timer's calls of the frame timer, counted alike for every timer: a timer that
// calls less often than every millisecond also costs less.
std::atomic<int64_t> g_timerCalls{0};
struct CountedCall {
    void (*callback)(void*);
    void* data;
};
CountedCall g_countedCall;

void countedCallback(void*)
{
    g_timerCalls.fetch_add(1, std::memory_order_relaxed);
    g_countedCall.callback(g_countedCall.data);
}

int countedPlatformStart(int periodMs, void (*callback)(void*), void* data)
{
    g_countedCall = CountedCall{callback, data};
    return vxplat_periodic_start(periodMs, countedCallback, nullptr);
}

const RetracerTimerSource g_countedPlatformSource = {countedPlatformStart, vxplat_periodic_stop, vxplat_periodic_defer,
                                                     vxplat_periodic_wake};

// The game's frame timer with its two presents per frame, on the given 1 ms timer.
void frameTimerRun(benchmark::State& state, const RetracerTimerSource* source)
{
    if (!startSdl(state))
        return;
    int seconds = benchSeconds();
    vxllgui_init();
    Times logic(size_t(seconds) * 200 + 100), draws(size_t(seconds) * 300 + 100);
    g_logicTimes = &logic;
    g_drawTimes = &draws;
    vxllgui_window window;
    vxllgui_open(&window, ignoreEvent, nullptr, 0, 0, 1024, 768, "Quorbel-D1", vxllgui_options{});
    vxllgui_initdirectx(&window, true, false, false);
    vxImage picture;
    picture.load("xs=1024,ys=768,directx,bgcolor=102030,nostdout");
    PresentWindow = &window;
    ScreenPicture = &picture;
    PauseDrawing = false;
    WaitAfterPresent = true;
    AddDrawRect(100, 100, 64, 64);
    AddDrawRect(100, 500, 64, 64);
    SetGameFrameTick(timeFrame);
    RetracerSetTimerSource(source);
    double cpu = 0;
    int64_t calls = 0;
    for (auto _ : state) {
        RetracerInit(0);
        logic.n = 0;
        draws.n = 0;
        int64_t callsBefore = g_timerCalls.load();
        double before = cpuSeconds();
        uint32_t start = vxplat_clock_ms();
        while (vxplat_clock_ms() - start < uint32_t(seconds) * 1000) {
            vxllgui_pumpmessages();
            vxplat_sleep_ms(5);
        }
        cpu += cpuSeconds() - before;
        calls += g_timerCalls.load() - callsBefore;
        PauseDrawing = true;
        WaitTimerTicks();
        RetracerStop();
        PauseDrawing = false;
    }
    RetracerSetTimerSource(nullptr);
    report(state, "logic", intervals(logic));
    report(state, "draw", intervals(draws));
    state.counters["detection"] = retracer_scanlinedetectionworks.load() ? 1 : 0;
    state.counters["logic_ticks"] = double(logic.n.load());
    state.counters["draws"] = double(draws.n.load());
    state.counters["cpu_s_per_20s"] = cpu / double(state.iterations()) * 20.0 / seconds;
    state.counters["timer_calls_per_s"] = double(calls) / double(state.iterations()) / seconds;
    state.counters["cpu_us_per_timer_call"] = calls ? cpu * 1e6 / double(calls) : 0;
    SetGameFrameTick(nullptr);
    PresentWindow = nullptr;
    ScreenPicture = nullptr;
    DelDrawRects();
    vxllgui_close(&window);
    vxplat_stop();
}

void BM_Sdl_OurFrameTimer(benchmark::State& state)
{
    frameTimerRun(state, &g_countedPlatformSource);
}
BENCHMARK(BM_Sdl_OurFrameTimer)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The fair pairing: the same frame timer, callback and presents, on SDL's 1 ms timer.
struct SdlTimerCall {
    void (*callback)(void*);
    void* data;
};
SdlTimerCall g_sdlTimerCall;

Uint32 sdlTimerCallback(Uint32 interval, void*)
{
    g_timerCalls.fetch_add(1, std::memory_order_relaxed);
    g_sdlTimerCall.callback(g_sdlTimerCall.data);
    return interval;
}

int sdlTimerStart(int periodMs, void (*callback)(void*), void* data)
{
    if (SDL_InitSubSystem(SDL_INIT_TIMER) != 0)
        return 0;
    g_sdlTimerCall = SdlTimerCall{callback, data};
    return SDL_AddTimer(Uint32(periodMs), sdlTimerCallback, nullptr);
}

void sdlTimerStop(int id)
{
    SDL_RemoveTimer(id);
    SDL_Delay(20);   // a callback under way ends
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}

const RetracerTimerSource g_sdlTimerSource = {sdlTimerStart, sdlTimerStop, nullptr, nullptr};

void BM_Sdl_SdlTimerSamePresents(benchmark::State& state)
{
    frameTimerRun(state, &g_sdlTimerSource);
}
BENCHMARK(BM_Sdl_SdlTimerSamePresents)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// The peer: SDL's own 1 ms timer, keeping the same books.
struct PlainBooks {
    Times* logic;
    Times* draws;
    uint32_t start = 0, previous = 0;
    uint32_t tenMs = 0;
    int64_t frame = 0;
};

Uint32 plainCallback(Uint32 interval, void* data)
{
    PlainBooks* b = static_cast<PlainBooks*>(data);
    uint32_t now = SDL_GetTicks();
    b->tenMs += now - b->previous;
    b->previous = now;
    while (b->tenMs >= 10) {
        b->tenMs -= 10;
        b->logic->mark();
    }
    int64_t frame = int64_t(now - b->start) * 60 / 1000;
    if (frame != b->frame) {
        b->frame = frame;
        b->draws->mark();
    }
    return interval;
}

void platformCallback(void* data)
{
    plainCallback(1, data);
}

// Our platform's 1 ms periodic timer with the same plain books: tells the timer thread's
// own jitter apart from the frame scheduler's.
void BM_Sdl_PlatformPeriodicTimer(benchmark::State& state)
{
    if (!startSdl(state))
        return;
    int seconds = benchSeconds();
    Times logic(size_t(seconds) * 200 + 100), draws(size_t(seconds) * 300 + 100);
    for (auto _ : state) {
        PlainBooks books{&logic, &draws};
        books.start = books.previous = SDL_GetTicks();
        int id = vxplat_periodic_start(1, platformCallback, &books);
        uint32_t start = vxplat_clock_ms();
        while (vxplat_clock_ms() - start < uint32_t(seconds) * 1000)
            vxplat_sleep_ms(5);
        vxplat_periodic_stop(id);
    }
    report(state, "logic", intervals(logic));
    report(state, "draw", intervals(draws));
    state.counters["logic_ticks"] = double(logic.n.load());
    state.counters["draws"] = double(draws.n.load());
    vxplat_stop();
}
BENCHMARK(BM_Sdl_PlatformPeriodicTimer)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Sdl_PlainAddTimer(benchmark::State& state)
{
    if (!haveDisplay()) {
        state.SkipWithError("no display (run under xvfb-run)");
        return;
    }
    int seconds = benchSeconds();
    vxplat_stop();
    if (SDL_InitSubSystem(SDL_INIT_TIMER) != 0) {
        state.SkipWithError("SDL's timer did not start");
        return;
    }
    Times logic(size_t(seconds) * 200 + 100), draws(size_t(seconds) * 300 + 100);
    for (auto _ : state) {
        PlainBooks books{&logic, &draws};
        books.start = books.previous = SDL_GetTicks();
        SDL_TimerID id = SDL_AddTimer(1, plainCallback, &books);
        SDL_Delay(uint32_t(seconds) * 1000);
        SDL_RemoveTimer(id);
        SDL_Delay(20);   // a callback under way ends
    }
    report(state, "logic", intervals(logic));
    report(state, "draw", intervals(draws));
    state.counters["logic_ticks"] = double(logic.n.load());
    state.counters["draws"] = double(draws.n.load());
    SDL_QuitSubSystem(SDL_INIT_TIMER);
}
BENCHMARK(BM_Sdl_PlainAddTimer)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
