// Scrolling a view: by pixels (keys, wheel, arrows, pages) and to a position of its bar.
#include "vexa/gui/view/view_internal.h"

#include <algorithm>

namespace {

// After the offsets changed: the view shows them and its children learn of them.
bool scrolled(vxView* v)
{
    vxelem_guard g(&v->head);
    v->paint();
    return g.alive() && vxview_sendall(v, vxev_scrolled, v->scrollX, v->scrollY);
}

// Scrolling by pixels along one axis, only while its bar is shown: the offset stays within
// the content, the bar follows it.
bool scroll_by(vxView* v, int* offset, int to, int contentSize, int viewSize, bool shown,
               void (vxScrollBar::*setPos)(int))
{
    if (!shown)
        return false;
    int before = *offset;
    *offset = std::max(std::min(to, contentSize - viewSize), 0);
    if (*offset == before)
        return true;
    (v->scrollBar.*setPos)(vxview_barpos(*offset, contentSize, viewSize));
    return scrolled(v);
}

void scroll_vertical(vxView* v, int to)
{
    // Changed or not, the parent hears of it (a window repaints its status bar).
    if (scroll_by(v, &v->scrollY, to, v->content->height, v->head.geometry.ys, v->scrollBar.verticalShown,
                  &vxScrollBar::setVPos))
        vxelem_request(&v->head, vxreq_scrolled, v->head.parentHandle);
}

void scroll_horizontal(vxView* v, int to)
{
    scroll_by(v, &v->scrollX, to, v->content->width, v->head.geometry.xs, v->scrollBar.horizontalShown,
              &vxScrollBar::setHPos);
}

// A position of the bar (per cent) as an offset; the bar keeps its own position.
void scroll_to(vxView* v, int* offset, int range, int percent)
{
    int before = *offset;
    *offset = int(int64_t(percent) * range / 100);
    if (*offset == before)
        return;
    vxelem_guard g(&v->head);
    if (!vxview_sendall(v, vxev_scrolled, v->scrollX, v->scrollY))
        return;
    v->paint();
    if (g.alive())
        vxelem_request(&v->head, vxreq_scrolled, v->head.parentHandle);
}

} // namespace

void vxView::scrollUp(int n)
{
    scroll_vertical(this, scrollY - n);
}

void vxView::scrollDown(int n)
{
    scroll_vertical(this, scrollY + n);
}

void vxView::scrollLeft(int n)
{
    scroll_horizontal(this, scrollX - n);
}

void vxView::scrollRight(int n)
{
    scroll_horizontal(this, scrollX + n);
}

void vxView::scrollToY(int percent)
{
    scroll_to(this, &scrollY, content->height - head.geometry.ys, percent);
}

void vxView::scrollToX(int percent)
{
    scroll_to(this, &scrollX, content->width - head.geometry.xs, percent);
}

void vxview_scrollcode(vxView* v, int code, int value)
{
    int line = v->content->height / 20, column = v->content->width / 20, page = v->content->height / 5;
    switch (code) {
    case vxscroll_lineup: v->scrollUp(line); break;
    case vxscroll_linedown: v->scrollDown(line); break;
    case vxscroll_left: v->scrollLeft(column); break;
    case vxscroll_right: v->scrollRight(column); break;
    case vxscroll_pageup: v->scrollUp(page); break;
    case vxscroll_pagedown: v->scrollDown(page); break;
    case vxscroll_vpos: v->scrollToY(value); break;
    case vxscroll_hpos: v->scrollToX(value); break;
    default: break;
    }
}
