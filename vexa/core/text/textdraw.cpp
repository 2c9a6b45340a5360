// Strings on one or more lines, cut with "..." at a width.
#include "vexa/core/text/text.h"

#include "vexa/core/font/font.h"
#include "vexa/core/text/textglyph.h"

#include <cstdint>

namespace {

// The pen moves in 64 bits: a string drawn near the int range's ends goes on past them
// (off the map) instead of wrapping around onto it.
void draw(vxpxmap* pm, int font, int64_t x, int64_t y, int colour, bool engraved, bool underlineall, int bgcolour,
          int maxwidth, int underlineindex, const char* text, int colourA, int colourB)
{
    const unsigned char* t = reinterpret_cast<const unsigned char*>(text);
    int64_t startx = x;
    if (maxwidth > 0 && vxfont_textwidth(font, text) > maxwidth) {
        const vxfont_entry* e = vxfont_get(font);
        // The first character always; then while there is room left for "... ".
        int64_t room = startx + maxwidth - vxfont_textwidth(font, "... ");
        int i = 0;
        do {
            if (t[i] >= 32)
                vxtext_drawglyph(pm, e, x, y, colour, engraved, underlineall || i == underlineindex, bgcolour, t[i],
                                 colourA, colourB);
            x += vxfont_charwidth(font, t[i]);
            i++;
        } while (t[i] && x < room);
        draw(pm, font, x, y, colour, engraved, underlineall, bgcolour, 0, -1, "...", colourA, colourB);
        return;
    }
    const vxfont_entry* e = vxfont_get(font);
    if (!e)
        return;
    if (vxtext_halfsize()) {
        for (int i = 0; t[i]; i++) {
            if (t[i] == 10) {
                x = startx;
                y += e->ysize / 2;
                continue;
            }
            if (t[i] < 32)
                continue;
            if (!engraved)
                vxtext_blendglyph(pm, e, x, y, colour, t[i]);
            x += e->widths[t[i] - 32] / 2;
        }
        return;
    }
    for (int i = 0; t[i]; i++) {
        if (t[i] == 10) {
            x = startx;
            y += e->ysize;
            continue;
        }
        if (t[i] < 32)
            continue;
        vxtext_drawglyph(pm, e, x, y, colour, engraved, underlineall || i == underlineindex, bgcolour, t[i], colourA,
                         colourB);
        x += e->widths[t[i] - 32];
    }
}

} // namespace

void vxtext_draw(vxpxmap* pm, int font, int x, int y, int colour, bool engraved, bool underlineall, int bgcolour,
                 int maxwidth, int underlineindex, const char* text, int colourA, int colourB)
{
    if (!pm || !text)
        return;
    draw(pm, font, x, y, colour, engraved, underlineall, bgcolour, maxwidth, underlineindex, text, colourA, colourB);
}
