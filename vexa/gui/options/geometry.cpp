// Element geometry: the words that give it and the rectangle computed from them.
#include "vexa/gui/options/geometry.h"

#include "vexa/gui/options/wordscan.h"

#include <climits>
#include <cmath>

using namespace vxwordscan;

namespace {

constexpr int coord_bound = vxgeom_bound;

// An int from a value that may be far out of range (or not a number).
int clamp_int(long double v)
{
    if (std::isnan(v))
        return 0;
    if (v >= (long double)coord_bound)
        return coord_bound;
    if (v <= (long double)-coord_bound)
        return -coord_bound;
    return (int)v;   // truncates toward zero
}

int clamp_int(long long v)
{
    return vxgeom_bounded(v);
}

// parent × per cent × 0.01 in extended precision. The factor is the double 0.01, which
// lies a little above a hundredth, so whole results such as 400 × 50 % stay whole.
long double part(int parent, double percent)
{
    return (long double)parent * (long double)percent * (long double)0.01;
}

// One side's size: the given size in pixels, a per cent of the parent from the edge, or,
// for a per-cent centre, the difference of the two edges so that neighbours meet.
int side_size(int parent, double given, double pos, bool sizeInPixels, bool fromEdge)
{
    int s;
    if (sizeInPixels) {
        s = clamp_int((long double)given);
    } else if (fromEdge) {
        s = clamp_int(part(parent, given));
    } else {
        double left = pos - given / 2;
        s = clamp_int((long long)clamp_int(part(parent, given + left)) - clamp_int(part(parent, left)));
    }
    return s < parent ? s : parent;
}

int limit(int size, int minimum, int maximum)
{
    if (size < minimum)
        size = minimum;
    if (maximum != 0 && maximum < size)
        size = maximum;
    return clamp_int((long long)size);
}

int side_pos(int parent, double given, int size, bool posInPixels, bool fromEdge, bool sizeInPixels)
{
    if (posInPixels)
        return clamp_int((long double)given);
    if (fromEdge)
        return clamp_int(part(parent, given));
    if (sizeInPixels)
        return clamp_int(part(parent, given) - size / 2);
    return clamp_int((long long)clamp_int(part(parent, given)) - size / 2);
}

// A position value: per cent makes it a centre in per cent, pixels a pixel value, no unit
// keeps what an earlier word said.
void position(const std::string& s, double* value, bool* inPixels, bool* fromEdge)
{
    int unit = vxunit_none;
    vxcfgstr_number(s.c_str(), value, &unit);
    if (unit == vxunit_percent)
        *inPixels = *fromEdge = false;
    else if (unit == vxunit_pixel)
        *inPixels = true;
}

void size(const std::string& s, double* value, bool* inPixels)
{
    int unit = vxunit_none;
    vxcfgstr_number(s.c_str(), value, &unit);
    if (unit == vxunit_percent)
        *inPixels = false;
    else if (unit == vxunit_pixel)
        *inPixels = true;
}

} // namespace

void vxgeom_init(vxGeometry* g)
{
    int px = g->parentXs, py = g->parentYs;
    *g = vxGeometry{};
    g->parentXs = px;
    g->parentYs = py;
}

void vxgeom_setparent(vxGeometry* g, int width, int height)
{
    g->parentXs = width;
    g->parentYs = height;
}

bool vxgeom_parse(char** words, int start, vxGeometry* g)
{
    vxGeometry n;   // the start values: all flags set, no limits
    n.givenX = -1;
    n.givenY = n.givenXs = n.givenYs = 0;
    each(words, start, [&](char* word, const std::string& s) {
        switch (vxcfgstr_geomkeyword(s.c_str())) {
        case vxgeom_sizepixel: n.xsInPixels = n.ysInPixels = true; break;
        case vxgeom_xsizepixel: n.xsInPixels = true; break;
        case vxgeom_ysizepixel: n.ysInPixels = true; break;
        case vxgeom_pospixel: n.xInPixels = n.yInPixels = true; break;
        case vxgeom_xpospixel: n.xInPixels = true; break;
        case vxgeom_ypospixel: n.yInPixels = true; break;
        case vxgeom_minxsize: vxcfgstr_int(s.c_str(), &n.minXs, nullptr); break;
        case vxgeom_minysize: vxcfgstr_int(s.c_str(), &n.minYs, nullptr); break;
        case vxgeom_maxxsize: vxcfgstr_int(s.c_str(), &n.maxXs, nullptr); break;
        case vxgeom_maxysize: vxcfgstr_int(s.c_str(), &n.maxYs, nullptr); break;
        case vxgeom_x: position(s, &n.givenX, &n.xInPixels, &n.xFromLeft); break;
        case vxgeom_y: position(s, &n.givenY, &n.yInPixels, &n.yFromTop); break;
        case vxgeom_xsize: size(s, &n.givenXs, &n.xsInPixels); break;
        case vxgeom_ysize: size(s, &n.givenYs, &n.ysInPixels); break;
        default: return true;
        }
        take(word);
        return true;
    });
    bool xGiven = n.givenX != -1;
    if (!xGiven)
        n.givenX = 0;
    n.x = g->x, n.y = g->y, n.xs = g->xs, n.ys = g->ys;
    n.parentXs = g->parentXs, n.parentYs = g->parentYs;
    *g = n;
    return xGiven;
}

void vxgeom_defaultxs(vxGeometry* g, int width)
{
    if (g->givenXs == 0) {
        g->givenXs = width;
        g->xsInPixels = true;
    }
}

void vxgeom_defaultys(vxGeometry* g, int height)
{
    if (g->givenYs == 0) {
        g->givenYs = height;
        g->ysInPixels = true;
    }
}

void vxgeom_computexs(vxGeometry* g)
{
    g->xs = limit(side_size(g->parentXs, g->givenXs, g->givenX, g->xsInPixels, g->xFromLeft), g->minXs, g->maxXs);
}

void vxgeom_computeys(vxGeometry* g)
{
    g->ys = limit(side_size(g->parentYs, g->givenYs, g->givenY, g->ysInPixels, g->yFromTop), g->minYs, g->maxYs);
}

void vxgeom_computex(vxGeometry* g)
{
    g->x = side_pos(g->parentXs, g->givenX, g->xs, g->xInPixels, g->xFromLeft, g->xsInPixels);
}

void vxgeom_computey(vxGeometry* g)
{
    g->y = side_pos(g->parentYs, g->givenY, g->ys, g->yInPixels, g->yFromTop, g->ysInPixels);
}

void vxgeom_compute(vxGeometry* g)
{
    vxgeom_computexs(g);
    vxgeom_computeys(g);
    vxgeom_computex(g);
    vxgeom_computey(g);
}

void vxgeom_keep(vxGeometry* g)
{
    g->givenX = g->x;
    g->givenY = g->y;
    g->givenXs = g->xs;
    g->givenYs = g->ys;
}
