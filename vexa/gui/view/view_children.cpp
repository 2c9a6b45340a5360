// The view as a parent: its child table, the keyboard focus among the children and the
// requests 8001-8028 that its children send.
#include "vexa/gui/view/view_internal.h"

#include "vexa/core/app/events.h"
#include "vexa/gui/element/globals.h"

#include <algorithm>

// Keeps the view's child table and answers its children's requests. addChild reuses the first free
// entry at or after firstFree and records object-to-index pairs in childEntries, so removeChild
// finds an object's entries without scanning the table. removeChild then clears any focused,
// hovered or captured index that pointed at them. focusChild and focusNext move the keyboard focus
// with focus events through vxview_send and stop when a send returns false. vxview_request
// dispatches request codes to these methods or forwards them to the view's own parent, adjusting
// coordinates by geometry, centring and scroll.
bool vxView::isChild(int handle) const
{
    return handle >= 0 && handle < int(children.size()) && children[size_t(handle)].inUse;
}

int vxView::addChild(vxElementCallback handler, void* object, int x, int y, int xs, int ys, int flags)
{
    // Every entry before firstFree is in use. With entries 0 and 1 used, 2 free and firstFree 2,
    // the child gets 2 and firstFree becomes 3.
    int i = firstFree;
    while (i < int(children.size()) && children[size_t(i)].inUse)
        i++;
    // With no free entry the table grows by one, so its size stays the high-water mark.
    if (i == int(children.size()))
        children.emplace_back();
    firstFree = i + 1;
    // A multimap, because one object may be registered more than once.
    childEntries.emplace(object, i);
    vxViewChild& c = children[size_t(i)];
    c.inUse = true;
    c.x = x;
    c.y = y;
    c.xs = xs;
    c.ys = ys;
    c.object = object;
    c.handler = handler;
    c.wantsMouse = flags & vxattach_mouse;
    // Children of a view that takes no key focus take none either.
    c.takesKeyFocus = (flags & vxattach_keyfocus) && !head.noKeyFocus;
    c.wantsHover = flags & vxattach_hover;
    c.ownScrollBar = flags & vxattach_ownscrollbar;
    c.takesTab = flags & vxattach_owntab;
    return i;
}

void vxView::clearChildren()
{
    children.clear();
    // shrink_to_fit gives back the memory of a large table.
    children.shrink_to_fit();
    childEntries.clear();
    firstFree = 0;
}

void vxView::removeChild(void* object)
{
    // The indexes are copied out before the range is erased. Each entry is checked again, and
    // skipped unless it is still in use by this object.
    auto range = childEntries.equal_range(object);
    std::vector<int> entries;
    for (auto it = range.first; it != range.second; ++it)
        entries.push_back(it->second);
    childEntries.erase(range.first, range.second);
    for (int i : entries) {
        vxViewChild& c = children[size_t(i)];
        if (!c.inUse || c.object != object)
            continue;
        c = vxViewChild{};
        // Lowering firstFree keeps the rule that no entry before it is free.
        firstFree = std::min(firstFree, i);
        // Nothing may point at a free entry: it is handed to the next child.
        if (focusedChild == i)
            focusedChild = -1;
        if (hoveredChild == i)
            hoveredChild = -1;
        if (capturedChild == i) {
            capturedChild = -1;
            // Removing the captured child also releases the view's own capture in its parent.
            vxelem_request(&head, vxreq_release, head.parentHandle);
        }
    }
}

void vxView::moveChild(int handle, int x, int y, int xs, int ys)
{
    if (!isChild(handle))
        return;
    vxViewChild& c = children[size_t(handle)];
    c.x = x;
    c.y = y;
    c.xs = xs;
    c.ys = ys;
}

bool vxView::focusChild(int handle)
{
    if (head.noKeyFocus || !isChild(handle))
        return false;
    // The old child loses the focus first, unless it is the same child; a failed send leaves
    // everything unchanged.
    if (focusedChild != handle && !vxview_send(this, focusedChild, vxev_focusout))
        return false;
    focusedChild = handle;
    vxelem_guard g(&head);
    // The child gets focus-in only when the view itself obtained the focus from its parent;
    // focusedChild is set either way.
    bool got = requestFocus();
    if (!g.alive())
        return false;
    if (got && !vxview_send(this, handle, vxev_focusin))
        return false;
    return got;
}

void vxView::focusNext()
{
    if (head.noKeyFocus || !head.enabled)
        return;
    vxelem_guard g(&head);
    // The view asks for the focus itself before picking a child, and checks that it survived.
    requestFocus();
    if (!g.alive())
        return;
    int n = int(children.size());
    if (n == 0)
        return;
    if (n == 1) {
        // One child: it takes the focus when it is there and may take it.
        if (focusedChild == 0 || !isChild(0) || !children[0].takesKeyFocus)
            return;
        intptr_t took = 0;
        // The single child is taken only if it reports that it took the focus and is still in the
        // table afterwards.
        if (vxview_send(this, 0, vxev_focusin, 0, 0, &took) && took && isChild(0))
            focusedChild = 0;
        return;
    }
    int before = isChild(focusedChild) ? focusedChild : -1;
    if (before != -1) {
        intptr_t keep = 0;
        // The focused child may keep a Tab for itself (keep nonzero); then the focus stays.
        if (!vxview_send(this, before, vxev_keepfocus, 0, 0, &keep) || keep)
            return;
    }
    int winner = -1;
    for (int k = 0; k < n; k++) {
        // The search starts after the focused child and wraps around. With n 4 and before 1 it
        // tries 2, 3 and 0, then stops at 1. With no focused child it tries 0 to n-1.
        int i = before == -1 ? k : (before + 1 + k) % n;
        if (i == before)
            break;
        if (!isChild(i) || !children[size_t(i)].takesKeyFocus)
            continue;
        intptr_t took = 0;
        if (!vxview_send(this, i, vxev_focusin, 0, 0, &took))
            return;
        if (took) {
            winner = i;
            break;
        }
    }
    if (winner == -1)
        return;
    // The old child loses the focus only after a new one has taken it.
    if (before != -1 && !vxview_send(this, before, vxev_focusout))
        return;
    // The winner may have been removed during the sends, so it is checked again.
    focusedChild = isChild(winner) ? winner : -1;
}

void vxView::flushChildCaches()
{
    vxview_sendall(this, vxev_restorecaches);
}

namespace {

// The smallest multiple of step that brings over down to 0 or less (over > 0, step > 0).
int64_t steps_to_cover(int64_t over, int64_t step)
{
    // The result is rounded up to whole steps: over 130 and step 100 give 200.
    return (over + step - 1) / step * step;
}

// One direction of showChild: the offset that puts the child's edge at pos into the view
// of that size, in steps of half the size.
int show_offset(int pos, int offset, int size, int contentSize)
{
    if (size <= 0)
        return offset;   // a view of no size shows nothing
    // For example, size 150, offset 0 and pos 400 give step 75; the offset grows by 300, leaving
    // the edge 100 inside the view. The clamp then keeps the offset within the content.
    int64_t step = std::max(size / 2, 1), o = offset;
    if (pos - o > size)
        o += steps_to_cover(pos - o - size, step);
    if (pos - o < 0)
        o -= steps_to_cover(o - pos, step);
    o = size >= contentSize ? 0 : std::clamp<int64_t>(o, 0, contentSize - size);
    return int(o);
}

} // namespace

void vxView::showChild(int index)
{
    // Nothing scrolls while the GUI is frozen, without screen output or for an unknown handle.
    if (vxgui_frozen() || !vxevent_screenoutput() || !isChild(index))
        return;
    const vxViewChild& c = children[size_t(index)];
    const vxGeometry& g = head.geometry;
    int cw = content->width, ch = content->height;
    int sx = show_offset(c.x, scrollX, g.xs, cw), sy = show_offset(c.y, scrollY, g.ys, ch);
    if (sx == scrollX && sy == scrollY)
        return;
    scrollX = sx;
    scrollY = sy;
    // A bar is positioned only in a direction where the content and view sizes differ.
    if (cw != g.xs)
        scrollBar.setHPos(vxview_barpos(scrollX, cw, g.xs));
    if (ch != g.ys)
        scrollBar.setVPos(vxview_barpos(scrollY, ch, g.ys));
    paint();
}

intptr_t vxview_request(vxView* v, int code, const vxEventArgs& a)
{
    vxElementHeader* h = &v->head;
    const vxGeometry& g = h->geometry;
    int a1 = int(a.a1);
    switch (code) {
    case vxreq_register:
        // The register arguments are the handler, the object, x, y, xs, ys and the flags; the
        // answer is the new handle.
        return v->addChild(reinterpret_cast<vxElementCallback>(a.a1), reinterpret_cast<void*>(a.a2), int(a.a3),
                           int(a.a4), int(a.a5), int(a.a6), int(a.a7));
    case vxreq_unregister:
        v->removeChild(reinterpret_cast<void*>(a.a1));
        return 0;
    case vxreq_move:
        v->moveChild(a1, int(a.a2), int(a.a3), int(a.a4), int(a.a5));
        return 0;
    case vxreq_width:
        return g.xs;
    case vxreq_height:
        return g.ys;
    case vxreq_screenx:
        // The screen position of the content's origin, from the parent's position plus geometry
        // and centring, less the scroll.
        return vxelem_request(h, vxreq_screenx) + g.x + v->offsetX - v->scrollX;
    case vxreq_screeny:
        return vxelem_request(h, vxreq_screeny) + g.y + v->offsetY - v->scrollY;
    case vxreq_copy:
        v->paintRect(a1, int(a.a2), int(a.a3), int(a.a4));
        return 0;
    case vxreq_repaintall:
        // An empty rectangle: paintRect returns early for width 0.
        v->paintRect(0, 0, 0, 0);
        return 0;
    case vxreq_focus:
        return v->focusChild(a1);
    case vxreq_focusnext:
        v->focusNext();
        return 0;
    case vxreq_show:
        v->showChild(a1);
        return 0;
    case vxreq_ownscrollbar:
        if (v->isChild(a1))
            v->children[size_t(a1)].ownScrollBar = a.a2 != 0;
        return 0;
    case vxreq_dropdownclosed:
    case vxreq_platformwindow:
        // Forwarded to the view's own parent with no arguments.
        return vxelem_request(h, code);
    case vxreq_capture:
        if (!v->isChild(a1))
            return 0;
        // The capture is recorded, then the view asks its own parent to capture the view.
        v->capturedChild = a1;
        vxelem_request(h, vxreq_capture, h->parentHandle);
        return 0;
    case vxreq_release:
        v->capturedChild = -1;
        vxelem_request(h, vxreq_release, h->parentHandle);
        return 0;
    case vxreq_page:
        return reinterpret_cast<intptr_t>(v);
    case vxreq_stoprefresh:
        v->autoRefresh = false;
        return 0;
    case vxreq_background:
        return h->bgColor;
    case vxreq_truecolor:
        // Converts the content to the server format unless it is in that format already.
        if (v->content->format != vxpxmap_server)
            vxpxmap_convert(v->content, vxpxmap_server, -1);
        return 0;
    case vxreq_absx:
        // Unlike the screen position, the absolute position ignores the scroll.
        return vxelem_request(h, vxreq_absx, h->parentHandle) + g.x + v->offsetX;
    case vxreq_absy:
        return vxelem_request(h, vxreq_absy, h->parentHandle) + g.y + v->offsetY;
    default:
        return 0;
    }
}
