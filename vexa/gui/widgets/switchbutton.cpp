// The switch button.
#include "vexa/gui/widgets/switchbutton.h"

#include "vexa/core/font/font.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/gui/scheme/decor.h"

#include <algorithm>
#include <cstdio>

namespace {

vxSwitchButton* self(vxElementHeader* h)
{
    // h->self is the pointer passed as this when the header is built in the constructor.
    return static_cast<vxSwitchButton*>(h->self);
}

void switch_paint(vxElementHeader* h)
{
    vxSwitchButton* s = self(h);
    vxButtonPaint bp = vxbtnpaint_begin(h, &s->pressed, s->flat, s->thinBorder, &s->colours);

    int face = vxbtnpaint_face(bp);
    vxbtnpaint_caption(bp, h->fontId, s->caption, s->labelX, s->labelY, s->colours.labelColor);
    vxbtnpaint_frame(bp, face, s->colours.blackColor);
    // p is the painter's press offset; the lamp is moved by the same amount.
    int p = bp.shift();
    // The lamp is filled only while on; its frame is drawn in both states, so an off lamp shows as
    // an empty box.
    if (s->on)
        vxpxmap_fillrect(bp.pm, s->lampX + p, s->lampY + p, s->lampWidth, s->lampHeight, s->onColor);
    vxdecor_frame(bp.pm, 0, true, s->lampX + p, s->lampY + p, s->lampWidth, s->lampHeight, s->colours.whiteColor,
                  s->colours.blackColor, -1, -1);
    vxelem_invalidate(h);
}

intptr_t switch_event(vxElementHeader* h, int code, const vxEventArgs&)
{
    vxSwitchButton* s = self(h);
    switch (code) {
    case vxev_close:
        s->close();
        return 0;
    case vxev_resize:
        // The geometry is recomputed first because placeLabel reads it for the label and lamp
        // positions.
        s->relayout();
        s->placeLabel();
        s->paint();
        return 0;
    case vxev_leftdown:
    case vxev_leftdouble:
        // A greyed button never becomes pressed, so a later release cannot toggle it.
        if (!s->pressed && !h->greyed) {
            s->pressed = true;
            s->paint();
        }
        return 0;
    case vxev_leftup:
        // It toggles only when the press began here and the pointer has not left since. The state
        // is set and painted before the main code fires, so the callback reads the new state.
        if (s->pressed) {
            s->pressed = false;
            s->on = !s->on;
            s->paint();
            s->fire(0);
        }
        return 0;
    case vxev_pointerleft:
        // Leaving the button cancels a press in progress.
        if (h->hover || s->pressed) {
            h->hover = false;
            s->pressed = false;
            s->paint();
        }
        return 0;
    case vxev_pointerentered:
        if (!h->hover) {
            h->hover = true;
            s->paint();
        }
        return 0;
    case vxev_enable:
        s->enable(true);
        return 0;
    case vxev_disable:
        s->disable();
        return 0;
    default:
        return 0;   // 2018 too: it never takes the focus
    }
}

constexpr vxelem_ops switch_ops = {"switch button", switch_event, switch_paint};

} // namespace

vxSwitchButton::vxSwitchButton() : head(&switch_ops, this)
{
    reset();
}

void vxSwitchButton::reset()
{
    resetElement();
    on = pressed = thinBorder = flat = false;
    onColor = 0x00FF00;
    words = vxBtnAttr{};
    caption[0] = 0;
}

VXELEM_OPEN(vxSwitchButton)

bool vxSwitchButton::openText(const char* text)
{
    close();
    vxElementOpen o(text);
    if (!vxelem_openbegin(&head, &o, true))
        return false;
    // A caption longer than captionRoom characters is cut off.
    std::snprintf(caption, sizeof caption, "%s", o.label);
    // Its own palette: the colour words do not change its look.
    vxbtncolours_init(&colours, head.scheme, head.scheme[vxes_text], head.scheme[vxes_grey]);
    vxcfgstr_btnattr(o.words.v, o.start, &words);
    flat = words.flat;
    thinBorder = words.thinBorder;
    vxgeom_defaultys(&head.geometry, vxfont_height(head.fontId) + 8);
    vxgeom_compute(&head.geometry);
    attach(true, true, true, false, false);
    // This runs after vxgeom_compute because it places the label and lamp from the computed
    // geometry.
    placeLabel();
    if (words.pressed)
        setOn(true);
    paint();
    return true;
}

void vxSwitchButton::close()
{
    // A second close, or the destructor on a closed button, does nothing.
    if (!head.isOpen)
        return;
    detach();
    reset();
}

void vxSwitchButton::placeLabel()
{
    const vxGeometry& g = head.geometry;
    int half = (g.xs - vxfont_textwidth(head.fontId, caption)) / 2;
    // A caption that nearly fills the width starts at 14, clear of the lamp; otherwise it is
    // centred and moved 10 right. With xs 80 and text 40 wide, half is 20 and labelX is 30.
    labelX = half < 4 ? 14 : half + 10;
    labelY = std::max(1, (g.ys - vxfont_height(head.fontId)) / 2 - 1);
    lampX = g.x + 5;
    // The 10 by 8 lamp is vertically centred: with ys 24 it covers rows 8 to 15 of the button.
    lampY = g.y + g.ys / 2 - 4;
    lampWidth = 10;
    lampHeight = 8;
}

void vxSwitchButton::setOn(bool state)
{
    on = state;
    paint();
}
