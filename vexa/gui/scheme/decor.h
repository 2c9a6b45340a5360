// Shared drawing helpers of the widgets: arrow glyphs, frames and pattern masks.
// Colours of -1 take the scheme's default for that place.
#pragma once

struct vxpxmap;

// The arrow of that name (any case), centred in the box (x, y, w, h). Names: "up", "down",
// "left", "right" and, for the normal family only, "double left" and "double right".
// An unknown name draws nothing.
void vxdecor_arrow(vxpxmap* pm, const char* name, int x, int y, int w, int h, int colour);
void vxdecor_smallarrow(vxpxmap* pm, const char* name, int x, int y, int w, int h, int colour);
void vxdecor_bigarrow(vxpxmap* pm, const char* name, int x, int y, int w, int h, int colour);
// The mask of an arrow ('*' set, '.' clear) and its size; null for an unknown name.
// family: 0 normal, 1 small, 2 big.
const char* vxdecor_arrowmask(int family, const char* name, int* width, int* height);

// Each '*' of the width x height pattern (row by row) sets its pixel to the colour.
void vxdecor_mask(vxpxmap* pm, int x, int y, const char* pattern, int width, int height, int colour);
// Each digit '1'-'9' of the pattern sets its pixel to entry 0-8 of the colour table; blanks
// and '0' leave it.
void vxdecor_colormask(vxpxmap* pm, int x, int y, const char* pattern, int width, int height, const int* colours);

// A frame of a style: 0 two-colour, 1 button, 2 3D, 3 dotted focus, 4 and 6 plain; any other
// a two-colour frame in white and black.
void vxdecor_frame(vxpxmap* pm, int style, bool pressed, int x, int y, int w, int h, int colour1, int colour2,
                   int colour3, int colour4);
// Light side colour1 (white), dark side colour2 (black); pressed swaps them.
void vxdecor_twocolorframe(vxpxmap* pm, bool pressed, int x, int y, int w, int h, int colour1, int colour2);
// Colours black, white, dark, light.
void vxdecor_buttonframe(vxpxmap* pm, bool pressed, int x, int y, int w, int h, int colour1, int colour2,
                         int colour3, int colour4);
// Colours grey, dark, black, white.
void vxdecor_3dframe(vxpxmap* pm, bool pressed, int x, int y, int w, int h, int colour1, int colour2, int colour3,
                     int colour4);
// Every second pixel of the frame spanning x..x+w and y..y+h (both ends included).
void vxdecor_focusframe(vxpxmap* pm, int x, int y, int w, int h, int colour);
void vxdecor_plainframe(vxpxmap* pm, int x, int y, int w, int h, int colour);
void vxdecor_plainframe2(vxpxmap* pm, int x, int y, int w, int h, int colour);
