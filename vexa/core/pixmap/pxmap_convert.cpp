// Conversions between the pixel-map formats.
#include <cstdio>
#include <cstdlib>
#include <unordered_map>
#include "vexa/core/llgui/directx.h"
#include "vexa/core/llgui/server.h"
#include "vexa/core/pixmap/pxmap.h"

// Dispatches on the wanted format. Palette16 and any other value print a message and give false.
// Only the palette and truecolor conversions use colour, the colour that stands for transparent
// pixels.
bool vxpxmap_convert(vxpxmap* pm, int format, int colour)
{
    switch (format) {
    case vxpxmap_palette: return vxpxmap_convert2palette8(pm, colour);
    case vxpxmap_truecolor: return vxpxmap_convert2truecolor(pm, colour);
    case vxpxmap_server: return vxpxmap_convert2server(pm);
    case vxpxmap_screen: return vxpxmap_convert2screen(pm);
    case vxpxmap_directx: return vxpxmap_convert2directx(pm);
    default:
        std::printf("vxpxmap_convert: format %d not supported\n", format);
        return false;
    }
}

bool vxpxmap_convert2truecolor(vxpxmap* pm, int colour)
{
    // -1 turns into 0, so in the palette branch pixels of index 255 become black.
    if (colour == -1) colour = 0;
    switch (pm->format) {
    case vxpxmap_palette: {
        size_t n = vxpxmap_pixelcount(pm);
        uint32_t* store = nullptr;
        // An empty map, or one without a store, still changes format and returns true, with a null
        // store. A failed allocation returns false before anything is freed, so the map stays as
        // it was.
        if (n && pm->pixels) {
            store = static_cast<uint32_t*>(std::malloc(n * sizeof(uint32_t)));
            if (!store) return false;
            const uint8_t* s = vxpxmap_bytes(pm);
            for (size_t i = 0; i < n; ++i)
                store[i] = s[i] == 255 ? uint32_t(colour) : pm->palette[s[i]];
        }
        std::free(pm->pixels);
        pm->pixels = store;
        pm->format = vxpxmap_truecolor;
        return true;
    }
    case vxpxmap_truecolor:
        return true;
    case vxpxmap_server:
        return vxllgui_server2truecolor(pm);
    case vxpxmap_directx:
        // Goes through the server format and is true only when both steps succeed.
        return vxllgui_directx2server(pm) && vxllgui_server2truecolor(pm);
    default:
        std::printf("vxpxmap_convert2truecolor: wrong format\n");
        return false;
    }
}

// Rebuilds the palette from the pixels, then maps each pixel to an index. When the first 256
// distinct colours fill the palette, the colours are cut down and the palette is built again.
// Entry 255 is saved and put back because a 256th colour overwrites it. Does nothing for other
// formats or without a palette.
void vxpxmap_truecolortopal8(vxpxmap* pm, int colour)
{
    if (pm->format != vxpxmap_truecolor || !pm->palette) return;
    uint32_t keep = pm->palette[255];
    int count = vxpxmap_buildpalette(pm, pm->palette);
    if (count == 256) {
        vxpxmap_reducecolors(pm);
        count = vxpxmap_buildpalette(pm, pm->palette);
    }
    pm->palette[255] = keep;
    size_t n = vxpxmap_pixelcount(pm);
    uint8_t* store = nullptr;
    if (n && pm->pixels) {
        store = static_cast<uint8_t*>(std::malloc(n));
        // On a failed allocation the map stays truecolor, which vxpxmap_convert2palette8 reports
        // as false.
        if (!store) return;
        // First palette entry of each colour.
        std::unordered_map<uint32_t, uint8_t> index;
        // Lower entries are written last and so win: red at entries 3 and 200 maps to 3.
        for (int i = 255; i >= 0; --i) index[pm->palette[i]] = uint8_t(i);
        const uint32_t* s = vxpxmap_ints(pm);
        for (size_t i = 0; i < n; ++i) {
            // Pixels equal to colour become index 255, and colours missing from the palette become
            // 0. A colour of -1 compares as 0xFFFFFFFF, so it matches no pixel whose top byte is
            // clear.
            if (s[i] == uint32_t(colour)) { store[i] = 255; continue; }
            auto it = index.find(s[i]);
            store[i] = it == index.end() ? 0 : it->second;
        }
    }
    std::free(pm->pixels);
    pm->pixels = store;
    pm->format = vxpxmap_palette;
}

bool vxpxmap_convert2palette8(vxpxmap* pm, int colour)
{
    switch (pm->format) {
    case vxpxmap_palette:
        return true;
    case vxpxmap_truecolor:
        // countcolors stops at 1000, which is enough to tell whether there are more than 256
        // colours.
        if (vxpxmap_countcolors(pm) > 256) vxpxmap_reducecolors(pm);
        vxpxmap_truecolortopal8(pm, colour);
        return pm->format == vxpxmap_palette;
    default:
        std::printf("vxpxmap_convert2palette8: wrong format %d\n", int(pm->format));
        return false;
    }
}

bool vxpxmap_convert2server(vxpxmap* pm)
{
    switch (pm->format) {
    case vxpxmap_palette: return vxllgui_pal82server(pm);
    case vxpxmap_truecolor: return vxllgui_truecolor2server(pm);
    case vxpxmap_directx: return vxllgui_directx2server(pm);
    case vxpxmap_server: return true;
    default:
        std::printf("vxpxmap_convert2server: unsupported format %d\n", int(pm->format));
        return false;
    }
}

// Every format other than server and DirectX goes through the server format first.
bool vxpxmap_convert2directx(vxpxmap* pm)
{
    switch (pm->format) {
    case vxpxmap_directx: return true;
    case vxpxmap_server: return vxllgui_server2directx(pm);
    default:
        if (!vxpxmap_convert2server(pm)) return false;
        return vxllgui_server2directx(pm);
    }
}

// Releases the store or platform object but keeps the palette, width and height. Palette16 is
// refused.
bool vxpxmap_convert2screen(vxpxmap* pm)
{
    switch (pm->format) {
    case vxpxmap_palette:
    case vxpxmap_truecolor:
        std::free(pm->pixels);
        break;
    case vxpxmap_server:
        vxllgui_serverfree(pm);
        break;
    case vxpxmap_directx:
        vxllgui_directxfree(pm);
        break;
    case vxpxmap_screen:
        return true;
    default:
        std::printf("vxpxmap_convert: format %d not supported\n", int(pm->format));
        return false;
    }
    pm->pixels = nullptr;
    pm->format = vxpxmap_screen;
    return true;
}
