// Lines, dashed lines, rectangles and frames.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include "vexa/core/draw/draw.h"
#include "vexa/core/llgui/directx.h"
#include "vexa/core/llgui/server.h"

namespace {

// Walks the steps k = 0 .. n-1 of a software line from (x1, y1) towards (x2, y2); the end
// point itself is not among them. The major axis moves one pixel a step, the other is
// carried as a double and rounded (truncated after adding 0.5). A very long line is
// walked only where its major coordinate lies inside the map.
template <class F>
void walk(const vxpxmap* pm, int x1, int y1, int x2, int y2, F fn)
{
    int64_t dx = std::llabs(int64_t(x1) - x2), dy = std::llabs(int64_t(y1) - y2);
    bool xmajor = dy < dx;
    int64_t n = xmajor ? dx : dy;
    if (n == 0) return;
    int step = xmajor ? (x2 > x1 ? 1 : -1) : (y2 > y1 ? 1 : -1);
    double inc = xmajor ? double(dy) / double(dx) * (y2 >= y1 ? 1 : -1)
                        : double(dx) / double(dy) * (x2 >= x1 ? 1 : -1);
    int64_t major0 = xmajor ? x1 : y1;
    double minor0 = xmajor ? y1 : x1;
    auto emit = [&](int64_t k, double minor) {
        int64_t major = major0 + k * step;
        int64_t m = int64_t(minor + 0.5);
        if (xmajor) fn(k, major, m);
        else fn(k, m, major);
    };
    if (n <= 65536) {
        double minor = minor0;
        for (int64_t k = 0; k < n; ++k) {
            emit(k, minor);
            minor += inc;
        }
        return;
    }
    int64_t limit = xmajor ? pm->width : pm->height;
    // Steps whose major coordinate lies in 0 .. limit-1.
    int64_t ka, kb;
    if (step > 0) { ka = -major0; kb = limit - 1 - major0; }
    else { ka = major0 - (limit - 1); kb = major0; }
    if (ka < 0) ka = 0;
    if (kb > n - 1) kb = n - 1;
    for (int64_t k = ka; k <= kb; ++k) emit(k, minor0 + double(k) * inc);
}

// An int64 coordinate brought back into the int range.
int clampi(int64_t v)
{
    return v < INT32_MIN ? INT32_MIN : v > INT32_MAX ? INT32_MAX : int(v);
}

void addinside(vxpxmap* pm, int64_t x, int64_t y)
{
    if (x >= 0 && y >= 0 && x < pm->width && y < pm->height) vxdraw_addpoint(pm, int(x), int(y));
}

// A level or upright line on a map in memory: the row or column between its ends, inside
// the map, filled at once (the points a walk would set, one by one). False for the other
// formats.
bool level_or_upright(vxpxmap* pm, int x1, int y1, int x2, int y2, int colour)
{
    if (pm->format != vxpxmap_palette && pm->format != vxpxmap_palette16 && pm->format != vxpxmap_truecolor)
        return false;
    int64_t left = std::min(x1, x2), right = std::max(x1, x2), top = std::min(y1, y2), bottom = std::max(y1, y2);
    left = std::max<int64_t>(left, 0);
    top = std::max<int64_t>(top, 0);
    right = std::min<int64_t>(right, int64_t(pm->width) - 1);
    bottom = std::min<int64_t>(bottom, int64_t(pm->height) - 1);
    if (left <= right && top <= bottom)
        vxpxmap_fillrect(pm, int(left), int(top), int(right - left + 1), int(bottom - top + 1), colour);
    return true;
}

} // namespace

int vxrgb(int r, int g, int b)
{
    return ((r & 0xFF) << 16) | ((g & 0xFF) << 8) | (b & 0xFF);
}

void vxdraw_setpixel(vxpxmap* pm, int x, int y, int colour)
{
    vxpxmap_setpixel(pm, x, y, colour);
}

void vxdraw_moveto(vxpxmap* pm, int x, int y)
{
    pm->penx = x;
    pm->peny = y;
}

void vxdraw_line(vxpxmap* pm, int x1, int y1, int x2, int y2, int colour)
{
    pm->penx = x2;
    pm->peny = y2;
    if (x1 == x2 && y1 == y2) {
        vxpxmap_setpixel(pm, x1, y1, colour);
        return;
    }
    if (pm->format == vxpxmap_server && vxllgui_serverline(pm, x1, y1, x2, y2, colour)) return;
    if (pm->format == vxpxmap_directx) {
        vxllgui_directxline(pm, x1, y1, x2, y2, colour);
        return;
    }
    if ((x1 == x2 || y1 == y2) && level_or_upright(pm, x1, y1, x2, y2, colour))
        return;
    vxdraw_beginpoints();
    walk(pm, x1, y1, x2, y2, [&](int64_t, int64_t x, int64_t y) { addinside(pm, x, y); });
    addinside(pm, x2, y2);
    vxdraw_flushpoints(pm, colour);
}

void vxdraw_lineto(vxpxmap* pm, int x, int y, int colour)
{
    vxdraw_line(pm, pm->penx, pm->peny, x, y, colour);
}

void vxdraw_dashedline(vxpxmap* pm, int x1, int y1, int x2, int y2, int colour, int on, int off)
{
    pm->penx = x2;
    pm->peny = y2;
    if (x1 == x2 && y1 == y2) {
        vxpxmap_setpixel(pm, x1, y1, colour);
        return;
    }
    // The pattern starts "on": `on` points drawn, then `off` steps skipped (at least one
    // of each).
    int64_t ion = on < 1 ? 1 : on, ioff = off < 1 ? 1 : off, period = ion + ioff;
    vxdraw_beginpoints();
    walk(pm, x1, y1, x2, y2, [&](int64_t k, int64_t x, int64_t y) {
        if (k % period < ion) addinside(pm, x, y);
    });
    addinside(pm, x2, y2);
    vxdraw_flushpoints(pm, colour);
}

void vxdraw_dashedlineto(vxpxmap* pm, int x, int y, int colour)
{
    vxdraw_dashedline(pm, pm->penx, pm->peny, x, y, colour, 3, 3);
}

void vxdraw_rect(vxpxmap* pm, int x, int y, int w, int h, int colour)
{
    vxdraw_frame(pm, x, y, w, h, colour, colour);
}

void vxdraw_frame(vxpxmap* pm, int x, int y, int w, int h, int colour1, int colour2)
{
    int x2 = clampi(int64_t(x) + w - 1), y2 = clampi(int64_t(y) + h - 1);
    vxdraw_line(pm, x, y, x2, y, colour1);
    vxdraw_line(pm, x, y, x, y2, colour1);
    vxdraw_line(pm, x2, y, x2, y2, colour2);
    vxdraw_line(pm, clampi(int64_t(x) + 1), y2, x2, y2, colour2);
}

void vxdraw_filledframe(vxpxmap* pm, int x, int y, int w, int h, int fill, int colour1,
                        int colour2)
{
    vxpxmap_fillrect(pm, clampi(int64_t(x) + 1), clampi(int64_t(y) + 1), clampi(int64_t(w) - 2),
                     clampi(int64_t(h) - 2), fill);
    vxdraw_frame(pm, x, y, w, h, colour1, colour2);
}

void vxdraw_fillrect(vxpxmap* pm, int x, int y, int w, int h, int colour)
{
    vxpxmap_fillrect(pm, x, y, w, h, colour);
}
