// The rich-text editor element's handler and paint: the mouse, the keys, the clipboard,
// the focus, the bars, and the control's reports.
#include "vexa/gui/richtext/rtfedit_internal.h"

#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/window/llwindow.h"
#include "vexa/gui/scheme/decor.h"

#include <algorithm>

namespace {

vxRTFEdit* self(vxElementHeader* h)
{
    return static_cast<vxRTFEdit*>(h->self);
}

// Lines a wheel notch scrolls.
constexpr int wheel_lines = 3;

bool shift_held()
{
    return vxllgui_modifiers() & vxmod_shift;
}

bool in_text(vxRTFEdit* e, int px, int py)
{
    int x, y, w, h;
    vxrtfedit_place(e, &x, &y, &w, &h);
    // Uses the half-open rectangle from vxrtfedit_place, so a point on a bar lies outside the
    // text.
    return px >= x && px < x + w && py >= y && py < y + h;
}

// The height of the caret's line: the step of a line scroll.
int line_height(vxRTFEdit* e)
{
    int x, y, h = 0;
    e->control.pointOf(e->control.caret(), &x, &y, &h);
    // At least 1, so a line scroll always moves.
    return std::max(h, 1);
}

int percent_of(int64_t part, int64_t whole)
{
    // The share of part in whole as a percent, clamped to 0..100: 50 of 200 gives 25. A whole of 0
    // or less gives 0.
    return whole > 0 ? int(std::clamp<int64_t>(part * 100 / whole, 0, 100)) : 0;
}

// The bars show the control's scroll position and how much of the text is in view; a
// thumb the user holds stays where the pointer put it.
void sync_bars(vxRTFEdit* e)
{
    vxllgui_rtfedit& c = e->control;
    vxScrollBar& b = e->bar;
    // With 1000 pixels of text and a 250-pixel view, the thumb is 25% long; at scrollY 375 of the
    // 750-pixel range it sits at 50%. Text that fits gets a full thumb.
    int64_t total = c.contentHeight(), view = std::max(1, c.height - vxrtf_insety);
    b.vSize = total > view ? percent_of(view, total) : 100;
    if (!b.vGrabbed)
        b.vPos = percent_of(c.scrollY(), total - view);
    if (b.horizontalShown) {
        // The +2 and the two side insets match the horizontal range that scroll_code uses, so the
        // thumb and hpos agree.
        int64_t wide = c.contentWidth() + 2, across = std::max(1, c.width - 2 * vxrtf_insetx);
        b.hSize = wide > across ? percent_of(across, wide) : 100;
        if (!b.hGrabbed)
            b.hPos = percent_of(c.scrollX(), wide - across);
    }
    b.layout();
}

void rtfedit_paint(vxElementHeader* h)
{
    vxRTFEdit* e = self(h);
    // With refresh off nothing is drawn, not even the bars.
    if (!h->refreshOn)
        return;
    e->control.redraw();
    sync_bars(e);
    e->bar.paint();
    const vxGeometry& g = h->geometry;
    if (h->border > 0)
        vxdecor_frame(h->parentPxmap, 1, true, g.x - 2, g.y - 2, g.xs + 4, g.ys + 4, -1, -1, -1, -1);
    // Marks the rectangle so that its screen copy is updated.
    vxelem_invalidate(h);
}

// The control reported a change (bits of vxrtf_changed).
void changed(vxRTFEdit* e, int what)
{
    // The user's commands paint at once. The program's changes ask for a deferred redraw, so many
    // of them cost one paint.
    if (e->userInput)
        e->paint();
    else
        e->requestRedraw();
    if (!(what & (vxrtf_selection | vxrtf_text)))
        return;   // only scrolled
    // The format is read before firing, so the change handler sees bold, face and points as they
    // now are.
    e->readFormat();
    e->fire(e->head.codes[vxrtfedit_changecode]);
}

// The control took the focus from a click: the page learns of it.
void clicked_in(vxRTFEdit* e)
{
    // requestFocus may call out into the page; the guard tells whether the element is still there.
    vxelem_guard g(&e->head);
    if (!e->head.focused)
        e->requestFocus();
    if (!g.alive())
        return;
    // Set even when no parent granted the focus, so the keys still reach the control.
    e->head.focused = true;
}

void focus_in(vxRTFEdit* e)
{
    e->head.focused = true;
    e->control.focus();
    e->paint();
}

void focus_out(vxRTFEdit* e)
{
    vxelem_guard g(&e->head);
    e->head.focused = false;
    e->control.unfocus();
    // Losing the focus ends a drag and hands the mouse back.
    if (e->dragging) {
        e->dragging = false;
        e->releaseMouse();
        if (!g.alive())
            return;
    }
    e->paint();
}

void press(vxRTFEdit* e, int code, int px, int py)
{
    // A greyed editor ignores presses, on the bars too.
    if (e->head.greyed)
        return;
    if (!in_text(e, px, py)) {
        e->bar.handleEvent(vxev_leftdown, vxEventArgs{px, py});   // a double click on an arrow presses it too
        return;
    }
    // A double click selects through the control and starts no drag.
    if (code == vxev_leftdouble) {
        vxrtfedit_byuser(e, [&] { e->control.doubleClick(px, py); });
        return;
    }
    bool shift = shift_held();
    // When vxrtfedit_byuser returns false, no drag begins. The mouse is captured once, so the
    // moves and the release come here while the button is held.
    if (!vxrtfedit_byuser(e, [&] { e->control.mouseDown(px, py, shift); }))
        return;
    if (!e->dragging) {
        e->dragging = true;
        e->captureMouse();
    }
}

void release(vxRTFEdit* e, int px, int py)
{
    if (!e->dragging) {
        e->bar.handleEvent(vxev_leftup, vxEventArgs{px, py});   // a click on the track pages
        return;
    }
    e->dragging = false;
    e->control.mouseUp();   // reports nothing
    e->releaseMouse();
}

void key(vxRTFEdit* e, int code)
{
    // Keys reach the control only while the element has the focus and is not greyed.
    if (!e->head.focused || e->head.greyed)
        return;
    switch (code) {
    case vxkey_shift:
    case vxkey_ctrl:
    case vxkey_alt:
    case vxkey_escape:   // the page takes the focus away
    case vxkey_copy:     // these three come as their clipboard events too
    case vxkey_paste:
    case vxkey_cut:
        return;
    default:
        break;
    }
    int mods = vxllgui_modifiers();
    vxrtfedit_byuser(e, [&] { e->control.key(code, mods & vxmod_shift, mods & vxmod_ctrl); });
}

void clipboard(vxRTFEdit* e, int code)
{
    if (!e->head.focused || e->head.greyed)
        return;
    vxrtfedit_byuser(e, [&] {
        if (code == vxev_paste)
            e->control.paste();
        else if (code == vxev_copy)
            e->control.copy();
        else
            e->control.cut();
    });
}

void scroll_by(vxRTFEdit* e, int dx, int dy)
{
    vxllgui_rtfedit& c = e->control;
    vxrtfedit_byuser(e, [&] { c.setScroll(c.scrollX() + dx, c.scrollY() + dy); });
}

void scroll_code(vxRTFEdit* e, int code, int value)
{
    vxllgui_rtfedit& c = e->control;
    // A page is the view less one line, so one line stays in sight: a 280-pixel view with 20-pixel
    // lines moves 260. A column is a tenth of the width, and at least 1.
    int line = line_height(e), page = std::max(1, c.height - vxrtf_insety - line);
    int column = std::max(1, c.width / 10);
    switch (code) {
    case vxscroll_lineup: scroll_by(e, 0, -line); break;
    case vxscroll_linedown: scroll_by(e, 0, line); break;
    case vxscroll_pageup: scroll_by(e, 0, -page); break;
    case vxscroll_pagedown: scroll_by(e, 0, page); break;
    case vxscroll_left: scroll_by(e, -column, 0); break;
    case vxscroll_right: scroll_by(e, column, 0); break;
    case vxscroll_vpos: {
        int64_t range = int64_t(c.contentHeight()) - (c.height - vxrtf_insety);
        // Maps the thumb percent back onto the vertical scroll range: a 750-pixel range at 40
        // gives 300, and a negative range gives 0.
        int y = int(std::max<int64_t>(range, 0) * std::clamp(value, 0, 100) / 100);
        vxrtfedit_byuser(e, [&] { c.setScroll(c.scrollX(), y); });
        break;
    }
    case vxscroll_hpos: {
        int64_t range = int64_t(c.contentWidth()) + 2 - (c.width - 2 * vxrtf_insetx);
        int x = int(std::max<int64_t>(range, 0) * std::clamp(value, 0, 100) / 100);
        vxrtfedit_byuser(e, [&] { c.setScroll(x, c.scrollY()); });
        break;
    }
    default: break;
    }
}

intptr_t rtfedit_event(vxElementHeader* h, int code, const vxEventArgs& a)
{
    vxRTFEdit* e = self(h);
    // Close is handled even on a closed element, where close returns at once.
    if (code == vxev_close) {
        e->close();
        return 0;
    }
    if (!h->isOpen)
        return 0;
    int a1 = int(a.a1), a2 = int(a.a2);
    switch (code) {
    case vxev_leftdown:
    case vxev_leftdouble:
        press(e, code, a1, a2);
        return 0;
    case vxev_leftup:
        release(e, a1, a2);
        return 0;
    case vxev_mousemove:
        // Moves extend the selection only during a drag.
        if (e->dragging)
            vxrtfedit_byuser(e, [&] { e->control.mouseMove(a1, a2); });
        return 0;
    case vxev_pointerleft:
        e->bar.cancel();
        return 0;
    case vxev_wheelup:
    case vxev_wheeldown:
        // Each notch scrolls three of the caret's line heights, upward being negative.
        if (!h->greyed)
            scroll_by(e, 0, (code == vxev_wheelup ? -wheel_lines : wheel_lines) * line_height(e));
        return 0;
    case vxev_keydown:
        key(e, a1);
        return 0;
    case vxev_paste:
    case vxev_copy:
    case vxev_cut:
        clipboard(e, code);
        return 0;
    case vxev_focusin:
        // An a1 of 99 goes to clicked_in and returns 0; any other focus-in takes the focus and
        // returns 1.
        if (a.a1 == 99) {
            clicked_in(e);
            return 0;
        }
        focus_in(e);
        return 1;
    case vxev_focusout:
        focus_out(e);
        return 0;
    case vxev_selchange:
        changed(e, a1);
        return 0;
    case vxev_paint:
    case vxev_enabled:
        e->paint();
        return 0;
    case vxev_deferredredraw:
        e->deferredRedraw();
        return 0;
    case vxscroll_lineup:
    case vxscroll_linedown:
    case vxscroll_left:
    case vxscroll_right:
    case vxscroll_pageup:
    case vxscroll_pagedown:
    case vxscroll_vpos:
    case vxscroll_hpos:
        // A greyed editor ignores its bars' scroll codes.
        if (!h->greyed)
            scroll_code(e, code, a1);
        return 0;
    default:
        // 2059 (the page scrolled) needs nothing: the control is drawn into the page's
        // content and moves with it.
        return 0;
    }
}

} // namespace

// Binds the element kind's name, handler and paint; the constructor hands this table to the
// header.
const vxelem_ops vxrtfedit_ops = {"rtfeditor", rtfedit_event, rtfedit_paint};
