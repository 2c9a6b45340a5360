// Two globals of the widget layer: the freeze of screen copies and the default font of
// new elements.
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
