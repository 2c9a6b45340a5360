// The pointer's buttons between the main loop and the frame timer.
//
// The main loop sets the held flags (LeftDown, LeftHeld, LeftDoubleClick, RightDown,
// MiddleDown) on a press and clears them on the release; the code that runs once a tick
// on the frame timer's thread (the menu's picture buttons, the player list, the game's
// start button, the phases that end on a press) looks at them once a tick. A press and
// its release within one tick (a touchpad's tap, a click made by a tool) would never be
// seen there. So while the frame timer runs, a release waits until a tick of each kind
// (logic tick, frame step, draw) has begun after the press and ended: a press counts in
// the next tick even when the button is already up again, and a press held longer is
// released when it is let go, as before. A new press of the same button takes a release
// still waiting first; without the frame timer a release is taken at once.
#pragma once

// Main thread: the main loop's rows 7 to 13 for vxbutton_left, _right, _middle. A double
// click is a press.
void ButtonPressed(int button, bool doubleClick);
void ButtonReleased(int button);

// The frame timer's thread, around each scheduler event (FrameCallback).
void ButtonsTickBegin(int event);
void ButtonsTickEnd(int event);

// Takes every release still waiting (the frame timer stops).
void ButtonsFlush();

// After a box, or a game's start: the press that opened or closed it has acted. What is
// left of that input is dropped (vxevent_dropactedinput: later input stays queued), and a
// button still held from before counts as let go without a click, so that its release
// does nothing when it comes.
void DropActedInput();
