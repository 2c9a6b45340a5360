// The few calls the core makes upward into the widget layer. The widget layer
// registers them at start; until then they do nothing.
#pragma once

struct vxcore_hooks {
    void (*repaintall)() = nullptr;      // repaint every window marked for a full repaint
    void (*about)() = nullptr;           // the library's about box
    int (*schemecolor)(int index) = nullptr;  // a colour of the scheme, -1 when unknown
    int (*openwindows)() = nullptr;      // number of open top-level windows
};

// The registered hooks (the widget layer fills them in at start).
vxcore_hooks& vxhooks();

// Calls of the hooks that check for a missing one.
void vxhook_repaintall();
void vxhook_about();
int vxhook_schemecolor(int index);
int vxhook_openwindows();
