// The backing map as a plain 32-bit buffer (true-colour layout, without palette).
#include "vexa/core/window/backing.h"

#include <algorithm>
#include <new>

bool vxllgui_backing_alloc(vxpxmap* pm, int w, int h)
{
    if (!pm || w < 0 || h < 0 || (int64_t)w * h > (int64_t)1 << 28)
        return false;
    uint32_t* px = new (std::nothrow) uint32_t[(size_t)w * (size_t)h + 1]();
    if (!px)
        return false;
    *pm = vxpxmap{};
    pm->width = w;
    pm->height = h;
    pm->format = vxpxmap_truecolor;
    pm->pixels = px;
    return true;
}

void vxllgui_backing_free(vxpxmap* pm)
{
    if (!pm)
        return;
    delete[] static_cast<uint32_t*>(pm->pixels);
    delete[] pm->palette;
    *pm = vxpxmap{};
}

bool vxllgui_backing_resize(vxpxmap* pm, int w, int h)
{
    if (!pm)
        return false;
    vxpxmap n;
    if (!vxllgui_backing_alloc(&n, w, h))
        return false;
    uint32_t* src = vxllgui_backing_pixels(pm);
    uint32_t* dst = vxllgui_backing_pixels(&n);
    if (src) {
        int cw = std::min(w, pm->width), ch = std::min(h, pm->height);
        for (int y = 0; y < ch; y++)
            std::copy_n(src + (size_t)y * (size_t)pm->width, cw, dst + (size_t)y * (size_t)w);
    }
    vxllgui_backing_free(pm);
    *pm = n;
    return true;
}

uint32_t* vxllgui_backing_pixels(const vxpxmap* pm)
{
    return pm ? static_cast<uint32_t*>(pm->pixels) : nullptr;
}
