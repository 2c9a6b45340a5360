// Flood fill and masks.
#include <vector>
#include "vexa/core/draw/draw.h"
#include "vexa/core/llgui/directx.h"

void vxdraw_floodfill(vxpxmap* pm, int x, int y, int colour)
{
    vxllgui_floodmode(true);
    int old = vxpxmap_getpixel(pm, x, y);
    if (x < 0 || y < 0 || x >= pm->width || y >= pm->height || old == colour) {
        vxllgui_floodmode(false);
        return;
    }
    // The value a write of the colour really leaves (a palette map keeps its low byte).
    vxpxmap_setpixel(pm, x, y, colour);
    int fill = vxpxmap_getpixel(pm, x, y);
    if (fill == old) {
        vxllgui_floodmode(false);
        return;
    }
    // Span fill with an explicit stack: each entry is a pixel whose row span is filled
    // and whose neighbours above and below are then looked at.
    std::vector<std::pair<int, int>> stack;
    stack.emplace_back(x, y);
    vxpxmap_setpixel(pm, x, y, old);  // back, so that the span walk finds it
    while (!stack.empty()) {
        auto [sx, sy] = stack.back();
        stack.pop_back();
        if (vxpxmap_getpixel(pm, sx, sy) != old) continue;
        int l = sx, r = sx;
        while (l > 0 && vxpxmap_getpixel(pm, l - 1, sy) == old) --l;
        while (r < pm->width - 1 && vxpxmap_getpixel(pm, r + 1, sy) == old) ++r;
        vxpxmap_fillrect(pm, l, sy, r - l + 1, 1, colour);
        for (int ny : {sy - 1, sy + 1}) {
            if (ny < 0 || ny >= pm->height) continue;
            bool inrun = false;
            for (int i = l; i <= r; ++i) {
                bool match = vxpxmap_getpixel(pm, i, ny) == old;
                if (match && !inrun) stack.emplace_back(i, ny);
                inrun = match;
            }
        }
    }
    vxllgui_floodmode(false);
}

void vxdraw_mask(vxpxmap* pm, int x, int y, int w, int h, const unsigned char* bits, int colour)
{
    if (!bits || w <= 0 || h <= 0) return;
    vxdraw_beginpoints();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (bits[size_t(j) * size_t(w) + size_t(i)]) vxdraw_addpoint(pm, x + i, y + j);
    vxdraw_flushpoints(pm, colour);
}

void vxdraw_maskbg(vxpxmap* pm, int x, int y, int w, int h, const unsigned char* bits,
                   int colour, int bgcolour)
{
    if (!bits || w <= 0 || h <= 0) return;
    vxdraw_mask(pm, x, y, w, h, bits, colour);
    vxdraw_beginpoints();
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i)
            if (!bits[size_t(j) * size_t(w) + size_t(i)]) vxdraw_addpoint(pm, x + i, y + j);
    vxdraw_flushpoints(pm, bgcolour);
}
