// The program's own reason to end that an open box must not hold up: the game's stop
// file, the launcher's stop note. The main loop of a program looks for it itself; a box
// or dialog (a modal window: vxws_topmost, or a menu) waits in a loop of its own, which
// takes the program's codes and drops them. While such a window is open, the waits
// (vxevent_wait, vxevent_waitfor, the wait step) run the check the program registered,
// at most once every vxendcheck_intervalms of the clock; when it answers true the run
// flag is cleared, as by an end signal: every box answers as its cancel (a message box
// as its OK) and the program leaves through its normal end. Main thread only.
#pragma once

#include <cstdint>

constexpr uint32_t vxendcheck_intervalms = 250;

typedef bool (*vxEndCheck)();

// Registers the check (null: none); the next wait in a box runs it at once.
void vxendcheck_set(vxEndCheck check);
// (the waits) Once the interval has passed (and at the first call after the check was
// registered), runs the check when one is registered, a modal window is open and the run
// flag is set; true when it cleared the run flag.
bool vxendcheck_step();
