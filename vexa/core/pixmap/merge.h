// Merging one pixel map onto another with transparency, stretching, and the rectangle
// cache that saves and puts back a piece of a map.
#pragma once

#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/platform/keycopy.h"

// Palette codes of a merge (only read for a palette source onto a palette target).
enum vxpxmap_palettecode {
    vxpc_remap = 0,     // source colours looked up in (or added to) the target's palette
    vxpc_indexes = 1,   // indexes copied as they are; 255 transparent
    vxpc_none = 2,      // copies nothing
    vxpc_replace = 3,   // every index copied, 255 too; the source's palette replaces the target's
};

// Copies the rectangle (srcx, srcy, w, h) of source onto target at (x, y); pixels that are
// transparent in the source leave the target unchanged. w or h of 0 or -1 mean the
// source's width or height. Clipped to both maps at every edge.
void vxpxmap_merge4(vxpxmap* target, vxpxmap* source, int x, int y, int srcx, int srcy, int w,
                    int h, int palettecode);
// The same with palette code 0 and this argument order.
void vxdraw_merge(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h, int srcx,
                  int srcy);

// A truecolor source merged again and again while it stays the same (a sprite sheet): the
// run-length form of its transparent pixels, made after its last change, lets a merge read
// and write only the other pixels. The merge cannot see a change of the source: whoever
// changes its pixels or its transparent colour makes the form anew. False when the source
// is not truecolor or memory runs out.
bool vxpxmap_keyruns_make(vxplat_keyruns* runs, vxpxmap* source);
// vxdraw_merge of a truecolor source onto a truecolor target through the form; a form that
// does not fit the source (size, transparent colour) or other formats merge the usual way.
void vxpxmap_mergeruns(vxpxmap* target, vxpxmap* source, const vxplat_keyruns& runs, int x, int y, int w, int h,
                       int srcx, int srcy);

// Scales (srcx, srcy, srcw, srch) of source into (x, y, w, h) of target; only between
// server and DirectX maps. w or h of 0 or -1, srcw or srch of 0, mean the source's whole
// width or height.
void vxpxmap_stretch(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h, int srcx,
                     int srcy, int srcw, int srch);
void vxdraw_stretch(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h, int srcx,
                    int srcy, int srcw, int srch);

// Keeps a copy of a rectangle of a map so that it can be put back.
class vxPxMapCache {
public:
    vxpxmap* source = nullptr;   // borrowed
    vxpxmap copy;                // owned
    int32_t x = 0, y = 0, w = 0, h = 0;
    uint8_t filled = 0;

    vxPxMapCache();
    ~vxPxMapCache();
    vxPxMapCache(const vxPxMapCache&) = delete;
    vxPxMapCache& operator=(const vxPxMapCache&) = delete;

    void save(vxpxmap* src, int x, int y, int w, int h);
    void restore();
    void free();
};
