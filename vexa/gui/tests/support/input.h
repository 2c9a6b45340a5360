// Input as a user gives it, injected into the headless backend on virtual time.
//
// The input goes to one platform window: the library's main window unless a test names
// another with vxtest_target. The window fixture of the window tests sets its own window
// here; the helper that answers a modal box from a window timer (with a watchdog that
// fails the test) waits with vxtest_wait. Both belong in this folder beside these.
#pragma once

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
