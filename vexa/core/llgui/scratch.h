// The scratch bitmap: a 32-bit bitmap grown on demand and reused by the conversions and
// copies (one per thread).
#pragma once

#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/platform/bitmap.h"

// Keeps the scratch when it is at least w x h, else makes it exactly w x h. Null when it
// cannot be made.
vxplat_bitmap* vxllgui_scratchdib(int w, int h);
// Writes the rectangle (x, y, w, h) of a palette / truecolor map into the scratch's
// top-left corner as colours, transparent pixels as 0. True when any was transparent.
bool vxllgui_pal8toscratch(vxpxmap* pm, int x, int y, int w, int h);
bool vxllgui_truecolortoscratch(vxpxmap* pm, int x, int y, int w, int h);
