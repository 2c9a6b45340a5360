// vxpxmap: the library's one picture record. Every image, window, view and element
// draws into one.
#pragma once

#include <cstddef>
#include <cstdint>

enum vxpxmap_format : uint32_t {
    vxpxmap_palette = 1,     // 1 byte per pixel, a palette index; 255 is transparent
    vxpxmap_palette16 = 2,   // 16-bit value per pixel (partly supported)
    vxpxmap_truecolor = 3,   // 32-bit 0x00RRGGBB; palette entry 255 is the transparent colour
    vxpxmap_server = 4,      // the platform's memory bitmap with its drawing context and mask
    vxpxmap_screen = 5,      // draws straight to the screen: every operation does nothing here
    vxpxmap_directx = 6,     // off-screen surface with black as source colour key
};

// Index of the transparent colour in every palette.
constexpr int vxpxmap_transparent = 255;

struct vxpxmap {
    int32_t width = 0;
    int32_t height = 0;
    uint32_t format = 0;
    void* pixels = nullptr;      // formats 1-3: the owned pixel array; 4 and 6: the platform record
    uint32_t* palette = nullptr; // owned, 256 colours 0x00RRGGBB
    int32_t nextfree = 254;      // next free palette slot, taken downwards
    int32_t penx = 0, peny = 0;  // pen position of move-to and line-to
    uint8_t mirror = 0;          // repeat drawing on the screen (set by nothing)
    int32_t mousex = 0, mousey = 0;
};

// The largest map: 1,048,576 pixels a side and 2^28 pixels in all (the platform's bitmaps
// have the same bounds). A side of 0 or less makes an empty map, which every operation
// tolerates.
constexpr int32_t vxpxmap_maxside = int32_t(1) << 20;
constexpr int64_t vxpxmap_maxpixels = int64_t(1) << 28;

// ---- life cycle ----------------------------------------------------------------

// Zero size, format, store and palette; next free slot 254; mouse 0; the pen stays.
void vxpxmap_init(vxpxmap* pm);
// Allocates palette (the default one) and store for width, height and format set by the
// caller. False for a format outside 1-6, a size beyond the limits, or when the platform
// object cannot be made.
bool vxpxmap_allocate(vxpxmap* pm);
// Releases store or platform object and palette, then init.
void vxpxmap_free(vxpxmap* pm);
// A new size (a side below 0 counts as 0): format 3 keeps the pixels of the overlap at the
// top left and zero-fills the rest, format 4 is made anew and empty, format 5 records the
// size; other formats print a message. False, with the map as it was, for a size beyond
// the limits, a store that cannot be allocated, or another format.
bool vxpxmap_resize(vxpxmap* pm, int w, int h);
void vxpxmap_doublesize(vxpxmap* pm);
void vxpxmap_halfsize(vxpxmap* pm);
// Halves the w x h 32-bit picture `source` (w, h = the map's width and height) into
// `destination` (room for (w/2)*(h/2) pixels), which becomes the map's store in format 3.
// Both arrays remain the caller's: the map's earlier store is not released, and the
// caller points the store elsewhere before the map is freed.
void vxpxmap_halfsize_into(vxpxmap* pm, const uint32_t* source, uint32_t* destination);

// ---- pixels (colour: palette index for formats 1 and 2, else 0x00RRGGBB) ----------

void vxpxmap_clear(vxpxmap* pm, int colour);
void vxpxmap_setpixel(vxpxmap* pm, int x, int y, int colour);
// The value, -1 outside the map.
int vxpxmap_getpixel(vxpxmap* pm, int x, int y);
void vxpxmap_fillrect(vxpxmap* pm, int x, int y, int w, int h, int colour);
void vxpxmap_setpixels(vxpxmap* pm, int n, const int* xs, const int* ys, int colour);
// Copies the rectangle (x, y, w, h) of source into a fresh target (initialised, not
// freed first) of the same format, with the source's palette. -1 for x or y means 0,
// -1 for w or h up to the source's edge; the rectangle is clipped to the source.
bool vxpxmap_duplicate(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h);
void vxpxmap_etched(vxpxmap* pm);

// ---- palette -------------------------------------------------------------------------

void vxpxmap_setpalette(vxpxmap* pm, int index, int colour);
void vxpxmap_settranscolor(vxpxmap* pm, int colour);
void vxpxmap_settransparent(vxpxmap* pm, int colour);
int vxpxmap_findcolor(vxpxmap* pm, int colour);
int vxpxmap_addcolor(vxpxmap* pm, int colour);
int vxpxmap_countcolors(vxpxmap* pm);
int vxpxmap_buildpalette(vxpxmap* pm, uint32_t* palette);
void vxpxmap_reducecolors(vxpxmap* pm);
void vxpxmap_defaultpalette(vxpxmap* pm);
// The default palette's entry i.
uint32_t vxpxmap_defaultcolor(int i);

// ---- conversions ---------------------------------------------------------------------

bool vxpxmap_convert(vxpxmap* pm, int format, int colour);
bool vxpxmap_convert2truecolor(vxpxmap* pm, int colour);
bool vxpxmap_convert2palette8(vxpxmap* pm, int colour);
void vxpxmap_truecolortopal8(vxpxmap* pm, int colour);
bool vxpxmap_convert2server(vxpxmap* pm);
bool vxpxmap_convert2directx(vxpxmap* pm);
bool vxpxmap_convert2screen(vxpxmap* pm);

// ---- helpers for the other pixel-map modules ------------------------------------------

// Number of pixels of a map in a software format (0 for an empty map).
size_t vxpxmap_pixelcount(const vxpxmap* pm);
inline uint8_t* vxpxmap_bytes(const vxpxmap* pm) { return static_cast<uint8_t*>(pm->pixels); }
inline uint16_t* vxpxmap_words(const vxpxmap* pm) { return static_cast<uint16_t*>(pm->pixels); }
inline uint32_t* vxpxmap_ints(const vxpxmap* pm) { return static_cast<uint32_t*>(pm->pixels); }
