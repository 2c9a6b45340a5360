// The DirectDraw-like device of the process, the window's DirectDraw set-up and the
// presents of DirectX pictures in a window.
#pragma once

#include <atomic>
#include <cstdint>
#include "vexa/core/platform/surface.h"

// 16-bit layout of the display: 1 = 565, 0 = 555 (logged by the game programs).
extern std::atomic<int> vxDDBits16Format;

// Loads the device's library once (nothing to load here; true).
bool vxllgui_ddrawload();
// Creates the device once and probes the display format. Every other device operation
// calls it first. True when the device exists.
bool vxllgui_ddrawinit();
// Waits until the next vertical blank has ended.
void vxllgui_waitvbl();
uint64_t vxllgui_videomemtotal();
uint64_t vxllgui_videomemfree();
int vxllgui_displaybits();
// The display's refresh rate in Hz and the scan line the beam is on (0 in the blank).
int vxllgui_monitorfrequency();
int vxllgui_getscanline();
// A surface was found lost and restored since the last clear: the program reloads.
bool vxllgui_surfacelost();
void vxllgui_clearsurfacelost();
// Notes that a lost surface was restored.
void vxllgui_notesurfacelost();

// ---- the DirectDraw side of a window ----------------------------------------------------

class vxllgui_window;
struct vxpxmap;

// Sets DirectDraw up for a window once: windowed (with a clipper unless told otherwise,
// which keeps presents inside the client area) or full screen with one back buffer.
// From then on the window's flush leaves the screen to the presents.
void vxllgui_initdirectx(vxllgui_window* w, bool clipper, bool fullscreen, bool depth16);
// Releases a window's DirectDraw state (its close calls it).
void vxllgui_releasedirectx(vxllgui_window* w);
// Presents the rectangle (srcx, srcy, w, h) of a DirectX picture at client position
// (x, y), opaque, clipped to the picture and the window. False when the window is not
// open. Safe from a timer thread. Pictures of formats 3 and 4 are presented too.
bool vxllgui_showimage(vxllgui_window* w, vxpxmap* image, int x, int y, int width, int height,
                       int srcx, int srcy, bool wait);
// Presents the rectangle (srcx, srcy, w, h) stretched to dstw x dsth at (x, y).
bool vxllgui_blitsurface(vxllgui_window* w, vxpxmap* surface, int x, int y, int width,
                         int height, int srcx, int srcy, int dstw, int dsth, bool wait);
// Fills a client rectangle of the window's screen with a colour.
void vxllgui_ddfillrect(vxllgui_window* w, int x, int y, int width, int height, int colour);
// Returns once the queued presents are done (they are done when the present returns).
void vxllgui_waitblit(vxllgui_window* w);
// Screen position of the client area's top-left corner.
void vxllgui_screenorigin(vxllgui_window* w, int* x, int* y);
// The primary surface of a set-up window and its back buffer (full screen), for tests.
vxplat_surface* vxllgui_ddprimary(vxllgui_window* w);
