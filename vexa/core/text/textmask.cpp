// Glyph masks onto pixel maps. The software formats are written directly, row by row and
// clipped once; the platform formats go through the pixel operations.
#include "vexa/core/text/textmask.h"

#include "vexa/core/llgui/directx.h"
#include "vexa/core/llgui/server.h"
#include "vexa/core/pixmap/merge.h"
#include "vexa/core/pixmap/pxmap.h"

#include <algorithm>

namespace {

// The part of a w x h rectangle at (x, y) inside the map: columns c0..c1-1, rows r0..r1-1.
// When it is not empty, x + c0 and y + r0 lie on the map.
bool clip(const vxpxmap* pm, int64_t x, int64_t y, int w, int h, int* c0, int* c1, int* r0, int* r1)
{
    int64_t a0 = std::max<int64_t>(0, -x), b0 = std::max<int64_t>(0, -y);
    int64_t a1 = std::min<int64_t>(w, int64_t(pm->width) - x), b1 = std::min<int64_t>(h, int64_t(pm->height) - y);
    if (a0 >= a1 || b0 >= b1)
        return false;
    *c0 = int(a0);
    *c1 = int(a1);
    *r0 = int(b0);
    *r1 = int(b1);
    return true;
}

template <typename T>
void softmask(vxpxmap* pm, int64_t x, int64_t y, int w, int h, const uint8_t* bits, T colour, const T* bg)
{
    int c0, c1, r0, r1;
    if (!clip(pm, x, y, w, h, &c0, &c1, &r0, &r1))
        return;
    T* base = static_cast<T*>(pm->pixels);
    size_t pitch = size_t(pm->width);
    for (int r = r0; r < r1; r++) {
        const uint8_t* m = bits + size_t(r) * w;
        T* row = base + size_t(y + r) * pitch;
        if (bg) {
            for (int c = c0; c < c1; c++)
                row[x + c] = m[c] ? colour : *bg;
        } else {
            for (int c = c0; c < c1; c++)
                if (m[c])
                    row[x + c] = colour;
        }
    }
}

// The part (c0..c1-1, r0..r1-1) of a w x h mask at (x, y) onto a platform bitmap (a server
// map's, a DirectX map's surface), clipped to it as well, as the pixel operations would
// write it pixel by pixel; true when a pixel took colour.
bool bitmapmask(vxplat_bitmap* bm, int x, int y, int w, const uint8_t* bits, int c0, int c1, int r0, int r1,
                uint32_t colour, const uint32_t* bg)
{
    c1 = std::min(c1, bm->w - x);
    r1 = std::min(r1, bm->h - y);
    bool ink = false;
    for (int r = r0; r < r1 && c0 < c1; r++) {
        const uint8_t* m = bits + size_t(r) * w;
        uint32_t* row = bm->px + size_t(y + r) * size_t(bm->stride) + x;
        for (int c = c0; c < c1; c++) {
            if (m[c]) {
                row[c] = colour;
                ink = true;
            } else if (bg) {
                row[c] = *bg;
            }
        }
    }
    return ink;
}

bool software(const vxpxmap* pm)
{
    return pm->pixels && (pm->format == vxpxmap_palette || pm->format == vxpxmap_palette16 ||
                          pm->format == vxpxmap_truecolor);
}

void mask(vxpxmap* pm, int64_t x, int64_t y, int w, int h, const uint8_t* bits, int colour, const int* bgcolour)
{
    if (!pm || !bits || w <= 0 || h <= 0)
        return;
    if (software(pm)) {
        if (pm->format == vxpxmap_truecolor) {
            uint32_t bg = bgcolour ? uint32_t(*bgcolour) : 0;
            softmask<uint32_t>(pm, x, y, w, h, bits, uint32_t(colour), bgcolour ? &bg : nullptr);
        } else if (pm->format == vxpxmap_palette) {
            uint8_t bg = bgcolour ? uint8_t(*bgcolour) : 0;
            softmask<uint8_t>(pm, x, y, w, h, bits, uint8_t(colour), bgcolour ? &bg : nullptr);
        } else {
            uint16_t bg = bgcolour ? uint16_t(*bgcolour) : 0;
            softmask<uint16_t>(pm, x, y, w, h, bits, uint16_t(colour), bgcolour ? &bg : nullptr);
        }
        return;
    }
    int c0, c1, r0, r1;
    if (!clip(pm, x, y, w, h, &c0, &c1, &r0, &r1))
        return;
    // A server map's bitmap and a DirectX map's surface are written directly.
    if (pm->format == vxpxmap_server && !pm->mirror) {
        vxllgui_serverrec* rec = vxllgui_serverof(pm);
        if (!rec || !rec->bitmap)
            return;
        // The server's colours (through its colour references and back), and its drawing
        // colour left as the pixels leave it.
        auto server = [](int c) { return uint32_t(vxllgui_rgb2colorref(vxllgui_rgb2colorref(c))); };
        uint32_t ink = server(colour), bg = bgcolour ? server(*bgcolour) : 0;
        bool inked = bitmapmask(rec->bitmap, x, y, w, bits, c0, c1, r0, r1, ink, bgcolour ? &bg : nullptr);
        if (bgcolour && !bits[size_t(r1 - 1) * w + size_t(c1 - 1)])
            vxllgui_setcolor(*bgcolour);
        else if (inked || bgcolour)
            vxllgui_setcolor(colour);
        return;
    }
    if (pm->format == vxpxmap_directx && !pm->mirror) {
        vxllgui_directxrec* rec = vxllgui_directxof(pm);
        int pitch = 0;
        uint32_t* px = rec ? vxplat_surface_lock(rec->surface, &pitch) : nullptr;
        if (!px)
            return;
        vxplat_bitmap surface{rec->surface->bm.w, rec->surface->bm.h, pitch / 4, px};
        uint32_t bg = bgcolour ? uint32_t(*bgcolour) : 0;
        bitmapmask(&surface, x, y, w, bits, c0, c1, r0, r1, uint32_t(colour), bgcolour ? &bg : nullptr);
        vxplat_surface_unlock(rec->surface);
        return;
    }
    for (int r = r0; r < r1; r++)
        for (int c = c0; c < c1; c++) {
            uint8_t b = bits[size_t(r) * w + c];
            if (b)
                vxpxmap_setpixel(pm, int(x + c), int(y + r), colour);
            else if (bgcolour)
                vxpxmap_setpixel(pm, int(x + c), int(y + r), *bgcolour);
        }
}

}  // namespace

void vxtext_fill(vxpxmap* pm, int64_t x, int64_t y, int w, int h, int colour)
{
    int c0, c1, r0, r1;
    if (pm && w > 0 && h > 0 && clip(pm, x, y, w, h, &c0, &c1, &r0, &r1))
        vxpxmap_fillrect(pm, int(x + c0), int(y + r0), c1 - c0, r1 - r0, colour);
}

void vxtext_mask(vxpxmap* pm, int64_t x, int64_t y, int w, int h, const uint8_t* bits, int colour)
{
    mask(pm, x, y, w, h, bits, colour, nullptr);
}

void vxtext_maskbg(vxpxmap* pm, int64_t x, int64_t y, int w, int h, const uint8_t* bits, int colour, int bgcolour)
{
    mask(pm, x, y, w, h, bits, colour, &bgcolour);
}

void vxtext_putpicture(vxpxmap* pm, int64_t x, int64_t y, int w, int h, const uint32_t* pixels)
{
    if (!pm || !pixels || w <= 0 || h <= 0)
        return;
    int c0, c1, r0, r1;
    if (!clip(pm, x, y, w, h, &c0, &c1, &r0, &r1))
        return;
    if (pm->format == vxpxmap_truecolor && pm->pixels) {
        uint32_t* base = vxpxmap_ints(pm);
        for (int r = r0; r < r1; r++)
            std::copy(pixels + size_t(r) * w + c0, pixels + size_t(r) * w + c1,
                      base + size_t(y + r) * pm->width + x + c0);
        return;
    }
    // A DirectX map: copied straight onto its surface. A merge would turn the record over the
    // caller's buffer into a surface of its own (freeing the buffer) and would drop the black
    // pixels by the colour key, while the whole cell is meant to be painted.
    if (vxllgui_directxrestore(pm)) {
        vxplat_bitmap view;
        view.w = w;
        view.h = h;
        view.stride = w;
        view.px = const_cast<uint32_t*>(pixels);
        vxplat_surface_frombitmap(vxllgui_directxsurface(pm), int(x), int(y), &view, 0, 0, w, h);
        return;
    }
    // Other formats: merged whole (the record's transparent entry is -1, which no pixel has).
    static thread_local uint32_t palette[256] = {};
    palette[vxpxmap_transparent] = 0xFFFFFFFFu;
    vxpxmap rec;
    rec.width = w;
    rec.height = h;
    rec.format = vxpxmap_truecolor;
    rec.pixels = const_cast<uint32_t*>(pixels);
    rec.palette = palette;
    vxpxmap_merge4(pm, &rec, int(x), int(y), 0, 0, w, h, vxpc_remap);
}
