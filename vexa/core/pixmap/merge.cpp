// Merging by the target's format, then the source's.
#include "vexa/core/pixmap/merge.h"

#include <cstdio>
#include <cstring>
#include "vexa/core/llgui/directx.h"
#include "vexa/core/llgui/screen.h"
#include "vexa/core/llgui/server.h"
#include "vexa/core/platform/bitmap.h"

namespace {

// Clips a software copy to both maps; false when nothing is left.
bool clipsoft(vxpxmap* target, vxpxmap* source, int& x, int& y, int& w, int& h, int& srcx,
              int& srcy)
{
    // A map without a pixel buffer cannot be copied in software, so the copy is dropped;
    // vxplat_clip adjusts the six values through their references.
    if (!target->pixels || !source->pixels) return false;
    return vxplat_clip(target->width, target->height, source->width, source->height, x, y, w, h,
                       srcx, srcy);
}

// Copies palette indices: vxpc_replace takes the source palette and copies whole rows, index 255
// included; other codes translate each index through map and skip those that end as 255.
void pal8topal8(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h, int srcx,
                int srcy, int code)
{
    if (code == vxpc_none) {
        std::printf("vxpxmap_merge_pal8topal8_pc2\n");
        return;
    }
    if (code < 0 || code > 3) {
        std::printf("vxpxmap_merge_pal8topal8: wrong PaletteCode (%d)\n", code);
        return;
    }
    uint8_t map[256];
    for (int i = 0; i < 256; ++i) map[i] = uint8_t(i);
    if (code == vxpc_remap && source->palette && target->palette) {
        // Each source colour 0..254 is looked up among the target's first 255 entries, and when
        // absent is added with each channel cut to its top two bits; e.g. source entry 5 found at
        // target entry 9 gives map[5] = 9. map[255] stays 255, so transparent pixels are skipped.
        for (int i = 0; i < 255; ++i) {
            uint32_t c = source->palette[i];
            int found = -1;
            for (int k = 0; k < 255; ++k)
                if (target->palette[k] == c) { found = k; break; }
            if (found < 0) found = vxpxmap_addcolor(target, int(c & 0xC0C0C0u));
            map[i] = uint8_t(found);
        }
    }
    // Palette changes happen before clipping, so they take effect even when the rectangle clips to
    // nothing.
    if (code == vxpc_replace && source->palette && target->palette && source->palette != target->palette)
        std::memcpy(target->palette, source->palette, 256 * sizeof(uint32_t));
    if (!clipsoft(target, source, x, y, w, h, srcx, srcy)) return;
    for (int j = 0; j < h; ++j) {
        uint8_t* d = vxpxmap_bytes(target) + size_t(y + j) * size_t(target->width) + size_t(x);
        const uint8_t* s = vxpxmap_bytes(source) + size_t(srcy + j) * size_t(source->width) + size_t(srcx);
        if (code == vxpc_replace) {
            // memmove because target and source may be one map.
            std::memmove(d, s, size_t(w));
            continue;
        }
        for (int i = 0; i < w; ++i) {
            uint8_t v = map[s[i]];
            if (v != 255) d[i] = v;
        }
    }
}

void pal8totruecolor(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h, int srcx,
                     int srcy)
{
    // Each index other than 255 becomes its palette colour; index 255 leaves the target pixel as
    // it was.
    if (!source->palette || !clipsoft(target, source, x, y, w, h, srcx, srcy)) return;
    for (int j = 0; j < h; ++j) {
        uint32_t* d = vxpxmap_ints(target) + size_t(y + j) * size_t(target->width) + size_t(x);
        const uint8_t* s = vxpxmap_bytes(source) + size_t(srcy + j) * size_t(source->width) + size_t(srcx);
        for (int i = 0; i < w; ++i)
            if (s[i] != 255) d[i] = source->palette[s[i]];
    }
}

void truecolortotruecolor(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h, int srcx,
                          int srcy)
{
    if (!source->palette || !clipsoft(target, source, x, y, w, h, srcx, srcy)) return;
    // Source pixels equal to palette[255] are treated as transparent and not copied.
    uint32_t key = source->palette[255];
    bool same = target == source;
    // Within one map, rows are walked bottom-up when the target lies below the source, so each
    // source row is read before it is overwritten: y = 10, srcy = 5, h = 8 starts with target row
    // 17, which reads source row 12.
    bool backwards = same && y > srcy;
    for (int jj = 0; jj < h; ++jj) {
        int j = backwards ? h - 1 - jj : jj;
        uint32_t* d = vxpxmap_ints(target) + size_t(y + j) * size_t(target->width) + size_t(x);
        const uint32_t* s = vxpxmap_ints(source) + size_t(srcy + j) * size_t(source->width) + size_t(srcx);
        if (same && y == srcy) {
            // One row overlapping itself: walk away from the overlap.
            if (x > srcx) {
                for (int i = w - 1; i >= 0; --i)
                    if (s[i] != key) d[i] = s[i];
            } else {
                for (int i = 0; i < w; ++i)
                    if (s[i] != key) d[i] = s[i];
            }
        } else {
            vxplat_row_keycopy(d, s, size_t(w), key);
        }
    }
}

} // namespace

void vxpxmap_merge4(vxpxmap* target, vxpxmap* source, int x, int y, int srcx, int srcy, int w,
                    int h, int palettecode)
{
    if (!target || !source) return;
    // 0 and -1 both stand for the source's full size; other values go to clipping as given.
    if (w == 0 || w == -1) w = source->width;
    if (h == 0 || h == -1) h = source->height;
    switch (target->format) {
    case vxpxmap_palette:
        if (source->format == vxpxmap_palette)
            pal8topal8(target, source, x, y, w, h, srcx, srcy, palettecode);
        else if (source->format == vxpxmap_truecolor)
            std::printf("vxpxmap_merge_truecolortopal8: not implemented\n");
        else
            std::printf("vxpxmap_merge1: unsupported formats: %d -> %d\n", int(source->format), int(target->format));
        break;
    case vxpxmap_truecolor:
        if (source->format == vxpxmap_palette)
            pal8totruecolor(target, source, x, y, w, h, srcx, srcy);
        else if (source->format == vxpxmap_truecolor)
            truecolortotruecolor(target, source, x, y, w, h, srcx, srcy);
        else
            std::printf("vxpxmap_merge2: unsupported formats: %d -> %d\n", int(source->format), int(target->format));
        break;
    case vxpxmap_server:
        // Every source format goes to the server merge, which does its own format handling.
        vxllgui_servermerge(target, source, x, y, w, h, srcx, srcy);
        break;
    case vxpxmap_screen:
        if (source->format == vxpxmap_truecolor || source->format == vxpxmap_server)
            vxllgui_screenmerge(source, x, y, w, h, srcx, srcy);
        else
            std::printf("vxpxmap_merge3: unsupported formats: %d -> screen\n", int(source->format));
        break;
    case vxpxmap_directx:
        // A source that cannot be converted keeps its format and gets the copy's message.
        if (source->format != vxpxmap_directx) vxpxmap_convert2directx(source);
        vxllgui_copypxmap2directx(target, source, x, y, w, h, srcx, srcy);
        break;
    default:
        std::printf("vxpxmap_merge4: unsupported formats: %d -> %d\n", int(source->format), int(target->format));
        break;
    }
}

void vxdraw_merge(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h, int srcx,
                  int srcy)
{
    // Takes w and h before srcx and srcy, the reverse of vxpxmap_merge4, and always remaps
    // palettes.
    vxpxmap_merge4(target, source, x, y, srcx, srcy, w, h, vxpc_remap);
}

bool vxpxmap_keyruns_make(vxplat_keyruns* runs, vxpxmap* source)
{
    // Any earlier runs are freed first, so a false return leaves runs empty.
    vxplat_keyruns_free(runs);
    if (!source || source->format != vxpxmap_truecolor || !source->pixels || !source->palette)
        return false;
    // Built from the whole source, with its width as stride and palette[255] as the key colour.
    return vxplat_keyruns_make(runs, vxpxmap_ints(source), source->width, source->width, source->height,
                               source->palette[255]);
}

void vxpxmap_mergeruns(vxpxmap* target, vxpxmap* source, const vxplat_keyruns& runs, int x, int y, int w, int h,
                       int srcx, int srcy)
{
    // The runs are used only when they match this source's size and key and both maps are separate
    // truecolor maps; otherwise the ordinary merge runs. The pixels themselves are not compared.
    if (!target || !source || target == source || target->format != vxpxmap_truecolor ||
        source->format != vxpxmap_truecolor || !source->palette || !runs.rows || runs.w != source->width ||
        runs.h != source->height || runs.key != source->palette[255]) {
        vxdraw_merge(target, source, x, y, w, h, srcx, srcy);
        return;
    }
    if (w == 0 || w == -1) w = source->width;
    if (h == 0 || h == -1) h = source->height;
    if (!clipsoft(target, source, x, y, w, h, srcx, srcy)) return;
    // The target pointer is the clipped top-left destination pixel, with the target width as row
    // stride; the clipped srcx and srcy select the part of the runs to copy.
    vxplat_keyruns_copy(vxpxmap_ints(target) + size_t(y) * size_t(target->width) + size_t(x), target->width, runs,
                        srcx, srcy, w, h);
}

void vxpxmap_stretch(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h, int srcx,
                     int srcy, int srcw, int srch)
{
    if (!target || !source) return;
    if (w == 0 || w == -1) w = source->width;
    if (h == 0 || h == -1) h = source->height;
    // Unlike w and h, only 0 stands for the full source size here.
    if (srcw == 0) srcw = source->width;
    if (srch == 0) srch = source->height;
    uint32_t t = target->format, s = source->format;
    // Only server and directx maps are stretched; every other pair only prints a message.
    if (t == vxpxmap_server && s == vxpxmap_server)
        vxllgui_serverstretch(target, source, x, y, w, h, srcx, srcy, srcw, srch);
    else if (t == vxpxmap_server && s == vxpxmap_directx)
        vxllgui_directxtoserverstretch(target, source, x, y, w, h, srcx, srcy, srcw, srch);
    else if (t == vxpxmap_directx && s == vxpxmap_server)
        vxllgui_servertodirectxstretch(target, source, x, y, w, h, srcx, srcy, srcw, srch);
    else if (t == vxpxmap_directx && s == vxpxmap_directx)
        vxllgui_directxstretch(target, source, x, y, w, h, srcx, srcy, srcw, srch);
    else
        std::printf("vxpxmap_stretch: unsupported formats: %d -> %d\n", int(s), int(t));
}

void vxdraw_stretch(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h, int srcx,
                    int srcy, int srcw, int srch)
{
    // Same argument order as vxpxmap_stretch.
    vxpxmap_stretch(target, source, x, y, w, h, srcx, srcy, srcw, srch);
}

vxPxMapCache::vxPxMapCache()
{
    // Starts the copy empty so that free has nothing to release before the first save.
    vxpxmap_init(&copy);
}

vxPxMapCache::~vxPxMapCache()
{
    free();
}

void vxPxMapCache::save(vxpxmap* src, int sx, int sy, int sw, int sh)
{
    if (!src) return;
    // The copy is kept while the size stays the same and is freed and made anew for a new size.
    if (filled && (sw != copy.width || sh != copy.height)) {
        vxpxmap_free(&copy);
        filled = 0;
    }
    if (!filled) {
        vxpxmap_init(&copy);
        copy.format = src->format;
        copy.width = sw;
        copy.height = sh;
        vxpxmap_allocate(&copy);
        filled = 1;
    }
    // The source map is only pointed to; restore writes back into it, so it must still exist then.
    source = src;
    x = sx;
    y = sy;
    w = sw;
    h = sh;
    // Copies the rectangle (x, y, w, h) of the source to the copy's corner (0, 0).
    vxpxmap_merge4(&copy, src, 0, 0, x, y, w, h, vxpc_remap);
}

void vxPxMapCache::restore()
{
    // Nothing happens before the first save or after free.
    if (filled && source) vxpxmap_merge4(source, &copy, x, y, 0, 0, w, h, vxpc_remap);
}

void vxPxMapCache::free()
{
    if (filled) vxpxmap_free(&copy);
    // Cleared so that a second free or the destructor does not free the copy again.
    filled = 0;
}
