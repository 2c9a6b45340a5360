// The progress window: a small modal window with the info icon, a text and a progress
// bar, shown while a program works (the character-set generator shows its steps in one).
//
//   vxprogress_initglobals();
//   vxprogress_open("Erzeuge Zeichensatz");
//   vxprogress_set(50);
//   vxprogress_close();
//   vxprogress_freeglobals();
//
// The window and the bar are the program's globals: vxprogress_initglobals makes them
// (vxprogress_open does when they are missing), vxprogress_freeglobals closes and
// destroys them.
#pragma once

void vxprogress_initglobals();
void vxprogress_freeglobals();
// Closes a shown progress window, formats the text once, opens the window ("info", 350
// pixels wide, the text wrapped at 190 pixels beside the icon, the bar 50 pixels above
// the bottom) and pumps messages so that it shows.
void vxprogress_open(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Sets the bar (0 .. 100) and redraws the window; nothing while none is shown.
void vxprogress_set(int percent);
// Closes the window when it is shown.
void vxprogress_close();
// The window while it is shown (tests), else null.
struct vxWindow;
vxWindow* vxprogress_window();
