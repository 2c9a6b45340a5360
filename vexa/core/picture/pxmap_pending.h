// Pixel-map operations this module uses; their module defines them.
#pragma once

#include "vexa/core/pixmap/pxmap.h"

void vxpxmap_merge4(vxpxmap* target, vxpxmap* source, int x, int y, int srcx, int srcy, int w, int h, int palettecode);
