// The palette: default colours, transparent entry 255, colour lookup and counting.
#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include "vexa/core/llgui/directx.h"
#include "vexa/core/llgui/server.h"
#include "vexa/core/pixmap/pxmap.h"

namespace {

// Entries 0-15 hold 16 base colours. Entries 16-79 hold a cube of levels 0, 55, AA and FF at 16 +
// 16r + 4g + b, so r=1, g=2, b=3 gives entry 43 = 0x55AAFF. Entries 80-207 are greys in steps of 2
// up to 0xFEFEFE. Then come 16-step ramps of blue, green and red at 208, 224 and 240, which makes
// entry 255, the transparent colour, 0xF00000.
struct DefaultPalette {
    uint32_t c[256];
    DefaultPalette()
    {
        static const uint32_t base[16] = {0x000000, 0x000080, 0x008000, 0x008080, 0x800000, 0x800080,
                                          0x808000, 0xC0C0C0, 0x808080, 0x0000FF, 0x00FF00, 0x00FFFF,
                                          0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF};
        for (int i = 0; i < 16; ++i) c[i] = base[i];
        for (int r = 0; r < 4; ++r)
            for (int g = 0; g < 4; ++g)
                for (int b = 0; b < 4; ++b)
                    c[16 + 16 * r + 4 * g + b] = uint32_t(r * 0x55) << 16 | uint32_t(g * 0x55) << 8 | uint32_t(b * 0x55);
        for (int k = 0; k < 128; ++k) c[80 + k] = 0x020202u * uint32_t(k);
        for (int k = 0; k < 16; ++k) {
            c[208 + k] = 0x10u * uint32_t(k);
            c[224 + k] = 0x1000u * uint32_t(k);
            c[240 + k] = 0x100000u * uint32_t(k);
        }
    }
};

const DefaultPalette& defaults()
{
    // Built once, on first use.
    static const DefaultPalette p;
    return p;
}

} // namespace

uint32_t vxpxmap_defaultcolor(int i)
{
    // The index wraps into 0-255, so 256 gives entry 0 and -1 gives entry 255.
    return defaults().c[i & 0xFF];
}

void vxpxmap_defaultpalette(vxpxmap* pm)
{
    if (pm->palette) std::memcpy(pm->palette, defaults().c, sizeof(defaults().c));
}

void vxpxmap_setpalette(vxpxmap* pm, int index, int colour)
{
    if (pm->palette && index >= 0 && index <= 255) pm->palette[index] = uint32_t(colour);
}

void vxpxmap_settranscolor(vxpxmap* pm, int colour)
{
    if (pm->palette) pm->palette[255] = uint32_t(colour);
}

void vxpxmap_settransparent(vxpxmap* pm, int colour)
{
    vxpxmap_settranscolor(pm, colour);
    // Server and DirectX maps also get the colour as their key.
    if (pm->format == vxpxmap_server) vxllgui_setserverkey(pm, colour);
    if (pm->format == vxpxmap_directx) vxllgui_setdirectxkey(pm, colour);
}

int vxpxmap_findcolor(vxpxmap* pm, int colour)
{
    if (!pm->palette) return -1;
    // The first match wins, and entry 255 is searched too.
    for (int i = 0; i < 256; ++i)
        if (pm->palette[i] == uint32_t(colour)) return i;
    return -1;
}

int vxpxmap_addcolor(vxpxmap* pm, int colour)
{
    if (!pm->palette) return -1;
    int i = vxpxmap_findcolor(pm, colour);
    if (i >= 0) return i;
    // Slots are handed out downwards from 254. After slot 1 is taken, nextfree is 0, so the next
    // new colour goes back to 254 and overwrites it. Entries 0 and 255 are never handed out.
    if (pm->nextfree < 1 || pm->nextfree > 254) pm->nextfree = 254;
    int slot = pm->nextfree;
    pm->palette[slot] = uint32_t(colour);
    pm->nextfree = slot - 1;
    return slot;
}

int vxpxmap_countcolors(vxpxmap* pm)
{
    if (pm->format != vxpxmap_truecolor || !pm->pixels) return 0;
    std::unordered_set<uint32_t> seen;
    const uint32_t* s = vxpxmap_ints(pm);
    size_t n = vxpxmap_pixelcount(pm);
    uint32_t last = 0;
    bool havelast = false;
    for (size_t i = 0; i < n; ++i) {
        // A run of one colour is looked up only once. The count stops at 1000 and returns that.
        if (havelast && s[i] == last) continue;
        last = s[i];
        havelast = true;
        if (seen.insert(s[i]).second && seen.size() > 1000) return 1000;
    }
    return int(seen.size());
}

int vxpxmap_buildpalette(vxpxmap* pm, uint32_t* palette)
{
    if (pm->format != vxpxmap_truecolor || !pm->pixels || !palette) return 0;
    std::unordered_set<uint32_t> seen;
    const uint32_t* s = vxpxmap_ints(pm);
    size_t n = vxpxmap_pixelcount(pm);
    int count = 0;
    // Takes the first 256 distinct colours in pixel order into entries 0 to count-1 and leaves the
    // other entries as they were. A result of 256 may mean that more colours exist.
    for (size_t i = 0; i < n && count < 256; ++i) {
        if (seen.insert(s[i]).second) palette[count++] = s[i];
    }
    return count;
}

void vxpxmap_reducecolors(vxpxmap* pm)
{
    if (pm->format != vxpxmap_truecolor || !pm->pixels) return;
    uint32_t* s = vxpxmap_ints(pm);
    size_t n = vxpxmap_pixelcount(pm);
    // Keeps the top two bits of each channel, so at most 64 colours remain: 0x7F3AFF becomes
    // 0x4000C0.
    for (size_t i = 0; i < n; ++i) s[i] &= 0xC0C0C0u;
}
