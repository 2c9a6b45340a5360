// Format 6 "directx": surfaces with black as source colour key.
#include "vexa/core/llgui/directx.h"

#include <cstdio>
#include <new>
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/llgui/server.h"

// Setting this flag makes new surfaces get no colour key, and copies between surfaces run unkeyed.
std::atomic<bool> vxllgui_nocolorkey{false};

vxllgui_directxrec* vxllgui_directxcreate(int w, int h, bool* failed)
{
    // A surface in video memory is tried first, then any memory. vidmem records which one was
    // obtained.
    vxllgui_ddrawinit();
    vxplat_surface* s = vxplat_surface_create(w, h, vxmem_video);
    if (!s) s = vxplat_surface_create(w, h, vxmem_any);
    // The record is allocated only when a surface exists. nothrow turns an allocation failure into
    // null, which then frees the surface and sets *failed.
    vxllgui_directxrec* rec = s ? new (std::nothrow) vxllgui_directxrec : nullptr;
    if (!rec) {
        vxplat_surface_free(s);
        if (failed) *failed = true;
        return nullptr;
    }
    rec->surface = s;
    rec->vidmem = s->vidmem;
    if (!vxllgui_nocolorkey) {
        // With black as the source key, black pixels of this surface are skipped when it is copied
        // with the key on.
        vxplat_surface_setkey(s, true, 0, 0);
        rec->colorkey = true;
    }
    if (failed) *failed = false;
    return rec;
}

vxllgui_directxrec* vxllgui_directxof(const vxpxmap* pm)
{
    // The pixels pointer holds a record only in the directx format. Any other map gives null, so
    // every function here that looks up a record ignores non-directx maps.
    return pm && pm->format == vxpxmap_directx ? static_cast<vxllgui_directxrec*>(pm->pixels) : nullptr;
}

vxplat_surface* vxllgui_directxsurface(const vxpxmap* pm)
{
    vxllgui_directxrec* rec = vxllgui_directxof(pm);
    return rec ? rec->surface : nullptr;
}

void vxllgui_directxfree(vxpxmap* pm)
{
    vxllgui_directxrec* rec = vxllgui_directxof(pm);
    if (rec) {
        vxplat_surface_free(rec->surface);
        delete rec;
    }
    // pixels is cleared even when the map held no record.
    pm->pixels = nullptr;
}

bool vxllgui_directxrestore(vxpxmap* pm)
{
    vxplat_surface* s = vxllgui_directxsurface(pm);
    if (!s) return false;
    // A lost surface is restored and the lost flag is set, so the program knows to redraw it. The
    // answer is true whether or not the surface was lost.
    if (vxplat_surface_islost(s)) {
        vxplat_surface_restore(s);
        vxllgui_notesurfacelost();
    }
    return true;
}

bool vxllgui_server2directx(vxpxmap* pm)
{
    vxllgui_serverrec* srv = vxllgui_serverof(pm);
    if (!srv) return false;
    bool failed = false;
    // The new surface is made before anything is freed, so a failure leaves the server map
    // unchanged.
    vxllgui_directxrec* rec = vxllgui_directxcreate(pm->width, pm->height, &failed);
    if (!rec) return false;
    if (srv->bitmap)
        vxplat_surface_frombitmap(rec->surface, 0, 0, srv->bitmap, 0, 0, pm->width, pm->height);
    // The bitmap was copied just before, and only now is the server side released and the pixels
    // and format switched over.
    vxllgui_serverfree(pm);
    pm->pixels = rec;
    pm->format = vxpxmap_directx;
    return true;
}

bool vxllgui_directx2server(vxpxmap* pm)
{
    vxllgui_directxrec* rec = vxllgui_directxof(pm);
    if (!rec) return false;
    bool failed = false;
    vxllgui_serverrec* srv = vxllgui_servercreate(pm->width, pm->height, &failed);
    if (!srv || failed) {
        vxllgui_serverrecfree(srv);
        return false;
    }
    // The surface is restored before it is read into the new bitmap.
    vxllgui_directxrestore(pm);
    vxplat_surface_tobitmap(srv->bitmap, 0, 0, rec->surface, 0, 0, pm->width, pm->height);
    vxllgui_directxfree(pm);
    pm->pixels = srv;
    pm->format = vxpxmap_server;
    return true;
}

void vxllgui_copypxmap2directx(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                               int srcx, int srcy)
{
    // Only server and directx sources are copied. Any other source format prints a message and
    // copies nothing.
    switch (source->format) {
    case vxpxmap_server: vxllgui_directxblitserver(target, source, x, y, w, h, srcx, srcy); break;
    case vxpxmap_directx: vxllgui_directxblitdirectx(target, source, x, y, w, h, srcx, srcy); break;
    default:
        std::printf("vxllgui_copypxmap2directx not supported: %d -> %d\n", int(source->format),
                    int(target->format));
        break;
    }
}

void vxllgui_directxblitserver(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                               int srcx, int srcy)
{
    vxllgui_directxrec* rec = vxllgui_directxof(target);
    vxllgui_serverrec* srv = vxllgui_serverof(source);
    if (!rec || !srv || !srv->bitmap) return;
    vxllgui_directxrestore(target);
    vxplat_surface_frombitmap(rec->surface, x, y, srv->bitmap, srcx, srcy, w, h);
}

void vxllgui_directxblitdirectx(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                                int srcx, int srcy)
{
    vxllgui_directxrec* dst = vxllgui_directxof(target);
    vxllgui_directxrec* src = vxllgui_directxof(source);
    if (!dst || !src) return;
    vxllgui_directxrestore(target);
    vxllgui_directxrestore(source);
    // The key is used only when the source surface has one and the global switch is off.
    bool key = src->colorkey && !vxllgui_nocolorkey;
    vxplat_surface_fastcopy(dst->surface, x, y, src->surface, srcx, srcy, w, h, key);
}

void vxllgui_directxstretch(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                            int srcx, int srcy, int srcw, int srch)
{
    vxllgui_directxrec* dst = vxllgui_directxof(target);
    vxllgui_directxrec* src = vxllgui_directxof(source);
    if (!dst || !src) return;
    vxllgui_directxrestore(target);
    vxllgui_directxrestore(source);
    vxplat_surface_stretch(dst->surface, x, y, w, h, src->surface, srcx, srcy, srcw, srch);
}

namespace {

// The view uses the map's width as its stride, so the source pixels are read as one byte per
// pixel, rows packed one after another.
vxplat_indexed indexed(const vxpxmap* pm)
{
    vxplat_indexed p;
    p.w = pm->width;
    p.h = pm->height;
    p.stride = pm->width;
    p.px = vxpxmap_bytes(pm);
    p.palette = pm->palette;
    return p;
}

} // namespace

void vxllgui_palettetodirectx(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                              int srcx, int srcy)
{
    vxllgui_directxrec* dst = vxllgui_directxof(target);
    if (!dst || source->format != vxpxmap_palette || !source->pixels || !source->palette) return;
    vxllgui_directxrestore(target);
    vxplat_indexed from = indexed(source);
    // Here the key depends on the global switch alone, not on whether the target surface has a
    // key.
    vxplat_surface_fromindexed(dst->surface, x, y, &from, srcx, srcy, w, h, !vxllgui_nocolorkey);
}

void vxllgui_palettetodirectxstretch(vxpxmap* target, vxpxmap* source, int x, int y, int w,
                                     int h, int srcx, int srcy, int srcw, int srch)
{
    vxllgui_directxrec* dst = vxllgui_directxof(target);
    if (!dst || source->format != vxpxmap_palette || !source->pixels || !source->palette) return;
    vxllgui_directxrestore(target);
    vxplat_indexed from = indexed(source);
    vxplat_surface_stretchindexed(dst->surface, x, y, w, h, &from, srcx, srcy, srcw, srch);
}

// Copies between a surface and a server bitmap at the destination size, unscaled.
void vxllgui_directxtoserverstretch(vxpxmap* target, vxpxmap* source, int x, int y, int w,
                                    int h, int srcx, int srcy, int, int)
{
    // The two source sizes are ignored: w x h pixels are copied unscaled.
    vxllgui_serverrec* srv = vxllgui_serverof(target);
    vxllgui_directxrec* src = vxllgui_directxof(source);
    if (!srv || !src || !srv->bitmap) return;
    vxllgui_directxrestore(source);
    vxplat_surface_tobitmap(srv->bitmap, x, y, src->surface, srcx, srcy, w, h);
}

void vxllgui_servertodirectxstretch(vxpxmap* target, vxpxmap* source, int x, int y, int w,
                                    int h, int srcx, int srcy, int, int)
{
    vxllgui_directxrec* dst = vxllgui_directxof(target);
    vxllgui_serverrec* srv = vxllgui_serverof(source);
    if (!dst || !srv || !srv->bitmap) return;
    vxllgui_directxrestore(target);
    vxplat_surface_frombitmap(dst->surface, x, y, srv->bitmap, srcx, srcy, w, h);
}

bool vxllgui_directxclear(vxpxmap* pm, int colour)
{
    vxllgui_directxrec* rec = vxllgui_directxof(pm);
    if (!rec) return false;
    // The colour is passed unchanged as a raw 32-bit value over the whole map.
    return vxplat_surface_fill(rec->surface, 0, 0, pm->width, pm->height, uint32_t(colour));
}

bool vxllgui_directxfillrect(vxpxmap* pm, int x, int y, int w, int h, int colour)
{
    vxllgui_directxrec* rec = vxllgui_directxof(pm);
    if (!rec) return false;
    return vxplat_surface_fill(rec->surface, x, y, w, h, uint32_t(colour));
}

void vxllgui_directxsetpixel(vxpxmap* pm, int x, int y, int colour)
{
    // A single pixel goes through the batch path with n = 1.
    vxllgui_directxsetpixels(pm, 1, &x, &y, colour);
}

void vxllgui_directxsetpixels(vxpxmap* pm, int n, const int* xs, const int* ys, int colour)
{
    vxllgui_directxrec* rec = vxllgui_directxof(pm);
    if (!rec || !xs || !ys || n <= 0) return;
    int pitch = 0;
    // The lock returns the row pitch in bytes, and dividing it by 4 gives 32-bit pixels per row.
    // For example, pitch 2560 gives 640, so pixel (3, 2) is at index 3 + 2 * 640 = 1283.
    uint32_t* px = vxplat_surface_lock(rec->surface, &pitch);
    if (!px) return;
    int w = rec->surface->bm.w, h = rec->surface->bm.h;
    for (int i = 0; i < n; ++i) {
        // Points outside the surface's bitmap are skipped one by one, and the rest of the batch is
        // still drawn.
        if (xs[i] < 0 || ys[i] < 0 || xs[i] >= w || ys[i] >= h) continue;
        px[size_t(xs[i]) + size_t(ys[i]) * size_t(pitch / 4)] = uint32_t(colour);
    }
    vxplat_surface_unlock(rec->surface);
}

void vxllgui_directxline(vxpxmap* pm, int x1, int y1, int x2, int y2, int colour)
{
    vxllgui_directxrec* rec = vxllgui_directxof(pm);
    if (!rec) return;
    int pitch = 0;
    if (!vxplat_surface_lock(rec->surface, &pitch)) return;
    // The line's colour is kept as the record's pen colour.
    rec->pencolor = colour;
    vxplat_bitmap_line(&rec->surface->bm, x1, y1, x2, y2, uint32_t(colour));
    // The end point is set explicitly after the line is drawn.
    vxplat_bitmap_setpixel(&rec->surface->bm, x2, y2, uint32_t(colour));
    vxplat_surface_unlock(rec->surface);
}

int vxllgui_directxgetpixel(vxpxmap* pm, int x, int y)
{
    vxllgui_directxrec* rec = vxllgui_directxof(pm);
    // The answer is -1 when the map is not directx or the surface will not lock.
    if (!rec) return -1;
    int pitch = 0;
    if (!vxplat_surface_lock(rec->surface, &pitch)) return -1;
    int v = int(vxplat_bitmap_getpixel(&rec->surface->bm, x, y));
    vxplat_surface_unlock(rec->surface);
    return v;
}

void vxllgui_setdirectxkey(vxpxmap*, int) {}
void vxllgui_floodmode(bool) {}
