// Pixel-map operations this module uses; their module defines them.
#pragma once

#include "vexa/core/pixmap/pxmap.h"

void vxpxmap_init(vxpxmap* pxmap);
bool vxpxmap_allocate(vxpxmap* pxmap);
void vxpxmap_free(vxpxmap* pxmap);
bool vxpxmap_convert(vxpxmap* pxmap, int format, int colour);
bool vxpxmap_convert2truecolor(vxpxmap* pxmap, int colour);
bool vxpxmap_convert2palette8(vxpxmap* pxmap, int colour);
int vxpxmap_countcolors(vxpxmap* pxmap);
void vxpxmap_reducecolors(vxpxmap* pxmap);
bool vxpxmap_duplicate(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h);
int vxpxmap_getpixel(vxpxmap* pxmap, int x, int y);
void vxpxmap_settranscolor(vxpxmap* pxmap, int colour);
void vxpxmap_merge4(vxpxmap* target, vxpxmap* source, int x, int y, int srcx, int srcy, int w, int h, int palettecode);
