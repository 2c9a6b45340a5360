// The scroll bar's mouse handling: arrows with their repeat, page clicks on the track and
// the thumb drag.
#include "vexa/gui/widgets/scrollbar_input.h"

#include "vexa/core/app/timers.h"

#include <algorithm>

namespace {

// A box holds a point when bx < px <= bx + w and by < py <= by + h: its left and top edge
// pixels are outside, the pixel just past its right and bottom edge is inside.
bool inbox(int px, int py, int bx, int by, int w, int h)
{
    return bx < px && px <= bx + w && by < py && py <= by + h;
}

// A code to the owner; false when the owner closed or freed the bar meanwhile.
bool report(vxScrollBar* s, int code, int value = 0)
{
    vxelem_guard g(&s->head);
    vxcall(s->head.userCallback, s->head.userData, code, value);
    return g.alive();
}

bool* pressed(vxScrollBar* s, int which)
{
    switch (which) {
    case vxarrow_up: return &s->upPressed;
    case vxarrow_down: return &s->downPressed;
    case vxarrow_left: return &s->leftPressed;
    default: return &s->rightPressed;
    }
}

constexpr int arrow_codes[] = {vxscroll_lineup, vxscroll_linedown, vxscroll_left, vxscroll_right};

// The bar keeps the mouse while an arrow is held or a thumb dragged, so that a release
// outside the owner, or outside the window, still ends it.
void hold_mouse(vxScrollBar* s)
{
    if (!s->head.captured)
        s->captureMouse();
}

void press(vxScrollBar* s, int which)
{
    bool* flag = pressed(s, which);
    if (*flag)
        return;
    *flag = true;
    s->paintArrow(which, true);
    hold_mouse(s);
    vxtimer_add(vxelem_eventcallback, &s->head, 5 * s->repeatMs, 0);
}

// Lets an arrow come up; with notice its code goes to the owner. False when the owner
// closed or freed the bar.
bool release(vxScrollBar* s, int which, bool notice)
{
    bool* flag = pressed(s, which);
    if (!*flag)
        return true;
    *flag = false;
    s->paintArrow(which, true);
    return notice ? report(s, arrow_codes[which]) : true;
}

void grab_vertical(vxScrollBar* s, int py)
{
    if (s->vGrabbed)
        return;
    s->vDragY = py;
    s->vDragThumbTop = s->vThumbTop;
    s->vGrabbed = true;
    hold_mouse(s);
    s->paintVertical(true);
}

void grab_horizontal(vxScrollBar* s, int px)
{
    if (s->hGrabbed)
        return;
    s->hDragX = px;
    s->hDragThumbLeft = s->hThumbLeft;
    s->hGrabbed = true;
    hold_mouse(s);
    s->paintHorizontal(true);
}

// Every arrow up without notice, every thumb let go, no repeat.
void let_go(vxScrollBar* s)
{
    for (int which = vxarrow_up; which <= vxarrow_right; which++)
        release(s, which, false);
    if (s->vGrabbed) {
        s->vGrabbed = false;
        s->paintVertical(true);
    }
    if (s->hGrabbed) {
        s->hGrabbed = false;
        s->paintHorizontal(true);
    }
    vxtimer_remove(&s->head, 0);
}

void mouse_down(vxScrollBar* s, int px, int py)
{
    int w = s->arrowW, h = s->arrowH;
    if (s->verticalShown) {
        if (inbox(px, py, s->upX, s->upY, w, h))
            press(s, vxarrow_up);
        else if (inbox(px, py, s->downX, s->downY, w, h))
            press(s, vxarrow_down);
    }
    if (s->horizontalShown) {
        if (inbox(px, py, s->leftX, s->leftY, w, h))
            press(s, vxarrow_left);
        else if (inbox(px, py, s->rightX, s->rightY, w, h))
            press(s, vxarrow_right);
    }
    if (s->verticalShown && inbox(px, py, s->vBarX, s->vThumbTop, s->vThickness, s->vThumbLength))
        grab_vertical(s, py);
    if (s->horizontalShown && inbox(px, py, s->hThumbLeft, s->hBarY, s->hThumbLength, s->hThickness))
        grab_horizontal(s, px);
}

void mouse_up(vxScrollBar* s, int px, int py)
{
    vxelem_guard g(&s->head);
    if (s->head.captured)
        s->releaseMouse();
    int w = s->arrowW, h = s->arrowH;
    if (s->verticalShown && s->vBarX < px && px <= s->vBarX + s->vThickness) {
        int trackTop = s->upY + h;
        bool alive = true;
        if (inbox(px, py, s->upX, s->upY, w, h))
            alive = release(s, vxarrow_up, true);
        else if (inbox(px, py, s->downX, s->downY, w, h))
            alive = release(s, vxarrow_down, true);
        else if (trackTop < py && py <= trackTop + s->vSpaceAbove)
            alive = report(s, vxscroll_pageup);
        else if (s->vThumbTop + s->vThumbLength < py && py <= s->downY)
            alive = report(s, vxscroll_pagedown);
        if (!alive)
            return;
    }
    if (s->horizontalShown) {
        bool alive = true;
        if (inbox(px, py, s->leftX, s->leftY, w, h))
            alive = release(s, vxarrow_left, true);
        else if (inbox(px, py, s->rightX, s->rightY, w, h))
            alive = release(s, vxarrow_right, true);
        if (!alive)
            return;
    }
    let_go(s);
}

// The position of a thumb placed at offset `at` on its track (0 when it fills the track).
int position(int at, int track, int length)
{
    if (track == length)
        return 0;
    return std::clamp(at * 100 / (track - length), 0, 100);
}

// A thumb dragged along its axis to the pointer coordinate p: it keeps its distance to
// the pointer from the grab, stays between the arrows, and the spaces around it follow.
// The position it stands for.
int drag_thumb(int p, int grab, int thumbAtGrab, int origin, int arrow, int end, int length, int track, int* thumb,
               int* before, int* after)
{
    int at = std::max(p + (thumbAtGrab - grab), origin + arrow);
    if (at + length > end)
        at = end - length;
    *thumb = at;
    *before = std::max(at - origin - arrow, 0);
    *after = std::max(track - *before - length, 0);
    return position(at - arrow - origin, track, length);
}

void mouse_move(vxScrollBar* s, int px, int py)
{
    const vxGeometry& g = s->head.geometry;
    if (s->vGrabbed) {
        int pos = drag_thumb(py, s->vDragY, s->vDragThumbTop, g.y, s->hThickness, s->downY, s->vThumbLength,
                             vxscrollbar_vtrack(s), &s->vThumbTop, &s->vSpaceAbove, &s->vSpaceBelow);
        s->paintVertical(true);
        if (pos != s->vPos) {
            s->vPos = pos;
            if (!report(s, vxscroll_vpos, pos))
                return;
        }
    }
    if (s->hGrabbed) {
        int pos = drag_thumb(px, s->hDragX, s->hDragThumbLeft, g.x, s->vThickness, s->rightX, s->hThumbLength,
                             vxscrollbar_htrack(s), &s->hThumbLeft, &s->hSpaceLeft, &s->hSpaceRight);
        s->paintHorizontal(true);
        if (pos != s->hPos) {
            s->hPos = pos;
            report(s, vxscroll_hpos, pos);
        }
    }
}

// The repeat timer: from now on every repeatMs, each held arrow reports again.
void repeat(vxScrollBar* s)
{
    vxtimer_setinterval(s->repeatMs, &s->head, 0);
    for (int which = vxarrow_up; which <= vxarrow_right; which++)
        if (*pressed(s, which) && !report(s, arrow_codes[which]))
            return;
}

} // namespace

void vxScrollBar::cancel()
{
    vxelem_guard g(&head);
    if (head.captured)
        releaseMouse();
    if (g.alive())
        let_go(this);
}

intptr_t vxscrollbar_event(vxElementHeader* h, int code, const vxEventArgs& a)
{
    auto* s = static_cast<vxScrollBar*>(h->self);
    if (!h->isOpen)
        return 0;
    int px = int(a.a1), py = int(a.a2);
    switch (code) {
    case vxev_leftdown: mouse_down(s, px, py); break;
    case vxev_leftup: mouse_up(s, px, py); break;
    case vxev_mousemove: mouse_move(s, px, py); break;
    case vxev_pointerleft: s->cancel(); break;
    case vxev_timer: repeat(s); break;
    default: break;   // a double click's second press too
    }
    return 0;
}
