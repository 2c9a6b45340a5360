// The main loop's rows, its timer duties and the end through the curtain.
#include "game/shell/startup/mainloop.h"

#include "game/shell/codequeue.h"
#include "game/shell/frames/buttons.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/log.h"
#include "game/shell/sound/gamesound.h"
#include "game/shell/startup/control.h"
#include "game/shell/startup/gamemain.h"
#include "game/shell/startup/mainwindow.h"
#include "game/shell/state.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/window/llwindow.h"
#include "vexa/gui/window/window.h"

#include <atomic>

int32_t TimerEventCount;

namespace {

std::atomic<LoadMenuFunction> g_loadMenu{nullptr};
std::atomic<EventHandlerFunction> g_handleMenuEvent{nullptr};
std::atomic<EventHandlerFunction> g_handleGameEvent{nullptr};

void handOn(const std::atomic<EventHandlerFunction>& entry, int code)
{
    if (EventHandlerFunction f = entry.load())
        f(code);
}

// Row 4: the keys that set a flag of their own; each press is queued beside it as well,
// a held key's repeat only while none of the key waits.
void setKeyFlag(int code)
{
    std::atomic<bool>* flag = nullptr;
    switch (code) {
    case vxkey_left:
        flag = &KeyLeft;
        break;
    case vxkey_right:
        flag = &KeyRight;
        break;
    case vxkey_up:
        flag = &KeyUp;
        break;
    case vxkey_down:
        flag = &KeyDown;
        break;
    case vxkey_space:
        flag = &KeySpace;
        break;
    case 'S':   // with Shift or Caps Lock
        code = 's';
        [[fallthrough]];
    case 's':
        flag = &KeyS;
        break;
    case 'X':
        code = 'x';
        [[fallthrough]];
    case 'x':
        flag = &KeyX;
        break;
    default:
        return;
    }
    *flag = true;
    if (vxevent_takenkind() == vxinput_repeat)
        QueueKeyRepeat(code);
    else
        QueueKeyPress(code);
}

// The main window's mouse buttons' codes: presses, releases and double clicks.
constexpr int ButtonCodeIndexes[] = {vxviewcode_leftdown,   vxviewcode_leftup,    vxviewcode_leftdouble,
                                     vxviewcode_rightdown,  vxviewcode_rightup,   vxviewcode_rightdouble,
                                     vxviewcode_middledown, vxviewcode_middleup};

bool buttonCode(const vxWindow* w, int code)
{
    for (int index : ButtonCodeIndexes)
        if (code == w->head.codes[index])
            return true;
    return false;
}

// Row 6, for every pointer event: a move or a button's press, release or double click.
// The position is the pointer's wherever it comes from, so a press that follows no move
// (the moves were drained while a game started) is taken where it happened.
bool pointerCode(const vxWindow* w, int code)
{
    return code == w->head.codes[vxviewcode_move] || buttonCode(w, code);
}

// The game's input that came while a restart loaded (GameRestarting), oldest first: keys'
// presses, the mouse buttons' codes and the wheel's steps. A held key's repeats are not
// kept: they would fill the room before a later key.
CodeQueue g_heldForGame;

bool gameInput(const vxWindow* w, int code)
{
    if (code > 0 && code < vxkey_release)
        return vxevent_takenkind() != vxinput_repeat;
    return buttonCode(w, code) || code == w->head.codes[vxviewcode_wheelup] ||
           code == w->head.codes[vxviewcode_wheeldown];
}

// The game's handler gets the code while the game runs, after what was held for it; while
// a restart loads it is held. The restart sets GameRestarting before it clears
// GameRunning, and its end sets GameRunning before it clears GameRestarting, so a second
// look at GameRunning after the two finds a game that became running between them.
void handToGame(const vxWindow* w, int code)
{
    bool running = GameRunning.load();
    if (!running) {
        if (GameRestarting.load()) {
            if (gameInput(w, code))
                CodeQueuePut(g_heldForGame, code);
            return;
        }
        running = GameRunning.load();
    }
    if (!running) {
        CodeQueueClear(g_heldForGame);   // a restart that ended with the game
        return;
    }
    for (int32_t held; GameRunning.load() && (held = CodeQueueTake(g_heldForGame)) != 0;)
        handOn(g_handleGameEvent, held);
    if (GameRunning.load())
        handOn(g_handleGameEvent, code);
}

// Rows 7 to 13: the buttons (frames/buttons.h: a release waits until the frame timer's
// ticks have seen the press).
void takePress()
{
    PressX = MouseX.load();
    PressY = MouseY.load();
}

void mouseButtons(const vxWindow* w, int code)
{
    const int* c = w->head.codes;
    if (code == c[vxviewcode_leftdown]) {
        ButtonPressed(vxbutton_left, false);
        takePress();
    }
    if (code == c[vxviewcode_leftdouble])
        ButtonPressed(vxbutton_left, true);
    if (code == c[vxviewcode_leftup])
        ButtonReleased(vxbutton_left);
    if (code == c[vxviewcode_rightdown] || code == c[vxviewcode_rightdouble]) {
        ButtonPressed(vxbutton_right, code == c[vxviewcode_rightdouble]);
        if (code == c[vxviewcode_rightdown])
            takePress();
    }
    if (code == c[vxviewcode_rightup])
        ButtonReleased(vxbutton_right);
    if (code == c[vxviewcode_middledown]) {
        ButtonPressed(vxbutton_middle, false);
        takePress();
    }
    if (code == c[vxviewcode_middleup])
        ButtonReleased(vxbutton_middle);
}

} // namespace

void SetMenuEntries(LoadMenuFunction loadMenu, EventHandlerFunction handleMenuEvent)
{
    g_loadMenu = loadMenu;
    g_handleMenuEvent = handleMenuEvent;
}

void SetGameEventHandler(EventHandlerFunction handleGameEvent)
{
    g_handleGameEvent = handleGameEvent;
}

void RunLoadMenu()
{
    if (LoadMenuFunction f = g_loadMenu.load())
        f();
}

bool MainLoopEvent(int code)
{
    vxWindow* w = MainWindow;
    int mode = WinMode.load();
    if (code == w->windowCodes[vxwincode_painted] &&
        (mode == 2 || mode == 3 || mode == 6 || mode == 7 || mode == 8))
        vxllgui_ddfillrect(&w->platformWindow, 0, 0, WindowWidth, WindowHeight, 0x000001);
    if (code == vxkey_f7)
        RetracerRequestTrace();
    if (code == vxkey_f10)
        return true;
    setKeyFlag(code);
    if (code < 200)
        TypedChar = code;
    if (pointerCode(w, code)) {
        int32_t x, y;
        PointerToPicture(w->getMouseX(), w->getMouseY(), &x, &y);
        MouseX = x;
        MouseY = y;
    }
    mouseButtons(w, code);
    // The session's end (the desktop logs out or the process is asked to end) closes
    // the window as its close box does.
    if (code == w->head.codes[0] || code == vxev_sessionend || EndRequested.load()) {
        EndWithCurtain();
        return true;
    }
    if (!CurtainRunning.load()) {
        if (MenuRunning.load())
            handOn(g_handleMenuEvent, code);
        handToGame(w, code);
    }
    if (code == w->windowCodes[vxwincode_activated]) {
        PauseDrawing = SavedPauseDrawing.load();
        LogPrintf("Fenster wieder aktiviert");
    }
    if (code == w->windowCodes[vxwincode_deactivated]) {
        SavedPauseDrawing = PauseDrawing.load();
        PauseDrawing = true;
        LogPrintf("Fenster deaktiviert");
    }
    if (code == GameTimer->eventCode && RunTimerDuties())
        return true;
    // A sound started while the timer rested: its steps are polled from now on.
    if (code == SoundStartCode() && GameTimer->interval > 10)
        GameTimer->start(10);
    if (RestartRequested.load()) {
        LogPrintf("Aufl\366sung ge\344ndert, Neustart");  // "Auflösung geändert, Neustart"
        PauseDrawing = true;
        WaitTimerTicks();
        return true;
    }
    if (DeferredRequested.load())
        RunDeferredCallback();
    return false;
}

void RunMainLoop()
{
    while (vxisrunning()) {
        if (MainLoopEvent(vxevent_wait()))
            return;
    }
}

bool RunTimerDuties()
{
    PollSound();
    // The duties count in steps of 10 ms. While a sound plays they run every 10 ms, as
    // its steps want; else every 250 ms, so that a menu at rest does not wake the program
    // a hundred times a second (a stop file is still found within a quarter second).
    int interval = GameTimer->interval;
    TimerEventCount += interval >= 10 ? interval / 10 : 1;
    if (interval > 0) {
        int wanted = SoundNeedsPolling() ? 10 : 250;
        if (wanted != interval)
            GameTimer->start(wanted);
        SoundPollingRests(wanted > 10);
    }
    if (TimerEventCount >= 100) {
        TimerEventCount = 0;
        FullPresents = 2;
        int mode = WinMode.load();
        if (mode == 1 || mode == 4)
            RetracerSplitLine = vxllgui_clienty(&MainWindow->platformWindow) +
                                (mode == 1 ? GameScreenHeight / 2 : GameScreenHeight / 4);
        if (vxllgui_surfacelost()) {
            RedrawRequest = true;
            vxllgui_clearsurfacelost();
        }
    }
    if (!StopFileExists())
        return false;
    LogPrintf("Stopdatei gefunden");
    PauseDrawing = true;
    WaitTimerTicks();
    DeleteStopFile();
    return true;
}

bool StopFileEndsTheBox()
{
    if (!StopFileExists())
        return false;
    LogPrintf("Stopdatei gefunden");
    DeleteStopFile();
    return true;
}

void EndWithCurtain()
{
    LogPrintf("Fenster geschlossen");
    RotorCountdown = 120;
    CurtainNextPicture = nullptr;
    CurtainSpeed = 8;
    CurtainRunning = true;
    // The curtain closes on the frame timer's thread. A deferred callback it asks for
    // (a game's start or the return to the menu was under way) runs here, as the loop
    // would have run it; without a frame timer nothing would ever close it.
    uint32_t start = vxplat_clock_ms();
    while (CurtainRunning.load() && RetracerTimerRunning() && vxplat_clock_ms() - start < CurtainEndWaitMs) {
        vxwait_seconds(0.1);
        RunDeferredCallback();
    }
    PauseDrawing = true;
    WaitTimerTicks();
    LogPrintf("  ok");
}
