// The platform layer: clock, sleeps, timers, raw window messages and the pump.
// Everything above this layer calls only these functions and POSIX.
//
// Two backends, chosen once at start by the environment variable VEXA_BACKEND:
//   "headless"  virtual clock that moves only when a test advances it or the program
//               sleeps, yields or busy-waits; due timer callbacks run inline;
//   "sdl"       real monotonic clock, periodic timers on their own thread, SDL2 events.
// Without VEXA_BACKEND the sdl backend is taken when a display is named (DISPLAY,
// WAYLAND_DISPLAY, or a driver that SDL_VIDEODRIVER names), else headless. A display that is
// named but does not open or does not answer (SDL would take its "offscreen" driver, which
// shows nothing), VEXA_BACKEND=sdl without a display, and a VEXA_BACKEND that names no
// backend end the program with one line on standard error (exit code 1).
#pragma once

#include <cstdint>

enum vxplat_backend_kind {
    vxplat_none = 0,
    vxplat_headless = 1,
    vxplat_sdl = 2,
};

// Starts the platform once (later calls do nothing); returns the backend in use. A
// display that is named but does not open, or does not answer within
// vxplat_display_answer_seconds, ends the program with one line on standard error and
// code 1.
constexpr int vxplat_display_answer_seconds = 20;
int vxplat_start();
// The backend in use (starts the platform when it was not started).
int vxplat_backend();
bool vxplat_is_headless();
// Stops timers and the backend; the platform may be started again.
void vxplat_stop();
// How often the platform has started: whoever keeps a timer across a stop and a new start
// sees the count change and starts its timer again (the stop ended it).
unsigned vxplat_starts();

// ---- clock -----------------------------------------------------------------

// Milliseconds since the platform started, wrapping at 2^32.
uint32_t vxplat_clock_ms();
// Sleeps (headless: advances the virtual clock by ms and runs what falls due).
void vxplat_sleep_ms(int ms);
// Gives up the rest of the time slice (headless: advances the virtual clock by 1 ms,
// so that busy waits end).
void vxplat_yield();
// Sleeps until the descriptor is ready for the poll events (POLLIN, POLLOUT) or ms pass,
// whichever comes first (headless: the virtual clock then moves on by the real time
// slept, so that timers fall due as they would). The poll result flags, 0 when the time
// passed, -1 on an error.
int vxplat_waitfd(int fd, short events, int ms);
// Wake-ups so far: the idle waits (vxplat_wait), sleeps and waits on a descriptor that
// could block and have ended, on any thread. A program's own count of how often it woke,
// for a check of what waiting costs it (headless: the idle waits' rounds of virtual
// time).
uint64_t vxplat_wakeups();

// ---- periodic timers (1 to 50 ms, callback on a timer thread) ----------------

typedef void (*vxplat_periodic_fn)(void* data);

// The smallest period the platform reports for periodic timers, in ms (1 unless set).
int vxplat_timer_minperiod();
// Sets the reported smallest period (tests use it to take each branch of the tick
// source); 1..1000.
void vxplat_set_timer_minperiod(int ms);
// Starts a periodic timer; 0 when the period is outside 1..50 ms or no slot is free;
// else an id above 0, never handed out again for another timer soon.
int vxplat_periodic_start(int period_ms, vxplat_periodic_fn fn, void* data);
// Stops a periodic timer; on return its callback no longer runs. An id of a timer that
// already ended (stopped, or ended by vxplat_stop) does nothing.
void vxplat_periodic_stop(int id);
// From inside a periodic timer's callback: its next call comes ms milliseconds after this
// one was due (a whole number of periods; at least one), so that a timer with nothing to do
// for a while need not wake each period. Outside its callback, or with another id, nothing.
void vxplat_periodic_defer(int id, int ms);
// Any thread: a deferred timer's next call comes at its next period from now; a timer
// that is not deferred keeps its rhythm.
void vxplat_periodic_wake(int id);

// ---- raw messages ------------------------------------------------------------

enum vxplat_msgkind {
    vxmsg_none = 0,
    vxmsg_quit,          // end of the message loop (a = exit code)
    vxmsg_timer,         // a window timer fired (a = timer id); dispatch runs its callback
    vxmsg_wake,          // wakes the pump; carries nothing
    vxmsg_move,          // window moved (a, b = new outer position)
    vxmsg_size,          // client size (a = w, b = h, c = vxsize_* state)
    vxmsg_activate,      // a = 1 activated, 0 deactivated
    vxmsg_setfocus,
    vxmsg_killfocus,
    vxmsg_paint,         // a, b, c, d = x, y, w, h of the rectangle to paint
    vxmsg_close,         // close box or the window manager's close
    vxmsg_endsession,    // the session is ending
    vxmsg_keydown,       // a = vxvk_* virtual key, b = 1 when it is a repeat
    vxmsg_keyup,         // a = vxvk_* virtual key, b = 1 when the window lost the keyboard while it is held
    vxmsg_char,          // a = Windows-1252 byte
    vxmsg_mousemove,     // a, b = client x, y
    vxmsg_buttondown,    // a, b = client x, y; c = vxbutton_*
    vxmsg_buttonup,      // a, b = client x, y; c = vxbutton_*
    vxmsg_buttondouble,  // a, b = client x, y; c = vxbutton_*
    vxmsg_wheel,         // a, b = screen x, y; c = delta (positive: away from the user)
    vxmsg_power,         // a = power event code
    vxmsg_dropfile,      // text = the first dropped file's name
    vxmsg_session,       // a = session change code 1..9
    vxmsg_notify,        // child control notice (a = control window, b = notice)
    vxmsg_command,       // child control command (a = control window, b = notice)
};

enum vxplat_sizestate { vxsize_restored = 0, vxsize_minimized = 1, vxsize_maximized = 2 };
enum vxplat_button { vxbutton_left = 1, vxbutton_middle = 2, vxbutton_right = 3 };

// Virtual keys of the platform layer (only those the library translates have names).
enum vxplat_vkey {
    vxvk_none = 0,
    vxvk_tab, vxvk_return, vxvk_shift, vxvk_control, vxvk_alt, vxvk_escape, vxvk_space,
    vxvk_pageup, vxvk_pagedown, vxvk_end, vxvk_home, vxvk_left, vxvk_up, vxvk_right, vxvk_down,
    vxvk_insert, vxvk_delete,
    vxvk_f1, vxvk_f2, vxvk_f3, vxvk_f4, vxvk_f5, vxvk_f6, vxvk_f7, vxvk_f8, vxvk_f9, vxvk_f10,
    vxvk_f11, vxvk_f12,
    vxvk_backspace,
    vxvk_other,          // any key without a name here (letters, digits, ...)
};

struct vxplat_msg {
    int kind = vxmsg_none;
    int win = 0;          // platform window handle, 0 for none
    int a = 0, b = 0, c = 0, d = 0;
    uint32_t time = 0;    // clock time at which it was posted
    char text[264] = {};  // dropped file name, bounded
};

// Posts a message to the thread's message queue; safe from any thread (wakes the pump).
void vxplat_post(const vxplat_msg& msg);
// Posts the quit message.
void vxplat_post_quit(int code);
// Looks at the next waiting message (collecting backend events and due window timers
// first); with remove it is taken off the queue. False when none waits.
bool vxplat_peek(vxplat_msg* out, bool remove);
// Takes the next message, waiting for one; false when it is the quit message.
bool vxplat_get(vxplat_msg* out);
// The idle wait of a pump that found nothing to do: returns when a message is posted (from
// any thread), the backend has an event, a window timer falls due, one of the nfds
// descriptors can be read, or ms pass (ms < 0: no limit of its own), whichever comes first.
// The sdl backend blocks in SDL's event wait, so an idle program takes no processor time.
// Headless: the virtual clock moves on by 1 ms, as a pump's idle round always did there.
void vxplat_wait(int ms, const int* fds, int nfds);
// Hands a message to its receiver: a window timer's callback, or the window's procedure.
void vxplat_dispatch(const vxplat_msg* msg);

// ---- window procedures ------------------------------------------------------

typedef void (*vxplat_winproc)(const vxplat_msg* msg);
// The procedure that receives every message addressed to a window (0 = none).
void vxplat_set_winproc(vxplat_winproc proc);

// ---- window timers (delivered in the pump, callback on the main thread) -------

typedef void (*vxplat_wtimer_fn)(int id);
// A timer of ms milliseconds without window; returns its id (above 0), 0 on failure.
int vxplat_wtimer_set(int ms, vxplat_wtimer_fn fn);
void vxplat_wtimer_kill(int id);
