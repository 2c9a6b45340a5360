// The main thread's event loop of a game program, one event code at a time, and the
// entries the menu and the game register with it.
//
// MainLoopEvent tests a code against each of the loop's rows in order, every row for
// every code: the keys and mouse codes of MainWindow set the input flags of state.h
// (pointer positions turned into picture positions, mainwindow.h), F10 ends at once, the
// window's close (or the session's end) or EndRequested closes the curtain and ends, the
// codes go on to the menu's and the game's handlers while no curtain runs (the game's
// input that comes while a restart loads, GameRestarting, is held and handed to the game,
// oldest first, once it runs), the window's activation saves and restores PauseDrawing,
// GameTimer's code runs the timer duties (sound, once a second the full presents and the
// split line, the stop file), RestartRequested ends, and a deferred callback the frame
// timer asks for runs.
//
// Main thread only. Tests open MainWindow (InitGameGlobals, OpenMainWindow) and hand
// the loop codes themselves.
#pragma once

#include <cstdint>

// ---- registered entries -----------------------------------------------------------

// The menu's first build, called once by the start-up after the window opened (it sets
// MenuRunning at its end), and the handlers that get the loop's codes while no curtain
// runs: the menu's while MenuRunning is set, the game's while GameRunning is set. A
// null entry does nothing; each may be registered at any time before GameMain.
typedef void (*LoadMenuFunction)();
typedef void (*EventHandlerFunction)(int code);
void SetMenuEntries(LoadMenuFunction loadMenu, EventHandlerFunction handleMenuEvent);
void SetGameEventHandler(EventHandlerFunction handleGameEvent);
// Runs the registered menu build.
void RunLoadMenu();

// ---- the loop ---------------------------------------------------------------------

// One pass of the loop over a code; true when the loop ends.
bool MainLoopEvent(int code);
// Takes codes (vxevent_wait) until MainLoopEvent ends the loop or the run flag clears.
void RunMainLoop();

// The timer duties of one GameTimer event; true when the stop file was found (it is
// then deleted and drawing paused).
bool RunTimerDuties();
// While a box or dialog waits (the library runs it: vexa/core/app/endcheck.h, registered
// by the start-up): true when the stop file was found; it is then logged and deleted, the
// box answers as its cancel, and the main loop ends after it, to the normal shutdown.
bool StopFileEndsTheBox();
// The end through the curtain: it closes over the picture towards black while the
// loop's waits pump, a deferred callback the timer asks for meanwhile runs; it ends at
// once when no frame timer runs and after 5 seconds at most. Drawing is paused after it.
void EndWithCurtain();

// GameTimer events since the last once-a-second duties.
extern int32_t TimerEventCount;
// Longest wait for the closing curtain, ms.
constexpr uint32_t CurtainEndWaitMs = 5000;
