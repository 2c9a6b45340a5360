// The end of the program asked from outside: SIGTERM (a logout, a shutdown, kill),
// SIGHUP (the terminal or the session went away) and SIGINT (Ctrl+C).
//
// The library's entry catches them for every program (vxplat_catch_end_signals). The
// handler only notes the signal and wakes the pump (sdl: a thread that waits for it
// pushes a wake event); the next look at the message queue (vxplat_peek, so every wait,
// poll and pump) posts the session's end (vxmsg_endsession, window 0: the event
// vxev_sessionend) and then the quit message, once. The quit message clears the run flag:
// every wait returns 0, every loop that tests vxrunning() ends (the modal boxes' and
// dialogs' too) and the program leaves through its normal exit path, which saves and
// removes its locks. A second signal of the same kind ends the process at once.
#pragma once

// Catches the three signals for the rest of the process (once; later calls do nothing).
void vxplat_catch_end_signals();
// The first of those signals that came, 0 while none did. Set at once, from any thread,
// before any pump: work that does not pump for a while can test it between its steps.
int vxplat_end_signal();
