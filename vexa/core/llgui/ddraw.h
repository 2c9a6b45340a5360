// The DirectDraw-like device of the process, the window's DirectDraw set-up and the
// presents of DirectX pictures in a window.
#pragma once

#include <atomic>
#include <cstdint>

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
