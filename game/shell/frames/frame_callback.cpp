// The scheduler's events: the menu's and the edition's frame functions, the presents,
// the curtain and the deferred-callback handshake with the main thread.
#include "game/shell/frames/buttons.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/frames/retracer_internal.h"
#include "game/shell/state.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/events.h"
#include "vexa/core/platform/plat.h"

#include <atomic>
#include <mutex>

namespace {

std::atomic<FrameFunction> g_menuTick{nullptr};
std::atomic<FrameFunction> g_drawMenu{nullptr};
std::atomic<FrameFunction> g_stepAvatarEffect{nullptr};
std::atomic<GameFrameFunction> g_gameFrameTick{nullptr};
std::atomic<LogicNeedFunction> g_logicNeeded{nullptr};

void call(const std::atomic<FrameFunction>& fn)
{
    if (FrameFunction f = fn.load())
        f();
}

void callGame(int kind)
{
    if (GameFrameFunction f = g_gameFrameTick.load())
        f(kind);
}

bool drawing()
{
    return !PauseDrawing.load() && ScreenPicture.load() != nullptr;
}

// Trace bits of the events 1..5.
constexpr int TraceBits[] = {0, 0x01, 0x02, 0x08, 0x20, 0x10};

// Beyond this panel width the curtain is closed.
constexpr int32_t CurtainClosedAt = GameScreenWidth / 2 + 100;

// The deferred-callback flags change under this lock: the timer thread's request and
// the main thread's start are one step each, so a request can never be renewed in the
// moment the main thread takes it (which would run the callback twice).
std::mutex g_deferredLock;

// Wakes the main loop, which runs the deferred callback on its next code (its own timer
// may be 250 ms away).
void wakeMainLoop()
{
    static const int code = vxnewid();
    vxevent_post(code);
    vxplat_msg wake;
    wake.kind = vxmsg_wake;
    vxplat_post(wake);
}

// While closed with a deferred callback: requests it, and once it is done clears the
// handshake. True when the curtain may open.
bool deferredDone()
{
    std::lock_guard<std::mutex> g(g_deferredLock);
    if (!DeferredStarted.load() && !DeferredRequested.exchange(true))
        wakeMainLoop();
    if (!DeferredDone.load())
        return false;
    DeferredDone = false;
    DeferredRequested = false;
    DeferredStarted = false;
    DeferredCallback = nullptr;
    return true;
}

void curtainStep()
{
    if (!CurtainRunning.load())
        return;
    RetracerGrace = 1000;
    int32_t speed = CurtainSpeed.load();
    int32_t pos = CurtainPos.fetch_add(speed) + speed;
    if (pos < 0) {
        // Open; the position stays at 0, never below.
        CurtainPos = 0;
        CurtainRunning = false;
    }
    if (speed <= 0 || pos <= CurtainClosedAt)
        return;
    CurtainPos = CurtainClosedAt + 1;
    vxImage* next = CurtainNextPicture.load();
    ScreenPicture = next;
    if (DeferredCallback.load() && !deferredDone())
        return;   // closed until the main thread has run the callback
    CurtainSpeed = -speed;
    if (!next)
        CurtainRunning = false;   // stays closed over a black screen
}

} // namespace

void SetMenuFrameFunctions(FrameFunction menuTick, FrameFunction drawMenu, FrameFunction stepAvatarEffect)
{
    g_menuTick = menuTick;
    g_drawMenu = drawMenu;
    g_stepAvatarEffect = stepAvatarEffect;
}

void SetGameFrameTick(GameFrameFunction gameFrameTick)
{
    g_gameFrameTick = gameFrameTick;
}

void SetLogicTicksNeeded(LogicNeedFunction needed)
{
    g_logicNeeded = needed;
}

bool LogicTicksNeeded()
{
    LogicNeedFunction f = g_logicNeeded.load();
    return !f || f();
}

void FrameStep()
{
    call(g_menuTick);
    callGame(GameFrameStep);
    curtainStep();
}

void FrameDraw()
{
    call(g_drawMenu);
    callGame(GameFrameDraw);
}

void FrameCallback(int event)
{
    if (event < RetracerLogicTick || event > RetracerPresentUpper)
        return;
    RetracerTraceCall(TraceBits[event]);
    ButtonsTickBegin(event);
    switch (event) {
    case RetracerLogicTick:
        callGame(GameFrameLogic);
        call(g_stepAvatarEffect);
        break;
    case RetracerFrameStepEvent:
        FrameStep();
        break;
    case RetracerDrawEvent:
        if (!drawing())
            break;
        FrameDraw();
        if (!retracer_scanlinedetectionworks.load())
            PresentBand(0, GameScreenHeight, true);
        break;
    case RetracerPresentLower:
        if (drawing())
            PresentBand(GameScreenHeight / 2, GameScreenHeight / 2, true);
        break;
    case RetracerPresentUpper:
        if (drawing())
            PresentBand(0, GameScreenHeight / 2, false);
        break;
    }
    ButtonsTickEnd(event);
}

bool RunDeferredCallback()
{
    void (*callback)() = nullptr;
    {
        std::lock_guard<std::mutex> g(g_deferredLock);
        if (!DeferredRequested.load() || DeferredStarted.load())
            return false;
        DeferredStarted = true;
        DeferredRequested = false;
        callback = DeferredCallback.load();
    }
    if (callback)
        callback();
    std::lock_guard<std::mutex> g(g_deferredLock);
    DeferredDone = true;
    return true;
}
