// Frames and pattern masks. Every side is a line of the line primitive, both ends included.
#include "vexa/gui/scheme/decor.h"

#include "vexa/core/draw/draw.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/gui/scheme/color.h"

#include <algorithm>
#include <cstring>

namespace {

// Paints the shared frames and pattern masks onto a pixmap. The small helpers send every side
// through vxdraw_line and replace a colour of -1 with the scheme colour for that role. They also
// reject a null pixmap or an empty box. The bevelled frames stop their light sides one pixel
// short, so the far corners belong to the dark sides. vxdecor_frame picks a painter by style
// number, and the 3D frame reuses the two-colour frame for its raised outer ring.
void line(vxpxmap* pm, int x1, int y1, int x2, int y2, int colour)
{
    vxdraw_line(pm, x1, y1, x2, y2, colour);
}

int pick(int colour, int index)
{
    return colour == -1 ? vxcolor_get(index) : colour;
}

bool drawable(vxpxmap* pm, int w, int h)
{
    return pm && w > 0 && h > 0;
}

}  // namespace

// The pattern is read row by row as width*height characters. A terminating zero ends painting
// early, so a short pattern paints only its first characters.
void vxdecor_mask(vxpxmap* pm, int x, int y, const char* pattern, int width, int height, int colour)
{
    if (!pm || !pattern)
        return;
    for (int r = 0; r < height; r++)
        for (int c = 0; c < width; c++) {
            char ch = *pattern++;
            if (!ch)
                return;
            if (ch == '*')
                vxpxmap_setpixel(pm, x + c, y + r, colour);
        }
}

void vxdecor_colormask(vxpxmap* pm, int x, int y, const char* pattern, int width, int height, const int* colours)
{
    if (!pm || !pattern || !colours)
        return;
    for (int r = 0; r < height; r++)
        for (int c = 0; c < width; c++) {
            char ch = *pattern++;
            if (!ch)
                return;
            // '1' maps to colours[0], up to '9' for colours[8], so the table must hold as many
            // entries as the highest digit used.
            if (ch >= '1' && ch <= '9')
                vxpxmap_setpixel(pm, x + c, y + r, colours[ch - '1']);
        }
}

void vxdecor_twocolorframe(vxpxmap* pm, bool pressed, int x, int y, int w, int h, int colour1, int colour2)
{
    if (!drawable(pm, w, h))
        return;
    int light = pick(colour1, vxcolor_white), dark = pick(colour2, vxcolor_black);
    if (pressed)
        std::swap(light, dark);
    // R and B are the last column and row inside the box: for x 0 and w 10, R is 9.
    int R = x + w - 1, B = y + h - 1;
    // The light sides end at R-1 and B-1, so the corners (R, y) and (x, B) take the dark colour.
    line(pm, x, y, R - 1, y, light);
    line(pm, x, y, x, B - 1, light);
    line(pm, R, y, R, B, dark);
    line(pm, x, B, R, B, dark);
}

void vxdecor_buttonframe(vxpxmap* pm, bool pressed, int x, int y, int w, int h, int colour1, int colour2,
                         int colour3, int colour4)
{
    if (!drawable(pm, w, h))
        return;
    int black = pick(colour1, vxcolor_black), white = pick(colour2, vxcolor_white);
    int dark = pick(colour3, vxcolor_dark), light = pick(colour4, vxcolor_light);
    // Pressed swaps both pairs, so the sunken look mirrors the raised one ring for ring.
    if (pressed) {
        std::swap(light, dark);
        std::swap(white, black);
    }
    int R = x + w - 1, B = y + h - 1;
    line(pm, x, y, R - 1, y, light);
    line(pm, x, y, x, B - 1, light);
    // The inner ring lies one pixel in and stops two pixels short of the far edges, inside the
    // dark inner lines at R-1 and B-1.
    line(pm, x + 1, y + 1, R - 2, y + 1, white);
    line(pm, x + 1, y + 2, x + 1, B - 2, white);
    line(pm, R, y, R, B, black);
    line(pm, x, B, R, B, black);
    line(pm, R - 1, y + 1, R - 1, B - 1, dark);
    line(pm, x + 1, B - 1, R - 1, B - 1, dark);
}

void vxdecor_3dframe(vxpxmap* pm, bool pressed, int x, int y, int w, int h, int colour1, int colour2, int colour3,
                     int colour4)
{
    if (!drawable(pm, w, h))
        return;
    int grey = pick(colour1, vxcolor_grey), dark = pick(colour2, vxcolor_dark);
    int black = pick(colour3, vxcolor_black), white = pick(colour4, vxcolor_white);
    int R = x + w - 1, B = y + h - 1;
    // Raised: a white and black outer ring, dark inner bottom and right, and grey inner top and
    // left. Pressed: dark outer top and left, grey outer bottom and right, black inner top and
    // left, and no inner bottom or right.
    if (!pressed) {
        vxdecor_twocolorframe(pm, false, x, y, w, h, white, black);
        line(pm, x + 2, B - 1, R - 1, B - 1, dark);
        line(pm, R - 1, y + 2, R - 1, B - 2, dark);
        line(pm, x + 1, y + 1, R - 1, y + 1, grey);
        line(pm, x + 1, y + 2, x + 1, B - 1, grey);
    } else {
        line(pm, x, y, R, y, dark);
        line(pm, x, y + 1, x, B, dark);
        line(pm, R, y + 1, R, B, grey);
        line(pm, x + 1, B, R, B, grey);
        line(pm, x + 1, y + 1, R - 1, y + 1, black);
        line(pm, x + 1, y + 2, x + 1, B - 1, black);
    }
}

void vxdecor_focusframe(vxpxmap* pm, int x, int y, int w, int h, int colour)
{
    if (!pm)
        return;
    colour = pick(colour, vxcolor_black);
    // An odd size starts the dots one pixel in. For example, x 0 and w 5 put dots at 1, 3 and 5,
    // so they end on x + w itself.
    int x0 = x + (w & 1), y0 = y + (h & 1);
    // Unlike the other frames, this one spans w+1 pixels and has no size check. A negative size
    // just makes the loops run zero times.
    for (int c = x0; c <= x + w; c += 2) {
        vxpxmap_setpixel(pm, c, y0, colour);
        vxpxmap_setpixel(pm, c, y + h, colour);
    }
    for (int r = y0; r <= y + h; r += 2) {
        vxpxmap_setpixel(pm, x0, r, colour);
        vxpxmap_setpixel(pm, x + w, r, colour);
    }
}

void vxdecor_plainframe(vxpxmap* pm, int x, int y, int w, int h, int colour)
{
    if (!drawable(pm, w, h))
        return;
    colour = pick(colour, vxcolor_black);
    int R = x + w - 1, B = y + h - 1;
    line(pm, x, y, R - 1, y, colour);
    line(pm, x, y, x, B - 1, colour);
    line(pm, R, y, R, B, colour);
    line(pm, x, B, R, B, colour);
}

void vxdecor_plainframe2(vxpxmap* pm, int x, int y, int w, int h, int colour)
{
    vxdecor_plainframe(pm, x, y, w, h, colour);
}

void vxdecor_frame(vxpxmap* pm, int style, bool pressed, int x, int y, int w, int h, int colour1, int colour2,
                   int colour3, int colour4)
{
    // Style 5 and every unlisted number fall to the default: a two-colour frame that ignores the
    // given colours but still honours pressed.
    switch (style) {
    case 0:
        vxdecor_twocolorframe(pm, pressed, x, y, w, h, colour1, colour2);
        break;
    case 1:
        vxdecor_buttonframe(pm, pressed, x, y, w, h, colour1, colour2, colour3, colour4);
        break;
    case 2:
        vxdecor_3dframe(pm, pressed, x, y, w, h, colour1, colour2, colour3, colour4);
        break;
    case 3:
        vxdecor_focusframe(pm, x, y, w, h, colour1);
        break;
    case 4:
    case 6:
        vxdecor_plainframe(pm, x, y, w, h, colour1);
        break;
    default:
        vxdecor_twocolorframe(pm, pressed, x, y, w, h, -1, -1);
        break;
    }
}
