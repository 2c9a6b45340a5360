// Format 4 "server": records, conversions, copies and drawing.
#include "vexa/core/llgui/server.h"

#include <cstdio>
#include <cstdlib>
#include <new>
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/llgui/scratch.h"

namespace {
// Holds the colour in platform order; vxllgui_currentcolor swaps it back.
thread_local int t_colorref = 0;   // current platform colour (red and blue swapped)
} // namespace

// Swaps the low and high colour bytes and drops the top byte: 0x112233 gives 0x332211. Applying it
// twice gives back the low 24 bits.
int vxllgui_rgb2colorref(int colour)
{
    uint32_t c = uint32_t(colour);
    return int(((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF));
}

void vxllgui_setcolor(int colour)
{
    t_colorref = vxllgui_rgb2colorref(colour);
}

uint32_t vxllgui_currentcolor()
{
    return uint32_t(vxllgui_rgb2colorref(t_colorref));
}

// vxDDBits16Format picks 5-6-5 over 5-5-5 packing. Example 0xFF8000 (r 255, g 128, b 0): 5-6-5
// gives (31 << 11) | (32 << 5) = 0xFC00; 5-5-5 gives (31 << 10) | (16 << 5) = 0x7E00.
int vxllgui_rgb16(int colour)
{
    int r = (colour >> 16) & 0xFF, g = (colour >> 8) & 0xFF, b = colour & 0xFF;
    if (vxDDBits16Format) return ((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3);
    return ((r >> 3) << 10) | ((g >> 3) << 5) | (b >> 3);
}

// The record is returned even when its bitmap could not be made; only failed tells the caller, and
// it is only written when non-null.
vxllgui_serverrec* vxllgui_servercreate(int w, int h, bool* failed)
{
    vxllgui_serverrec* rec = new (std::nothrow) vxllgui_serverrec;
    if (!rec) {
        if (failed) *failed = true;
        return nullptr;
    }
    rec->bitmap = vxplat_bitmap_create(w, h);
    if (failed) *failed = rec->bitmap == nullptr;
    return rec;
}

void vxllgui_servermask(vxllgui_serverrec* rec, int w, int h)
{
    if (!rec) return;
    // The mask is made once; later calls ignore w and h. hasmask follows whether the mask exists.
    if (!rec->mask) rec->mask = vxplat_bitmap_create(w, h);
    rec->hasmask = rec->mask != nullptr;
}

vxllgui_serverrec* vxllgui_serverof(const vxpxmap* pm)
{
    return pm && pm->format == vxpxmap_server ? static_cast<vxllgui_serverrec*>(pm->pixels) : nullptr;
}

void vxllgui_serverrecfree(vxllgui_serverrec* rec)
{
    if (!rec) return;
    vxplat_bitmap_free(rec->bitmap);
    vxplat_bitmap_free(rec->mask);
    delete rec;
}

// pm must be non-null, since pixels is cleared after the record is freed.
void vxllgui_serverfree(vxpxmap* pm)
{
    vxllgui_serverrecfree(vxllgui_serverof(pm));
    pm->pixels = nullptr;
}

// Copies a whole software map into a new server record through the scratch; builds the
// mask when any pixel was transparent. The store is replaced and format := 4.
static bool soft2server(vxpxmap* pm, bool pal8)
{
    bool failed = false;
    vxllgui_serverrec* rec = vxllgui_servercreate(pm->width, pm->height, &failed);
    // On any failure pm is left with its old store and format.
    if (!rec || failed) {
        vxllgui_serverrecfree(rec);
        return false;
    }
    int w = pm->width, h = pm->height;
    if (pm->pixels && w > 0 && h > 0) {
        // Checked here because the conversion's false result cannot tell a failure from no
        // transparent pixels.
        if (!vxllgui_scratchdib(w, h)) {
            vxllgui_serverrecfree(rec);
            return false;
        }
        bool any = pal8 ? vxllgui_pal8toscratch(pm, 0, 0, w, h) : vxllgui_truecolortoscratch(pm, 0, 0, w, h);
        // Only the top-left w x h of the scratch is copied, so a larger reused scratch is
        // harmless.
        vxplat_bitmap_blit(rec->bitmap, 0, 0, w, h, vxllgui_scratchdib(w, h), 0, 0, vxrop_copy);
        if (any) {
            vxllgui_servermask(rec, w, h);
            if (rec->mask) {
                // White where transparent: scratch := mask pattern.
                vxplat_bitmap* s = vxllgui_scratchdib(w, h);
                for (int j = 0; j < h; ++j) {
                    uint32_t* d = s->px + size_t(j) * size_t(s->stride);
                    for (int i = 0; i < w; ++i) {
                        size_t k = size_t(j) * size_t(w) + size_t(i);
                        // Index k treats the software store as rows of exactly w pixels with no
                        // padding.
                        bool t = pal8 ? vxpxmap_bytes(pm)[k] == 255 : vxpxmap_ints(pm)[k] == pm->palette[255];
                        d[i] = t ? 0xFFFFFFu : 0u;
                    }
                }
                vxplat_bitmap_blit(rec->mask, 0, 0, w, h, s, 0, 0, vxrop_copy);
            }
        }
    }
    // The software store is released with free; pm now owns the record instead.
    std::free(pm->pixels);
    pm->pixels = rec;
    pm->format = vxpxmap_server;
    return true;
}

bool vxllgui_pal82server(vxpxmap* pm)
{
    return soft2server(pm, true);
}

bool vxllgui_truecolor2server(vxpxmap* pm)
{
    return soft2server(pm, false);
}

// The mask goes with the record, so pixels that were transparent come back as whatever colour the
// bitmap holds there.
bool vxllgui_server2truecolor(vxpxmap* pm)
{
    vxllgui_serverrec* rec = vxllgui_serverof(pm);
    if (!rec) return false;
    size_t n = vxpxmap_pixelcount(pm);
    uint32_t* store = nullptr;
    if (n) {
        // calloc zeroes the store, so a record with no pixels yields an all-black map.
        store = static_cast<uint32_t*>(std::calloc(n, sizeof(uint32_t)));
        if (!store) return false;
        if (rec->bitmap && rec->bitmap->px) {
            int w = pm->width, h = pm->height;
            vxplat_bitmap* s = vxllgui_scratchdib(w, h);
            if (!s) {
                std::free(store);
                return false;
            }
            // Copied through the scratch so the rows can be read at the scratch's stride into a
            // store packed at the map's width.
            vxplat_bitmap_blit(s, 0, 0, w, h, rec->bitmap, 0, 0, vxrop_copy);
            for (int j = 0; j < h; ++j)
                vxplat_row_copy(store + size_t(j) * size_t(w), s->px + size_t(j) * size_t(s->stride), size_t(w));
        }
    }
    vxllgui_serverrecfree(rec);
    pm->pixels = store;
    pm->format = vxpxmap_truecolor;
    return true;
}

// Chooses the copy by the source's format; any other source is reported and nothing is drawn.
void vxllgui_servermerge(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                         int srcx, int srcy)
{
    switch (source->format) {
    case vxpxmap_palette: vxllgui_serverblitpal8(target, source, x, y, w, h, srcx, srcy); break;
    case vxpxmap_truecolor: vxllgui_serverblittruecolor(target, source, x, y, w, h, srcx, srcy); break;
    case vxpxmap_server: vxllgui_serverblitserver(target, source, x, y, w, h, srcx, srcy); break;
    default:
        std::printf("pxmapmerge not supported: %d -> %d\n", int(source->format), int(target->format));
        break;
    }
}

// Clips a copy from a software map onto a server map; false when nothing is left.
static bool clip_onto(vxllgui_serverrec* rec, vxpxmap* source, int& x, int& y, int& w, int& h,
                      int& srcx, int& srcy)
{
    // Also false when the target has no pixels or the source has no store; the clip adjusts all
    // six values in place.
    if (!rec || !rec->bitmap || !rec->bitmap->px || !source->pixels) return false;
    return vxplat_clip(rec->bitmap->w, rec->bitmap->h, source->width, source->height, x, y, w, h,
                       srcx, srcy);
}

void vxllgui_serverblitpal8(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                            int srcx, int srcy)
{
    vxllgui_serverrec* rec = vxllgui_serverof(target);
    if (!clip_onto(rec, source, x, y, w, h, srcx, srcy)) return;
    vxplat_bitmap* s = vxllgui_scratchdib(w, h);
    if (!s) return;
    // The mask (white where index 255) by AND, then the colours (0 there) by OR.
    const uint8_t* store = vxpxmap_bytes(source);
    bool any = false;
    // A first pass only looks for index 255 and stops at the first one.
    for (int j = 0; j < h && !any; ++j) {
        const uint8_t* r = store + size_t(srcy + j) * size_t(source->width) + size_t(srcx);
        for (int i = 0; i < w; ++i)
            if (r[i] == 255) { any = true; break; }
    }
    if (any) {
        for (int j = 0; j < h; ++j) {
            const uint8_t* r = store + size_t(srcy + j) * size_t(source->width) + size_t(srcx);
            uint32_t* d = s->px + size_t(j) * size_t(s->stride);
            for (int i = 0; i < w; ++i) d[i] = r[i] == 255 ? 0xFFFFFFu : 0u;
        }
        // AND with white keeps the target where the source is transparent and clears it elsewhere;
        // the OR then adds the colours, which are 0 where transparent. Target 0x123456 under a
        // transparent pixel stays 0x123456; under an opaque 0xABCDEF it becomes 0 then 0xABCDEF.
        vxplat_bitmap_blit(rec->bitmap, x, y, w, h, s, 0, 0, vxrop_and);
    }
    // Reuses the same scratch, replacing the mask pattern; its result is ignored since any is
    // already known.
    vxllgui_pal8toscratch(source, srcx, srcy, w, h);
    vxplat_bitmap_blit(rec->bitmap, x, y, w, h, s, 0, 0, any ? vxrop_or : vxrop_copy);
}

void vxllgui_serverblittruecolor(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                                 int srcx, int srcy)
{
    vxllgui_serverrec* rec = vxllgui_serverof(target);
    if (!clip_onto(rec, source, x, y, w, h, srcx, srcy)) return;
    // Opaque: the transparent colour is copied like any other.
    const uint32_t* store = vxpxmap_ints(source);
    // Rows are copied straight into the target's bitmap at its stride, without the scratch.
    for (int j = 0; j < h; ++j)
        vxplat_row_copy(rec->bitmap->px + size_t(y + j) * size_t(rec->bitmap->stride) + size_t(x),
                        store + size_t(srcy + j) * size_t(source->width) + size_t(srcx), size_t(w));
}

void vxllgui_serverblitserver(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                              int srcx, int srcy)
{
    vxllgui_serverrec* rec = vxllgui_serverof(target);
    vxllgui_serverrec* src = vxllgui_serverof(source);
    // The rectangle is passed to the platform blit as given, with no clipping here.
    if (!rec || !src || !rec->bitmap || !src->bitmap) return;
    // Masked sources are drawn by AND then OR, as in the palette copy; others are plain copies.
    if (src->hasmask && src->mask) {
        vxplat_bitmap_blit(rec->bitmap, x, y, w, h, src->mask, srcx, srcy, vxrop_and);
        vxplat_bitmap_blit(rec->bitmap, x, y, w, h, src->bitmap, srcx, srcy, vxrop_or);
    } else {
        vxplat_bitmap_blit(rec->bitmap, x, y, w, h, src->bitmap, srcx, srcy, vxrop_copy);
    }
}

void vxllgui_serverstretch(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                           int srcx, int srcy, int srcw, int srch)
{
    vxllgui_serverrec* rec = vxllgui_serverof(target);
    vxllgui_serverrec* src = vxllgui_serverof(source);
    if (!rec || !src || !rec->bitmap || !src->bitmap) return;
    vxplat_bitmap_stretch(rec->bitmap, x, y, w, h, src->bitmap, srcx, srcy, srcw, srch, true);
}

bool vxllgui_serverfillrect(vxpxmap* pm, int x, int y, int w, int h)
{
    vxllgui_serverrec* rec = vxllgui_serverof(pm);
    if (!rec || !rec->bitmap) return false;
    // Fills with the colour from the last vxllgui_setcolor on this thread, not a parameter.
    uint32_t c = vxllgui_currentcolor();
    rec->brushcolor = int32_t(c);   // the cached brush follows the colour
    vxplat_bitmap_fill(rec->bitmap, x, y, w, h, c);
    return true;
}

void vxllgui_serversetpixel(vxpxmap* pm, int x, int y)
{
    vxllgui_serverrec* rec = vxllgui_serverof(pm);
    // Also uses the thread's current colour, so a vxllgui_setcolor must come first.
    if (rec) vxplat_bitmap_setpixel(rec->bitmap, x, y, vxllgui_currentcolor());
}

void vxllgui_serversetpixels(vxpxmap* pm, int n, const int* xs, const int* ys, int colour)
{
    vxllgui_serverrec* rec = vxllgui_serverof(pm);
    if (!rec || !xs || !ys) return;
    // Sets the thread's current colour as a side effect, which later fills and single pixels then
    // use.
    vxllgui_setcolor(colour);
    for (int i = 0; i < n; ++i) vxplat_bitmap_setpixel(rec->bitmap, xs[i], ys[i], uint32_t(colour));
}

bool vxllgui_serverline(vxpxmap* pm, int x1, int y1, int x2, int y2, int colour)
{
    vxllgui_serverrec* rec = vxllgui_serverof(pm);
    if (!rec || !rec->bitmap) return false;
    vxllgui_setcolor(colour);
    rec->pencolor = colour;
    vxplat_bitmap_line(rec->bitmap, x1, y1, x2, y2, uint32_t(colour));
    // The end point is set on its own so that both ends of the line are coloured.
    vxplat_bitmap_setpixel(rec->bitmap, x2, y2, uint32_t(colour));
    return true;
}

bool vxllgui_servercircle(vxpxmap* pm, int x, int y, int r, int colour)
{
    vxllgui_serverrec* rec = vxllgui_serverof(pm);
    if (!rec || !rec->bitmap) return false;
    if (r <= 0) return true;   // nothing to draw
    if (r > vxplat_maxradius) return false;   // the caller draws it in software
    vxllgui_setcolor(colour);
    rec->pencolor = colour;
    vxplat_bitmap_ellipse(rec->bitmap, x, y, r, r, uint32_t(colour));
    return true;
}

// -1 when pm is not a server map.
int vxllgui_servergetpixel(vxpxmap* pm, int x, int y)
{
    vxllgui_serverrec* rec = vxllgui_serverof(pm);
    if (!rec) return -1;
    return int(vxplat_bitmap_getpixel(rec->bitmap, x, y));
}

// Nothing to change: transparency of server maps lives in their mask, built when they are
// converted.
void vxllgui_setserverkey(vxpxmap*, int) {}
