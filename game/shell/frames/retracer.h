// Frame timing in step with the display beam.
//
// A 1 ms periodic timer reads the beam's scan line, counts display frames by the beam's
// blanks and calls the game: a logic tick every 10 ms, once per frame a frame step and a
// draw, then the upper half of the screen picture once the beam has left it and the lower
// half once the beam is back at the top. Without a readable beam the frames follow the
// clock and each draw presents the whole picture. The timer sleeps through the
// milliseconds in which nothing is due.
//
// Threads: the callback runs on the platform's timer thread (headless: inline, on the
// thread that moves the virtual clock). Everything here runs there except RetracerInit,
// WaitTimerTicks, RunDeferredCallback and LogVideoMemory (main thread) and the dirty
// rectangles (either thread).
#pragma once

#include <cstdint>

// Events of the scheduler, handed to FrameCallback.
enum RetracerEvent {
    RetracerLogicTick = 1,      // every 10 ms
    RetracerFrameStepEvent = 2, // once per display frame (missed frames are caught up)
    RetracerDrawEvent = 3,      // draw menu and game into the screen picture
    RetracerPresentLower = 4,   // rows 384..767, once the beam is back at the top
    RetracerPresentUpper = 5,   // rows 0..383, once the beam has left them
};

// Kinds of the edition's frame entry.
enum GameFrameKind {
    GameFrameStep = 1,
    GameFrameDraw = 2,
    GameFrameLogic = 3,
};

// The frame functions of the menu and of the edition, registered at start; a null one
// does nothing. They run on the timer thread.
typedef void (*FrameFunction)();
typedef void (*GameFrameFunction)(int kind);
void SetMenuFrameFunctions(FrameFunction menuTick, FrameFunction drawMenu, FrameFunction stepAvatarEffect);
void SetGameFrameTick(GameFrameFunction gameFrameTick);
// Tells whether the logic ticks do anything now (null: always). While they do not, the
// timer does not wake for them: they still run, 100 a second, each before the frame
// events that follow it.
typedef bool (*LogicNeedFunction)();
void SetLogicTicksNeeded(LogicNeedFunction needed);
bool LogicTicksNeeded();

// Sets up the display figures, calibrates the frame rate and starts the 1 ms timer, once
// per run (a later call does nothing). False when the timer could not start (logged);
// the program then goes on without frames and nothing waits for the timer.
bool RetracerInit(int displayIndex);
// True while the 1 ms timer runs.
bool RetracerTimerRunning();
// Stops the timer and forgets the calibration and the scheduler's state; the program
// never stops it (tests and benchmarks do).
void RetracerStop();
// The periodic timer the 1 ms callback runs on: the platform's, unless a benchmark sets
// another one to compare with (start gives an id above 0 or 0 on failure; on return from
// stop the callback no longer runs). Null sets the platform's again. Takes effect at the
// next RetracerInit.
struct RetracerTimerSource {
    int (*start)(int periodMs, void (*callback)(void*), void* data);
    void (*stop)(int id);
    // Optional (null: the callback comes every period): from inside the callback, the
    // next one comes ms later; from any thread, a deferred timer comes at its next period.
    void (*defer)(int id, int ms);
    void (*wake)(int id);
};
void RetracerSetTimerSource(const RetracerTimerSource* source);

// The beam's scan line: 0 in the vertical blank, -1 when it cannot be read.
int RetracerGetScanLine();

// The 1 ms callback (its argument is unused). It runs every millisecond only while
// something is due then: otherwise it sleeps to the next logic tick (while the logic
// ticks work), the next frame or the upper half's present, whichever comes first.
void RetracerTimerProc(void* unused);
// Any thread: the next callback comes within a millisecond (then the timer sleeps again
// as it sees fit).
void RetracerWake();
// F7: the next 200 scheduler ticks, one a millisecond, go to "retracerdebug.txt".
void RetracerRequestTrace();
// The scheduler, called by the callback on each exact millisecond.
void RetracerFrameTick(int32_t frame, int32_t scanLine, int32_t elapsedMs);
// Runs one scheduler event.
void FrameCallback(int event);
void FrameStep();   // menu tick, game step, curtain step
void FrameDraw();   // menu, then game

// Main thread: returns once the timer callback has run three more times (one a
// millisecond, as the wait wakes the timer), so that a draw or present under way has
// ended. Returns at once when called from inside the callback or when no timer runs;
// false when no callback began or ran for about a second (a
// callback still running is waited for, up to eleven seconds in all).
bool WaitTimerTicks();

// Main thread: when the timer thread has requested the deferred callback (the curtain is
// closed), runs it once and reports it done. True when it ran.
bool RunDeferredCallback();

// Logs the display memory in use, now and at most since the first call.
void LogVideoMemory();

// ---- calibration ------------------------------------------------------------------

constexpr int CalibrationSamples = 250;

struct CalibrationResult {
    bool works = false;   // the beam's wraps give a frame rate of 40..130 fps
    int wraps = 0;        // wraps seen (0 when a read failed)
    int span = 0;         // ms from the first wrap to the last
    int tproframe = 0;    // frame period, 1/100 ms
    int fps = 0;
};
// Evaluates samples of (ms since the first sample, scan line); a line of -1 is a failed
// read and fails the whole calibration.
CalibrationResult RetracerEvaluateSamples(const int32_t* times, const int32_t* lines, int count);

// ---- dirty rectangles -----------------------------------------------------------------

// Adds a rectangle of the screen picture, widened to even positions and sizes; an equal
// one is not added twice. A rectangle beyond the 20 is refused (logged) and the presents
// stay whole until DelDrawRects. Either thread.
void AddDrawRect(int32_t x, int32_t y, int32_t w, int32_t h);
// Empties the list (logged).
void DelDrawRects();
// Rectangle `index` cut to the band [top, top + height): false when it lies outside the
// band or there is no such rectangle.
bool ClipDrawRect(int index, int32_t* x, int32_t* y, int32_t* w, int32_t* h, int32_t top, int32_t height);
