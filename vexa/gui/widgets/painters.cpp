// Painters shared by check boxes, list lines, push buttons and switch buttons.
#include "vexa/gui/widgets/painters.h"

#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/scheme/decor.h"

#include <algorithm>

namespace {

// Nine rows of nine characters, one row after another, with '*' for a pixel in the tick's colour
// and a space for none.
constexpr char tick_pattern[] = "         "
                                "       * "
                                "      ** "
                                " *   *** "
                                " ** ***  "
                                " *****   "
                                "  ***    "
                                "   *     "
                                "         ";
// Catches a row of the wrong length: 81 characters plus the closing zero.
static_assert(sizeof tick_pattern == vxtick_size * vxtick_size + 1);

} // namespace

void vxpaint_tick(vxpxmap* pm, int x, int y, int colour)
{
    vxdecor_mask(pm, x, y, tick_pattern, vxtick_size, vxtick_size, colour);
}

void vxpaint_sunkenbox(vxpxmap* pm, int x, int y, int fill, int veryLight, int dark, int black)
{
    // The inside starts 2 pixels in, where the 2-pixel frame ends, so the frame drawn next covers
    // only the edge.
    vxpxmap_fillrect(pm, x + 2, y + 2, 10, 10, fill);
    vxdecor_frame(pm, 2, true, x, y, 13, 13, veryLight, dark, black, veryLight);
}

void vxbtncolours_init(vxButtonColours* c, const int* scheme, int label, int face)
{
    c->labelColor = label;
    c->greyTextColor = scheme[vxes_textgrey];
    c->hoverColor = scheme[vxes_light];
    c->faceColor = face;
    // These two colours stay fixed, whatever the scheme holds.
    c->highlightColor = 0x0000FF;
    c->activeColor = 0x8000FF;
    c->whiteColor = scheme[vxes_white];
    c->darkColor = scheme[vxes_dark];
    c->blackColor = scheme[vxes_black];
    c->veryLightColor = scheme[vxes_verylight];
}

vxButtonPaint vxbtnpaint_begin(vxElementHeader* h, bool* pressed, bool flat, bool thinBorder,
                               const vxButtonColours* colours)
{
    if (h->greyed) {
        *pressed = false;
        h->hover = false;
    }
    const vxGeometry& g = h->geometry;
    vxButtonPaint b;
    b.pm = h->parentPxmap;
    b.x = g.x, b.y = g.y, b.xs = g.xs, b.ys = g.ys;
    // The copy is taken after the greyed reset, so pressed and hover read false for a greyed
    // element.
    b.pressed = *pressed, b.hover = h->hover, b.flat = flat, b.focused = h->focused;
    b.greyed = h->greyed, b.thinBorder = thinBorder;
    b.colours = colours;
    return b;
}

int vxbtnpaint_face(const vxButtonPaint& b)
{
    // Under the pointer, a flat or pressed button keeps its face colour.
    int face = b.hover && !b.flat && !b.pressed ? b.colours->hoverColor : b.colours->faceColor;
    vxpxmap_fillrect(b.pm, b.x, b.y, b.xs, b.ys, face);
    return face;
}

void vxbtnpaint_caption(const vxButtonPaint& b, int font, const char* text, int labelX, int labelY, int colour)
{
    if (!text || !*text)
        return;
    // The caption moves with a pressed face.
    int p = b.shift();
    // At least one pixel: a limit of 0 would mean no limit at all.
    int room = std::max(1, b.xs - labelX - 4);
    vxtext_draw(b.pm, font, b.x + labelX + p, b.y + labelY + p, colour, b.greyed, false, -1, room, -1, text,
                b.colours->whiteColor, b.colours->darkColor);
}

void vxbtnpaint_frame(const vxButtonPaint& b, int colour1, int focusColour)
{
    // A flat button that is idle and unfocused gets no frame.
    if (b.pressed || b.hover || !b.flat || b.focused) {
        if (b.thinBorder)
            vxdecor_frame(b.pm, 0, b.pressed, b.x, b.y, b.xs, b.ys, -1, -1, -1, -1);
        else
            vxdecor_frame(b.pm, 2, b.pressed, b.x, b.y, b.xs, b.ys, colour1, b.colours->darkColor,
                          b.colours->blackColor, b.colours->veryLightColor);
    }
    if (b.focused && !b.greyed) {
        // Unpressed, the focus frame lies 2 pixels in on the left and top and 4 on the right and
        // bottom; the pressed shift makes every side 3.
        int p = b.shift();
        vxdecor_frame(b.pm, 3, false, b.x + 2 + p, b.y + 2 + p, b.xs - 6, b.ys - 6, focusColour, -1, -1, -1);
    }
}
