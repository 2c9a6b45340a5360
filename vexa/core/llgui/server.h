// Format 4 "server": a platform bitmap with its own drawing colour, brush, pen and an
// optional mask (white where the map is transparent; the bitmap holds black there).
#pragma once

#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/platform/bitmap.h"

struct vxllgui_serverrec {
    vxplat_bitmap* bitmap = nullptr;
    int32_t brushcolor = -1;   // colour of the cached brush, -1 = none yet
    int32_t pencolor = -1;     // colour of the cached pen, -1 = none yet
    bool hasmask = false;
    vxplat_bitmap* mask = nullptr;
};

// ---- colours -------------------------------------------------------------------------
// Platform colour: red and blue bytes swapped.
int vxllgui_rgb2colorref(int colour);
// Sets the current drawing colour (of this thread) from 0x00RRGGBB.
void vxllgui_setcolor(int colour);
// The current drawing colour as 0x00RRGGBB.
uint32_t vxllgui_currentcolor();
// 16-bit pixel of a colour by the display's 16-bit layout (565 or 555).
int vxllgui_rgb16(int colour);

// ---- records -------------------------------------------------------------------------
// Makes a record with a zero-filled w x h bitmap; failed is set (the record is still
// returned) when the bitmap could not be made.
vxllgui_serverrec* vxllgui_servercreate(int w, int h, bool* failed);
void vxllgui_servermask(vxllgui_serverrec* rec, int w, int h);
void vxllgui_serverfree(vxpxmap* pm);
// Frees a record that no map holds (null is ignored).
void vxllgui_serverrecfree(vxllgui_serverrec* rec);
vxllgui_serverrec* vxllgui_serverof(const vxpxmap* pm);

// ---- conversions in place --------------------------------------------------------------
bool vxllgui_pal82server(vxpxmap* pm);
bool vxllgui_truecolor2server(vxpxmap* pm);
bool vxllgui_server2truecolor(vxpxmap* pm);

// ---- copies onto a server map ------------------------------------------------------------
void vxllgui_servermerge(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                         int srcx, int srcy);
void vxllgui_serverblitpal8(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                            int srcx, int srcy);
void vxllgui_serverblittruecolor(vxpxmap* target, vxpxmap* source, int x, int y, int w,
                                 int h, int srcx, int srcy);
void vxllgui_serverblitserver(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                              int srcx, int srcy);
void vxllgui_serverstretch(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                           int srcx, int srcy, int srcw, int srch);

// ---- drawing with the current colour ---------------------------------------------------
bool vxllgui_serverfillrect(vxpxmap* pm, int x, int y, int w, int h);
void vxllgui_serversetpixel(vxpxmap* pm, int x, int y);
void vxllgui_serversetpixels(vxpxmap* pm, int n, const int* xs, const int* ys, int colour);
bool vxllgui_serverline(vxpxmap* pm, int x1, int y1, int x2, int y2, int colour);
bool vxllgui_servercircle(vxpxmap* pm, int x, int y, int r, int colour);
int vxllgui_servergetpixel(vxpxmap* pm, int x, int y);
// Hook for a change of the transparent colour; does nothing.
void vxllgui_setserverkey(vxpxmap* pm, int colour);
