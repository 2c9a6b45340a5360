// Drawing a glyph of a font entry that is already resolved (inside the text drawing). The
// place is taken in 64 bits: a pen moved past the int range draws nothing, never elsewhere.
#pragma once

#include <cstdint>

struct vxpxmap;
struct vxfont_entry;

void vxtext_drawglyph(vxpxmap* pm, const vxfont_entry* e, int64_t x, int64_t y, int colour, bool engraved,
                      bool underline, int bgcolour, int code, int colourA, int colourB);
// One glyph at half size, blended against the half-size mode's background colour.
void vxtext_blendglyph(vxpxmap* pm, const vxfont_entry* e, int64_t x, int64_t y, int colour, int code);
