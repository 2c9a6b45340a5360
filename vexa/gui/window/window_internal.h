// Inside the window: the pieces its files share.
#pragma once

#include "vexa/gui/window/window.h"

// The window's handler: the platform window's events, its views' requests.
intptr_t vxwindow_event(vxElementHeader* h, int code, const vxEventArgs& a);
// The status bar painted and its strip copied to the screen (once screen output began).
void vxwindow_showstatus(vxWindow* w);
