// The element block: the operations every widget class shares.
#include "vexa/gui/element/element.h"

#include "vexa/core/app/events.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/gui/element/redraw.h"

intptr_t vxelem_request(vxElementHeader* h, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5,
                        intptr_t a6, intptr_t a7, intptr_t a8)
{
    return vxcall(h->parentCallback, h->parentData, code, a1, a2, a3, a4, a5, a6, a7, a8);
}

void vxelem_paint(vxElementHeader* h)
{
    if (h->isOpen && h->enabled && h->ops && h->ops->paint)
        h->ops->paint(h);
}

intptr_t vxelem_handleevent(vxElementHeader* h, int code, const vxEventArgs& a)
{
    return h->ops && h->ops->event ? h->ops->event(h, code, a) : 0;
}

void vxelem_attach(vxElementHeader* h, bool mouse, bool keyFocus, bool hover, bool ownScrollBar, bool ownTab)
{
    int flags = (mouse ? vxattach_mouse : 0) | (keyFocus ? vxattach_keyfocus : 0) | (hover ? vxattach_hover : 0) |
                (ownScrollBar ? vxattach_ownscrollbar : 0) | (ownTab ? vxattach_owntab : 0);
    const vxGeometry& g = h->geometry;
    // The parent's registration is a call out that may close or free the element, so the handle is
    // stored only if the guard is still alive afterwards.
    vxelem_guard guard(h);
    // The parent is handed the shared event callback with this header as its data, so every event
    // it sends back comes through vxelem_eventcallback. The geometry and the flags follow.
    intptr_t handle = vxelem_request(h, vxreq_register, reinterpret_cast<intptr_t>(&vxelem_eventcallback),
                                     reinterpret_cast<intptr_t>(h), g.x, g.y, g.xs, g.ys, flags);
    if (guard.alive())
        h->parentHandle = (int)handle;
}

void vxelem_detach(vxElementHeader* h)
{
    // The header is the same data value that attach registered, which lets the parent find each
    // entry made for this element.
    vxelem_request(h, vxreq_unregister, reinterpret_cast<intptr_t>(h));
}

void vxelem_relayout(vxElementHeader* h)
{
    vxGeometry& g = h->geometry;
    // Without a parent pixel map, the geometry is computed against whatever parent size it already
    // holds.
    if (h->parentPxmap)
        vxgeom_setparent(&g, h->parentPxmap->width, h->parentPxmap->height);
    vxgeom_compute(&g);
    // This uses the handle kept by attach to tell the parent the newly computed rectangle.
    vxelem_request(h, vxreq_move, h->parentHandle, g.x, g.y, g.xs, g.ys);
}

void vxelem_invalidate(vxElementHeader* h)
{
    const vxGeometry& g = h->geometry;
    // The rectangle is widened by 2 on each side; for example, x 10, y 20, xs 50, ys 14 becomes 8,
    // 18, 54, 18.
    vxelem_invalidaterect(h, g.x - 2, g.y - 2, g.xs + 4, g.ys + 4);
}

void vxelem_invalidaterect(vxElementHeader* h, int x, int y, int width, int height)
{
    if (h->enabled)
        vxelem_request(h, vxreq_copy, x, y, width, height);
}

void vxelem_requestredraw(vxElementHeader* h)
{
    // This registers the same callback and header pair that attach uses, so the later redraw
    // reaches the element through vxelem_eventcallback.
    vxredraw_register(vxelem_eventcallback, h);
}

void vxelem_deferredredraw(vxElementHeader* h)
{
    if (h->isOpen && h->refreshOn && vxevent_screenoutput())
        vxelem_paint(h);
}

void vxelem_disable(vxElementHeader* h)
{
    // Each event and paint below may close or free the element, so the guard is read after each
    // one.
    vxelem_guard g(h);
    vxelem_handleevent(h, vxev_pointerleft);
    if (!g.alive())
        return;
    vxelem_handleevent(h, vxev_endedit);
    if (!g.alive())
        return;
    if (h->focused) {
        h->focused = false;
        vxelem_paint(h);
        if (!g.alive())
            return;
    }
    // The flag is cleared last because vxelem_paint skips disabled elements, so the focus-loss
    // paint above has to run while the element is still enabled.
    h->enabled = false;
}

void vxelem_enable(vxElementHeader* h, bool repaint)
{
    vxelem_guard g(h);
    // The flag is set before the event so that the class handler and the paint both see an enabled
    // element.
    h->enabled = true;
    vxelem_handleevent(h, vxev_enabled);
    if (g.alive() && repaint)
        vxelem_paint(h);
}

bool vxelem_requestfocus(vxElementHeader* h)
{
    if (!h->enabled)
        return false;
    // When the element is already focused, it returns true without a request; otherwise a nonzero
    // answer from the parent counts as granted.
    return h->focused || vxelem_request(h, vxreq_focus, h->parentHandle) != 0;
}

bool vxelem_grey(vxElementHeader* h)
{
    // The element paints even when the state does not change, and the caller receives the previous
    // value.
    bool was = h->greyed;
    h->greyed = true;
    vxelem_paint(h);
    return was;
}

bool vxelem_ungrey(vxElementHeader* h)
{
    bool was = h->greyed;
    h->greyed = false;
    vxelem_paint(h);
    return was;
}

void vxelem_scrollintoview(vxElementHeader* h)
{
    vxelem_request(h, vxreq_show, h->parentHandle);
}

int vxelem_rightedge(const vxElementHeader* h)
{
    // The result is the first column past the element: x 10 with xs 50 gives 60.
    return h->geometry.x + h->geometry.xs;
}

int vxelem_bottomedge(const vxElementHeader* h)
{
    return h->geometry.y + h->geometry.ys;
}

void vxelem_capturemouse(vxElementHeader* h)
{
    h->captured = true;
    vxelem_request(h, vxreq_capture, h->parentHandle);
}

void vxelem_releasemouse(vxElementHeader* h)
{
    h->captured = false;
    vxelem_request(h, vxreq_release, h->parentHandle);
}

void vxelem_focusout(vxElementHeader* h)
{
    if (!h->focused)
        return;
    h->focused = false;
    vxelem_paint(h);
}

bool vxelem_focusin(vxElementHeader* h)
{
    if (h->noKeyFocus)
        return false;
    if (h->focused)
        return true;
    // The flag is set before the scroll and paint so the paint draws the focused look. The guard
    // is needed because the scroll request may close the element.
    h->focused = true;
    vxelem_guard g(h);
    vxelem_scrollintoview(h);
    if (g.alive())
        vxelem_paint(h);
    return true;
}

void vxelem_setfontid(vxElementHeader* h, int font)
{
    // This only stores the id, and nothing is repainted here.
    h->fontId = font;
}
