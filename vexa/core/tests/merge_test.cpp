// Merging between formats, palette codes, clipping at every edge, stretching, the cache.
#include <gtest/gtest.h>
#include <climits>
#include <string>
#include "vexa/core/llgui/directx.h"
#include "vexa/core/llgui/server.h"
#include "vexa/core/pixmap/merge.h"
#include "vexa/core/tests/support/pxmap_support.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

namespace {

// A 2 x 1 source: left pixel red, right pixel transparent (index 255 or the transparent
// colour F00000).
void fill_source(vxpxmap* s)
{
    // Format 1 is a palette map, so its pixels are indices. Other formats take colour values, and
    // a format 6 source gets 0 rather than F00000 for its right pixel.
    if (s->format == 1) {
        vxpxmap_setpixel(s, 0, 0, 12);   // FF0000 in the default palette
        vxpxmap_setpixel(s, 1, 0, 255);
    } else {
        vxpxmap_setpixel(s, 0, 0, 0xFF0000);
        vxpxmap_setpixel(s, 1, 0, s->format == 6 ? 0 : 0xF00000);
    }
}

int colour_at(vxpxmap* m, int x, int y)
{
    int v = vxpxmap_getpixel(m, x, y);
    // Palette indices are turned into colours through the map's palette, so the results of every
    // format compare as RGB values.
    return m->format == 1 ? int(m->palette[v]) : v;
}

} // namespace

// Each row merges the 2 x 1 source at x 1 of a 3 x 1 grey target. Target pixel 0 lies outside the
// merge and must stay grey. Pixel 1 receives the source's red pixel and pixel 2 its transparent
// one. For "-" rows only the printed text is checked.
TEST(Merge, EveryFormatPair)
{
    // What the target (grey 808080 everywhere) shows at the two merged pixels, or the
    // message of an unsupported pair. "keep" = the target's grey.
    struct Case { int target, source; const char* left; const char* right; const char* message; };
    const Case cases[] = {
        {1, 1, "FF0000", "keep", ""},
        {1, 3, "keep", "keep", "vxpxmap_merge_truecolortopal8: not implemented\n"},
        {1, 4, "keep", "keep", "vxpxmap_merge1: unsupported formats: 4 -> 1\n"},
        {1, 6, "keep", "keep", "vxpxmap_merge1: unsupported formats: 6 -> 1\n"},
        {3, 1, "FF0000", "keep", ""},
        {3, 3, "FF0000", "keep", ""},
        {3, 4, "keep", "keep", "vxpxmap_merge2: unsupported formats: 4 -> 3\n"},
        {3, 6, "keep", "keep", "vxpxmap_merge2: unsupported formats: 6 -> 3\n"},
        {4, 1, "FF0000", "keep", ""},
        // A truecolor source onto a server map is opaque: its transparent colour is copied.
        {4, 3, "FF0000", "F00000", ""},
        {4, 6, "keep", "keep", "pxmapmerge not supported: 6 -> 4\n"},
        {6, 1, "FF0000", "keep", ""},
        {6, 3, "FF0000", "keep", ""},
        {6, 4, "FF0000", "keep", ""},
        {6, 6, "FF0000", "keep", ""},
        {5, 1, "-", "-", "vxpxmap_merge3: unsupported formats: 1 -> screen\n"},
        {5, 3, "-", "-", ""},
        {2, 3, "-", "-", "vxpxmap_merge4: unsupported formats: 3 -> 2\n"},
        {6, 2, "keep", "keep", "vxpxmap_convert2server: unsupported format 2\n"
                               "vxllgui_copypxmap2directx not supported: 2 -> 6\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.source << " -> " << c.target);
        TestMap t(c.target, 3, 1);
        // Index 8 must read back as 808080 through a fresh palette, since every row checks pixel 0
        // against that colour.
        int grey = c.target == 1 ? 8 : 0x808080;
        vxpxmap_clear(t.get(), grey);
        // A format 4 source is made as a palette map, filled, and then converted, so index 255
        // becomes its mask.
        TestMap s(c.source == 4 ? 1 : c.source, 2, 1);
        fill_source(s.get());
        if (c.source == 4) {
            ASSERT_TRUE(vxpxmap_convert2server(s.get()));  // with its mask
        }
        CaptureStdout();
        // Width and height 0 take the whole source here: both of its pixels reach the target.
        vxdraw_merge(t.get(), s.get(), 1, 0, 0, 0, 0, 0);
        EXPECT_EQ(GetCapturedStdout(), c.message);
        if (std::string(c.left) == "-") continue;
        EXPECT_EQ(colour_at(t.get(), 0, 0), 0x808080);
        auto want = [&](const char* w) { return std::string(w) == "keep" ? 0x808080 : int(std::stoul(w, nullptr, 16)); };
        EXPECT_EQ(colour_at(t.get(), 1, 0), want(c.left));
        EXPECT_EQ(colour_at(t.get(), 2, 0), want(c.right));
        // Merging onto format 6 converts the source itself, and it keeps format 6 after the call.
        if (c.target == 6 && c.source != 2) {
            EXPECT_EQ(s->format, 6u);  // converted for good
        }
    }
}

TEST(Merge, ClippedAtAllFourEdgesAndNegativePositions)
{
    // The expected rows follow from the clipping. For example, x -1 puts source column 0 off the
    // left edge, so columns 1 and 2 (2 3, 5 6, 8 9) land at x 0 and 1. Source origin -1,-1 with
    // size 2 x 2 keeps only its part inside the source, pixel 0,0, and moves it to target 1,1.
    // Origin 2,2 with size 5 x 5 keeps just the 9. The last case uses sums past the int range and
    // must draw nothing.
    struct Case { int x, y, srcx, srcy, w, h; const char* rows; };
    // Target 4 x 3 of zeros; source 3 x 3 of 1..9.
    const Case cases[] = {
        {-1, 0, 0, 0, 0, 0, "2 3 0 0\n5 6 0 0\n8 9 0 0\n"},
        {2, 0, 0, 0, 0, 0, "0 0 1 2\n0 0 4 5\n0 0 7 8\n"},
        {0, -2, 0, 0, 0, 0, "7 8 9 0\n0 0 0 0\n0 0 0 0\n"},
        {1, 2, 0, 0, 0, 0, "0 0 0 0\n0 0 0 0\n0 1 2 3\n"},
        {0, 0, -1, -1, 2, 2, "0 0 0 0\n0 1 0 0\n0 0 0 0\n"},
        {0, 0, 2, 2, 5, 5, "9 0 0 0\n0 0 0 0\n0 0 0 0\n"},
        {-5, -5, 0, 0, 0, 0, "0 0 0 0\n0 0 0 0\n0 0 0 0\n"},
        {4, 0, 0, 0, 0, 0, "0 0 0 0\n0 0 0 0\n0 0 0 0\n"},
        {-2000000000, 0, 2000000000, 0, 2000000001, 1, "0 0 0 0\n0 0 0 0\n0 0 0 0\n"},
    };
    for (int tf : {1, 3, 4, 6})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "format " << tf << " case " << c.x << "," << c.y << " from " << c.srcx << "," << c.srcy);
            TestMap t(tf, 4, 3);
            // A palette target takes a palette source and every other target a truecolor one. The
            // values 1..9 are then indices or colours, and the dumps read the same numbers.
            TestMap s(tf == 1 ? 1 : 3, 3, 3);
            for (int i = 0; i < 9; ++i) vxpxmap_setpixel(s.get(), i % 3, i / 3, 1 + i);
            // The final 1 is the palette code, which selects how indices are carried across (see
            // PaletteCodes).
            vxpxmap_merge4(t.get(), s.get(), c.x, c.y, c.srcx, c.srcy, c.w, c.h, 1);
            std::string got;
            for (int y = 0; y < 3; ++y)
                for (int x = 0; x < 4; ++x)
                    got += std::to_string(vxpxmap_getpixel(t.get(), x, y)) + (x == 3 ? "\n" : " ");
            EXPECT_EQ(got, c.rows);
        }
}

TEST(Merge, PaletteCodes)
{
    TestMap s(1, 3, 1);
    vxpxmap_setpalette(s.get(), 1, 0x123456);   // not in the target's palette
    vxpxmap_setpalette(s.get(), 2, 0x0000FF);   // entry 9 of the default palette
    vxpxmap_setpixel(s.get(), 0, 0, 1);
    vxpxmap_setpixel(s.get(), 1, 0, 2);
    vxpxmap_setpixel(s.get(), 2, 0, 255);
    {
        TestMap t(1, 3, 1);
        vxpxmap_clear(t.get(), 7);
        vxpxmap_merge4(t.get(), s.get(), 0, 0, 0, 0, 0, 0, 0);
        int added = vxpxmap_getpixel(t.get(), 0, 0);
        EXPECT_EQ(t->palette[added], 0x123456u & 0xC0C0C0u);
        EXPECT_EQ(vxpxmap_getpixel(t.get(), 1, 0), 9);
        EXPECT_EQ(vxpxmap_getpixel(t.get(), 2, 0), 7);
        // Merging again finds the same reduced entry.
        vxpxmap_merge4(t.get(), s.get(), 0, 0, 0, 0, 0, 0, 0);
        // The masked colour is found on the second merge, so no second entry is added.
        EXPECT_EQ(vxpxmap_getpixel(t.get(), 0, 0), added);
    }
    {
        TestMap t(1, 3, 1);
        vxpxmap_clear(t.get(), 7);
        vxpxmap_merge4(t.get(), s.get(), 0, 0, 0, 0, 0, 0, 1);
        EXPECT_EQ(test_dump(t.get()), "1 2 7\n");
        vxpxmap_merge4(t.get(), s.get(), 0, 0, 0, 0, 0, 0, 3);
        EXPECT_EQ(test_dump(t.get()), "1 2 255\n");
        EXPECT_EQ(t->palette[1], 0x123456u);
        vxpxmap_clear(t.get(), 7);
        CaptureStdout();
        vxpxmap_merge4(t.get(), s.get(), 0, 0, 0, 0, 0, 0, 2);
        vxpxmap_merge4(t.get(), s.get(), 0, 0, 0, 0, 0, 0, 4);
        EXPECT_EQ(GetCapturedStdout(), "vxpxmap_merge_pal8topal8_pc2\nvxpxmap_merge_pal8topal8: wrong PaletteCode (4)\n");
        EXPECT_EQ(test_dump(t.get()), "7 7 7\n");
    }
}

TEST(Merge, TruecolorKeyIsTheSourcesEntry255)
{
    TestMap t(3, 20, 1);
    TestMap s(3, 20, 1);
    for (int i = 0; i < 20; ++i) vxpxmap_setpixel(s.get(), i, 0, i % 3 ? 0xF00000 : 0x000001 * i);
    vxpxmap_clear(t.get(), 0xABCDEF);
    vxdraw_merge(t.get(), s.get(), 0, 0, 0, 0, 0, 0);
    for (int i = 0; i < 20; ++i) EXPECT_EQ(vxpxmap_getpixel(t.get(), i, 0), i % 3 ? 0xABCDEF : i) << i;
    vxpxmap_settranscolor(s.get(), 0);
    vxpxmap_clear(t.get(), 0xABCDEF);
    vxdraw_merge(t.get(), s.get(), 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(vxpxmap_getpixel(t.get(), 1, 0), 0xF00000);
    EXPECT_EQ(vxpxmap_getpixel(t.get(), 0, 0), 0xABCDEF);  // black is now transparent
}

TEST(Stretch, OnlyBetweenPlatformMaps)
{
    TestMap s(4, 2, 2);
    vxpxmap_clear(s.get(), 0x204060);
    vxpxmap_setpixel(s.get(), 1, 1, 0xFFFFFF);
    for (int tf : {4, 6}) {
        TestMap t(tf, 4, 4);
        TestMap src(4, 2, 2);
        // Each turn takes a fresh format 4 copy of s, because turning a map into a DirectX map
        // changes that map.
        vxpxmap_merge4(src.get(), s.get(), 0, 0, 0, 0, 0, 0, 0);
        if (tf == 6) {
            ASSERT_TRUE(vxpxmap_convert2directx(src.get()));
        }
        // With all sizes 0 the source is drawn 1:1, so pixel 1,1 is white and 2,2 stays at 0.
        vxdraw_stretch(t.get(), src.get(), 0, 0, 0, 0, 0, 0, 0, 0);  // whole source, source size
        EXPECT_EQ(vxpxmap_getpixel(t.get(), 1, 1), 0xFFFFFF);
        EXPECT_EQ(vxpxmap_getpixel(t.get(), 2, 2), 0);
        // Doubling 2 x 2 to 4 x 4 repeats each source pixel in a 2 x 2 block, as the format 6 dump
        // shows.
        vxdraw_stretch(t.get(), src.get(), 0, 0, 4, 4, 0, 0, 2, 2);
        if (tf == 6) {
            EXPECT_EQ(test_dump(t.get()), "204060 204060 204060 204060\n204060 204060 204060 204060\n"
                                          "204060 204060 FFFFFF FFFFFF\n204060 204060 FFFFFF FFFFFF\n");
        }
    }
    // Halftone shrinks average.
    TestMap big(4, 2, 2);
    vxpxmap_clear(big.get(), 0x000000);
    vxpxmap_setpixel(big.get(), 0, 0, 0x404040);
    TestMap small(4, 1, 1);
    // Each channel of the four pixels is averaged: (0x40 + 0 + 0 + 0) / 4 = 0x10, giving 101010.
    vxdraw_stretch(small.get(), big.get(), 0, 0, 1, 1, 0, 0, 2, 2);
    EXPECT_EQ(vxpxmap_getpixel(small.get(), 0, 0), 0x101010);

    // A huge target rectangle is walked only where it meets the target.
    vxdraw_stretch(small.get(), big.get(), -2000000000, -2000000000, 2100000000, 2100000000, 0, 0, 2, 2);
    EXPECT_NE(vxpxmap_getpixel(small.get(), 0, 0), -1);
    // So is one at the very start of the int range, for both kinds of stretch.
    for (int f : {4, 6}) {
        TestMap t(f, 4, 4), src(f, 2, 2);
        vxpxmap_clear(src.get(), 0x123456);
        // INT_MIN + INT_MAX = -1, so each rectangle ends left of or above the map. Pixel 3,3 must
        // stay 0.
        vxdraw_stretch(t.get(), src.get(), INT_MIN, 0, INT_MAX, 4, 0, 0, 2, 2);
        vxdraw_stretch(t.get(), src.get(), 0, INT_MIN, 4, INT_MAX, 0, 0, 2, 2);
        vxdraw_stretch(t.get(), src.get(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0, 0, 2, 2);
        EXPECT_EQ(vxpxmap_getpixel(t.get(), 3, 3), 0);
    }

    TestMap tc(3, 2, 2);
    TestMap t4(4, 2, 2);
    CaptureStdout();
    // Stretching from a truecolor (3) source is refused with a printed line.
    vxdraw_stretch(t4.get(), tc.get(), 0, 0, 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(GetCapturedStdout(), "vxpxmap_stretch: unsupported formats: 3 -> 4\n");
}

TEST(PaletteOntoDirectX, TakesThePixelsOfItsDirectXTwinAndStaysAsItIs)
{
    // A 7 x 5 palette picture with index 255 here and there, and its twin: the same colours
    // on a DirectX map, black where the index is 255.
    TestMap pal(vxpxmap_palette, 7, 5);
    TestMap twin(vxpxmap_truecolor, 7, 5);
    for (int i = 0; i < 6; i++)
        pal->palette[i] = uint32_t(0x102030 * (i + 1));
    pal->palette[255] = 0;
    for (int y = 0; y < 5; y++)
        for (int x = 0; x < 7; x++) {
            // Index 255 falls where (x + 2y) % 4 is 3, for example at 3,0 and 1,1. Elsewhere (x*y
            // + x) % 6 picks one of the six entries 102030 * (i + 1).
            int index = (x + 2 * y) % 4 == 3 ? 255 : (x * y + x) % 6;
            vxpxmap_setpixel(pal.get(), x, y, index);
            vxpxmap_setpixel(twin.get(), x, y, int(pal->palette[index]));
        }
    ASSERT_TRUE(vxpxmap_convert2directx(twin.get()));
    struct Case { int x, y, w, h, sx, sy; bool keyless; } cases[] = {
        {1, 1, 7, 5, 0, 0, false}, {-2, 3, 6, 4, 1, 0, false}, {4, -1, 7, 5, 0, 1, true}, {0, 0, 3, 2, 4, 3, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << (c.keyless ? " without key" : ""));
        // The flag is global, so each case sets it. Both ways of drawing see the same value, and
        // it is reset after the loop.
        vxllgui_nocolorkey = c.keyless;
        TestMap a(vxpxmap_directx, 9, 6), b(vxpxmap_directx, 9, 6);
        vxpxmap_clear(a.get(), 0x808080);
        vxpxmap_clear(b.get(), 0x808080);
        vxllgui_palettetodirectx(a.get(), pal.get(), c.x, c.y, c.w, c.h, c.sx, c.sy);
        vxdraw_merge(b.get(), twin.get(), c.x, c.y, c.w, c.h, c.sx, c.sy);
        // Each case draws the palette map directly and draws its converted twin through the
        // generic merge, onto identical grey maps. The dumps must match for offsets that are
        // negative and for ones that run past the edges.
        EXPECT_EQ(test_dump(a.get()), test_dump(b.get()));
        // Stretched, every index as its colour.
        vxllgui_palettetodirectxstretch(a.get(), pal.get(), c.x, c.y, c.w * 3 / 2, c.h + 1, c.sx, c.sy, c.w, c.h);
        vxdraw_stretch(b.get(), twin.get(), c.x, c.y, c.w * 3 / 2, c.h + 1, c.sx, c.sy, c.w, c.h);
        EXPECT_EQ(test_dump(a.get()), test_dump(b.get()));
    }
    vxllgui_nocolorkey = false;
    // Neither call converts the palette map itself.
    EXPECT_EQ(pal->format, uint32_t(vxpxmap_palette));
}

TEST(PxMapCache, SaveRestoreAndReuse)
{
    vxPxMapCache cache;
    // restore on an empty cache does nothing and leaves filled false.
    cache.restore();  // nothing saved: nothing happens
    EXPECT_FALSE(cache.filled);
    TestMap m(3, 4, 4);
    vxpxmap_clear(m.get(), 0x111111);
    cache.save(m.get(), 1, 1, 2, 2);
    vxpxmap_fillrect(m.get(), 0, 0, 4, 4, 0x222222);
    // restore writes the saved 2 x 2 block back at 1,1 of the same map. Pixels 1,1 and 2,2 return
    // to 111111, and 3,3, outside the block, keeps 222222.
    cache.restore();
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 1, 1), 0x111111);
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 2, 2), 0x111111);
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 3, 3), 0x222222);
    // A rectangle of another size makes the copy again, so its width is now 3.
    cache.save(m.get(), 0, 0, 3, 1);  // another size: made again
    EXPECT_EQ(cache.copy.width, 3);
    cache.free();
    EXPECT_FALSE(cache.filled);
}
