// The list box's clicks, keys, wheel and scroll codes.
#include "vexa/gui/widgets/listbox_internal.h"

#include <algorithm>

namespace {

// First moved to a new value within 0 .. count - visible; the bar follows; paints.
void scroll_to(vxListBox* l, int first)
{
    l->first = std::clamp(first, 0, std::max(l->count - l->visible, 0));
    l->setBarFromFirst();
    l->paint();
}

// The selection one line up or down, kept visible, painted, the change code fired.
void step(vxListBox* l, int by)
{
    int from = l->selected, first = l->first;
    l->selected += by;
    l->keepSelectionVisible();
    if (l->first == first)
        l->paintMove(from);
    else
        l->paint();
    l->fire(l->head.codes[vxlistcode_change]);
}

void key(vxListBox* l, int code)
{
    switch (code) {
    case vxkey_up:
        if (l->selected > 0)
            step(l, -1);
        break;
    case vxkey_down:
        if (l->selected < l->count - 1)
            step(l, 1);
        break;
    case vxkey_return:
        l->fire(0);
        break;
    default:
        break;
    }
}

} // namespace

void vxListBox::clickAt(int rx, int ry, bool twice, bool right)
{
    if (capacity == 0 || readOnly)
        return;
    vxelem_guard g(&head);
    requestFocus();
    if (!g.alive())
        return;
    if (barShown && rx > head.geometry.xs - bar.vThickness)
        return;   // the bar's
    // A row above the first line, or no line shown at all (an empty list, a list too low
    // for one line), is no line: the click does nothing. Below the last line of a short
    // list the last shown line counts.
    int r = std::min((ry - 4) / lineHeight, visible - 1);
    int row = first + r;
    if (r < 0 || row < 0 || row >= count)
        return;
    if (chooseBox && rx < 28) {
        checks[size_t(row)] ^= 1;
        paint();
        fire(head.codes[vxlistcode_check]);
        return;
    }
    if (row != selected) {
        int from = selected;
        selected = row;
        paintMove(from);
        if (!fire(head.codes[vxlistcode_change]))
            return;
    }
    if (twice)
        fire(0);
    else if (right)
        fire(head.codes[vxlistcode_right]);
}

intptr_t vxlistbox_event(vxElementHeader* h, int code, const vxEventArgs& a)
{
    auto* l = static_cast<vxListBox*>(h->self);
    {
        vxelem_guard g(h);
        l->bar.handleEvent(code, a);   // its own presses; it reports back with scroll codes
        if (!g.alive())
            return 0;
    }
    int rx = int(a.a1) - h->geometry.x, ry = int(a.a2) - h->geometry.y;
    switch (code) {
    case vxev_close:
        l->close();
        return 0;
    case vxev_leftdown:
        l->clickAt(rx, ry, false, false);
        return 0;
    case vxev_leftdouble:
        l->clickAt(rx, ry, true, false);
        return 0;
    case vxev_rightdown:
        l->clickAt(rx, ry, false, true);
        return 0;
    case vxev_wheelup:
    case vxscroll_lineup:
        if (l->first > 0)
            scroll_to(l, l->first - 1);
        return 0;
    case vxev_wheeldown:
    case vxscroll_linedown:
        if (l->first < l->count - l->visible)
            scroll_to(l, l->first + 1);
        return 0;
    case vxscroll_pageup:
        if (l->first > 0)
            scroll_to(l, l->first - l->visible);
        return 0;
    case vxscroll_pagedown:
        if (l->first < l->count - l->visible)
            scroll_to(l, l->first + l->visible);
        return 0;
    case vxscroll_vpos: {
        // During a bulk update the count may be below the visible lines: never below 0.
        int range = std::max(l->count - l->visible, 0);
        l->first = std::clamp(int(a.a1), 0, 100) * range / 100;
        l->paint();
        return 0;
    }
    case vxev_keydown:
        key(l, int(a.a1));
        return 0;
    case vxev_focusin:
        return l->focusIn();
    case vxev_focusout:
        l->focusOut();
        return 0;
    case vxev_deferredredraw:
        l->deferredRedraw();
        return 0;
    case vxev_enable:
        l->enable(true);
        return 0;
    case vxev_disable:
        l->disable();
        return 0;
    default:
        return 0;
    }
}
