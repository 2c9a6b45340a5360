// Strings on one or more lines, cut with "..." at a width.
#include "vexa/core/text/text.h"

#include "vexa/core/font/font.h"

void vxtext_draw(vxpxmap* pm, int font, int x, int y, int colour, bool engraved, bool underlineall, int bgcolour,
                 int maxwidth, int underlineindex, const char* text, int colourA, int colourB)
{
    if (!pm || !text)
        return;
    const unsigned char* t = reinterpret_cast<const unsigned char*>(text);
    int startx = x;
    if (maxwidth > 0 && vxfont_textwidth(font, text) > maxwidth) {
        // The first character always; then while there is room left for "... ".
        int room = startx + maxwidth - vxfont_textwidth(font, "... ");
        int i = 0;
        do {
            vxtext_drawchar(pm, font, x, y, colour, engraved, underlineall || i == underlineindex, bgcolour, t[i],
                            colourA, colourB);
            x += vxfont_charwidth(font, t[i]);
            i++;
        } while (t[i] && x < room);
        vxtext_draw(pm, font, x, y, colour, engraved, underlineall, bgcolour, 0, -1, "...", colourA, colourB);
        return;
    }
    if (vxtext_halfsize()) {
        int half = vxfont_height(font) / 2;
        for (int i = 0; t[i]; i++) {
            if (t[i] == 10) {
                x = startx;
                y += half;
                continue;
            }
            vxtext_drawcharblend(pm, font, x, y, colour, engraved, t[i]);
            x += vxfont_charwidth(font, t[i]) / 2;
        }
        return;
    }
    int height = vxfont_height(font);
    for (int i = 0; t[i]; i++) {
        if (t[i] == 10) {
            x = startx;
            y += height;
            continue;
        }
        vxtext_drawchar(pm, font, x, y, colour, engraved, underlineall || i == underlineindex, bgcolour, t[i],
                        colourA, colourB);
        x += vxfont_charwidth(font, t[i]);
    }
}
