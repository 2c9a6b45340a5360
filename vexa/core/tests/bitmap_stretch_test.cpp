// The plain (nearest pixel) stretch: every target pixel is the source pixel at
// (sx + i * sw / w, sy + j * sh / h); target pixels whose source pixel lies outside the
// source keep their value.
#include "vexa/core/platform/bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

uint32_t sourcePixel(int x, int y)
{
    return uint32_t(0x10000 + y * 256 + x);
}

TEST(BitmapStretch, EachTargetPixelIsItsNearestSourcePixel)
{
    struct Case {
        int x, y, w, h, sx, sy, sw, sh;
    } cases[] = {
        {0, 0, 40, 30, 0, 0, 64, 48},      // shrunk (rows repeat none)
        {0, 0, 64, 48, 0, 0, 16, 12},      // enlarged: rows repeat
        {5, 3, 50, 40, 10, 8, 30, 20},     // a part into a part
        {-7, -5, 70, 60, 0, 0, 64, 48},    // past the target's left and top
        {0, 0, 60, 45, -4, -3, 20, 15},    // source columns and rows left of and above the source
        {0, 0, 60, 45, 50, 40, 20, 15},    // and right of and below it
    };
    for (const Case& c : cases) {
        vxplat_bitmap* src = vxplat_bitmap_create(64, 48);
        vxplat_bitmap* dst = vxplat_bitmap_create(60, 45);
        for (int y = 0; y < 48; y++)
            for (int x = 0; x < 64; x++)
                src->px[size_t(y) * size_t(src->stride) + size_t(x)] = sourcePixel(x, y);
        for (int y = 0; y < 45; y++)
            for (int x = 0; x < 60; x++)
                dst->px[size_t(y) * size_t(dst->stride) + size_t(x)] = 0xABCDEF;
        vxplat_bitmap_stretch(dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh, false);
        int wrong = 0;
        for (int ty = 0; ty < 45; ty++)
            for (int tx = 0; tx < 60; tx++) {
                int i = tx - c.x, j = ty - c.y;
                uint32_t want = 0xABCDEF;
                if (i >= 0 && i < c.w && j >= 0 && j < c.h) {
                    int u = c.sx + i * c.sw / c.w, v = c.sy + j * c.sh / c.h;
                    if (u >= 0 && u < 64 && v >= 0 && v < 48)
                        want = sourcePixel(u, v);
                }
                if (dst->px[size_t(ty) * size_t(dst->stride) + size_t(tx)] != want)
                    wrong++;
            }
        EXPECT_EQ(wrong, 0) << c.x << "," << c.y << " " << c.w << "x" << c.h << " from " << c.sx << "," << c.sy;
        vxplat_bitmap_free(src);
        vxplat_bitmap_free(dst);
    }
}

} // namespace
