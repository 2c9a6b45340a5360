// Single glyphs: plain, on a background box, underlined or engraved.
#include "vexa/core/text/text.h"

#include "vexa/core/app/hooks.h"
#include "vexa/core/font/font.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/text/textglyph.h"
#include "vexa/core/text/textmask.h"

int vxtext_engraveupper()
{
    int c = vxhook_schemecolor(3);   // white
    // The hook's -1 means it gave no colour, so a fixed white is used; vxtext_engravelower does
    // the same with mid grey.
    return c == -1 ? 0xFFFFFF : c;
}

int vxtext_engravelower()
{
    int c = vxhook_schemecolor(2);   // dark
    return c == -1 ? 0x808080 : c;
}

// The glyph's bits are w bytes per row for all ysize rows of the cell; only rows top to end - 1
// hold ink, so masks start at bits + top * w and at y + top.
void vxtext_drawglyph(vxpxmap* pm, const vxfont_entry* e, int64_t x, int64_t y, int colour, bool engraved,
                      bool underline, int bgcolour, int code, int colourA, int colourB)
{
    const uint8_t* bits;
    int w, top, end;
    // A zero-width glyph returns here, so it gets no background and no underline either.
    if (!pm || !e || !vxfont_entryglyph(e, code, &bits, &w, &top, &end) || w <= 0)
        return;
    int h = e->ysize;
    if (engraved) {
        if (colourA == -1)
            colourA = vxtext_engraveupper();
        if (colourB == -1)
            colourB = vxtext_engravelower();
        if (bgcolour != -1)
            vxtext_fill(pm, x, y, w, h, bgcolour);
        // Only the rows with ink: the others would leave their pixels unchanged anyway.
        vxtext_mask(pm, x + 1, y + 1 + top, w, end - top, bits + size_t(top) * w, colourA);
        // Drawn second, so colourB covers colourA wherever both hit; colourA shows only where the
        // stroke shifted by (1, 1) sticks out below and to the right.
        vxtext_mask(pm, x, y + top, w, end - top, bits + size_t(top) * w, colourB);
        return;
    }
    // With a background every row of the cell is written, so the rows without ink take bgcolour
    // too.
    if (bgcolour == -1)
        vxtext_mask(pm, x, y + top, w, end - top, bits + size_t(top) * w, colour);
    else
        vxtext_maskbg(pm, x, y, w, h, bits, colour, bgcolour);
    // The underline is the cell's last row, drawn over the background in the ink colour.
    if (underline && h > 0)
        vxtext_fill(pm, x, y + h - 1, w, 1, colour);
}

void vxtext_drawchar(vxpxmap* pm, int font, int x, int y, int colour, bool engraved, bool underline, int bgcolour,
                     int code, int colourA, int colourB)
{
    if (!pm || code < 32)
        return;
    vxtext_drawglyph(pm, vxfont_get(font), x, y, colour, engraved, underline, bgcolour, code, colourA, colourB);
}

void vxtext_drawcharplain(vxpxmap* pm, int font, int x, int y, int colour, bool engraved, bool underline,
                          int bgcolour, int code)
{
    if (engraved) {
        vxtext_drawchar(pm, font, x, y, colour, true, underline, bgcolour, code, -1, -1);
        return;
    }
    const uint8_t* bits;
    int w, h;
    // Unlike vxtext_drawglyph, this takes the whole cell's height and masks all its rows.
    if (!pm || code < 32 || !vxfont_glyph(font, code, &bits, &w, &h))
        return;
    if (bgcolour != -1)
        vxtext_fill(pm, x, y, w, h, bgcolour);
    vxtext_mask(pm, x, y, w, h, bits, colour);
    // The widening to int64_t keeps y + h - 1 from overflowing for y near the int range's end.
    if (underline && w > 0 && h > 0)
        vxtext_fill(pm, x, int64_t(y) + h - 1, w, 1, colour);
}
