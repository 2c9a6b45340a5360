// Where an element sits in its parent: the position and size as given in its option
// words (pixels or per cent of the parent), limits, and the rectangle computed from
// them against the parent's size.
#pragma once

#include <algorithm>
#include <cstdint>

// Computed coordinates and sizes stay within ±2^28 pixels, so that sums such as x + xs or
// a frame of xs + 4 never overflow, whatever size the words ask for. Other sizes from
// option words (bar heights, field widths, numbers counted up) are held to it as well.
constexpr int vxgeom_bound = 1 << 28;
inline int vxgeom_bounded(int64_t v)
{
    return int(std::clamp<int64_t>(v, -vxgeom_bound, vxgeom_bound));
}

struct vxGeometry {
    // The computed rectangle in the parent's coordinates.
    int x = 0, y = 0, xs = 0, ys = 0;
    // The values as given, in pixels or per cent.
    double givenX = 0, givenY = 0, givenXs = 100, givenYs = 100;
    // Limits of the computed size; 0 = none.
    int minXs = 0, minYs = 0, maxXs = 0, maxYs = 0;
    // The given value is in pixels (clear: per cent of the parent's size).
    bool xInPixels = true, yInPixels = true, xsInPixels = true, ysInPixels = true;
    // A per-cent position is the left (top) edge; clear: it is the centre.
    bool xFromLeft = true, yFromTop = true;
    // The parent area.
    int parentXs = 0, parentYs = 0;
};

// The defaults above (the parent size stays).
void vxgeom_init(vxGeometry* g);
void vxgeom_setparent(vxGeometry* g, int width, int height);
// Reads the geometry words from start on and takes them: x=, y=, xs=/width=, ys=/height=
// (a number with "%"/"percent" or "pix"/"pixel", or no unit, which keeps the units),
// the limits minxs= ... maxys= and the pixel-unit words (sizepixel, pospixel, ...).
// Every given value, limit and flag is replaced (not given: x -1 → 0, y 0, sizes 0).
// True when an x position was given (an x of exactly -1 counts as none).
bool vxgeom_parse(char** words, int start, vxGeometry* g);
// A class's natural size: when the given width (height) is 0 it becomes that many pixels.
void vxgeom_defaultxs(vxGeometry* g, int width);
void vxgeom_defaultys(vxGeometry* g, int height);
// Computes x, y, xs, ys against the parent size. Sizes are cut to the parent, then raised
// to the minimum and cut to the maximum; a per-cent x with a per-cent width is a centre,
// and neighbours laid side by side in per cent meet without gaps.
void vxgeom_compute(vxGeometry* g);
void vxgeom_computexs(vxGeometry* g);
void vxgeom_computeys(vxGeometry* g);
void vxgeom_computex(vxGeometry* g);
void vxgeom_computey(vxGeometry* g);
// The given values become the computed rectangle (the units stay).
void vxgeom_keep(vxGeometry* g);
