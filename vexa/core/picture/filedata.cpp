// Shared pieces of the picture readers and writers.
#include "vexa/core/picture/filedata.h"
#include "vexa/core/picture/pxmap_pending.h"

#include <cstring>

bool vxpicture_sizeok(int64_t w, int64_t h)
{
    return w >= 1 && h >= 1 && w <= vxpicture_maxside && h <= vxpicture_maxside && w * h <= vxpicture_maxpixels;
}

bool vxpicture_readfile(const char* name, std::vector<uint8_t>& out)
{
    out.clear();
    if (!name)
        return false;
    FILE* f = std::fopen(name, "rb");
    if (!f)
        return false;
    bool ok = true;
    if (std::fseek(f, 0, SEEK_END) == 0) {
        long n = std::ftell(f);
        if (n > 0 && std::fseek(f, 0, SEEK_SET) == 0) {
            out.resize(size_t(n));
            size_t got = std::fread(out.data(), 1, out.size(), f);
            out.resize(got);
        }
    }
    // Pipes and special files: read until the end.
    if (out.empty()) {
        std::fseek(f, 0, SEEK_SET);
        uint8_t block[16384];
        size_t got;
        while ((got = std::fread(block, 1, sizeof block, f)) > 0)
            out.insert(out.end(), block, block + got);
    }
    if (std::ferror(f))
        ok = false;
    std::fclose(f);
    return ok;
}

void vxpicture_putrow(vxpxmap* pxmap, int x, int y, const uint32_t* row, int n)
{
    if (y < 0 || y >= pxmap->height || x >= pxmap->width || !pxmap->pixels)
        return;
    if (n > pxmap->width - x)
        n = pxmap->width - x;
    if (n > 0)
        std::memcpy(vxpicture_row(pxmap, y) + x, row, size_t(n) * 4);
}

bool vxpicture_placevia(vxpxmap* pxmap, vxpicture_decoder decode, const uint8_t* data, size_t size, int w, int h,
                        int x, int y, int rw, int rh, bool topalette)
{
    vxpxmap tmp;
    vxpxmap_init(&tmp);
    tmp.width = w;
    tmp.height = h;
    tmp.format = vxpxmap_truecolor;
    if (!vxpxmap_allocate(&tmp)) {
        vxpxmap_free(&tmp);
        return false;
    }
    if (!decode(data, size, &tmp, 0, 0)) {
        vxpxmap_free(&tmp);
        return false;
    }
    if (topalette)
        vxpxmap_convert(&tmp, vxpxmap_palette, -1);
    if (rw <= 0)
        rw = w;
    if (rh <= 0)
        rh = h;
    vxpxmap_merge4(pxmap, &tmp, x < 0 ? 0 : x, y < 0 ? 0 : y, 0, 0, rw, rh, 0);
    vxpxmap_free(&tmp);
    return true;
}

vxcnumeric::vxcnumeric()
{
    static locale_t c = newlocale(LC_NUMERIC_MASK, "C", locale_t(0));
    old_ = uselocale(c);
}

vxcnumeric::~vxcnumeric() { uselocale(old_); }
