// Vector drawing on a pixel map: pen, lines, dashes, rectangles and frames, arcs,
// ellipses and circles, masks, flood fill and batches of points. Colours are palette
// indexes for formats 1 and 2, else 0x00RRGGBB.
#pragma once

#include "vexa/core/pixmap/pxmap.h"

int vxrgb(int r, int g, int b);

void vxdraw_setpixel(vxpxmap* pm, int x, int y, int colour);
void vxdraw_moveto(vxpxmap* pm, int x, int y);
void vxdraw_line(vxpxmap* pm, int x1, int y1, int x2, int y2, int colour);
void vxdraw_lineto(vxpxmap* pm, int x, int y, int colour);
void vxdraw_dashedline(vxpxmap* pm, int x1, int y1, int x2, int y2, int colour, int on, int off);
void vxdraw_dashedlineto(vxpxmap* pm, int x, int y, int colour);
void vxdraw_rect(vxpxmap* pm, int x, int y, int w, int h, int colour);
void vxdraw_frame(vxpxmap* pm, int x, int y, int w, int h, int colour1, int colour2);
void vxdraw_filledframe(vxpxmap* pm, int x, int y, int w, int h, int fill, int colour1,
                        int colour2);
void vxdraw_fillrect(vxpxmap* pm, int x, int y, int w, int h, int colour);
// Angles in degrees, growing clockwise on the screen.
void vxdraw_arc(vxpxmap* pm, int x, int y, int rx, int ry, int from, int to, int colour);
void vxdraw_ellipse(vxpxmap* pm, int x, int y, int rx, int ry, int colour);
void vxdraw_circle(vxpxmap* pm, int x, int y, int r, int colour);
void vxdraw_fillellipse(vxpxmap* pm, int x, int y, int rx, int ry, int colour);
void vxdraw_fillcircle(vxpxmap* pm, int x, int y, int r, int colour);
// 4-way flood fill of the region of (x, y)'s colour; walks with its own stack.
void vxdraw_floodfill(vxpxmap* pm, int x, int y, int colour);
// w x h bytes row by row: non-zero bytes set their pixel to colour; zero bytes leave it
// (vxdraw_mask) or set it to bgcolour (vxdraw_maskbg).
void vxdraw_mask(vxpxmap* pm, int x, int y, int w, int h, const unsigned char* bits, int colour);
void vxdraw_maskbg(vxpxmap* pm, int x, int y, int w, int h, const unsigned char* bits,
                   int colour, int bgcolour);

// The point batch (one per thread): points are collected and set in one call.
void vxdraw_beginpoints();
void vxdraw_addpoint(vxpxmap* pm, int x, int y);
void vxdraw_flushpoints(vxpxmap* pm, int colour);
