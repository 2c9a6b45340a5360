// The frame scheduler: logic ticks every 10 ms, frame steps and draws, the presents of
// the two halves behind the beam, the adaptive frame divider and the F7 trace.
#include "game/shell/folders.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/frames/retracer_internal.h"
#include "game/shell/log.h"
#include "game/shell/state.h"
#include "vexa/core/files/curdir.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

enum PresentState { Idle = 0, UpperDue = 1, LowerDue = 2 };

struct Scheduler {
    uint32_t previousElapsed = 0;  // elapsed ms of the previous tick
    uint32_t tenMs = 0;            // accumulators
    uint32_t oneSecond = 0;
    int32_t lastStepped = 0;       // frame number of the last frame step
    int steps = 0, draws = 0;      // in the current second
    int slowSeconds = 0;
    int presentState = Idle;
    int32_t tickSpan = 1;          // ticks of 1 ms this scheduler tick stands for
};
Scheduler g_s;

constexpr int TraceLength = 200;
struct Trace {
    int32_t line[TraceLength], elapsed[TraceLength], frame[TraceLength], calls[TraceLength],
        split[TraceLength];
    int next = 0;
    int open = -1;   // the entry of the tick under way
};
Trace g_trace;

// Frames begun since the last frame step (the counter may wrap).
int32_t framesAhead(int32_t frame)
{
    return int32_t(uint32_t(frame) - uint32_t(g_s.lastStepped));
}

void writeTrace()
{
    ChdirDataDir();
    std::string path = vxpath_resolve("retracerdebug.txt");
    std::FILE* f = std::fopen(path.c_str(), "wbe");
    if (!f)
        return;
    for (int i = 0; i < TraceLength; i++)
        std::fprintf(f, "frame=%6d  ms=%6d  ln=%4d  call=%02x   midln=%4d\r\n", g_trace.frame[i],
                     g_trace.elapsed[i], g_trace.line[i], g_trace.calls[i], g_trace.split[i]);
    std::fclose(f);
}

// Once a second: raises the divider after seconds in which the draws fell behind the
// frame steps.
void adaptDivider()
{
    int divider = retracer_framedivider.load() > 0 ? retracer_framedivider.load() : 1;
    int deficit = g_s.draws - g_s.steps / divider;
    g_s.draws = g_s.steps = 0;
    if (!AdaptiveFrameDivider.load() || RetracerGrace.load() != 0) {
        g_s.slowSeconds = 0;
        return;
    }
    g_s.slowSeconds = deficit < -3 ? g_s.slowSeconds + 1 : 0;
    if (divider == 1 && g_s.slowSeconds > 3) {
        retracer_framedivider = 2;
        LogPrintf("retracer: Framerate->2");
        g_s.slowSeconds = 0;
    } else if (divider == 2 && g_s.slowSeconds > 6) {
        retracer_framedivider = 3;
        LogPrintf("retracer: Framerate->3");
        g_s.slowSeconds = 0;
    }
}

// One step of the present state machine; false when it waits.
bool presentStep(int32_t frame, int32_t line)
{
    int32_t split = RetracerSplitLine.load();
    switch (g_s.presentState) {
    case Idle: {
        int32_t divider = retracer_framedivider.load() > 0 ? retracer_framedivider.load() : 1;
        if (framesAhead(frame) < divider)
            return false;
        // Every frame gets its step, missed ones too, then one draw.
        while (framesAhead(frame) > 0) {
            FrameCallback(RetracerFrameStepEvent);
            g_s.lastStepped++;
            g_s.steps++;
        }
        FrameCallback(RetracerDrawEvent);
        g_s.draws++;
        if (!retracer_scanlinedetectionworks.load())
            return false;
        g_s.presentState = UpperDue;
        return true;
    }
    case UpperDue:
        if (line <= split && framesAhead(frame) == 0)
            return false;
        FrameCallback(RetracerPresentUpper);
        g_s.presentState = LowerDue;
        return true;
    default:
        if ((line >= split || line <= 0) && framesAhead(frame) == 0)
            return false;
        FrameCallback(RetracerPresentLower);
        g_s.presentState = Idle;
        return true;
    }
}

} // namespace

void RetracerResetScheduler()
{
    g_s = Scheduler{};
    g_trace.next = 0;
    g_trace.open = -1;
}

void RetracerSetTickSpan(int32_t ticks)
{
    g_s.tickSpan = ticks > 0 ? ticks : 1;
}

int RetracerMsToLogicTick()
{
    return int(10 - g_s.tenMs % 10);
}

bool RetracerUpperPresentDue()
{
    return g_s.presentState == UpperDue;
}

void RetracerTraceCall(int bits)
{
    if (g_trace.open >= 0)
        g_trace.calls[g_trace.open] |= bits;
}

void RetracerFrameTick(int32_t frame, int32_t scanLine, int32_t elapsedMs)
{
    bool tracing = RetracerTraceRequest.load();
    if (tracing) {
        int i = g_trace.next;
        g_trace.line[i] = scanLine;
        g_trace.elapsed[i] = elapsedMs;
        g_trace.frame[i] = frame;
        g_trace.calls[i] = 0;
        g_trace.split[i] = RetracerSplitLine.load();
        g_trace.open = i;
    }

    retracer_frame = frame;
    uint32_t elapsed = uint32_t(elapsedMs);
    uint32_t delta = elapsed - g_s.previousElapsed;
    g_s.previousElapsed = elapsed;
    g_s.tenMs += delta;
    g_s.oneSecond += delta;
    while (g_s.tenMs >= 10) {
        g_s.tenMs -= 10;
        FrameCallback(RetracerLogicTick);
    }
    if (g_s.oneSecond >= 1000) {
        g_s.oneSecond -= 1000;
        adaptDivider();
    }
    // Lowered once for each millisecond's tick this one stands for.
    int32_t grace = RetracerGrace.load();
    if (grace > 0)
        RetracerGrace.compare_exchange_strong(grace, grace - std::min(grace, g_s.tickSpan));   // a new grace set meanwhile wins
    g_s.tickSpan = 1;

    while (presentStep(frame, scanLine)) {
    }

    if (tracing) {
        g_trace.open = -1;
        if (++g_trace.next == TraceLength) {
            g_trace.next = 0;
            RetracerTraceRequest = false;
            writeTrace();
        }
    }
}
