// The view's handler: pointer, wheel, key and focus events routed to its children in
// content coordinates, and the view's own events.
#include "vexa/gui/view/view_internal.h"

#include "vexa/core/image/drawcmd.h"
#include "vexa/gui/element/globals.h"

// The header code index a pointer event fires; 0 for none (a middle double click).
int vxview_codeindex(int code)
{
    // The result indexes head.codes in fire_pointer, so index 0 also means there is nothing to
    // fire. Key, focus and other non-pointer codes fall to the default and give 0 as well.
    switch (code) {
    case vxev_leftdown: return vxviewcode_leftdown;
    case vxev_leftup: return vxviewcode_leftup;
    case vxev_middledown: return vxviewcode_middledown;
    case vxev_middleup: return vxviewcode_middleup;
    case vxev_rightdown: return vxviewcode_rightdown;
    case vxev_rightup: return vxviewcode_rightup;
    case vxev_leftdouble: return vxviewcode_leftdouble;
    case vxev_rightdouble: return vxviewcode_rightdouble;
    case vxev_mousemove: return vxviewcode_move;
    case vxev_wheelup: return vxviewcode_wheelup;
    case vxev_wheeldown: return vxviewcode_wheeldown;
    default: return 0;
    }
}

namespace {

bool pointer_event(int code)
{
    // This is a numeric range test. Every event code numbered from vxev_leftdown to vxev_mousemove
    // counts as a pointer event, so the order of those constants decides which events vxview_event
    // sends down the pointer path.
    return code >= vxev_leftdown && code <= vxev_mousemove;
}

// The child's rectangle holds the content point; its first row and column do not count.
bool contains(const vxViewChild& c, int cx, int cy)
{
    // The bounds are strict on both sides. For example, with x=10 and xs=20, content columns 11 to
    // 29 hit, while 10 and 30 miss.
    return c.x < cx && cx < c.x + c.xs && c.y < cy && cy < c.y + c.ys;
}

bool wants_mouse_at(const vxView* v, int i, int cx, int cy)
{
    const vxViewChild& c = v->children[size_t(i)];
    // Free table slots and children that did not ask for the mouse are rejected before the
    // rectangle is tested.
    return c.inUse && c.wantsMouse && contains(c, cx, cy);
}

bool fire_pointer(vxView* v, int code, int cx, int cy)
{
    int index = vxview_codeindex(code);
    // Returns true when the code has no index, so callers can treat the case where nothing was
    // fired like a successful fire.
    return index == 0 || v->fire(v->head.codes[index], cx, cy);
}

// The last pointer position, in content coordinates.
void setPointer(vxView* v, int cx, int cy)
{
    // The position is kept in two places: the view's fields answer the vxdc_mousex and vxdc_mousey
    // draw commands, and the content's fields are set to the same values.
    v->mouseX = cx;
    v->mouseY = cy;
    v->content->mousex = cx;
    v->content->mousey = cy;
}

void button(vxView* v, int code, int a1, int a2, int cx, int cy)
{
    // requestFocus can run the parent's code, which can close or free the view. The guard tells
    // whether the view can still be touched afterwards.
    vxelem_guard g(&v->head);
    if ((code == vxev_leftdown || code == vxev_leftdouble) && !v->head.focused) {
        v->requestFocus();
        if (!g.alive())
            return;
    }
    // The last click is recorded in screen coordinates: the event position plus the view's screen
    // origin. For example, a1=15 with a screen x of 200 records 215.
    int sx = int(vxelem_request(&v->head, vxreq_screenx));
    int sy = int(vxelem_request(&v->head, vxreq_screeny));
    vxgui_setlastclick(a1 + sx, a2 + sy);
    // A captured child gets every button event wherever the pointer is, and no other child sees
    // it.
    if (v->isChild(v->capturedChild)) {
        if (!vxview_send(v, v->capturedChild, code, cx, cy))
            return;
    } else if (a2 >= v->head.geometry.y) {
        bool hit = false;
        // Every child under the point gets the event, not only one of them. The size is re-read on
        // each pass because a handler may change the table.
        for (int i = 0; i < int(v->children.size()); i++) {
            if (!wants_mouse_at(v, i, cx, cy))
                continue;
            hit = true;
            if (!vxview_send(v, i, code, cx, cy))
                return;
        }
        // A press on empty content takes the focus from the children.
        if (!hit && (code == vxev_leftdown || code == vxev_leftdouble)) {
            int f = v->focusedChild;
            // The focus index is cleared before the focus-out is sent. When no child was focused,
            // f is -1 and vxview_send returns true without sending.
            v->focusedChild = -1;
            if (!vxview_send(v, f, vxev_focusout))
                return;
        }
    } else if (!v->head.captured) {
        // A press above the view still reaches the view's own codes when the view has captured the
        // pointer.
        return;   // above the view: not its press
    }
    fire_pointer(v, code, cx, cy);
}

void wheel(vxView* v, int code, int cx, int cy)
{
    if (v->isChild(v->focusedChild)) {
        if (!vxview_send(v, v->focusedChild, code, cx, cy))
            return;
    } else {
        vxelem_guard g(&v->head);
        // The step is a twentieth of the content height, so 400-pixel content scrolls by 20.
        // Content shorter than 20 pixels gives a step of 0.
        int step = v->content->height / 20;
        if (code == vxev_wheelup)
            v->scrollUp(step);
        else
            v->scrollDown(step);
        if (!g.alive())
            return;
    }
    fire_pointer(v, code, cx, cy);
}

void move(vxView* v, int cx, int cy)
{
    if (v->isChild(v->capturedChild)) {
        if (!vxview_send(v, v->capturedChild, vxev_mousemove, cx, cy))
            return;
    } else {
        int before = v->hoveredChild, now = -1;
        // The hovered index is cleared while moves are sent and set only after the loop. Of the
        // children under the pointer that want hover, the last one in table order wins.
        v->hoveredChild = -1;
        for (int i = 0; i < int(v->children.size()); i++) {
            if (!wants_mouse_at(v, i, cx, cy))
                continue;
            if (v->children[size_t(i)].wantsHover)
                now = i;
            if (!vxview_send(v, i, vxev_mousemove, cx, cy))
                return;
        }
        if (!v->isChild(now))
            now = -1;   // gone while the pointer moved over it
        v->hoveredChild = now;
        // The old child hears that the pointer left before the new child hears that it entered.
        if (before != -1 && before != now && !vxview_send(v, before, vxev_pointerleft))
            return;
        if (now != -1 && now != before && !vxview_send(v, now, vxev_pointerentered))
            return;
    }
    setPointer(v, cx, cy);
    fire_pointer(v, vxev_mousemove, cx, cy);
}

void key(vxView* v, int code, int k)
{
    // The focused child gets the key first. Escape and Tab below are still handled by the view
    // afterwards.
    if (v->isChild(v->focusedChild)) {
        if (!vxview_send(v, v->focusedChild, code, k))
            return;
    } else if (code == vxev_keydown && !v->noKeyScroll && (k == vxkey_up || k == vxkey_down)) {
        vxelem_guard g(&v->head);
        if (k == vxkey_up)
            v->scrollUp(v->content->height / 20);
        else
            v->scrollDown(v->content->height / 20);
        if (!g.alive())
            return;
    }
    // Key-up events end here.
    if (code != vxev_keydown)
        return;
    if (k == vxkey_escape) {
        int f = v->focusedChild;
        v->focusedChild = -1;
        // The answer is not checked because this is the last step.
        vxview_send(v, f, vxev_focusout);
    } else if (k == vxkey_tab) {
        int f = v->focusedChild;
        // Tab moves the focus on unless the focused child takes Tab itself. It also moves when no
        // child is focused.
        if (!v->isChild(f) || !v->children[size_t(f)].takesTab)
            v->focusNext();
    }
}

void clipboard(vxView* v, int code)
{
    // Without a focused child, the view fires the clipboard code itself as its own code.
    if (v->isChild(v->focusedChild))
        vxview_send(v, v->focusedChild, code);
    else
        v->fire(code);
}

} // namespace

bool vxview_send(vxView* v, int index, int code, intptr_t a1, intptr_t a2, intptr_t* answer)
{
    // An index that is out of range or names an unused slot counts as success.
    if (!v->isChild(index))
        return true;
    const vxViewChild c = v->children[size_t(index)];   // the table may change in the call
    vxelem_guard g(&v->head);
    intptr_t r = vxcall(c.handler, c.object, code, a1, a2);
    if (answer)
        *answer = r;
    // The guard, not the child's answer, decides the result.
    return g.alive();
}

bool vxview_sendall(vxView* v, int code, intptr_t a1, intptr_t a2)
{
    // The loop stops at the first false result, so later children do not get the event.
    for (int i = 0; i < int(v->children.size()); i++)
        if (!vxview_send(v, i, code, a1, a2))
            return false;
    return true;
}

intptr_t vxview_event(vxElementHeader* h, int code, const vxEventArgs& a)
{
    auto* v = static_cast<vxView*>(h->self);
    // Draw commands, child requests and scroll codes are handled whatever the open or enabled
    // state. Only pointer events are gated below.
    if (code >= vxdc_setpixel && code <= vxdc_mousey)
        return vxview_drawcommand(v, code, a);
    if (code >= vxreq_register && code <= vxreq_scrolled)
        return vxview_request(v, code, a);
    if (code >= vxscroll_lineup && code <= vxscroll_hpos) {
        vxview_scrollcode(v, code, int(a.a1));
        return 0;
    }
    if (pointer_event(code)) {
        // A closed or disabled view ignores pointer events.
        if (!h->isOpen || !h->enabled)
            return 0;
        vxelem_guard g(h);
        if (code == vxev_leftdown || code == vxev_leftup || code == vxev_mousemove) {
            v->scrollBar.handleEvent(code, a);   // the bar reports back with scroll codes
            if (!g.alive())
                return 0;
        }
        const vxGeometry& geo = h->geometry;
        int a1 = int(a.a1), a2 = int(a.a2);
        // For example, a1=50, geo.x=10, offsetX=2 and scrollX=100 give cx = 50 - 10 - 2 + 100 =
        // 138.
        int cx = a1 - geo.x - v->offsetX + v->scrollX, cy = a2 - geo.y - v->offsetY + v->scrollY;
        if (code == vxev_mousemove) {
            move(v, cx, cy);
        } else if (code == vxev_wheelup || code == vxev_wheeldown) {
            wheel(v, code, cx, cy);
        } else {
            // A button's event says where the pointer is as well as a move does: a
            // press that follows no move (the window opened under a resting pointer,
            // or the moves before it were drained) is where it happened.
            setPointer(v, cx, cy);
            // A middle double click updates the pointer position but triggers nothing else.
            if (code != vxev_middledouble)
                button(v, code, a1, a2, cx, cy);
        }
        return 0;
    }
    switch (code) {
    case vxev_keydown:
    case vxev_keyup:
        key(v, code, int(a.a1));
        return 0;
    case vxev_paste:
    case vxev_copy:
    case vxev_cut:
        clipboard(v, code);
        return 0;
    case vxev_close:
        v->close();
        return 0;
    case vxev_paint:
        vxelem_request(h, vxev_painted);
        return 0;
    case vxev_resize:
        // A resize with a zero or negative size is ignored. The view repaints only if every child
        // received the parent-resized event and the view is still alive.
        if (a.a1 >= 1 && a.a2 >= 1 && vxview_sendall(v, vxev_parentresized))
            v->paint();
        return 0;
    case vxev_parentresized:
        v->paint();
        return 0;
    case vxev_deferredredraw:
        v->deferredRedraw();
        return 0;
    case vxev_focusin:
        return v->focusIn();
    case vxev_focusout:
        v->focusOut();
        return 0;
    case vxev_keepfocus:
        // Answers 1 to every keep-focus query.
        return 1;
    case vxev_pointerleft:
        if (vxview_sendall(v, vxev_pointerleft))
            v->scrollBar.cancel();
        return 0;
    case vxev_enabled:
        if (vxview_sendall(v, vxev_enabled))
            v->paint();
        return 0;
    default:
        return 0;
    }
}
