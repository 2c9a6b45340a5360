// Set-up shared by the fuzz targets of elements and pages: the platform and the widget
// layer started once, a small truecolor pixel map selected as the current parent (whose
// requests are ignored), or a headless window opened once (opening one costs more than
// most inputs) whose page is selected for each input.
#pragma once

#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/window/window.h"

#include <cstdint>
#include <cstdlib>

namespace fuzzgui {

inline intptr_t ignore(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

inline void start()
{
    static bool started = [] {
        vxplat_start();
        vxgui_init();
        return true;
    }();
    (void)started;
}

// The parent's handle is the address of this variable.
inline int parent;

// Selects a map of width x height (made at the first call) as the current parent.
inline void selectparent(int width, int height)
{
    static vxpxmap pm = [&] {
        vxpxmap p;
        p.width = width;
        p.height = height;
        p.format = vxpxmap_truecolor;
        vxpxmap_allocate(&p);
        return p;
    }();
    vxcurwin_set(&pm, ignore, &parent, -1, false);
}

// The window (opened at the first call, never closed), its page the current parent and
// graphic target.
inline vxWindow& window()
{
    static vxWindow* w = [] {
        start();
        auto* made = new vxWindow;
        if (!made->open("fuzz,xs=400,ys=300,noquit"))
            std::abort();
        return made;
    }();
    w->page.select();
    return *w;
}

} // namespace fuzzgui
