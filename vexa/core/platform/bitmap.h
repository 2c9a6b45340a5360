// Software bitmaps of the platform layer: 32-bit 0x00RRGGBB pixels, rows top to bottom,
// `stride` pixels apart. The "server" bitmaps, the scratch bitmap, the surfaces and the
// windows' screens are all of this kind. Every operation clips to both bitmaps.
#pragma once

#include <cstddef>
#include <cstdint>

struct vxplat_bitmap {
    int32_t w = 0;
    int32_t h = 0;
    int32_t stride = 0;       // pixels from one row to the next (>= w)
    uint32_t* px = nullptr;   // null for an empty bitmap
};

// Largest bitmap the platform makes: 1,048,576 pixels a side and 2^28 pixels in all (1 GiB
// of 32-bit pixels), so that every pixel count and byte offset of a row fits an int.
constexpr int32_t vxplat_maxside = int32_t(1) << 20;
constexpr int64_t vxplat_maxpixels = int64_t(1) << 28;
// True when w x h may be allocated (a side of 0 or less counts as an empty bitmap).
bool vxplat_size_ok(int64_t w, int64_t h);

// Makes a zero-filled bitmap; a side of 0 or less makes an empty one. Rows are padded to
// `align` pixels (1 = no padding). Null when the size is too large or memory runs out.
vxplat_bitmap* vxplat_bitmap_create(int w, int h, int align = 1);
void vxplat_bitmap_free(vxplat_bitmap* b);

// Clips a copy of the w x h rectangle at (sx, sy) of a srcw x srch source to (x, y) of a
// dstw x dsth target, at all four edges of both. False when nothing is left.
bool vxplat_clip(int dstw, int dsth, int srcw, int srch, int& x, int& y, int& w, int& h,
                 int& sx, int& sy);
// Clips a rectangle to a w x h area. False when nothing is left.
bool vxplat_cliprect(int areaw, int areah, int& x, int& y, int& w, int& h);

enum vxplat_rop { vxrop_copy = 0, vxrop_and = 1, vxrop_or = 2 };

// Raster copy of the w x h rectangle at (sx, sy) of src to (x, y) of dst.
void vxplat_bitmap_blit(vxplat_bitmap* dst, int x, int y, int w, int h,
                        const vxplat_bitmap* src, int sx, int sy, int rop);
// Copy that skips source pixels equal to key.
void vxplat_bitmap_blitkey(vxplat_bitmap* dst, int x, int y, int w, int h,
                           const vxplat_bitmap* src, int sx, int sy, uint32_t key);
// Stretches (sx, sy, sw, sh) of src into (x, y, w, h) of dst. Halftone averages the
// source pixels under each target pixel; else the nearest one is taken.
void vxplat_bitmap_stretch(vxplat_bitmap* dst, int x, int y, int w, int h,
                           const vxplat_bitmap* src, int sx, int sy, int sw, int sh,
                           bool halftone);

// An 8-bit picture: w x h indexes into a palette of 256 0x00RRGGBB colours, rows `stride`
// bytes apart.
struct vxplat_indexed {
    int32_t w = 0;
    int32_t h = 0;
    int32_t stride = 0;
    const uint8_t* px = nullptr;
    const uint32_t* palette = nullptr;
};
// Copies the w x h rectangle at (sx, sy) of src to (x, y) of dst as its palette's colours;
// with usekey, index 255 leaves the target pixel unchanged.
void vxplat_bitmap_blitindexed(vxplat_bitmap* dst, int x, int y, int w, int h, const vxplat_indexed* src, int sx,
                               int sy, bool usekey);
// vxplat_bitmap_stretch (nearest pixel) of an 8-bit picture, every index as its colour.
void vxplat_bitmap_stretchindexed(vxplat_bitmap* dst, int x, int y, int w, int h, const vxplat_indexed* src,
                                  int sx, int sy, int sw, int sh);

// Writes the row of n pixels from src over dst where the two differ; the columns that
// changed are [*lo, *hi) (nothing changed: false, lo and hi as they were).
bool vxplat_row_copychanged(uint32_t* dst, const uint32_t* src, int n, int* lo, int* hi);
// The nearest-pixel stretch of (sx, sy, sw, sh) of src to (x, y, w, h) of dst, clipped to
// dst, with black where the source does not reach, written in each row only from its first
// to its last changed pixel (stretchrow.h finds them several pixels at a time).
// The changed pixels' bounding box goes to (*cx, *cy, *cw, *ch); false when none changed.
bool vxplat_bitmap_stretchchanged(vxplat_bitmap* dst, int x, int y, int w, int h, const vxplat_bitmap* src,
                                  int sx, int sy, int sw, int sh, int* cx, int* cy, int* cw, int* ch);

void vxplat_bitmap_fill(vxplat_bitmap* b, int x, int y, int w, int h, uint32_t colour);
void vxplat_bitmap_setpixel(vxplat_bitmap* b, int x, int y, uint32_t colour);
// The pixel, or -1 outside the bitmap.
int64_t vxplat_bitmap_getpixel(const vxplat_bitmap* b, int x, int y);
// Line from (x1, y1) towards (x2, y2); the end point itself is not drawn. A line of any
// length takes time by the part of it that crosses the bitmap.
void vxplat_bitmap_line(vxplat_bitmap* b, int x1, int y1, int x2, int y2, uint32_t colour);
// Largest radius of the platform ellipse (its integer steps stay in range up to it).
constexpr int vxplat_maxradius = 32768;
// Outline of the ellipse with centre (cx, cy) and radii rx, ry; nothing when a radius is
// 0 or less or greater than vxplat_maxradius.
void vxplat_bitmap_ellipse(vxplat_bitmap* b, int cx, int cy, int rx, int ry, uint32_t colour);

// Row helpers, also used by the pixel maps' own copies.
void vxplat_row_copy(uint32_t* dst, const uint32_t* src, size_t n);
void vxplat_row_keycopy(uint32_t* dst, const uint32_t* src, size_t n, uint32_t key);
void vxplat_row_fill(uint32_t* dst, size_t n, uint32_t colour);
