// The plain (nearest pixel) stretch: every target pixel is the source pixel at
// (sx + i * sw / w, sy + j * sh / h); target pixels whose source pixel lies outside the
// source keep their value.
#include "vexa/core/platform/bitmap.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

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

// A stretch onto the picture it made before writes the pixels that changed since, reports
// the box around them and nothing more (each row from its first to its last differing
// pixel), and touches nothing outside the target rectangle, the row padding included.
TEST(BitmapStretch, OntoThePictureBeforeOnlyWhatChangedIsWritten)
{
    constexpr int W = 70, H = 56, Stride = 72;
    struct Change {
        int x, y;
    };
    struct Box {
        int x, y, w, h;
    };
    struct Case {
        int x, y, w, h, sx, sy, sw, sh;
        std::vector<Change> changes;
        Box box;   // w 0: nothing changed
    } cases[] = {
        // Shrunk: a row's first and last pixel, two pixels far apart in one row.
        {3, 2, 50, 38, 0, 0, 64, 48, {{3, 5}}, {3, 5, 1, 1}},
        {3, 2, 50, 38, 0, 0, 64, 48, {{52, 7}}, {52, 7, 1, 1}},
        {3, 2, 50, 38, 0, 0, 64, 48, {{10, 9}, {41, 9}}, {10, 9, 32, 1}},
        {3, 2, 50, 38, 0, 0, 64, 48, {{20, 4}, {30, 30}, {21, 31}}, {20, 4, 11, 28}},
        // Changes outside the target rectangle are not the stretch's: they stay.
        {3, 2, 50, 38, 0, 0, 64, 48, {{2, 5}, {53, 6}, {10, 1}, {10, 40}}, {0, 0, 0, 0}},
        // Past the target's left and top; source columns and rows outside the source (black).
        {-7, -5, 80, 66, 0, 0, 64, 48, {{0, 0}, {69, 50}}, {0, 0, 70, 51}},
        {0, 0, 60, 45, -4, -3, 20, 15, {{0, 1}, {59, 44}, {30, 20}}, {0, 1, 60, 44}},
        // Every row changed: the picture is written whole.
        {3, 2, 50, 38, 0, 0, 64, 48, {{9, 2}, {9, 3}, {9, 4}, {9, 18}, {9, 19}, {9, 34}, {9, 35}}, {3, 2, 50, 38}},
    };
    vxplat_bitmap* src = vxplat_bitmap_create(64, 48);
    for (int y = 0; y < 48; y++)
        for (int x = 0; x < 64; x++)
            src->px[size_t(y) * size_t(src->stride) + size_t(x)] = sourcePixel(x, y);
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << c.w << "x" << c.h << " from " << c.sx << ","
                                          << c.sy);
        // The picture before: the stretch onto a target of another colour, padding included,
        // black where the source does not reach.
        std::vector<uint32_t> want(size_t(Stride) * H, 0xABCDEF);
        vxplat_bitmap before{W, H, Stride, want.data()};
        vxplat_bitmap_fill(&before, c.x, c.y, c.w, c.h, 0);
        vxplat_bitmap_stretch(&before, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh, false);
        std::vector<uint32_t> pixels = want;
        for (const Change& p : c.changes) {
            pixels[size_t(p.y) * Stride + size_t(p.x)] ^= 0x00FF00FF;
            // Outside the target rectangle the change is what the target holds after.
            if (p.x < c.x || p.y < c.y || p.x >= c.x + c.w || p.y >= c.y + c.h)
                want[size_t(p.y) * Stride + size_t(p.x)] ^= 0x00FF00FF;
        }
        vxplat_bitmap dst{W, H, Stride, pixels.data()};
        Box box{};
        bool changed =
            vxplat_bitmap_stretchchanged(&dst, c.x, c.y, c.w, c.h, src, c.sx, c.sy, c.sw, c.sh, &box.x, &box.y, &box.w, &box.h);
        EXPECT_EQ(changed, c.box.w > 0);
        if (changed) {
            EXPECT_EQ(box.x, c.box.x);
            EXPECT_EQ(box.y, c.box.y);
            EXPECT_EQ(box.w, c.box.w);
            EXPECT_EQ(box.h, c.box.h);
        }
        EXPECT_TRUE(pixels == want);
    }
    vxplat_bitmap_free(src);
}

} // namespace
