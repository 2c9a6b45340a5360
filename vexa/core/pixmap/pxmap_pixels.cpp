// Pixel operations of every format: clear, set and get a pixel, fill, set points, and
// duplicate.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include "vexa/core/llgui/directx.h"
#include "vexa/core/llgui/screen.h"
#include "vexa/core/llgui/server.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/platform/bitmap.h"

static bool inside(const vxpxmap* pm, int x, int y)
{
    return x >= 0 && y >= 0 && x < pm->width && y < pm->height;
}

// Software fill of a clipped rectangle.
static void softfill(vxpxmap* pm, int x, int y, int w, int h, int colour)
{
    // Nothing is clipped here, so callers pass a rectangle inside the map. Other formats are
    // ignored.
    if (!pm->pixels) return;
    size_t W = size_t(pm->width);
    switch (pm->format) {
    // Palette maps take the low byte of colour, and palette16 maps keep its low 16 bits.
    case vxpxmap_palette:
        for (int j = 0; j < h; ++j)
            std::memset(vxpxmap_bytes(pm) + size_t(y + j) * W + size_t(x), colour & 0xFF, size_t(w));
        break;
    case vxpxmap_palette16:
        for (int j = 0; j < h; ++j)
            std::fill_n(vxpxmap_words(pm) + size_t(y + j) * W + size_t(x), size_t(w), uint16_t(colour));
        break;
    case vxpxmap_truecolor:
        for (int j = 0; j < h; ++j)
            vxplat_row_fill(vxpxmap_ints(pm) + size_t(y + j) * W + size_t(x), size_t(w), uint32_t(colour));
        break;
    }
}

void vxpxmap_clear(vxpxmap* pm, int colour)
{
    switch (pm->format) {
    case vxpxmap_palette:
    case vxpxmap_palette16:
    case vxpxmap_truecolor:
        // Negative sides count as 0, so nothing is filled.
        softfill(pm, 0, 0, std::max(pm->width, 0), std::max(pm->height, 0), colour);
        break;
    case vxpxmap_server:
        vxllgui_setcolor(colour);
        // When the platform fill reports failure, the map is set pixel by pixel in the colour set
        // above.
        if (!vxllgui_serverfillrect(pm, 0, 0, pm->width, pm->height))
            for (int y = 0; y < pm->height; ++y)
                for (int x = 0; x < pm->width; ++x) vxllgui_serversetpixel(pm, x, y);
        break;
    case vxpxmap_screen:
        vxllgui_screencolor(colour);
        vxllgui_screenfill(0, 0, pm->width, pm->height);
        break;
    case vxpxmap_directx:
        vxllgui_directxclear(pm, colour);
        break;
    default:
        std::printf("vxpxmap_clear: wrong format\n");
        return;
    }
    // A mirrored map repeats the drawing on the screen over the same rectangle.
    if (pm->mirror) {
        vxllgui_screencolor(colour);
        vxllgui_screenfill(0, 0, pm->width, pm->height);
    }
}

void vxpxmap_setpixel(vxpxmap* pm, int x, int y, int colour)
{
    // Software formats drop coordinates outside the map, while server and screen get them
    // unchecked.
    switch (pm->format) {
    case vxpxmap_palette:
        if (inside(pm, x, y) && pm->pixels) vxpxmap_bytes(pm)[size_t(y) * size_t(pm->width) + size_t(x)] = uint8_t(colour);
        break;
    case vxpxmap_palette16:
        if (inside(pm, x, y) && pm->pixels) vxpxmap_words(pm)[size_t(y) * size_t(pm->width) + size_t(x)] = uint16_t(colour);
        break;
    case vxpxmap_truecolor:
        if (inside(pm, x, y) && pm->pixels) vxpxmap_ints(pm)[size_t(y) * size_t(pm->width) + size_t(x)] = uint32_t(colour);
        break;
    case vxpxmap_server:
        vxllgui_setcolor(colour);
        vxllgui_serversetpixel(pm, x, y);
        break;
    case vxpxmap_screen:
        vxllgui_screencolor(colour);
        vxllgui_screensetpixel(x, y);
        break;
    case vxpxmap_directx:
        if (inside(pm, x, y)) vxllgui_directxsetpixel(pm, x, y, colour);
        break;
    default:
        std::printf("vxpxmap_setpixel: wrong format %d\n", int(pm->format));
        return;
    }
    if (pm->mirror) {
        vxllgui_screencolor(colour);
        vxllgui_screensetpixel(x, y);
    }
}

int vxpxmap_getpixel(vxpxmap* pm, int x, int y)
{
    switch (pm->format) {
    case vxpxmap_palette:
        if (!inside(pm, x, y) || !pm->pixels) return -1;
        return vxpxmap_bytes(pm)[size_t(y) * size_t(pm->width) + size_t(x)];
    case vxpxmap_palette16:
        if (!inside(pm, x, y) || !pm->pixels) return -1;
        // The 16-bit value is sign-extended, so 0x8000 reads as -32768 and 0xFFFF reads as -1, the
        // same as a point outside the map.
        return int16_t(vxpxmap_words(pm)[size_t(y) * size_t(pm->width) + size_t(x)]);
    case vxpxmap_truecolor:
        if (!inside(pm, x, y) || !pm->pixels) return -1;
        return int(vxpxmap_ints(pm)[size_t(y) * size_t(pm->width) + size_t(x)]);
    case vxpxmap_server:
        if (!inside(pm, x, y)) return -1;
        return vxllgui_servergetpixel(pm, x, y);
    case vxpxmap_directx:
        if (!inside(pm, x, y)) return -1;
        return vxllgui_directxgetpixel(pm, x, y);
    default:
        std::printf("vxpxmap_getpixel: wrong format\n");
        return -1;
    }
}

void vxpxmap_fillrect(vxpxmap* pm, int x, int y, int w, int h, int colour)
{
    // After vxplat_cliprect the rectangle lies inside the map, as softfill needs; nothing is drawn
    // when none of it is left.
    if (!vxplat_cliprect(pm->width, pm->height, x, y, w, h)) return;
    switch (pm->format) {
    case vxpxmap_palette:
    case vxpxmap_palette16:
    case vxpxmap_truecolor:
        softfill(pm, x, y, w, h, colour);
        break;
    case vxpxmap_server:
        vxllgui_setcolor(colour);
        if (!vxllgui_serverfillrect(pm, x, y, w, h))
            for (int j = 0; j < h; ++j)
                for (int i = 0; i < w; ++i) vxllgui_serversetpixel(pm, x + i, y + j);
        break;
    case vxpxmap_screen:
        vxllgui_screencolor(colour);
        vxllgui_screenfill(x, y, w, h);
        break;
    case vxpxmap_directx:
        vxllgui_directxfillrect(pm, x, y, w, h, colour);
        break;
    // Any other format goes pixel by pixel through vxpxmap_setpixel, which prints a message for
    // each pixel, and the mirror step is skipped.
    default:
        for (int j = 0; j < h; ++j)
            for (int i = 0; i < w; ++i) vxpxmap_setpixel(pm, x + i, y + j, colour);
        return;
    }
    if (pm->mirror) {
        vxllgui_screencolor(colour);
        vxllgui_screenfill(x, y, w, h);
    }
}

void vxpxmap_setpixels(vxpxmap* pm, int n, const int* xs, const int* ys, int colour)
{
    if (n <= 0 || !xs || !ys) return;
    switch (pm->format) {
    // Platform formats take the whole list in one call.
    case vxpxmap_server:
        vxllgui_setcolor(colour);
        vxllgui_serversetpixels(pm, n, xs, ys, colour);
        break;
    case vxpxmap_screen:
        vxllgui_screencolor(colour);
        vxllgui_screensetpixels(n, xs, ys);
        break;
    case vxpxmap_directx:
        vxllgui_directxsetpixels(pm, n, xs, ys, colour);
        break;
    default: {
        // Pixel by pixel; the mirror is repeated once for the whole list below.
        uint8_t mirror = pm->mirror;
        pm->mirror = 0;
        for (int i = 0; i < n; ++i) vxpxmap_setpixel(pm, xs[i], ys[i], colour);
        pm->mirror = mirror;
        break;
    }
    }
    if (pm->mirror) {
        vxllgui_screencolor(colour);
        vxllgui_screensetpixels(n, xs, ys);
    }
}

bool vxpxmap_duplicate(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h)
{
    // The screen format and unknown formats are refused before target is touched.
    if (source->format < 1 || source->format > 6 || source->format == vxpxmap_screen) {
        std::printf("vxpxmap_duplicate: wrong format\n");
        return false;
    }
    if (x == -1) x = 0;
    if (y == -1) y = 0;
    // A side of -1 reaches the source's edge: with width 100 and x = 30, w becomes 70. With a
    // negative x the full width is taken and clipping trims it.
    if (w == -1) w = x < 0 ? source->width : source->width - x;
    if (h == -1) h = y < 0 ? source->height : source->height - y;
    // The rectangle is clipped to the source.
    if (!vxplat_cliprect(source->width, source->height, x, y, w, h)) {
        // A rectangle with nothing inside the source gives an empty map of the source's format,
        // and the call still returns true.
        x = y = 0;
        w = h = 0;
    }
    // target is initialised, not freed, so any store it held is dropped.
    vxpxmap_init(target);
    target->format = source->format;
    target->width = w;
    target->height = h;
    // allocate gives the target the default palette and zeroed pixels. On false the target may
    // hold only its palette.
    if (!vxpxmap_allocate(target)) return false;
    // The source's palette replaces the default, entry 255 and its transparent colour included.
    if (source->palette) std::memcpy(target->palette, source->palette, 256 * sizeof(uint32_t));
    if (w <= 0 || h <= 0) return true;
    switch (source->format) {
    case vxpxmap_server:
        // Copies the source rectangle at (x, y) to the target's top left through the platform
        // merge.
        vxllgui_servermerge(target, source, 0, 0, w, h, x, y);
        break;
    case vxpxmap_directx:
        // Onto a black target a keyed copy gives the same pixels as a plain one.
        vxllgui_copypxmap2directx(target, source, 0, 0, w, h, x, y);
        break;
    default: {
        if (!source->pixels) break;
        // Only the software formats reach here, and the bytes per pixel follow the format.
        size_t bpp = source->format == vxpxmap_palette ? 1 : source->format == vxpxmap_palette16 ? 2 : 4;
        const uint8_t* s = vxpxmap_bytes(source);
        uint8_t* d = vxpxmap_bytes(target);
        // Source rows are read at the source's stride from (x, y + j), and target rows are packed
        // at width w.
        for (int j = 0; j < h; ++j)
            std::memcpy(d + size_t(j) * size_t(w) * bpp,
                        s + (size_t(y + j) * size_t(source->width) + size_t(x)) * bpp, size_t(w) * bpp);
        break;
    }
    }
    return true;
}
