// The window's handler: its own codes for the platform window's events, key codes for the
// program, the requests of its views, and every other event to all of its views.
#include "vexa/gui/window/window_internal.h"

#include "vexa/core/app/entry.h"
#include "vexa/core/image/drawcmd.h"

namespace {

intptr_t to_view(vxView* v, int code, const vxEventArgs& a)
{
    return vxelem_eventcallback(&v->head, code, a.a1, a.a2, a.a3, a.a4, a.a5, a.a6, a.a7, a.a8);
}

// Every mouse event reaches the tool bar, the menu bar and the page; each tests the
// position against its own rectangle. The page's answer counts.
intptr_t to_views(vxWindow* w, int code, const vxEventArgs& a)
{
    vxelem_guard g(&w->head);
    if (w->toolbarHeight) {
        to_view(&w->toolbarView, code, a);
        if (!g.alive())
            return 0;
    }
    if (w->menuHeight) {
        to_view(&w->menubarView, code, a);
        if (!g.alive())
            return 0;
    }
    return to_view(w->currentPage, code, a);
}

// The user closed the platform window: the main code, then the window closes and the run
// ends as its flags say. The flags are read first: a handler that closes the window
// resets them.
void closed(vxWindow* w)
{
    bool quit = w->quitOnClose, closeIt = w->closeOnClose;
    vxelem_guard g(&w->head);
    w->fire(0);
    if (g.alive() && closeIt)
        w->close();
    if (quit)
        vxquit();
}

// The page, the bars and the status bar painted, then the whole pixel map to the screen in
// one copy (the parts' own copies would only be covered by it).
void repaint_all(vxWindow* w)
{
    vxelem_guard g(&w->head);
    w->fullCopyPending = true;
    w->currentPage->paint();
    if (g.alive() && w->toolbarHeight)
        w->toolbarView.paint();
    if (g.alive() && w->menuHeight)
        w->menubarView.paint();
    if (!g.alive())
        return;
    vxwindow_showstatus(w);
    w->fullCopyPending = false;
    w->redrawRect(0, 0, w->getWidth(), w->getHeight() + w->menuHeight + w->toolbarHeight + w->statusHeight);
}

bool fire_code(vxWindow* w, int index)
{
    return w->fire(w->windowCodes[index]);
}

} // namespace

intptr_t vxwindow_event(vxElementHeader* h, int code, const vxEventArgs& a)
{
    auto* w = static_cast<vxWindow*>(h->self);
    if (code == vxev_keydown || code == vxev_keyup) {
        // The program sees every key as its code (a release with 0x200 added); the page
        // gets it as well.
        int key = int(a.a1);
        vxelem_guard g(h);
        w->fire(code == vxev_keydown ? key : key + vxkey_release, code, key, 0);
        if (!g.alive())
            return 0;
        return to_views(w, code, a);
    }
    switch (code) {
    case vxdc_view:
    case vxreq_page:
        return reinterpret_cast<intptr_t>(w->currentPage);
    case vxev_close:
        closed(w);
        return 0;
    case vxev_paint: {
        vxelem_guard g(h);
        w->currentPage->paint();
        if (g.alive())
            w->redraw();
        return 0;
    }
    case vxev_resize:
    case vxev_maximized:
        fire_code(w, vxwincode_resized);
        return 0;
    case vxev_focusin:
        fire_code(w, vxwincode_focusin);
        return 0;
    case vxev_focusout:
        fire_code(w, vxwincode_focusout);
        return 0;
    case vxev_minimized:
        fire_code(w, vxwincode_minimized);
        return 0;
    case vxev_restored:
        fire_code(w, vxwincode_restored);
        return 0;
    case vxev_filedropped:
        fire_code(w, vxwincode_filedropped);
        return 0;
    case vxev_moved:
        fire_code(w, vxwincode_moved);
        return 0;
    case vxev_activated:
        fire_code(w, vxwincode_activated);
        return 0;
    case vxev_deactivated:
        fire_code(w, vxwincode_deactivated);
        return 0;
    case vxev_painted:
        fire_code(w, vxwincode_painted);
        return 0;
    case vxev_suspending:
    case vxev_resumed:
    case vxev_sessionaway:
    case vxev_sessionback:
        w->fire(code);
        return 0;
    case vxev_sessionchange:
        if (a.a1 >= 1 && a.a1 <= 9)
            w->fire(vxev_sessionchange + int(a.a1));
        return 0;
    case vxev_outsidepopup:
        return 1;   // a pop-up menu of the window stays open
    case vxreq_register:
    case vxreq_unregister:
        return 0;   // the window keeps no child table
    case vxreq_screenx:
        return vxllgui_clientx(&w->platformWindow);
    case vxreq_screeny:
        return vxllgui_clienty(&w->platformWindow);
    case vxreq_copy:
        w->redrawRect(int(a.a1), int(a.a2), int(a.a3), int(a.a4));
        return 0;
    case vxreq_repaintall:
        repaint_all(w);
        return 0;
    case vxreq_focus:
        return 1;
    case vxreq_dropdownclosed:
        vxllgui_dropdownclosed();
        return 0;
    case vxreq_capture:
        vxllgui_capture(&w->platformWindow);
        return 0;
    case vxreq_release:
        vxllgui_releasecapture();
        return 0;
    case vxreq_drawingoff:
        return h->refreshOn ? 0 : 1;
    case vxreq_platformarea:
        vxllgui_setopenglarea(&w->platformWindow, int(a.a1), int(a.a2), int(a.a3), int(a.a4));
        return 0;
    case vxreq_platformwindow:
        return w->platformWindow.hwnd;
    case vxreq_absx:
    case vxreq_absy:
        return 0;
    case vxreq_scrolled:
        vxwindow_showstatus(w);
        return 0;
    default:
        return to_views(w, code, a);
    }
}
