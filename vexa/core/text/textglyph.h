// Drawing a glyph of a font entry that is already resolved (inside the text drawing).
#pragma once

struct vxpxmap;
struct vxfont_entry;

void vxtext_drawglyph(vxpxmap* pm, const vxfont_entry* e, int x, int y, int colour, bool engraved, bool underline,
                      int bgcolour, int code, int colourA, int colourB);
// One glyph at half size, blended against the half-size mode's background colour.
void vxtext_blendglyph(vxpxmap* pm, const vxfont_entry* e, int x, int y, int colour, int code);
