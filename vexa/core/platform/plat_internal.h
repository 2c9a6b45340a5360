// State shared by the files of the platform layer (not for use above it).
#pragma once

#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include "vexa/core/platform/plat.h"

union SDL_Event;   // SDL.h

namespace vxplat_internal {

// Message queue of the main thread. Locked because timer threads post.
struct MsgQueue {
    std::mutex lock;
    std::deque<vxplat_msg> msgs;
};
MsgQueue& queue();
// Posts a message of a kind to a window with its arguments.
void post(int kind, int win, int a = 0, int b = 0, int c = 0, int d = 0);

// The window that takes a key, a key release or a character sent to win, decided when it
// is dispatched (the one place that decides it): the window with the keyboard when win
// is gone (a key typed into a box just closed), or when a menu, a modal window that stays
// on top or an owned window (a box, a pop-up list) has the keyboard (a key typed while
// the box was opening); else win.
int key_window(int win);

// Headless clock (virtual ms since start).
uint64_t headless_now();
void headless_reset();
// Posts the session's end and the quit message once an end signal came (vxplat_peek).
void endsignal_collect();
// Moves injected messages and window timers that are due at the current time to the queue.
void collect_due();

// Window timers: due ones are queued as vxmsg_timer messages.
void wtimers_collect(uint64_t now);
void wtimers_dispatch(int id);
void wtimers_reset();
uint64_t wtimers_next_due();   // UINT64_MAX when none

// Periodic timers.
void periodic_stop_all();
uint64_t periodic_next_due();  // headless only; UINT64_MAX when none
void periodic_run_due(uint64_t now); // headless only

// SDL backend.
bool sdl_open();
std::string sdl_error();   // why the last SDL call failed
std::string sdl_driver();  // the video driver SDL took ("" while closed)
void sdl_driver_for_display();   // before sdl_open: the driver of the display named
void sdl_close();
// Keeps an X event that reaches a window just closed from ending the program under X:
// X's error handler then logs it instead. Other X errors go to the handler before it.
void sdl_x11_errors_install();
// Makes the X atom of the decoration hints ("_MOTIF_WM_HINTS") on the server when it is
// not there yet: SDL sets the no-frame hint of a window only through an atom that exists,
// and before a window manager has started none does.
void sdl_x11_hint_atoms_make();
// The X server's key events on the x11 driver (x11keys.cpp): SDL takes a key's auto-repeat
// after its window lost the keyboard for a new press, and sends releases of held keys
// when a window loses it. Start asks SDL for the X events; note takes each one, done
// forgets it once the SDL event that followed it is translated. For that SDL event:
// key_repeat is whether a key's press repeats a press still held (SDL's own answer when
// no X key event came before), key_letgo whether a key's release is the keyboard's
// (false: the window lost the keyboard while the key is held).
void sdl_x11_keys_start();
void sdl_x11_keys_note(const SDL_Event& e);
void sdl_x11_keys_done();
bool sdl_x11_key_repeat(bool sdlRepeat);
bool sdl_x11_key_letgo();
// The clipboard's text in UTF-8 from the X server, sent whole or in parts: 1 read, 0 not
// on X or nothing there as text (SDL's reader may look further), -1 the owner did not
// answer or the text is too large (logged).
int x11_clipboard_read(std::string* utf8);
void sdl_collect_events();
// Starts (once) a thread that waits until the descriptor can be read, drains it and wakes
// the pump (sdl_wake), again and again: an end signal's handler writes to it.
void sdl_watch_end_signal(int fd);
void sdl_wake();
uint64_t sdl_now_ms();
// Where sdl_now_ms's zero lies on the steady (monotonic) clock, in ns.
int64_t sdl_clock_origin_ns();
// Blocks until an SDL event arrives, one of the descriptors can be read or ms pass
// (ms < 0: no limit). While the program has no window it waits in poll() on the
// descriptors and the wake pipe of sdl_wake: SDL's own wait would look for events every
// millisecond then.
void sdl_wait_event(int ms, const int* fds, int nfds);
// SDL windows open (main thread).
int sdl_window_count();

uint64_t now_ms();
// One more wake-up (vxplat_wakeups).
void count_wakeup();

// The beam can be read (set by the headless backend's switch).
void beam_setreadable(bool on);

// Records of the desktop services (headless).
void services_clear_records();
void presents_clear_records();
void sound_clear_records();
void sound_close();   // the backend's clock as 64 bits

} // namespace vxplat_internal
