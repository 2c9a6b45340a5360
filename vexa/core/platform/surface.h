// Surfaces of the platform layer, in place of DirectDraw's: a 32-bit bitmap with a
// pitch, an optional source colour key, a place (display or system memory), and the
// "lost" state that a display change brings (contents gone until restored).
// Operations on one surface are serialised by its own lock, so a timer thread may
// present while the main thread draws.
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include "vexa/core/platform/bitmap.h"
#include "vexa/core/platform/keycopy.h"

struct vxplat_surface {
    vxplat_bitmap bm;                 // stride = pitch / 4
    bool haskey = false;              // source colour key set
    uint32_t keylo = 0, keyhi = 0;    // key range (inclusive)
    bool vidmem = false;              // lies in display memory
    std::atomic<bool> lost{false};
    std::recursive_mutex mtx;
    // A source copied with its key again and again gets a run-length form of its key (made
    // at the second keyed copy of the same pixels). Every operation that may change the
    // pixels or the key (a lock, fill, copy or stretch into it, a new key, a restore)
    // counts up the version, which drops the form.
    uint32_t version = 0;
    uint32_t keyedversion = 0, keyedcopies = 0;
    vxplat_keyruns runs;
};

enum vxplat_memkind { vxmem_any = 0, vxmem_video = 1, vxmem_system = 2 };

// Makes a zero-filled surface. vxmem_video fails when the display memory is short; null
// on failure (also when the size is too large).
vxplat_surface* vxplat_surface_create(int w, int h, int memkind);
void vxplat_surface_free(vxplat_surface* s);
void vxplat_surface_setkey(vxplat_surface* s, bool on, uint32_t lo, uint32_t hi);

// Locks the surface for direct access: the pixels, with the pitch in bytes. Null, with
// the lock already given back, when the surface is lost or has no pixels (0 x 0). Every
// successful lock needs its unlock.
uint32_t* vxplat_surface_lock(vxplat_surface* s, int* pitch);
void vxplat_surface_unlock(vxplat_surface* s);

// Colour fill of a rectangle (clipped). False when the surface is lost.
bool vxplat_surface_fill(vxplat_surface* s, int x, int y, int w, int h, uint32_t colour);
// Fast copy of (sx, sy, w, h) of src to (x, y) of dst, clipped to both; with usekey the
// source's colour key (when it has one) leaves the target unchanged. False when lost.
bool vxplat_surface_fastcopy(vxplat_surface* dst, int x, int y, vxplat_surface* src,
                             int sx, int sy, int w, int h, bool usekey);
// Stretching copy (nearest pixel), clipped to both. False when lost.
bool vxplat_surface_stretch(vxplat_surface* dst, int x, int y, int w, int h,
                            vxplat_surface* src, int sx, int sy, int sw, int sh);
// Copies (sx, sy, w, h) of an 8-bit picture to (x, y) of dst as its palette's colours,
// clipped to both; with usekey, index 255 leaves the target unchanged. False when lost.
bool vxplat_surface_fromindexed(vxplat_surface* dst, int x, int y, const vxplat_indexed* src, int sx, int sy, int w,
                                int h, bool usekey);
// Stretching copy (nearest pixel) of an 8-bit picture, every index as its colour, clipped
// to both. False when lost.
bool vxplat_surface_stretchindexed(vxplat_surface* dst, int x, int y, int w, int h, const vxplat_indexed* src,
                                   int sx, int sy, int sw, int sh);
// Copies between a surface and a plain bitmap (the surface's drawing context).
bool vxplat_surface_frombitmap(vxplat_surface* dst, int x, int y, const vxplat_bitmap* src,
                               int sx, int sy, int w, int h);
bool vxplat_surface_tobitmap(vxplat_bitmap* dst, int x, int y, vxplat_surface* src,
                             int sx, int sy, int w, int h);

bool vxplat_surface_islost(vxplat_surface* s);
// Restores a lost surface: it is usable again and its contents are black.
void vxplat_surface_restore(vxplat_surface* s);
// Marks a surface, or every live surface, as lost (tests force a display change so).
void vxplat_surface_forcelost(vxplat_surface* s);
void vxplat_surface_loseall();

// ---- display memory and the display's figures --------------------------------------

uint64_t vxplat_videomem_total();
uint64_t vxplat_videomem_free();
// Sets the display memory's size in bytes (tests; default 256 MiB).
void vxplat_videomem_set(uint64_t total);
int vxplat_display_bits();              // from the display's figures (32)
int vxplat_display_refresh();           // the display's refresh in 40..130 Hz, else 60
// Tests make the next n surface creations fail.
void vxplat_surface_failnext(int n);

// ---- beam model ---------------------------------------------------------------
// One frame of 1000/vxplat_display_refresh() ms has `total` scan lines; the first
// `visible` of them show the picture, the rest are the vertical blank. Computed from the
// clock. Unless set, the visible lines are the display's height and the blank is 5 per
// cent more.

void vxplat_beam_setlines(int visible, int total);
// The scan line the beam is on now: 0..visible-1, and 0 in the vertical blank; -1 while
// the beam cannot be read (vxheadless_set_beam_readable).
int vxplat_beam_scanline();
bool vxplat_beam_inblank();
// Milliseconds of the platform clock from now until the beam is next on a line past
// `line` (line + 1 up to the last visible one): the first clock millisecond that begins
// at or after that moment; 0 while it is on one. -1 while the beam cannot be read.
int vxplat_beam_msuntilpast(int line);
// The same for the next vertical blank's beginning (in a blank: the one after it).
int vxplat_beam_msuntilblank();
// The vertical blanks begun since the clock's start: a frame counter that the beam gives
// whenever it is asked.
uint64_t vxplat_beam_blanks();
// Waits (through the platform's sleeps) until the next vertical blank has ended.
void vxplat_beam_waitblankend();
