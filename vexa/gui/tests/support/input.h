// Input as a user gives it, injected into the headless backend on virtual time.
//
// The input goes to one platform window: the library's main window unless a test names
// another with vxtest_target. The window fixture (window.h) sets its own window here; the
// helper that answers a modal box from a window timer (with a watchdog that fails the
// test) waits with vxtest_wait and belongs in this folder beside these.
#pragma once

#include "vexa/gui/tests/support/queue.h"

#include <vector>

// The platform window that the injected input goes to (0: the main window).
void vxtest_target(int hwnd);
int vxtest_targetwindow();
// Moves the virtual clock on by ms, one millisecond at a time, pumping after each step:
// due library timers run, and queued and injected messages reach their windows.
void vxtest_wait(int ms);
// The pointer to (x, y) in client coordinates, then a left press and release, 50 ms
// apart, with 50 ms before and after.
void vxtest_click(int x, int y);
void vxtest_move(int x, int y);
// A key pressed and released, then 50 ms: special keys (301-325, Tab, Return, Escape,
// Space) through their platform keys, every other code as a typed character.
void vxtest_key(int code);
// A button (vxbutton_left, _middle, _right) pressed or released at (x, y), with no wait.
void vxtest_press(int x, int y, int button = 1);
void vxtest_release(int x, int y, int button = 1);
// Pressed at (x1, y1), moved to (x2, y2) in steps of at most 4 pixels, 10 ms apart,
// released there; 50 ms before and after.
void vxtest_drag(int x1, int y1, int x2, int y2);
// Wheel notches at client (x, y): positive turns away from the user (wheel up).
void vxtest_wheel(int x, int y, int notches);
// Keys typed at once, faster than the program takes them: each pressed and released, all
// of them put to the target window now with nothing pumped, so the program's next waits
// take them one after the other (keys behind one that opens a box meet the box).
void vxtest_typeahead(const std::vector<int>& codes);
// The user closes the target window (its close box), then 20 ms.
void vxtest_close();
// A raw platform message (vxmsg_*, with its a, b, c) to the target window, pumped at once:
// a key held down (vxmsg_keydown with vxvk_shift) or a double click (vxmsg_buttondouble).
void vxtest_inject(int kind, int a = 0, int b = 0, int c = 0);
// vxtest_queued() (queue.h) takes the codes queued so far; it polls, so screen output has
// begun after it.
