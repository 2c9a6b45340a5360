// The check box.
#include "vexa/gui/widgets/checkbox.h"

#include "vexa/core/font/font.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/options/parsers.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/scheme/decor.h"
#include "vexa/gui/widgets/painters.h"

#include <cstdio>
#include <string>

namespace {

// The box's size, used to centre it in the element's height (and width when boxOnly) and as the
// size of the flat and focus frames; the round pattern is 12 x 12 and is drawn from the same
// corner.
constexpr int box = 13;   // the box is 13 x 13 pixels

// The round box: 1 black, 2 light, 3 the inside, 4 darkc0, 5 the dot, 6 the background.
constexpr char round_pattern[] = "    1111    "
                                 "  11222211  "
                                 " 1223333226 "
                                 " 1233333346 "
                                 "123335533346"
                                 "123355553346"
                                 "123355553346"
                                 "123335533346"
                                 " 1233333346 "
                                 " 1443333446 "
                                 "  66444466  "
                                 "    6666    ";
// Twelve rows of twelve characters plus the terminating zero, the shape that paint_round passes to
// vxdecor_colormask as 12 by 12; a row of the wrong length changes the size and fails here.
static_assert(sizeof round_pattern == 12 * 12 + 1);

// Gets the check box back from the header the ops functions receive; the constructor passes this
// to head.
vxCheckBox* self(vxElementHeader* h)
{
    return static_cast<vxCheckBox*>(h->self);
}

// Digits 1 to 6 of the pattern take colours[0] to colours[5]. When enabled, the inside is the
// background and the dot is the tick colour if checked, else the background, so it vanishes. When
// greyed, the inside is grey and the dot is dark if checked, else grey.
void paint_round(vxCheckBox* c, vxElementHeader* h, int bx, int by)
{
    const int* s = h->scheme;
    int inside = h->bgColor, dot = c->checked ? c->tickColor : h->bgColor;
    if (h->greyed) {
        inside = s[vxes_grey];
        dot = c->checked ? s[vxes_dark] : s[vxes_grey];
    }
    const int colours[6] = {s[vxes_black], s[vxes_light], inside, s[vxes_darkc0], dot, h->bgColor};
    vxdecor_colormask(h->parentPxmap, bx, by, round_pattern, 12, 12, colours);
}

// A flat box fills the inner 10 x 10 at offset 2 and then draws a frame of style 6 over the whole
// 13 x 13, dark with lightFrame and black otherwise. A 3D box gets the fill inside a sunken
// border. The tick starts 2 pixels in, in the grey text colour when greyed.
void paint_square(vxCheckBox* c, vxElementHeader* h, int bx, int by)
{
    const int* s = h->scheme;
    vxpxmap* pm = h->parentPxmap;
    int fill = h->greyed ? s[vxes_grey] : h->bgColor;
    if (c->no3d) {
        vxpxmap_fillrect(pm, bx + 2, by + 2, 10, 10, fill);
        vxdecor_frame(pm, 6, false, bx, by, box, box, c->lightFrame ? s[vxes_dark] : s[vxes_black], -1, -1, -1);
    } else {
        vxpaint_sunkenbox(pm, bx, by, fill, s[vxes_verylight], s[vxes_dark], s[vxes_black]);
    }
    if (c->checked)
        vxpaint_tick(pm, bx + 2, by + 2, h->greyed ? s[vxes_textgrey] : c->tickColor);
}

void checkbox_paint(vxElementHeader* h)
{
    vxCheckBox* c = self(h);
    const vxGeometry& g = h->geometry;
    vxpxmap* pm = h->parentPxmap;
    // With boxOnly the box is centred across too. For example, xs=25 gives bx=g.x+6; with a label
    // it sits at the left edge, always centred in the height.
    int bx = c->boxOnly ? g.x + (g.xs - box) / 2 : g.x;
    int by = g.y + (g.ys - box) / 2;
    // Only a labelled box clears its whole rectangle to the transparent colour; boxOnly draws just
    // the box.
    if (!c->boxOnly)
        vxpxmap_fillrect(pm, g.x, g.y, g.xs, g.ys, h->transparentColor);
    if (c->round)
        paint_round(c, h, bx, by);
    else
        paint_square(c, h, bx, by);
    if (!c->boxOnly && c->label[0]) {
        // The label is centred in the height and raised by 2 pixels. For example, ys=24 with a
        // 16-pixel font gives ly=g.y+2.
        int ly = g.y + (g.ys - vxfont_height(h->fontId)) / 2 - 2;
        // The label may use the width less 17 pixels, never below 1, and starts 16 pixels right of
        // the box.
        int room = g.xs - 17 > 0 ? g.xs - 17 : 1;
        vxtext_draw(pm, h->fontId, bx + 16, ly, c->labelColor, h->greyed, false, -1, room, -1, c->label);
        // With a label, the focus frame surrounds the label from bx+14; without one, it frames the
        // 13 x 13 box itself.
        if (h->focused)
            vxdecor_frame(pm, 3, false, bx + 14, ly, g.xs - 21, g.ys - 8, -1, -1, -1, -1);
    } else if (h->focused) {
        vxdecor_frame(pm, 6, false, bx, by, box, box, -1, -1, -1, -1);
    }
    vxelem_invalidate(h);
}

// Sets the state, paints and fires the main code; false when the callback closed or
// freed the box.
bool change(vxCheckBox* c, bool on)
{
    c->checked = on;
    c->paint();
    // The result tells whether c still exists; the key handler returns right after, whatever it
    // is.
    return c->fire(0);
}

intptr_t checkbox_event(vxElementHeader* h, int code, const vxEventArgs& a)
{
    vxCheckBox* c = self(h);
    switch (code) {
    case vxev_close:
        c->close();
        return 0;
    case vxev_resize:
        c->relayout();
        c->paint();
        return 0;
    // A press toggles the state before focus is requested; the release is not handled.
    case vxev_leftdown:
    case vxev_leftdouble: {
        if (h->greyed)
            return 0;
        c->checked = !c->checked;
        // The focus request can run code that closes or frees the box; the guard sees this and the
        // handler leaves without touching c.
        if (!h->focused && !h->noKeyFocus) {
            vxelem_guard g(h);
            bool granted = c->requestFocus();
            if (!g.alive())
                return 0;
            if (granted)
                h->focused = true;
        }
        c->paint();
        c->fire(0);
        return 0;
    }
    case vxev_keydown:
        if (h->greyed)
            return 0;
        // a.a1 is the key. The digit and letter keys set or clear the box and fire even when it
        // already has that state.
        switch (a.a1) {
        case vxkey_space: change(c, !c->checked); break;
        case vxkey_return:
        case 13: c->enterPressed(); break;
        case '1':
        case 'y':
        case 'j': change(c, true); break;
        case '0':
        case 'n': change(c, false); break;
        default: break;
        }
        return 0;
    case vxev_focusin:
        return c->focusIn();
    case vxev_focusout:
        c->focusOut();
        return 0;
    case vxev_enable:
        c->enable(true);
        return 0;
    case vxev_disable:
        c->disable();
        return 0;
    default:
        return 0;
    }
}

// The name, event handler and painter the element code reaches through head.
constexpr vxelem_ops checkbox_ops = {"check box", checkbox_event, checkbox_paint};

} // namespace

// reset brings every field to its closed state, the same state close leaves.
vxCheckBox::vxCheckBox() : head(&checkbox_ops, this)
{
    reset();
}

VXELEM_OPENCONSTRUCTOR(vxCheckBox)

void vxCheckBox::reset()
{
    resetElement();
    label[0] = 0;
    round = checked = boxOnly = no3d = lightFrame = false;
}

VXELEM_OPEN(vxCheckBox)

bool vxCheckBox::openText(const char* text)
{
    // Closing first lets open be called again on an open box.
    close();
    // After the close, so that a box opened again looks as one opened the first time.
    labelColor = vxcolor_get(vxcolor_text);
    greyTextColor = vxcolor_get(vxcolor_textgrey);
    tickColor = vxcolor_get(vxcolor_black);
    head.bgColor = vxcolor_get(vxcolor_white);
    vxElementOpen o(text);
    // On failure nothing is attached, and false is returned with the box closed.
    if (!vxelem_openbegin(&head, &o, true))
        return false;
    // snprintf cuts the label to labelRoom characters.
    std::snprintf(label, sizeof label, "%s", o.label);
    char** w = o.words.v;

    // Default height is the font height plus 8; default width is the label width plus 25, which
    // covers the box and the gap before the label. Both are set before compute derives the
    // geometry.
    vxgeom_defaultys(&head.geometry, vxfont_height(head.fontId) + 8);
    vxgeom_defaultxs(&head.geometry, vxfont_textwidth(head.fontId, label) + 25);
    vxgeom_compute(&head.geometry);

    vxCheckBoxAttr attr;
    vxcfgstr_checkbox(w, o.start, &attr);
    checked = attr.checked, round = attr.round, boxOnly = attr.boxOnly, no3d = attr.no3d;
    lightFrame = attr.lightFrame;
    // The element words took every colour word already: these find none and the tick and
    // the label keep the scheme's colours.
    vxcfgstr_bgcolor(w, o.start, &head.bgColor);
    vxcfgstr_color(w, o.start, &tickColor);
    vxcfgstr_textcolor(w, o.start, &labelColor);

    // Takes mouse input, keyboard focus unless noKeyFocus, and no hover, own scroll bar or own
    // tab; then draws once.
    attach(true, !head.noKeyFocus, false, false, false);
    paint();
    return true;
}

void vxCheckBox::close()
{
    // Does nothing on a box that is not open, so the destructor and openText can call it at any
    // time.
    if (!head.isOpen)
        return;
    detach();
    reset();
}

void vxCheckBox::setChecked(bool on)
{
    // Repaints only on a change and, unlike the key and click paths, never fires.
    if (checked == on)
        return;
    checked = on;
    paint();
}

void vxCheckBox::enterPressed()
{
    // The result of the request is ignored.
    vxelem_request(&head, vxreq_focusnext);
}
