// The event queue of 64 integer codes, the waits, the message pump, the main loop,
// the screen-output flag and the timed waits.
#pragma once

#include <cstdint>

constexpr int vxevent_queuesize = 64;
constexpr int vxevent_waitfor_max = 1000;

// Appends a code; a code posted to a full queue is dropped. Five posts of F12 (316)
// with no lower code between them open the about box. Safe from any thread.
void vxevent_post(int code);
// The next code, pumping while none is queued; 0 once the run flag is clear. While a box
// is open, vxevent_wait, vxevent_waitfor and the wait step run the program's end check
// (vexa/core/app/endcheck.h).
int vxevent_wait();
// Pumps once, then the next code or 0.
int vxevent_poll();
// Waits until one of the n codes is taken and returns it (other codes taken meanwhile
// are dropped); 0 once the run flag is clear. At most 1000 codes are looked at.
int vxevent_waitfor(int n, ...);
int vxevent_waitfor_list(int n, const int* codes);
// A code is queued.
bool vxevent_pending();
// At most 32 codes are queued.
bool vxevent_hasroom();
// Number of queued codes.
int vxevent_count();

// ---- the input a code came from ----------------------------------------------------
// The window procedure numbers each key, character and pointer message as it hands it on;
// every code posted meanwhile on that thread carries the number and, for a key's message,
// the key's code and whether it was pressed, repeated or released. Codes of no input (a
// timer's, another thread's, a window's own) carry 0.
enum vxevent_inputkind { vxinput_other = 0, vxinput_press, vxinput_repeat, vxinput_release };
// (the window procedure) The next input's number, above 0.
uint64_t vxevent_newinput();
// (the window procedure) The input handed on from now on, on this thread; serial 0 ends it.
void vxevent_setinput(uint64_t serial, int key = 0, int kind = vxinput_other);
// The kind (vxinput_*) of the input of the code taken last: a key's press, its repeat
// (the key held down) or its release; vxinput_other for any other code.
int vxevent_takenkind();
// After a box, or a step that must not take the same input twice: the input the program
// took last (the press or release that closed the box, or started the step) has acted.
// The codes still queued from it or from earlier input are dropped; when it was a key's
// press, that key's repeats and its release are dropped as well, queued or still to come.
// Everything the user did later stays queued, in order, and so do codes of no input.
void vxevent_dropactedinput();
// As a box opens on the input the program took last: when that was a key's press, the
// key's repeats and its release are dropped, queued or still to come; nothing else.
void vxevent_spendactedkey();

// The modal-wait flag (vxTimer posts nothing while it is set).
bool vxevent_modalwait();
void vxevent_setmodalwait(bool on);

// The screen-output flag: windows reach the screen only while it is set.
bool vxevent_screenoutput();
void vxevent_setscreenoutput(bool on);
// The screen-output step: when the flag is clear, set it and repaint every window
// marked for it.
void vxevent_screenoutputstep();

// The library's main loop: pumps until the run flag clears; codes are dropped.
void vxmainloop();
// One pump: pending ticks, child poll, every waiting platform message.
void vxllgui_pumpmessages();
// One step of waiting for a code.
void vxllgui_waitstep();
// One pump, then a 10 ms sleep.
void vxllgui_idle();
// The idle wait of a pump that found nothing to do, without pumping: until a message
// arrives, the next software timer falls due, or a child process writes or ends.
void vxllgui_idlewait();
// Sleeps microseconds / 1000 milliseconds.
void vxllgui_usleep(int microseconds);
// Waits while pumping; 0 returns at once. The wait ends on the first 10 ms tick at
// which its time is reached. False when no timer could be had for it.
bool vxwait_ms(int ms);
bool vxwait_seconds(double seconds);
