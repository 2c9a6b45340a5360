// The few calls the core makes upward into the widget layer. The widget layer
// registers them at start; until then they do nothing. Each is atomic, because the
// frame timer's thread may call one (the scheme colour of engraved text) while the main
// thread registers it.
#pragma once

#include <atomic>

struct vxcore_hooks {
    std::atomic<void (*)()> repaintall{nullptr};        // repaint every window marked for a full repaint
    std::atomic<void (*)()> about{nullptr};             // the library's about box
    std::atomic<int (*)(int index)> schemecolor{nullptr};  // a colour of the scheme, -1 when unknown
    std::atomic<int (*)()> openwindows{nullptr};        // number of open top-level windows
};

// The registered hooks (the widget layer fills them in at start).
vxcore_hooks& vxhooks();

// Calls of the hooks that check for a missing one.
void vxhook_repaintall();
void vxhook_about();
int vxhook_schemecolor(int index);
int vxhook_openwindows();
