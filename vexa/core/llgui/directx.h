// Format 6 "directx": an off-screen surface whose source colour key is black.
#pragma once

#include <atomic>
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/platform/surface.h"

struct vxllgui_directxrec {
    vxplat_surface* surface = nullptr;
    bool colorkey = false;     // black is the surface's source colour key
    bool vidmem = false;       // the surface lies in display memory
    int32_t pencolor = -1;     // colour of the line drawing's pen
};

// Set around the creation of DirectX maps, and copies between them, that must be opaque.
extern std::atomic<bool> vxllgui_nocolorkey;

// A surface of w x h, in display memory when there is room, else anywhere; null with
// failed set when none can be made. Black is its colour key unless vxllgui_nocolorkey.
vxllgui_directxrec* vxllgui_directxcreate(int w, int h, bool* failed);
void vxllgui_directxfree(vxpxmap* pm);
vxllgui_directxrec* vxllgui_directxof(const vxpxmap* pm);
vxplat_surface* vxllgui_directxsurface(const vxpxmap* pm);

bool vxllgui_server2directx(vxpxmap* pm);
bool vxllgui_directx2server(vxpxmap* pm);

void vxllgui_copypxmap2directx(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                               int srcx, int srcy);
void vxllgui_directxblitserver(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                               int srcx, int srcy);
void vxllgui_directxblitdirectx(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                                int srcx, int srcy);
void vxllgui_directxstretch(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                            int srcx, int srcy, int srcw, int srch);
// A palette map (format 1) onto a DirectX map, as a DirectX source of its colours would
// copy: index 255 is its colour key (left out unless vxllgui_nocolorkey), and the
// stretch copies every index. The source stays as it is.
void vxllgui_palettetodirectx(vxpxmap* target, vxpxmap* source, int x, int y, int w, int h,
                              int srcx, int srcy);
void vxllgui_palettetodirectxstretch(vxpxmap* target, vxpxmap* source, int x, int y, int w,
                                     int h, int srcx, int srcy, int srcw, int srch);
void vxllgui_directxtoserverstretch(vxpxmap* target, vxpxmap* source, int x, int y, int w,
                                    int h, int srcx, int srcy, int srcw, int srch);
void vxllgui_servertodirectxstretch(vxpxmap* target, vxpxmap* source, int x, int y, int w,
                                    int h, int srcx, int srcy, int srcw, int srch);

bool vxllgui_directxclear(vxpxmap* pm, int colour);
bool vxllgui_directxfillrect(vxpxmap* pm, int x, int y, int w, int h, int colour);
void vxllgui_directxsetpixel(vxpxmap* pm, int x, int y, int colour);
void vxllgui_directxsetpixels(vxpxmap* pm, int n, const int* xs, const int* ys, int colour);
void vxllgui_directxline(vxpxmap* pm, int x1, int y1, int x2, int y2, int colour);
int vxllgui_directxgetpixel(vxpxmap* pm, int x, int y);
// Hooks that do nothing here: a change of the transparent colour, and the flood mode.
void vxllgui_setdirectxkey(vxpxmap* pm, int colour);
void vxllgui_floodmode(bool on);

// Restores a lost surface of a map and notes it in the device's surface-lost flag.
// True when the surface is usable.
bool vxllgui_directxrestore(vxpxmap* pm);
