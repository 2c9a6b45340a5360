// The up-down control.
#include "vexa/gui/widgets/updown.h"

#include "vexa/core/app/timers.h"
#include "vexa/core/draw/draw.h"
#include "vexa/core/font/font.h"
#include "vexa/gui/options/parsers.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/scheme/decor.h"

#include <algorithm>

namespace {

vxUpDownControl* self(vxElementHeader* h)
{
    return static_cast<vxUpDownControl*>(h->self);
}

// The button column at the right edge and the text's top.
void place_parts(vxUpDownControl* u)
{
    const vxGeometry& g = u->head.geometry;
    int inset = u->head.border ? 2 : 0;
    int half = g.ys / 2;
    // The text is centred vertically in the field.
    u->line.textTop = (g.ys - vxfont_height(u->head.fontId)) / 2;
    // With ys 24 and a border, the buttons are 13 wide and sit 14 pixels in from the right edge;
    // buttonHeight is (24 - 4 + 1) / 2 = 10. The line core reserves that width so the text stays
    // clear of the buttons.
    u->buttonWidth = half + 1;
    u->buttonsX = g.x + g.xs - half - inset;
    u->buttonsY = g.y + inset;
    u->buttonHeight = (g.ys - 4 * u->head.border + 1) / 2;
    u->line.reserve = u->buttonWidth;
}

void paint_buttons(vxUpDownControl* u)
{
    vxElementHeader* h = &u->head;
    vxpxmap* pm = h->parentPxmap;
    const int* s = h->scheme;
    int x = u->buttonsX, y = u->buttonsY, w = u->buttonWidth, bh = u->buttonHeight;
    vxdraw_fillrect(pm, x, y, w, 2 * bh, s[vxes_grey]);
    const bool held[2] = {u->upPressed, u->downPressed};
    const char* names[2] = {"up", "down"};
    for (int i = 0; i < 2; i++) {
        // A held button is drawn sunk, with its arrow moved 1 pixel right and down.
        int top = y + i * bh, shift = held[i] ? 1 : 0;
        vxdecor_frame(pm, 2, held[i], x, top, w, bh, s[vxes_grey], s[vxes_dark], s[vxes_black], s[vxes_verylight]);
        vxdecor_smallarrow(pm, names[i], x + shift, top + shift, w, bh, s[vxes_black]);
    }
}

void updown_paint(vxElementHeader* h)
{
    vxUpDownControl* u = self(h);
    // The field is painted first, then the buttons, then the text, in that order.
    vxline_paintfield(&u->line);
    paint_buttons(u);
    vxline_painttext(&u->line);
    vxelem_invalidate(h);
}

// A press on a button: one step with the main code at once, then the repeat timer.
void press_button(vxUpDownControl* u, bool up)
{
    bool& held = up ? u->upPressed : u->downPressed;
    // A press on a button that is already held, such as the second half of a double click, is
    // ignored.
    if (held)
        return;
    held = true;
    // If the callback closed or freed the control, nothing more is done with u.
    if (!u->step(up ? 1 : -1, false))
        return;
    // The first repeat comes after 5 x repeatMs (500 ms by default); repeat_step then sets the
    // interval to repeatMs.
    vxtimer_add(vxelem_eventcallback, &u->head, 5 * u->repeatMs, vxupdown_repeatkey);
}

void release_buttons(vxUpDownControl* u)
{
    // The main code fires only if a button was held, so releasing after a click in the text fires
    // nothing; the timer is removed in every case.
    bool was = u->upPressed || u->downPressed;
    u->upPressed = u->downPressed = false;
    if (was)
        u->paint();
    vxtimer_remove(&u->head, vxupdown_repeatkey);
    if (was)
        vxelem_fire(&u->head, 0);
}

void repeat_step(vxUpDownControl* u)
{
    // Repeated steps are quiet, and the main code fires once when the button is let go.
    if (u->upPressed)
        u->step(1, true);
    if (u->downPressed)
        u->step(-1, true);
    vxtimer_setinterval(u->repeatMs, &u->head, vxupdown_repeatkey);
}

// The typed text brought onto the grid and into the limits when editing ends.
void updown_endedit(vxElementHeader* h)
{
    vxUpDownControl* u = self(h);
    u->formatValue(u->getValue());
}

void updown_place(vxElementHeader* h)
{
    place_parts(self(h));
}

void updown_close(vxElementHeader* h)
{
    self(h)->close();
}

intptr_t updown_event(vxElementHeader* h, int code, const vxEventArgs& a)
{
    vxUpDownControl* u = self(h);
    switch (code) {
    case vxev_leftdown:
    case vxev_leftdouble:
        if (h->greyed)
            return 0;
        // a1 and buttonsX are both in the parent's coordinates; a press in the top buttonHeight
        // rows steps up.
        if (a.a1 >= u->buttonsX)   // a double click there is one more press
            press_button(u, a.a2 - h->geometry.y < u->buttonHeight);
        else if (code == vxev_leftdown)
            vxline_press(&u->line, (int)a.a1 - h->geometry.x);
        else
            vxline_double(&u->line);
        return 0;
    case vxev_leftup:
    case vxev_pointerleft:
        // Both release and leaving also end a mouse selection in the text.
        u->line.mouseSelecting = false;
        release_buttons(u);
        return 0;
    case vxev_wheelup:
    case vxev_wheeldown:
        // Each wheel notch steps and fires the main code, whether or not the field is being
        // edited.
        u->step(code == vxev_wheelup ? 1 : -1, false);
        return 0;
    case vxev_keydown:
        // Up and Down step the value only while editing; otherwise they go to the line core.
        if (u->line.editing && (a.a1 == vxkey_up || a.a1 == vxkey_down)) {
            u->step(a.a1 == vxkey_up ? 1 : -1, false);
            return 0;
        }
        break;
    case vxev_timer:
        // Other timer keys, such as the cursor blink, go to the line core.
        if (a.a1 == vxupdown_repeatkey) {
            repeat_step(u);
            return 0;
        }
        break;
    default:
        break;
    }
    // Everything not handled above goes to the line-input core.
    return vxline_event(&u->line, code, a);
}

constexpr vxelem_ops updown_ops = {"updown", updown_event, updown_paint};
// A drag measures at the pointer itself; the end of editing reformats the value.
constexpr vxLineStyle updown_style = {0, updown_endedit, updown_place, updown_close};

} // namespace

vxUpDownControl::vxUpDownControl() : head(&updown_ops, this), line(&head, &updown_style)
{
    reset();
}

void vxUpDownControl::reset()
{
    vxelem_reset(&head);
    head.border = 1;
    decimals = 0;
    vxline_reset(&line, true);
    upPressed = downPressed = false;
    minValue = -100000;
    maxValue = 100000;
    stepSize = 1;
    startValue = 0;
    digits = 0;
    repeatMs = 100;
}

VXELEM_OPEN(vxUpDownControl)

bool vxUpDownControl::openText(const char* text)
{
    close();
    head.bgColor = vxcolor_get(vxcolor_white);
    vxElementOpen o(text);
    if (!vxelem_openbegin(&head, &o, false))
        return false;
    char** w = o.words.v;
    vxLineInputAttr la;
    // The current limit is passed in, so it is kept when no "maxlen=" word is given.
    la.maxLen = line.maxLength;
    vxcfgstr_lineinput(w, o.start, &la);   // takes "default=" too: it gives no value
    line.maxLength = la.maxLen;
    // Right alignment can only be switched on here, never off.
    line.rightAlign = line.rightAlign || la.rightAlign;
    line.keepFocus = la.keepFocus;
    line.password = la.password;
    // The current values are the defaults; the parser overwrites only the words that are given.
    vxUpDownAttr ua{minValue, maxValue, stepSize, startValue, digits, decimals};
    vxcfgstr_updown(w, o.start, &ua);
    minValue = ua.min;
    maxValue = ua.max;
    // A step below 1 is stored as 1.
    stepSize = std::max(1, ua.step);
    startValue = ua.value;
    digits = ua.digits;
    decimals = std::clamp(ua.decimals, 0, 9);
    // With decimals and no digits, digits becomes decimals + 1, so at least one digit stands
    // before the point.
    if (decimals != 0 && digits == 0)
        digits = decimals + 1;

    int lineHeight = vxfont_height(head.fontId);
    // The default width is measured on the text of the maximum value; the start value's text then
    // replaces it.
    formatValue(maxValue);
    vxgeom_defaultxs(&head.geometry, vxline_textwidth(&line) + lineHeight + 8);
    formatValue(startValue);
    vxgeom_defaultys(&head.geometry, lineHeight + 8);
    vxgeom_compute(&head.geometry);
    // The guard reports whether a callback during attach destroyed the control; if it did, no
    // member is touched again.
    vxelem_guard g(&head);
    attach(true, true, true, true, false);
    if (!g.alive())
        return false;
    place_parts(this);
    vxline_clamp(&line);
    paint();
    return true;
}

void vxUpDownControl::close()
{
    if (!head.isOpen)
        return;
    // Both timers are removed before detach.
    vxtimer_remove(&head, vxline_blinkkey);
    vxtimer_remove(&head, vxupdown_repeatkey);
    detach();
    reset();
}

void vxUpDownControl::setValue(int value)
{
    formatValue(value);
    paint();
}

void vxUpDownControl::setText(const char* text)
{
    vxline_settext(&line, text);
    paint();
}

bool vxUpDownControl::step(int direction, bool quiet)
{
    // The sum is done in 64 bits so that it cannot overflow before formatValue limits it: 100000
    // plus one step stays at a maximum of 100000.
    formatValue((int64_t)getValue() + (int64_t)direction * std::max(1, stepSize));
    // While editing the whole text is selected, so the next typed key replaces the value.
    vxline_cursortoend(&line);
    if (line.editing)
        vxline_selectall(&line);
    else
        vxline_clearselection(&line);
    paint();
    // When quiet, it reports true without firing.
    return quiet || vxelem_fire(&head, 0);
}
