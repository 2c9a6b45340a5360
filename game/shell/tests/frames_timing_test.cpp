// The frame timer's rhythm on virtual time: the calibration, logic ticks, frame steps
// and draws, the two half presents per frame, the adaptive divider, the wait for the
// timer and the F7 trace.
#include "game/shell/tests/support/frames_fixture.h"
#include "vexa/core/app/events.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <regex>
#include <sstream>
#include <tuple>
#include <utility>
#include <vector>

namespace {

class FrameRhythm : public FrameTimer {
protected:
    // Starts the timer and runs 60 virtual seconds from the first frame step on, counting
    // the calls and presents of those seconds only; a logic tick every 10 ms.
    void runSixtySeconds()
    {
        startTimer();
        advanceToFrameStep();
        Frames = FrameRecorder{};
        vxheadless_clear_records();
        vxheadless_advance(60000);
        EXPECT_EQ(Frames.logic, 6000);
    }
};

// 250 samples, one a millisecond, whose scan line falls back (wraps) at the given times.
std::vector<int32_t> linesWrappingAt(const std::vector<int>& wraps)
{
    std::vector<int32_t> lines(CalibrationSamples);
    size_t next = 0;
    int since = 10;
    for (int t = 0; t < CalibrationSamples; t++) {
        if (next < wraps.size() && wraps[next] == t) {
            since = 0;
            next++;
        }
        lines[t] = 5 + 40 * since++;
    }
    return lines;
}

std::vector<int> evenWraps(int first, int last, int count)
{
    std::vector<int> w;
    for (int k = 0; k < count; k++)
        w.push_back(first + k * (last - first) / (count - 1));
    return w;
}

TEST(Calibration, FrameRateFromTheSamples)
{
    std::vector<int32_t> times(CalibrationSamples);
    for (int t = 0; t < CalibrationSamples; t++)
        times[t] = t;
    const struct {
        const char* what;
        std::vector<int> wraps;
        int failedRead;   // sample that reads -1, or -1 for none
        bool works;
        int wraps_, tproframe, fps;   // 0: not checked
    } cases[] = {
        {"60 Hz: 15 wraps from 10 ms to 243 ms", evenWraps(10, 243, 15), -1, true, 15, 1664, 60},
        {"140 fps is too fast", evenWraps(3, 241, 35), -1, false, 35, 0, 142},
        {"38 fps is too slow", evenWraps(5, 239, 10), -1, false, 10, 0, 38},
        {"one wrap gives no period", {100}, -1, false, 1, 0, 0},
        {"a failed read", evenWraps(10, 243, 15), 120, false, 0, 0, 0},
        {"a failed last read is no wrap", evenWraps(10, 243, 15), 249, false, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<int32_t> lines = linesWrappingAt(c.wraps);
        if (c.failedRead >= 0)
            lines[c.failedRead] = -1;
        CalibrationResult r = RetracerEvaluateSamples(times.data(), lines.data(), CalibrationSamples);
        EXPECT_EQ(r.works, c.works);
        EXPECT_EQ(r.wraps, c.wraps_);
        if (c.tproframe) {
            EXPECT_EQ(r.tproframe, c.tproframe);
        }
        if (c.fps) {
            EXPECT_EQ(r.fps, c.fps);
        }
    }
}

// The whole start-up on the beam model: its rate is the display's refresh in 40..130 Hz,
// else 60; an unreadable beam switches detection off and keeps the monitor's figures.
TEST_F(FrameTimer, InitCalibratesOnTheBeam)
{
    const struct {
        int refresh;
        bool readable, works;
        int fps;
    } cases[] = {{60, true, true, 60}, {75, true, true, 75}, {144, true, true, 60}, {60, false, false, 6000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.refresh);
        vxplat_display d;
        vxplat_display_get(&d);
        d.refresh = c.refresh;
        vxheadless_set_display(d);
        vxheadless_set_beam_readable(c.readable);
        std::remove(logFile().c_str());
        startTimer();
        EXPECT_EQ(retracer_scanlinedetectionworks.load(), c.works);
        // Measured over whole milliseconds: within one frame a second.
        EXPECT_NEAR(retracer_fps.load(), c.fps, c.works ? 1 : 0);
        if (c.works)
            EXPECT_NEAR(retracer_mspf.load(), 100000 / c.fps, 100000 / c.fps / 50);
        else
            EXPECT_EQ(retracer_mspf.load(), 1666);
        EXPECT_EQ(RetracerSplitLine.load(), 384);

        std::string samples = dataFile("retracer_initvalues.txt");
        std::istringstream in(samples);
        std::string line;
        int n = 0;
        while (std::getline(in, line)) {
            ASSERT_EQ(line.back(), '\r');
            // The first line has no difference; the others: time, line, difference.
            EXPECT_EQ(line.size(), n == 0 ? 10u : 16u) << line;
            n++;
        }
        EXPECT_EQ(n, CalibrationSamples);

        std::string l = log();
        EXPECT_NE(l.find("RetracerInit DisplayIdx=0"), std::string::npos);
        EXPECT_NE(l.find("Screen xs=1024 ys=768"), std::string::npos);
        EXPECT_NE(l.find("GetMonitorFrequency=" + std::to_string(c.works ? c.fps : 60)), std::string::npos);
        EXPECT_EQ(l.find("nulldurchgaenge=") != std::string::npos, c.readable);
        EXPECT_EQ(l.find("keine Strahlr\xFC" "cklauferkennung") != std::string::npos, !c.works);
        EXPECT_EQ(l.find("  [249] t= 249 ln=  -1") != std::string::npos, !c.readable);
        RetracerStop();
    }
}

// 60 virtual seconds: a logic tick every 10 ms, one frame step and one draw per display
// frame, and per frame one present of the upper half and then one of the lower half.
TEST_F(FrameRhythm, SixtySecondsWithTheBeam)
{
    showScreenPicture();
    // One dirty rectangle in each half keeps the presents small.
    AddDrawRect(0, 0, 2, 2);
    AddDrawRect(0, 400, 2, 2);
    FullPresents = 0;
    runSixtySeconds();
    ASSERT_TRUE(retracer_scanlinedetectionworks.load());
    EXPECT_EQ(Frames.steps, 3600);
    EXPECT_EQ(Frames.draws, 3600);
    EXPECT_EQ(Frames.mostStepsPerDraw, 1);
    auto presents = vxheadless_presents();
    ASSERT_EQ(presents.size(), 7200u);
    for (size_t i = 0; i < presents.size(); i++)
        ASSERT_EQ(presents[i].y, i % 2 == 0 ? 0 : 400) << i;   // upper, lower, upper, ...
}

// Without a readable beam the frames follow the clock and each draw presents the whole
// picture at once.
TEST_F(FrameRhythm, SixtySecondsWithoutTheBeam)
{
    vxheadless_set_beam_readable(false);
    showScreenPicture();
    runSixtySeconds();
    ASSERT_FALSE(retracer_scanlinedetectionworks.load());
    // 60000 ms at 16.66 ms (the period in whole 1/100 ms) a frame.
    EXPECT_GE(Frames.steps, 3601);
    EXPECT_LE(Frames.steps, 3602);
    EXPECT_EQ(Frames.draws, Frames.steps);
    EXPECT_EQ(Frames.mostStepsPerDraw, 1);
    auto presents = vxheadless_presents();
    ASSERT_EQ(presents.size(), size_t(Frames.draws));
    for (const auto& p : presents)
        ASSERT_TRUE(p.x == 0 && p.y == 0 && p.w == 1024 && p.h == 768);
}

// What the game sees of the timer over ten virtual seconds from its start: each call
// with the millisecond it came in (from the start), each present with its, and the
// callbacks the timer made for them.
struct Rhythm {
    std::vector<std::pair<uint32_t, int>> calls;
    std::vector<std::pair<uint32_t, int>> presents;   // time, first row
    int callbacks = 0;
};

// The calls other than logic ticks, each with the logic ticks made before it.
std::vector<std::tuple<uint32_t, int, int>> frameEvents(const Rhythm& r)
{
    std::vector<std::tuple<uint32_t, int, int>> events;
    int logic = 0;
    for (const auto& [time, kind] : r.calls) {
        if (kind == GameFrameLogic)
            logic++;
        else
            events.emplace_back(time, kind, logic);
    }
    return events;
}

// A timer whose callback comes every millisecond whatever it asks.
const RetracerTimerSource EveryMillisecond = {vxplat_periodic_start, vxplat_periodic_stop, nullptr, nullptr};

// A timer that sleeps to the next due tick keeps the rhythm of one that wakes every
// millisecond: the same calls in the same order in the same milliseconds, with and
// without the beam, while the logic ticks work and while they do nothing (then they
// run at the frames' calls, as many as came due, each before the frame's events) -- on
// far fewer callbacks.
TEST_F(FrameTimer, SleepingToTheNextDueTickKeepsTheRhythm)
{
    showScreenPicture();
    auto record = [this](bool beam, const RetracerTimerSource* source, bool logicWorks) {
        RetracerStop();
        vxheadless_set_beam_readable(beam);
        RetracerSetTimerSource(source);
        static bool logicNeeded;
        logicNeeded = logicWorks;
        SetLogicTicksNeeded([] { return logicNeeded; });
        // The same phase of the beam at each start: 50 ms are three frames at 60 Hz.
        vxheadless_advance(50 - vxplat_clock_ms() % 50);
        uint32_t t0 = vxplat_clock_ms();
        Rhythm r;
        Frames = FrameRecorder{};
        Frames.also = [&r, t0](int kind) { r.calls.emplace_back(vxplat_clock_ms() - t0, kind); };
        vxheadless_clear_records();
        int32_t callbacks = TimerCallbackCount.load();
        startTimer();
        vxheadless_advance(10000 - (vxplat_clock_ms() - t0));
        r.callbacks = TimerCallbackCount.load() - callbacks;
        for (const auto& p : vxheadless_presents())
            r.presents.emplace_back(p.time - t0, p.y);
        RetracerStop();
        Frames.also = nullptr;
        RetracerSetTimerSource(nullptr);
        SetLogicTicksNeeded(nullptr);
        return r;
    };
    record(true, &EveryMillisecond, true);   // the first start of a run takes longer
    for (bool beam : {true, false}) {
        SCOPED_TRACE(beam ? "with the beam" : "without the beam");
        Rhythm dense = record(beam, &EveryMillisecond, true);
        ASSERT_GT(dense.calls.size(), 1000u);
        EXPECT_GE(dense.presents.size(), beam ? 1000u : 500u);
        EXPECT_GE(dense.callbacks, 9500);
        for (bool logicWorks : {true, false}) {
            SCOPED_TRACE(logicWorks ? "logic ticks work" : "logic ticks idle");
            Rhythm sparse = record(beam, nullptr, logicWorks);
            if (logicWorks)
                EXPECT_EQ(sparse.calls, dense.calls);
            else
                EXPECT_EQ(frameEvents(sparse), frameEvents(dense));
            EXPECT_EQ(sparse.presents, dense.presents);
            // Calibration and the first frame take their 250 ms or so one a millisecond;
            // then a logic tick, a frame and (with the beam) the upper half's present.
            int wanted = 400 + (logicWorks ? 1000 : 0) + (beam ? 1200 : 600);
            EXPECT_LE(sparse.callbacks, wanted);
        }
    }
}

// Draws that take 45 ms fall behind the frame steps: after four slow seconds the
// divider goes to 2, after seven more to 3, and never while the grace time runs or the
// adaptive divider is off.
TEST_F(FrameTimer, SlowDrawsRaiseTheDivider)
{
    vxheadless_set_beam_readable(false);
    makePicture(&screen, 0x102030);
    ScreenPicture = &screen;   // drawn but not presented: no window
    const struct {
        const char* what;
        bool adaptive;
        int grace;
    } cases[] = {{"adaptive", true, 0}, {"after a grace time", true, 200}, {"fixed", false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        AdaptiveFrameDivider = c.adaptive;
        RetracerGrace = c.grace;
        retracer_framedivider = 1;
        uint32_t graceEnd = 0, to2 = 0, to3 = 0;
        bool changedInGrace = false;
        Frames = FrameRecorder{};
        Frames.also = [&](int kind) {
            if (kind != GameFrameDraw)
                return;
            uint32_t now = vxplat_clock_ms();
            if (RetracerGrace.load() > 0 && retracer_framedivider.load() != 1)
                changedInGrace = true;
            if (!graceEnd && RetracerGrace.load() == 0)
                graceEnd = now;
            if (!to2 && retracer_framedivider.load() == 2)
                to2 = now;
            if (!to3 && retracer_framedivider.load() == 3)
                to3 = now;
            vxplat_sleep_ms(45);
        };
        startTimer();
        uint32_t started = vxplat_clock_ms();   // the first callback comes 1 ms later
        vxheadless_advance(25000);
        EXPECT_FALSE(changedInGrace);
        if (!c.adaptive) {
            EXPECT_EQ(retracer_framedivider.load(), 1);
        } else if (c.grace == 0) {
            EXPECT_GE(to2 - started, 4000u);
            EXPECT_LE(to2 - started, 4100u);
            EXPECT_GE(to3 - to2, 6900u);
            EXPECT_LE(to3 - to2, 7100u);
            std::string l = log();
            EXPECT_NE(l.find("retracer: Framerate->2"), std::string::npos);
            EXPECT_NE(l.find("retracer: Framerate->3"), std::string::npos);
        } else {
            // The grace counts scheduler ticks; the seconds after it count again.
            EXPECT_GT(graceEnd - started, 5000u);
            EXPECT_GE(to2 - graceEnd, 3000u);
            EXPECT_LE(to2 - graceEnd, 4100u);
        }
        RetracerStop();
        Frames.also = nullptr;
    }
}

// While PauseDrawing holds, logic ticks and frame steps go on but nothing is drawn or
// presented; the main thread's wait returns once three more callbacks came.
TEST_F(FrameTimer, PauseDrawingAndTheWaitForTheTimer)
{
    showScreenPicture();
    startTimer();
    vxheadless_advance(100);
    ASSERT_GT(Frames.draws, 0);

    PauseDrawing = true;
    int32_t before = TimerCallbackCount.load();
    uint32_t t = vxplat_clock_ms();
    EXPECT_TRUE(WaitTimerTicks());
    EXPECT_EQ(TimerCallbackCount.load() - before, 3);
    EXPECT_EQ(vxplat_clock_ms() - t, 3u);
    Frames = FrameRecorder{};
    vxheadless_clear_records();
    vxheadless_advance(1000);
    EXPECT_EQ(Frames.logic, 100);
    EXPECT_GE(Frames.steps, 59);
    EXPECT_EQ(Frames.draws, 0);
    EXPECT_TRUE(vxheadless_presents().empty());

    // From inside the callback the wait returns at once instead of waiting for itself.
    bool waited = false;
    uint32_t insideBefore = 0, insideAfter = 0;
    Frames.also = [&](int kind) {
        if (kind != GameFrameLogic || waited)
            return;
        waited = true;
        insideBefore = vxplat_clock_ms();
        EXPECT_TRUE(WaitTimerTicks());
        insideAfter = vxplat_clock_ms();
    };
    vxheadless_advance(20);
    ASSERT_TRUE(waited);
    EXPECT_EQ(insideAfter, insideBefore);

    PauseDrawing = false;
    vxheadless_advance(100);
    EXPECT_GT(Frames.draws, 0);
    EXPECT_FALSE(vxheadless_presents().empty());
}

// A timer that cannot start is logged and nothing waits for it.
TEST_F(FrameTimer, ATimerThatCannotStartIsNotWaitedFor)
{
    vxwait_ms(10);   // the library's tick source has its timer before the slots run out
    std::vector<int> taken;
    for (int id; (id = vxplat_periodic_start(50, [](void*) {}, nullptr)) != 0;)
        taken.push_back(id);
    EXPECT_FALSE(RetracerInit(0));
    EXPECT_FALSE(RetracerTimerRunning());
    EXPECT_NE(log().find("RetracerInit: 1-ms-Zeitgeber nicht gestartet"), std::string::npos);
    uint32_t t = vxplat_clock_ms();
    EXPECT_TRUE(WaitTimerTicks());
    EXPECT_EQ(vxplat_clock_ms(), t);
    for (int id : taken)
        vxplat_periodic_stop(id);
    startTimer();   // a later start finds a slot
}

// The wait gives up after about a second when the callbacks stop coming (here: the
// clock moves inside another periodic callback, where no callback runs).
TEST_F(FrameTimer, TheWaitEndsWhenTheCallbacksStop)
{
    startTimer();
    bool result = true;
    uint32_t waited = 0;
    struct Job {
        bool* result;
        uint32_t* waited;
        int id;
    } job{&result, &waited, 0};
    job.id = vxplat_periodic_start(5, [](void* d) {
        Job* j = static_cast<Job*>(d);
        uint32_t t = vxplat_clock_ms();
        *j->result = WaitTimerTicks();
        *j->waited = vxplat_clock_ms() - t;
        vxplat_periodic_stop(j->id);
    }, &job);
    ASSERT_NE(job.id, 0);
    vxheadless_advance(5);
    EXPECT_FALSE(result);
    EXPECT_GE(waited, 1000u);
    EXPECT_LE(waited, 1001u);
    EXPECT_NE(log().find("WaitTimerTicks: Zeitgeber steht"), std::string::npos);
}

// F7: the next 200 scheduler ticks go to "retracerdebug.txt", one line each with the
// events of that tick as bits.
TEST_F(FrameTimer, TheTraceOfTwoHundredTicks)
{
    showScreenPicture();
    startTimer();
    vxheadless_advance(50);
    RetracerRequestTrace();
    vxheadless_advance(199);
    EXPECT_TRUE(RetracerTraceRequest.load());
    EXPECT_EQ(dataFile("retracerdebug.txt"), "");
    vxheadless_advance(1);
    EXPECT_FALSE(RetracerTraceRequest.load());

    std::istringstream in(dataFile("retracerdebug.txt"));
    std::regex shape(R"(frame=([ \d]{6})  ms=([ \d]{6})  ln=([ \d]{4})  call=([0-9a-f]{2})   midln= 384\r)");
    std::string line;
    int n = 0, previousMs = -1, ticks = 0, steps = 0, draws = 0, uppers = 0, lowers = 0;
    while (std::getline(in, line)) {
        std::smatch m;
        ASSERT_TRUE(std::regex_match(line, m, shape)) << line;
        int ms = std::stoi(m[2]);
        if (previousMs >= 0) {
            EXPECT_EQ(ms, previousMs + 1);
        }
        previousMs = ms;
        int bits = std::stoi(m[4], nullptr, 16);
        EXPECT_EQ(bits & ~0x3B, 0) << line;
        EXPECT_EQ(bits & 0x02, (bits & 0x08) ? 0x02 : 0) << line;   // a draw follows its step
        ticks += (bits & 0x01) != 0;
        steps += (bits & 0x02) != 0;
        draws += (bits & 0x08) != 0;
        uppers += (bits & 0x10) != 0;
        lowers += (bits & 0x20) != 0;
        n++;
    }
    EXPECT_EQ(n, 200);
    EXPECT_EQ(ticks, 20);
    EXPECT_GE(steps, 11);
    EXPECT_LE(steps, 13);
    EXPECT_EQ(draws, steps);
    EXPECT_NEAR(uppers, steps, 1);
    EXPECT_NEAR(lowers, steps, 1);
}

TEST_F(FrameTimer, ScanLineAndVideoMemory)
{
    // 60 Hz: every 50 ms a frame begins on the millisecond. Its top line reads 1, as 0
    // means the vertical blank (the last 5% of the frame).
    vxheadless_advance(50 - vxplat_clock_ms() % 50);
    EXPECT_EQ(RetracerGetScanLine(), 1);
    vxheadless_advance(8);
    EXPECT_EQ(RetracerGetScanLine(), 387);   // 807 lines a frame, blank included
    vxheadless_advance(8);
    EXPECT_EQ(RetracerGetScanLine(), 0);
    vxheadless_set_beam_readable(false);
    EXPECT_EQ(RetracerGetScanLine(), -1);

    VideoMemAtStart = vxllgui_videomemfree();
    {
        vxImage big;
        ASSERT_TRUE(big.load("xs=1024,ys=1024,directx,nostdout"));   // 4 MB
        LogVideoMemory();
    }
    LogVideoMemory();
    std::string l = log();
    EXPECT_NE(l.find("Verbrauch=4 MB   max. Verbrauch=4 MB"), std::string::npos);
    EXPECT_NE(l.find("Verbrauch=0 MB   max. Verbrauch=4 MB"), std::string::npos);
}

} // namespace
