// The backing pixel map of a platform window: a "server" map of the client size,
// 32-bit 0x00RRGGBB.
// These four calls are the only place that knows how the map holds its pixels; the
// window layer reaches the pixels only through them.
#pragma once

#include <cstdint>
#include "vexa/core/pixmap/pxmap.h"

// Allocates a map of w x h pixels, all black; false when it cannot be had.
bool vxllgui_backing_alloc(vxpxmap* pm, int w, int h);
// Frees the pixels and zeroes the map.
void vxllgui_backing_free(vxpxmap* pm);
// Resizes; the new bitmap is black (the owner redraws on the repaint that follows);
// false (map unchanged) when it cannot be had.
bool vxllgui_backing_resize(vxpxmap* pm, int w, int h);
// The first pixel; rows follow each other width pixels apart. Null when not allocated.
uint32_t* vxllgui_backing_pixels(const vxpxmap* pm);
