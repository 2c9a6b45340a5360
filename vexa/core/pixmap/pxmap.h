// vxpxmap: the library's one picture record. Every image, window, view and element
// draws into one.
#pragma once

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
