// Format 5 "screen": drawing straight to the screen, which does nothing on this platform.
#pragma once

#include "vexa/core/pixmap/pxmap.h"

void vxllgui_screencolor(int colour);
void vxllgui_screenfill(int x, int y, int w, int h);
void vxllgui_screensetpixel(int x, int y);
void vxllgui_screensetpixels(int n, const int* xs, const int* ys);
void vxllgui_screencircle(int x, int y, int r);
void vxllgui_screenmerge(vxpxmap* source, int x, int y, int w, int h, int srcx, int srcy);
