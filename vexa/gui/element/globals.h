// Globals of the widget layer: the freeze of screen copies, the default font of new
// elements and the position of the last click.
#pragma once

// While frozen, copies of a window's pixel map to the screen that are not forced are
// skipped and views do not scroll children into view (a mark-up page freezes while it
// builds). This is the core's one freeze flag.
void vxgui_freeze();
void vxgui_unfreeze();
bool vxgui_frozen();

// The font that element resets and opens give from now on (-2, "builtin variable 13",
// at start).
void vxgui_setdefaultfont(int font);
int vxgui_defaultfont();

// The screen position of the last button press in a view (a pop-up menu opens there).
void vxgui_setlastclick(int x, int y);
int vxgui_lastclickx();
int vxgui_lastclicky();
