// Pixel maps: life cycle, size limits, pixels, clipping, palette, conversions, etched.
#include <gtest/gtest.h>
#include <climits>
#include <cstring>
#include <string>
#include <utility>
#include <vector>
#include "vexa/core/llgui/server.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/tests/support/pxmap_support.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

// Each index is a range base plus an offset. At 16 + 16*3 + 4*1 + 2 the offsets 3, 1, 2 give FF,
// 55, AA, so one step there is 0x55. The greys from 80 go up by 2 (127 gives FE). The entries from
// 208 and from 224 step by 0x10 in blue and in green.
TEST(PxMapPalette, DefaultPaletteEntries)
{
    TestMap m(1, 1, 1);
    const uint32_t* p = m->palette;
    EXPECT_EQ(p[0], 0x000000u);
    EXPECT_EQ(p[7], 0xC0C0C0u);
    EXPECT_EQ(p[15], 0xFFFFFFu);
    EXPECT_EQ(p[16 + 16 * 3 + 4 * 1 + 2], 0xFF55AAu);
    EXPECT_EQ(p[80 + 127], 0xFEFEFEu);
    EXPECT_EQ(p[208 + 15], 0x0000F0u);
    EXPECT_EQ(p[224 + 1], 0x001000u);
    EXPECT_EQ(p[255], 0xF00000u);  // a fresh map's transparent colour
}

// vxpxmap_init resets the colour state (nextfree starts at 254) but leaves the pen where it was.
// Allocation reads format, width and height from the struct.
TEST(PxMapLife, InitKeepsPenAndAllocateMakesZeroStore)
{
    vxpxmap pm;
    pm.penx = 7;
    pm.peny = 9;
    vxpxmap_init(&pm);
    EXPECT_EQ(pm.penx, 7);
    EXPECT_EQ(pm.nextfree, 254);
    pm.format = 3;
    pm.width = 4;
    pm.height = 2;
    ASSERT_TRUE(vxpxmap_allocate(&pm));
    EXPECT_EQ(test_dump(&pm), "000000 000000 000000 000000\n000000 000000 000000 000000\n");
    vxpxmap_free(&pm);
    // Freeing sets both pointers to null, so a second free or a later check sees an empty map.
    EXPECT_EQ(pm.pixels, nullptr);
    EXPECT_EQ(pm.palette, nullptr);
}

// Zero or negative sides allocate as empty maps and succeed. The limits are per side (2^20) and
// per total (2^28): 16384 x 16384 is exactly 2^28 and passes, while 16384 x 16385 and 32768 x
// 16384 (2^29) are refused.
TEST(PxMapLife, SizeLimitsAndEmptyMaps)
{
    struct Case { int format, w, h; bool ok; };
    const Case cases[] = {
        {1, 0, 10, true}, {3, -5, 3, true}, {4, 0, 0, true}, {6, -1, -1, true},
        // Up to 2^20 pixels a side and 2^28 in all (taller than the content of a long page).
        {3, 1048576, 1, true}, {1, 3, 40000, true}, {4, 20000, 3, true}, {6, 2, 20000, true},
        {1, 16384, 16384, true},
        {3, 1048577, 1, false}, {1, 1, 1048577, false}, {1, 16384, 16385, false},
        {4, 1048577, 1, false}, {6, 32768, 16384, false}, {3, INT_MAX, INT_MAX, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.format << " " << c.w << "x" << c.h);
        vxpxmap pm;
        vxpxmap_init(&pm);
        pm.format = uint32_t(c.format);
        pm.width = c.w;
        pm.height = c.h;
        EXPECT_EQ(vxpxmap_allocate(&pm), c.ok);
        // A large map is checked at its far corner, so the whole store must really exist.
        if (c.ok && c.w > 0 && c.h > 0) {
            vxpxmap_setpixel(&pm, c.w - 1, c.h - 1, 1);
            EXPECT_EQ(vxpxmap_getpixel(&pm, c.w - 1, c.h - 1), 1);
            vxpxmap_free(&pm);
            continue;
        }
        // Every operation tolerates an empty or failed map.
        vxpxmap_clear(&pm, 1);
        vxpxmap_setpixel(&pm, 0, 0, 1);
        // Reading from an empty or failed map gives -1, the same as reading outside a map.
        EXPECT_EQ(vxpxmap_getpixel(&pm, 0, 0), -1);
        vxpxmap_fillrect(&pm, -2, -2, 5, 5, 1);
        int xs[1] = {0}, ys[1] = {0};
        vxpxmap_setpixels(&pm, 1, xs, ys, 1);
        vxpxmap dup;
        // Only maps that allocated (even with no pixels) are duplicated. The whole-map form with
        // -1s must succeed on them.
        if (c.ok) {
            EXPECT_TRUE(vxpxmap_duplicate(&dup, &pm, -1, -1, -1, -1));
            vxpxmap_free(&dup);
        }
        vxpxmap_free(&pm);
    }
}

// The refused sizes are the same ones allocation refuses. After each refusal, size and pixels must
// match the dump taken before.
TEST(PxMapLife, ARefusedResizeLeavesTheMap)
{
    const std::pair<int, int> refused[] = {{1048577, 1}, {1, 1048577}, {16384, 16385}, {INT_MAX, INT_MAX}};
    for (int f : {3, 4, 5}) {
        SCOPED_TRACE(f);
        TestMap m(f, 3, 2);
        vxpxmap_setpixel(m.get(), 2, 1, 0x445566);
        std::string before = test_dump(m.get());
        for (auto [w, h] : refused) {
            EXPECT_FALSE(vxpxmap_resize(m.get(), w, h)) << w << "x" << h;
            EXPECT_EQ(m->width, 3);
            EXPECT_EQ(m->height, 2);
            EXPECT_EQ(test_dump(m.get()), before);
        }
        // Beyond the old bound of 16384 a side.
        ASSERT_TRUE(vxpxmap_resize(m.get(), 3, 20000));
        EXPECT_EQ(m->height, 20000);
        // Only format 3 checks the kept overlap: a format 4 map comes back empty after a resize
        // (see HalfDoubleResize).
        if (f == 3) {
            EXPECT_EQ(vxpxmap_getpixel(m.get(), 2, 1), 0x445566);  // the overlap is kept
        }
        // Format 5 keeps no pixel store (see ToScreenDropsTheStore), so there is nothing to write
        // and read back.
        if (f != 5) {
            vxpxmap_setpixel(m.get(), 2, 19999, 7);
            EXPECT_EQ(vxpxmap_getpixel(m.get(), 2, 19999), 7);
        }
    }
    // Formats without a resize say so and keep their size.
    TestMap p(1, 3, 2);
    testing::internal::CaptureStdout();
    // Format 1 has no resize. It prints its format number and keeps its size.
    EXPECT_FALSE(vxpxmap_resize(p.get(), 5, 5));
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "vxpxmap_resize: wrong format 1\n");
    EXPECT_EQ(p->width, 3);
}

// Format 7 is unknown to every call. Each call prints its own line and fails, so the captured text
// also shows the order of the calls. Free is still called on the failed map.
TEST(PxMapLife, WrongFormatFailsWithMessage)
{
    vxpxmap pm;
    vxpxmap_init(&pm);
    pm.format = 7;
    pm.width = pm.height = 2;
    CaptureStdout();
    EXPECT_FALSE(vxpxmap_allocate(&pm));
    vxpxmap_clear(&pm, 0);
    EXPECT_EQ(vxpxmap_getpixel(&pm, 0, 0), -1);
    EXPECT_FALSE(vxpxmap_resize(&pm, 3, 3));
    EXPECT_EQ(GetCapturedStdout(), "vxpxmap_allocate: wrong format\nvxpxmap_clear: wrong format\n"
                                   "vxpxmap_getpixel: wrong format\nvxpxmap_resize: wrong format 7\n");
    vxpxmap_free(&pm);
}

TEST(PxMapPixels, SetGetInsideAndOutside)
{
    for (int f : {1, 2, 3, 4, 6}) {
        SCOPED_TRACE(f);
        TestMap m(f, 3, 2);
        // Palette formats (1 and 2) take a small index. The others take a 24-bit colour.
        int v = f <= 2 ? 7 : 0x123456;
        vxpxmap_setpixel(m.get(), 2, 1, v);
        vxpxmap_setpixel(m.get(), 3, 1, v);
        vxpxmap_setpixel(m.get(), -1, 0, v);
        EXPECT_EQ(vxpxmap_getpixel(m.get(), 2, 1), v);
        EXPECT_EQ(vxpxmap_getpixel(m.get(), 3, 1), -1);
        EXPECT_EQ(vxpxmap_getpixel(m.get(), 0, -1), -1);
        EXPECT_EQ(vxpxmap_getpixel(m.get(), 0, 0), 0);
    }
    TestMap p16(2, 1, 1);
    vxpxmap_setpixel(p16.get(), 0, 0, 0xFFFF);
    // Format 2 stores 16 bits. 0xFFFF reads back sign-extended as -1, the same value as "outside".
    EXPECT_EQ(vxpxmap_getpixel(p16.get(), 0, 0), -1);  // sign-extended
    // Format 5 is refused by getpixel with a message, even inside its bounds.
    TestMap scr(5, 4, 4);
    CaptureStdout();
    EXPECT_EQ(vxpxmap_getpixel(scr.get(), 0, 0), -1);
    EXPECT_EQ(GetCapturedStdout(), "vxpxmap_getpixel: wrong format\n");
}

TEST(PxMapPixels, FillRectClipsAtAllEdges)
{
    // Each rows text is the expected dump of a 4 x 3 map filled with 1. The last case uses
    // coordinates near the int limit: x runs to 100000000 and covers every column, while y ends at
    // 1 and covers row 0 only, so the clipping must not overflow.
    struct Case { int x, y, w, h; const char* rows; };
    const Case cases[] = {
        {-5, 0, 7, 1, "1 1 0 0\n0 0 0 0\n0 0 0 0\n"},
        {3, 1, 10, 10, "0 0 0 0\n0 0 0 1\n0 0 0 1\n"},
        {1, -2, 2, 3, "0 1 1 0\n0 0 0 0\n0 0 0 0\n"},
        {-9, -9, 99, 99, "1 1 1 1\n1 1 1 1\n1 1 1 1\n"},
        {4, 0, 1, 1, "0 0 0 0\n0 0 0 0\n0 0 0 0\n"},
        {0, 0, 0, 3, "0 0 0 0\n0 0 0 0\n0 0 0 0\n"},
        {-2000000000, -2000000000, 2100000000, 2000000001, "1 1 1 1\n0 0 0 0\n0 0 0 0\n"},
    };
    for (int f : {1, 2, 3, 4, 6})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "format " << f << " at " << c.x << "," << c.y);
            TestMap m(f, 4, 3);
            vxpxmap_fillrect(m.get(), c.x, c.y, c.w, c.h, 1);
            // Palette formats dump one digit per pixel, the others six hex digits. The expected
            // text is widened to match.
            EXPECT_EQ(test_dump(m.get()), f <= 2 ? std::string(c.rows)
                                                 : [&] {
                                                       std::string s;
                                                       for (char ch : std::string(c.rows))
                                                           s += ch == '0' ? "000000" : ch == '1' ? "000001" : std::string(1, ch);
                                                       return s;
                                                   }());
        }
}

TEST(PxMapPixels, SetPointsSkipsOutsidePoints)
{
    for (int f : {1, 3, 4, 6}) {
        TestMap m(f, 3, 1);
        // The points at x = 5 and x = -1 lie outside the 3-pixel row and are skipped. The points
        // inside are still set.
        int xs[] = {0, 5, 2, -1}, ys[] = {0, 0, 0, 0};
        vxpxmap_setpixels(m.get(), 4, xs, ys, 9);
        EXPECT_EQ(vxpxmap_getpixel(m.get(), 0, 0), 9);
        EXPECT_EQ(vxpxmap_getpixel(m.get(), 1, 0), 0);
        EXPECT_EQ(vxpxmap_getpixel(m.get(), 2, 0), 9);
    }
}

// A colour already in the palette returns its existing index.
TEST(PxMapPalette, AddColorTakesSlotsDownwardsAndWraps)
{
    TestMap m(1, 1, 1);
    // Existing colours are found, entry 255 included.
    EXPECT_EQ(vxpxmap_addcolor(m.get(), 0xFFFFFF), 15);
    EXPECT_EQ(vxpxmap_addcolor(m.get(), 0xF00000), 255);
    // The top byte of each entry is set, so no 24-bit colour can match an entry and every later
    // add must take a slot.
    for (int i = 0; i < 256; ++i) vxpxmap_setpalette(m.get(), i, 0x01000000 + i);  // no colour fits
    std::vector<int> got;
    for (int i = 0; i < 256; ++i) got.push_back(vxpxmap_addcolor(m.get(), 0x100 * (i + 1)));
    // New colours take slots from 254 down to 1, then wrap back to 254. Slots 0 and 255 are never
    // taken: i = 0 gets 254, i = 253 gets 1, and i = 254 gets 254 again.
    EXPECT_EQ(got[0], 254);
    EXPECT_EQ(got[253], 1);
    EXPECT_EQ(got[254], 254);  // the 255th new colour
    EXPECT_EQ(got[255], 253);
    EXPECT_EQ(vxpxmap_findcolor(m.get(), 0x12345678), -1);
}

TEST(PxMapPalette, CountBuildReduce)
{
    TestMap m(3, 40, 40);
    uint32_t* s = vxpxmap_ints(m.get());
    // The 1600 pixels hold the values 0 to 1199, which are 1200 distinct colours.
    for (int i = 0; i < 1600; ++i) s[i] = uint32_t(i % 1200);
    // The count reported for 1200 distinct colours is 1000.
    EXPECT_EQ(vxpxmap_countcolors(m.get()), 1000);
    uint32_t pal[256];
    EXPECT_EQ(vxpxmap_buildpalette(m.get(), pal), 256);
    EXPECT_EQ(pal[255], 255u);
    // Reducing keeps only the bits under mask C0C0C0 (see the next test). Values below 1200 have
    // green at most 04, which masks to 0, so only blue's four levels are left.
    vxpxmap_reducecolors(m.get());
    EXPECT_EQ(vxpxmap_countcolors(m.get()), 4);  // 00, 40, 80, C0 in blue
    // The count is taken afresh: one unmasked colour adds a fifth.
    s[5] = 0x123456;
    EXPECT_EQ(vxpxmap_countcolors(m.get()), 5);
}

TEST(PxMapConvert, PaletteToTruecolorAndBack)
{
    TestMap m(1, 3, 1);
    uint8_t* s = vxpxmap_bytes(m.get());
    // Index 255 is the transparent index. The conversion paints it with the given colour, 00FF00,
    // while 12 and 15 come from the palette.
    s[0] = 12; s[1] = 255; s[2] = 15;
    ASSERT_TRUE(vxpxmap_convert(m.get(), 3, 0x00FF00));
    EXPECT_EQ(test_dump(m.get()), "FF0000 00FF00 FFFFFF\n");
    // Back: the given colour becomes index 255, the others their palette index.
    ASSERT_TRUE(vxpxmap_convert(m.get(), 1, 0x00FF00));
    EXPECT_EQ(m->format, 1u);
    // On the way back the given colour maps to 255, while entry 255 of the palette keeps its
    // colour.
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 1, 0), 255);
    EXPECT_EQ(m->palette[vxpxmap_getpixel(m.get(), 0, 0)], 0xFF0000u);
    EXPECT_EQ(m->palette[vxpxmap_getpixel(m.get(), 2, 0)], 0xFFFFFFu);
    EXPECT_EQ(m->palette[255], 0xF00000u);  // entry 255 unchanged
    // -1 means black.
    ASSERT_TRUE(vxpxmap_convert2truecolor(m.get(), -1));
    // With -1 as the colour, index 255 turns into 000000.
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 1, 0), 0);
}

TEST(PxMapConvert, ManyColoursAreReducedBeforeThePalette)
{
    TestMap m(3, 300, 1);
    uint32_t* s = vxpxmap_ints(m.get());
    // Shades of grey from i * 0x010101 give far more than 256 colours, so the conversion masks the
    // colours before it builds the palette.
    for (int i = 0; i < 300; ++i) s[i] = uint32_t(i) * 0x010101u;
    s[0] = 0xC0C0C0;   // the given colour, still itself after masking
    s[1] = 0xFFFFFF;   // masks to C0C0C0 too
    s[2] = 0x404040;
    // Both C0C0C0 and FFFFFF end at 255, because FFFFFF masks to the given colour.
    ASSERT_TRUE(vxpxmap_convert2palette8(m.get(), 0xC0C0C0));
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 0, 0), 255);
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 1, 0), 255);
    EXPECT_EQ(m->palette[vxpxmap_getpixel(m.get(), 2, 0)], 0x404040u);
    for (int i = 0; i < 300; ++i) {
        int v = vxpxmap_getpixel(m.get(), i, 0);
        if (v != 255) {
            // Every other entry uses only the bits in C0C0C0.
            EXPECT_EQ(m->palette[v] & ~0xC0C0C0u, 0u);
        }
    }
}

// The messages show the routes: target 1 goes through convert2palette8, target 3 through
// convert2truecolor, and targets 4 and DirectX through convert2server. Format 2 is refused on each
// route, and the map keeps its format.
TEST(PxMapConvert, UnsupportedFormatsPrint)
{
    TestMap m(2, 2, 2);
    CaptureStdout();
    EXPECT_FALSE(vxpxmap_convert(m.get(), 2, 0));
    EXPECT_FALSE(vxpxmap_convert(m.get(), 1, 0));
    EXPECT_FALSE(vxpxmap_convert(m.get(), 3, 0));
    EXPECT_FALSE(vxpxmap_convert(m.get(), 4, 0));
    EXPECT_FALSE(vxpxmap_convert2directx(m.get()));
    EXPECT_EQ(GetCapturedStdout(),
              "vxpxmap_convert: format 2 not supported\n"
              "vxpxmap_convert2palette8: wrong format 2\n"
              "vxpxmap_convert2truecolor: wrong format\n"
              "vxpxmap_convert2server: unsupported format 2\n"
              "vxpxmap_convert2server: unsupported format 2\n");
    EXPECT_EQ(m->format, 2u);
}

// F00000 is the transparent colour of a fresh map. Via the server (4) it lands in the mask, and
// via 6 it is lost the same way: both come back as black.
TEST(PxMapConvert, TruecolorThroughServerAndDirectX)
{
    for (int via : {4, 6}) {
        SCOPED_TRACE(via);
        TestMap m(3, 3, 1);
        uint32_t* s = vxpxmap_ints(m.get());
        s[0] = 0x112233; s[1] = 0xF00000; s[2] = 0x445566;
        ASSERT_TRUE(vxpxmap_convert(m.get(), via, 0));
        EXPECT_EQ(m->format, uint32_t(via));
        if (via == 4) {
            EXPECT_TRUE(vxllgui_serverof(m.get())->hasmask);
        }
        ASSERT_TRUE(vxpxmap_convert(m.get(), 3, 0));
        // The transparent colour comes back black: the mask held the transparency.
        EXPECT_EQ(test_dump(m.get()), "112233 000000 445566\n");
    }
}

// Format 5 frees the pixel store but keeps the palette.
TEST(PxMapConvert, ToScreenDropsTheStore)
{
    TestMap m(3, 2, 2);
    ASSERT_TRUE(vxpxmap_convert(m.get(), 5, 0));
    EXPECT_EQ(m->format, 5u);
    EXPECT_EQ(m->pixels, nullptr);
    EXPECT_NE(m->palette, nullptr);
}

TEST(PxMapSize, HalfDoubleResize)
{
    TestMap m(3, 5, 3);
    uint32_t* s = vxpxmap_ints(m.get());
    for (int i = 0; i < 15; ++i) s[i] = 0x040404u * uint32_t(i);
    // Halving drops the odd last column and row (5 x 3 becomes 2 x 1) and averages each 2 x 2
    // block. Pixel i is 4i per channel.
    vxpxmap_halfsize(m.get());
    ASSERT_EQ(m->width, 2);
    ASSERT_EQ(m->height, 1);
    // (0 + 1 + 5 + 6) * 4 / 4 = 12 per channel; (2 + 3 + 7 + 8) = 20.
    EXPECT_EQ(test_dump(m.get()), "0C0C0C 141414\n");
    // Doubling copies each pixel into a 2 x 2 block.
    vxpxmap_doublesize(m.get());
    EXPECT_EQ(test_dump(m.get()), "0C0C0C 0C0C0C 141414 141414\n0C0C0C 0C0C0C 141414 141414\n");
    // Resizing keeps the top-left overlap and fills the new row with zero.
    EXPECT_TRUE(vxpxmap_resize(m.get(), 3, 3));
    EXPECT_EQ(test_dump(m.get()), "0C0C0C 0C0C0C 141414\n0C0C0C 0C0C0C 141414\n000000 000000 000000\n");

    TestMap p(1, 2, 2);
    vxpxmap_bytes(p.get())[0] = 255;
    // Doubling a palette map turns it into truecolour (format 3). Index 255 becomes 0.
    vxpxmap_doublesize(p.get());  // index 255 becomes black
    EXPECT_EQ(p->format, 3u);
    EXPECT_EQ(vxpxmap_getpixel(p.get(), 1, 1), 0);

    TestMap srv(4, 4, 4);
    vxpxmap_clear(srv.get(), 0x777777);
    // A server map is made again on resize and does not keep the 777777 it was cleared to.
    EXPECT_TRUE(vxpxmap_resize(srv.get(), 6, 2));  // recreated empty
    EXPECT_EQ(vxpxmap_getpixel(srv.get(), 5, 1), 0);
    EXPECT_EQ(vxpxmap_getpixel(srv.get(), 0, 0), 0);
}

TEST(PxMapSize, HalfSizeIntoCallersBuffer)
{
    uint32_t src[4 * 2] = {0x000000, 0x040404, 0x080808, 0, 0x0C0C0C, 0x101010, 0x040404, 0};
    uint32_t dst[2] = {};
    vxpxmap pm;
    vxpxmap_init(&pm);
    pm.format = 3;
    pm.width = 4;
    pm.height = 2;
    // The halved pixels are written to dst, and the map then points at dst. Block 0 is (0 + 4 + 0C
    // + 10) / 4 = 08. Block 1 is (08 + 0 + 04 + 0) / 4 = 03.
    vxpxmap_halfsize_into(&pm, src, dst);
    EXPECT_EQ(pm.pixels, dst);
    EXPECT_EQ(pm.width, 2);
    EXPECT_EQ(pm.height, 1);
    EXPECT_EQ(dst[0], 0x080808u);
    EXPECT_EQ(dst[1], 0x030303u);
}

TEST(PxMapSize, HalfSizeRoundsEachChannelDownAndDropsTheTopByte)
{
    // Widths whose halves fill whole vectors and leave 1 to 3 blocks over; the top byte of
    // the sources set and unset; channels at 0 and 255 among them.
    uint32_t seed = 12345;
    // The fixed seed makes the pixels the same on every run.
    auto next = [&seed] { return seed = seed * 1664525u + 1013904223u; };
    for (int w : {2, 7, 8, 9, 23, 30}) {
        SCOPED_TRACE(w);
        const int h = 5;
        // dst starts as DEADBEEF, so a block left unwritten fails the comparison. h = 5 also makes
        // the odd last row drop.
        std::vector<uint32_t> src(size_t(w) * h), dst(size_t(w / 2) * (h / 2), 0xDEADBEEF);
        for (uint32_t& p : src) {
            uint32_t r = next();
            // Each source is fully random (top byte included), all ones, zero, or random with a
            // clear top byte.
            p = (r & 0x100) ? r : (r & 0x200) ? 0xFFFFFFFFu : (r & 0x400) ? 0 : (r & 0x00FFFFFFu);
        }
        vxpxmap pm;
        vxpxmap_init(&pm);
        pm.format = 3;
        pm.width = w;
        pm.height = h;
        vxpxmap_halfsize_into(&pm, src.data(), dst.data());
        for (int y = 0; y < h / 2; y++)
            for (int x = 0; x < w / 2; x++) {
                const uint32_t* q = &src[size_t(2 * y) * w + 2 * x];
                uint32_t want = 0;
                // The expected value is the floor of each channel's sum over 4, with the top byte
                // always 0.
                for (int shift : {0, 8, 16}) {
                    uint32_t sum = ((q[0] >> shift) & 255) + ((q[1] >> shift) & 255) + ((q[w] >> shift) & 255) +
                                   ((q[w + 1] >> shift) & 255);
                    want |= (sum / 4) << shift;
                }
                ASSERT_EQ(dst[size_t(y) * (w / 2) + x], want) << x << "," << y;
            }
    }
}

TEST(PxMapDuplicate, ClipsAndCopiesPalette)
{
    for (int f : {1, 3, 4, 6}) {
        SCOPED_TRACE(f);
        TestMap m(f, 4, 3);
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 4; ++x) vxpxmap_setpixel(m.get(), x, y, 1 + x + 4 * y);
        vxpxmap_setpalette(m.get(), 3, 0x010203);
        vxpxmap d;
        // The region from (2,1), 5 x 5, is clipped to the 2 x 2 that lies inside the 4 x 3 map.
        // Its corners hold 1 + 2 + 4 = 7 and 1 + 3 + 8 = 12.
        ASSERT_TRUE(vxpxmap_duplicate(&d, m.get(), 2, 1, 5, 5));  // clipped to 2 x 2
        EXPECT_EQ(d.format, uint32_t(f));
        EXPECT_EQ(d.width, 2);
        EXPECT_EQ(d.height, 2);
        EXPECT_EQ(vxpxmap_getpixel(&d, 0, 0), 7);
        EXPECT_EQ(vxpxmap_getpixel(&d, 1, 1), 12);
        EXPECT_EQ(d.palette[3], 0x010203u);
        vxpxmap_free(&d);
        ASSERT_TRUE(vxpxmap_duplicate(&d, m.get(), -1, -1, -1, -1));
        EXPECT_EQ(d.width, 4);
        EXPECT_EQ(vxpxmap_getpixel(&d, 3, 2), 12);
        vxpxmap_free(&d);
    }
    // Format 5 has no pixels to copy, so the duplicate fails with a message.
    TestMap s(5, 2, 2);
    vxpxmap d;
    CaptureStdout();
    EXPECT_FALSE(vxpxmap_duplicate(&d, s.get(), -1, -1, -1, -1));
    EXPECT_EQ(GetCapturedStdout(), "vxpxmap_duplicate: wrong format\n");
}

TEST(PxMapEtched, GreyWithWhiteEdge)
{
    // A dark 2 x 2 block in the top-left of a 3 x 3 transparent picture, and one light pixel.
    TestMap m(1, 3, 3);
    vxpxmap_clear(m.get(), 255);
    vxpxmap_fillrect(m.get(), 0, 0, 2, 2, 0);  // black
    vxpxmap_setpixel(m.get(), 2, 2, 15);       // white: not dark
    // The result is truecolour and one pixel larger each way. Dark pixels turn 808080. The light
    // pixel at (2,2) turns transparent (F00000). White appears at (2,1) and (1,2), beside the
    // block's lower-right corner.
    vxpxmap_etched(m.get());
    ASSERT_EQ(m->format, 3u);
    ASSERT_EQ(m->width, 4);
    ASSERT_EQ(m->height, 4);
    EXPECT_EQ(test_dump(m.get()),
              "808080 808080 F00000 F00000\n"
              "808080 808080 FFFFFF F00000\n"
              "F00000 FFFFFF F00000 F00000\n"
              "F00000 F00000 F00000 F00000\n");
}
