// Glyph masks onto pixel maps, clipped to the map (used by the text drawing). Places are
// taken in 64 bits, so any int coordinates with any offset added are sound; a mask beside
// the map draws nothing.
#pragma once

#include <cstdint>

struct vxpxmap;

// Fills the part of the w x h rectangle at (x, y) that lies on the map.
void vxtext_fill(vxpxmap* pm, int64_t x, int64_t y, int w, int h, int colour);

// Every non-zero byte of the w x h mask sets its pixel to colour; zero bytes leave it.
void vxtext_mask(vxpxmap* pm, int64_t x, int64_t y, int w, int h, const uint8_t* bits, int colour);
// Every byte sets its pixel: non-zero to colour, zero to bgcolour.
void vxtext_maskbg(vxpxmap* pm, int64_t x, int64_t y, int w, int h, const uint8_t* bits, int colour, int bgcolour);
// Copies a w x h picture of 0x00RRGGBB pixels onto the map whole (nothing transparent): a
// truecolor map and a DirectX map's surface directly, any other through vxpxmap_merge4 with
// palette code 0. The pixels stay the caller's.
void vxtext_putpicture(vxpxmap* pm, int64_t x, int64_t y, int w, int h, const uint32_t* pixels);
