// The tick source (100 ticks a second), the 100 software timers and vxTimer.
#pragma once

#include "vexa/core/app/codes.h"

constexpr int vxtimer_slots = 100;
constexpr int vxtimer_ticklength = 10;      // ms per tick
constexpr int vxtimer_maxticksperpump = 10;
constexpr unsigned vxtimer_maxbacklog = 10000;

// ---- tick source ----

// Starts the tick source for the handler: 1 tick per 10 ms of the platform clock when the
// platform's timers allow 10 ms, else a periodic platform timer of 20 ms with 2 ticks per
// event when they allow 40 ms, else a 50 ms window timer with 5 ticks per event.
void vxllgui_timerstart(void (*handler)(int ticks));
// Runs pending ticks: the backlog is capped at 10000, at most 10 run per call.
void vxllgui_timertick();
// Stops the periodic platform timer (an exit function).
void vxllgui_timerstop();
// Registers vxllgui_timerstop as exit function once.
void vxllgui_timerexit();
// Ticks added per platform timer event (1, 2 or 5; 0 before the start).
int vxllgui_ticksperevent();
// Pending tick count (safe from any thread).
unsigned vxllgui_pendingticks();
void vxllgui_setpendingticks(unsigned n);
// Milliseconds until the pump has a tick to run that makes a software timer expire:
// 0 when one is pending already, -1 when no timer runs (the idle wait of the pump).
int vxllgui_nextdue_ms();

// ---- software timers ----

// Frees all slots and starts the tick source (once).
void vxtimer_install();
// Adds a timer (a slot with the same object and key is restarted with the new interval
// and keeps its handler). An interval of 0 or less counts as one tick. False, with
// "too many timers !" on standard output, when all 100 slots are in use.
bool vxtimer_add(vxElementCallback handler, void* object, int ms, intptr_t key);
void vxtimer_remove(void* object, intptr_t key);
void vxtimer_setinterval(int ms, void* object, intptr_t key);
// Removes every timer of the object, whatever its key (an element that is destroyed).
void vxtimer_removeobject(void* object);
// Runs n ticks of 10 ms.
void vxtimer_tick(int n);
// The ticks until the first timer expires (at least 1); -1 when no timer runs.
int vxtimer_ticksuntildue();

// ---- vxTimer: a periodic source of its own event code ----

class vxTimer {
public:
    vxTimer();
    // Takes a fresh event code and starts the timer with an interval of ms milliseconds.
    explicit vxTimer(int ms);
    ~vxTimer();
    vxTimer(const vxTimer&) = delete;
    vxTimer& operator=(const vxTimer&) = delete;

    void init();
    void start(int ms);
    void stop();
    void post();
    static intptr_t eventCallback(void* data, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                                  intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8);

    int interval = 0;
    int eventCode = 0;
};
