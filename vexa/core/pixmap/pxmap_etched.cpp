// The etched look of a picture: dark pixels grey, a white edge below and right of them
// where the picture is transparent, everything else transparent. The result is one
// pixel wider and higher than the picture.
#include <cstdlib>
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/platform/bitmap.h"

void vxpxmap_etched(vxpxmap* pm)
{
    if (!vxpxmap_convert2palette8(pm, -1) || !pm->palette) return;
    int w = pm->width > 0 ? pm->width : 0, h = pm->height > 0 ? pm->height : 0;
    if (!vxplat_size_ok(int64_t(w) + 1, int64_t(h) + 1)) return;
    size_t tw = size_t(w) + 1, th = size_t(h) + 1;
    uint32_t* t = static_cast<uint32_t*>(std::malloc(tw * th * sizeof(uint32_t)));
    if (!t) return;
    const uint32_t trans = pm->palette[255];
    const uint8_t* src = vxpxmap_bytes(pm);
    for (size_t y = 0; y < th; ++y)
        for (size_t x = 0; x < tw; ++x) {
            uint32_t v = trans;
            if (x < size_t(w) && y < size_t(h) && src) {
                uint8_t i = src[y * size_t(w) + x];
                if (i != 255) {
                    uint32_t c = pm->palette[i];
                    int mean = int(((c >> 16) & 0xFF) + ((c >> 8) & 0xFF) + (c & 0xFF)) / 3;
                    if (mean <= 128) v = 0x808080;
                }
            }
            t[y * tw + x] = v;
        }
    // White highlight where the pixel below and right of a grey one is transparent.
    auto lit = [&](int x, int y) {
        if (t[size_t(y) * tw + size_t(x)] != 0x808080u) return;
        int nx = x + 1, ny = y + 1;
        bool open = nx >= w || ny >= h || !src || src[size_t(ny) * size_t(w) + size_t(nx)] == 255;
        if (open) t[size_t(ny) * tw + size_t(nx)] = 0xFFFFFF;
    };
    for (int y = 0; y <= h - 2; ++y)
        for (int x = w - 1; x >= 1; --x) lit(x, y);
    for (int x = 0; x <= w - 2; ++x)
        for (int y = h - 1; y >= 1; --y) lit(x, y);
    std::free(pm->pixels);
    pm->pixels = t;
    pm->width = int32_t(tw);
    pm->height = int32_t(th);
    pm->format = vxpxmap_truecolor;
}
