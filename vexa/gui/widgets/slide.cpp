// The slider: its words, painting and input.
#include "vexa/gui/widgets/slide.h"

#include "vexa/core/draw/draw.h"
#include "vexa/core/font/font.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/options/parsers.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/scheme/decor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The pixels the knob can travel; 0 for a track too short for the knob.
int travel(const vxSlide* s)
{
    // The knob and the 4 frame pixels take the rest: xs 200 with knobWidth 30 leaves 166 pixels of
    // travel.
    return std::max(s->head.geometry.xs - s->knobWidth - 4, 0);
}

// Parsed option values pass through here, so NaN becomes 0 and anything else is held within 0 ..
// 100 before it places the knob.
double within_percent(double v)
{
    return std::isnan(v) ? 0 : std::clamp(v, 0.0, 100.0);
}

// Paints the frame (two-colour when focused, 3D otherwise), the grey track, the knob at knobX + 2
// with a two-pixel grip line at its middle, the optional per cent text, and then invalidates the
// whole element.
void slide_paint(vxElementHeader* h)
{
    auto* s = static_cast<vxSlide*>(h->self);
    vxpxmap* pm = h->parentPxmap;
    const vxGeometry& g = h->geometry;
    const int* c = h->scheme;
    if (h->focused)
        vxdecor_twocolorframe(pm, false, g.x, g.y, g.xs, g.ys, c[vxes_black], c[vxes_white]);
    else
        vxdecor_3dframe(pm, true, g.x, g.y, g.xs, g.ys, c[vxes_light], c[vxes_dark], c[vxes_black],
                        c[vxes_verylight]);
    vxpxmap_fillrect(pm, g.x + 2, g.y + 2, g.xs - 3, g.ys - 3, c[vxes_grey]);
    int knob = s->dragging ? c[vxes_light] : s->knobColor;
    vxpxmap_fillrect(pm, g.x + s->knobX + 4, g.y + 4, s->knobWidth - 3, g.ys - 6, knob);
    vxdecor_3dframe(pm, false, g.x + s->knobX + 2, g.y + 2, s->knobWidth, g.ys - 4, knob, c[vxes_dark],
                    c[vxes_black], c[vxes_verylight]);
    int grip = g.x + s->knobWidth / 2 + s->knobX + 1;
    vxdraw_line(pm, grip, g.y + 4, grip, g.y + g.ys - 6, 0x959595);
    vxdraw_line(pm, grip + 1, g.y + 4, grip + 1, g.y + g.ys - 6, c[vxes_white]);
    if (s->showPos) {
        char text[16];
        // Rounds to the nearest per cent: 42.6 shows as "43%".
        std::snprintf(text, sizeof text, "%d%%", int(s->value + 0.5));
        // The text sits on the side away from the knob: a value of 10 puts the knob near the left
        // end, so the text goes at xs - 16.
        int x = s->value >= 25 ? g.x + 4 : g.x + g.xs - 16;
        vxtext_draw(pm, vxfont_builtin_5x7(), x, g.y + g.ys / 2 - 3, 0x808080, false, false, -1, 50, -1, text,
                    0xFFFFFF, 0xC0C0C0);
    }
    vxelem_invalidate(h);
}

// A change the user made: shown and fired (the slider may be gone afterwards).
void changed(vxSlide* s)
{
    s->placeKnob();
    s->paint();
    s->fire(0);
}

void press(vxSlide* s, int px)
{
    vxElementHeader* h = &s->head;
    if (s->dragging || h->greyed)
        return;
    // requestFocus can run callbacks that close or free the slider, so liveness is checked after
    // it whether or not it succeeded.
    vxelem_guard g(h);
    if (!h->focused && !h->noKeyFocus && s->requestFocus()) {
        if (!g.alive())
            return;
        h->focused = true;
        s->paint();
    }
    if (!g.alive())
        return;
    int dx = px - h->geometry.x;
    // dx is measured from the element's left edge and compared with knobX directly. Inside the
    // knob's span, both ends included, a drag starts; left of it steps down, right of it steps up.
    if (s->knobX <= dx && dx <= s->knobX + s->knobWidth) {
        s->captureMouse();
        s->dragging = true;
        s->paint();
        s->grabX = dx;
    } else if (dx < s->knobX) {
        s->stepDown();
    } else {
        s->stepUp();
    }
}

// A release or the pointer leaving ends a drag only; it fires once more so the owner sees the
// final value.
void let_go(vxSlide* s)
{
    if (!s->dragging)
        return;
    s->dragging = false;
    s->releaseMouse();
    s->paint();
    s->fire(0);
}

void drag(vxSlide* s, int px)
{
    if (!s->dragging || s->head.greyed)
        return;
    int dx = px - s->head.geometry.x;
    if (dx == s->grabX)
        return;
    int range = travel(s);
    // The knob moves by the pointer's change since the last step: knobX 50, grabX 60, dx 70 gives
    // 60, held within 0 .. travel.
    s->knobX = std::clamp(s->knobX + dx - s->grabX, 0, range);
    s->paint();
    s->grabX = dx;
    if (range > 0)   // a knob with no room to travel keeps its value
        s->value = s->knobX * 100.0 / range;
    s->fire(0);
}

// Right/Up and Left/Down step by 5; Home and End jump to the ends and fire through changed.
void key(vxSlide* s, int k)
{
    switch (k) {
    case vxkey_right:
    case vxkey_up: s->stepUp(); break;
    case vxkey_left:
    case vxkey_down: s->stepDown(); break;
    case vxkey_home:
        s->value = 0;
        changed(s);
        break;
    case vxkey_end:
        s->value = 100;
        changed(s);
        break;
    default: break;
    }
}

intptr_t slide_event(vxElementHeader* h, int code, const vxEventArgs& a)
{
    auto* s = static_cast<vxSlide*>(h->self);
    switch (code) {
    case vxev_close: s->close(); break;
    case vxev_resize:
        s->relayout();
        s->paint();
        break;
    case vxev_leftdown: press(s, int(a.a1)); break;
    case vxev_leftup:
    case vxev_pointerleft: let_go(s); break;
    case vxev_wheelup: s->stepUp(); break;
    case vxev_wheeldown: s->stepDown(); break;
    case vxev_mousemove: drag(s, int(a.a1)); break;
    case vxev_keydown: key(s, int(a.a1)); break;
    // The focus handler's result is returned as the event's result instead of 0.
    case vxev_focusin: return s->focusIn();
    case vxev_focusout: s->focusOut(); break;
    case vxev_enable: s->enable(true); break;
    case vxev_disable: s->disable(); break;
    default: break;
    }
    return 0;
}

constexpr vxelem_ops slide_ops = {"slider", slide_event, slide_paint};

} // namespace

vxSlide::vxSlide() : head(&slide_ops, this)
{
    reset();
}

void vxSlide::reset()
{
    resetElement();
    knobWidth = 30;
    value = 0;
    dragging = false;
    showPos = false;
}

VXELEM_OPEN(vxSlide)

bool vxSlide::openText(const char* text)
{
    // Closing first lets a slider that is already open be opened again from fresh state.
    close();
    vxElementOpen o(text);
    if (!vxelem_openbegin(&head, &o, false))
        return false;
    value = 0;
    // value is zeroed first, so the slider starts at 0 when no default word is given.
    vxcfgstr_slide(o.words.v, o.start, &value, &showPos);
    value = within_percent(value);
    knobColor = head.scheme[vxes_grey];
    vxgeom_defaultys(&head.geometry, 12);
    vxgeom_compute(&head.geometry);
    // Attaching can call out to the parent; if that freed the slider, open reports failure without
    // touching it.
    vxelem_guard g(&head);
    attach(true, !head.noKeyFocus, true, true, false);
    if (!g.alive())
        return false;
    placeKnob();
    paint();
    return true;
}

void vxSlide::close()
{
    if (!head.isOpen)
        return;
    vxelem_guard g(&head);
    // Releasing the capture can call out, so the guard is checked before detaching and resetting.
    if (head.captured)
        releaseMouse();   // closed while dragged
    if (!g.alive())
        return;
    detach();
    reset();
}

void vxSlide::placeKnob()
{
    // Truncates: a travel of 166 at value 40 gives knobX int(66.4) = 66.
    knobX = int(travel(this) * value * 0.01);
}

void vxSlide::stepUp()
{
    if (head.greyed)
        return;
    // value is a double, so 97.5 steps up to 100, not 102.5.
    value = std::min(value + 5, 100.0);
    changed(this);
}

void vxSlide::stepDown()
{
    if (head.greyed)
        return;
    value = std::max(value - 5, 0.0);
    changed(this);
}

void vxSlide::setValue(int percent)
{
    // Unlike stepUp and stepDown, this does not fire.
    value = std::clamp(percent, 0, 100);
    placeKnob();
    paint();
}

void vxSlide::setText(const char* text)
{
    // A null or non-numeric text sets 0.
    setValue(text ? std::atoi(text) : 0);
}
