// A shipped picture decoded by the library's PCX reader into a truecolor map.
#pragma once

#include "vexa/core/picture/pcx.h"
#include "vexa/core/pixmap/pxmap.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Empty (ok() false) when the file is missing or broken; at() gives 0xRRGGBB.
struct Picture {
    vxpxmap map;
    Picture(const std::string& path)
    {
        vxpxmap_init(&map);
        int w = 0, h = 0;
        if (!vxpxmap_pcxsize(path.c_str(), &w, &h))
            return;
        map.width = w;
        map.height = h;
        map.format = vxpxmap_truecolor;
        if (!vxpxmap_allocate(&map) || !vxpxmap_readpcx(&map, path.c_str(), nullptr, 0, 0))
            vxpxmap_free(&map);
    }
    ~Picture() { vxpxmap_free(&map); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;
    bool ok() const { return map.pixels != nullptr; }
    uint32_t at(int x, int y) const { return vxpxmap_ints(&map)[size_t(y) * map.width + x] & 0xFFFFFF; }
};
