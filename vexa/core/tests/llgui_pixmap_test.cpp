// Server and DirectX maps: mask and raster copies, colour key, lock with pitch, fills,
// copies, scratch bitmap, lost surfaces, the device's figures and the beam.
#include <gtest/gtest.h>
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/llgui/directx.h"
#include "vexa/core/llgui/scratch.h"
#include "vexa/core/llgui/server.h"
#include "vexa/core/pixmap/merge.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/surface.h"
#include "vexa/core/tests/support/pxmap_support.h"

using testing::internal::CaptureStdout;
using testing::internal::GetCapturedStdout;

TEST(ServerMap, PaletteWithIndex255GetsAMaskAndMergesThroughIt)
{
    TestMap p(1, 3, 1);
    vxpxmap_setpixel(p.get(), 0, 0, 12);
    vxpxmap_setpixel(p.get(), 1, 0, 255);
    vxpxmap_setpixel(p.get(), 2, 0, 9);
    ASSERT_TRUE(vxpxmap_convert2server(p.get()));
    vxllgui_serverrec* rec = vxllgui_serverof(p.get());
    ASSERT_TRUE(rec->hasmask);
    EXPECT_EQ(vxplat_bitmap_getpixel(rec->mask, 1, 0), 0xFFFFFF);
    EXPECT_EQ(vxplat_bitmap_getpixel(rec->mask, 0, 0), 0);
    EXPECT_EQ(vxpxmap_getpixel(p.get(), 1, 0), 0);  // the bitmap holds black there

    TestMap t(4, 4, 1);
    vxpxmap_clear(t.get(), 0x123456);
    // Judging by the dump, the third argument puts the map one column in: index 12 lands in column
    // 1, the masked index 255 leaves 123456 in column 2, and index 9 lands in column 3.
    vxdraw_merge(t.get(), p.get(), 1, 0, 0, 0, 0, 0);  // AND with the mask, OR with the bitmap
    EXPECT_EQ(test_dump(t.get()), "123456 FF0000 123456 0000FF\n");

    // A map whose pixels were never set has no index 255, so it converts without a mask.
    TestMap opaque(1, 2, 1);
    ASSERT_TRUE(vxpxmap_convert2server(opaque.get()));
    EXPECT_FALSE(vxllgui_serverof(opaque.get())->hasmask);
}

TEST(ServerMap, DrawingWithTheCurrentColour)
{
    TestMap m(4, 5, 3);
    vxllgui_setcolor(0x102030);
    // The COLORREF form swaps the red and blue bytes, so 0x102030 becomes 0x302010.
    EXPECT_EQ(vxllgui_rgb2colorref(0x102030), 0x302010);
    EXPECT_EQ(vxllgui_currentcolor(), 0x102030u);
    // The rectangle 1,1,10,10 reaches past the 5x3 map. Pixel (4,2) inside it is filled and (0,0)
    // outside stays 0, so the fill is clipped to the map rather than failing.
    ASSERT_TRUE(vxllgui_serverfillrect(m.get(), 1, 1, 10, 10));
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 4, 2), 0x102030);
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 0, 0), 0);
    // A new colour is taken up by the next fill (no stale brush).
    vxllgui_setcolor(0x405060);
    ASSERT_TRUE(vxllgui_serverfillrect(m.get(), 0, 0, 1, 1));
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 0, 0), 0x405060);
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 1, 1), 0x102030);
    // The line from x 0 to x 3 sets both end points, four pixels in all. The first 34 characters
    // of the dump are five six-digit values and four spaces, so the fifth pixel shows that the
    // line stops at x 3.
    ASSERT_TRUE(vxllgui_serverline(m.get(), 0, 0, 3, 0, 0xFFFFFF));
    EXPECT_EQ(test_dump(m.get()).substr(0, 34), "FFFFFF FFFFFF FFFFFF FFFFFF 000000");
    int xs[] = {4, 9}, ys[] = {0, 0};
    // Only the point at x 4 is checked; x 9 lies outside the 5-wide map.
    vxllgui_serversetpixels(m.get(), 2, xs, ys, 0xABCDEF);
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 4, 0), 0xABCDEF);
    // Colours pack into 5-6-5 bits: white fills all 16 bits, and pure green fills only the middle
    // six, 0x07E0.
    EXPECT_EQ(vxllgui_rgb16(0xFFFFFF), 0xFFFF);
    EXPECT_EQ(vxllgui_rgb16(0x00FF00), 0x07E0);
}

TEST(ServerMap, ServerMergeOfOtherFormatsPrints)
{
    TestMap t(4, 2, 2);
    TestMap s(2, 2, 2);
    CaptureStdout();
    // A merge from format 2 into format 4 is not carried out; it only prints the pair of formats.
    vxllgui_servermerge(t.get(), s.get(), 0, 0, 2, 2, 0, 0);
    EXPECT_EQ(GetCapturedStdout(), "pxmapmerge not supported: 2 -> 4\n");
}

TEST(Scratch, GrowsOnlyWhenTooSmall)
{
    vxplat_bitmap* a = vxllgui_scratchdib(100, 10);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->w, 100);
    vxplat_bitmap* b = vxllgui_scratchdib(50, 5);
    EXPECT_EQ(b->w, 100);  // kept
    // A height of 100 is more than the kept bitmap's 10, so it is recreated at exactly 10x100, not
    // at the larger of the old and new sizes.
    vxplat_bitmap* c = vxllgui_scratchdib(10, 100);
    EXPECT_EQ(c->w, 10);   // recreated exactly
    EXPECT_EQ(c->h, 100);
}

TEST(DirectXMap, ColourKeyWithAndWithoutNoColorKey)
{
    // Keyed source: black pixels leave the target.
    TestMap keyed(6, 3, 1);
    vxpxmap_setpixel(keyed.get(), 0, 0, 0xFF0000);
    EXPECT_TRUE(vxllgui_directxof(keyed.get())->colorkey);
    // The flag is read when the surface is made: this map stays without a key after the flag is
    // cleared again.
    vxllgui_nocolorkey = true;
    TestMap opaque(6, 3, 1);
    vxllgui_nocolorkey = false;
    vxpxmap_setpixel(opaque.get(), 0, 0, 0x00FF00);
    EXPECT_FALSE(vxllgui_directxof(opaque.get())->colorkey);

    TestMap t(6, 3, 1);
    vxpxmap_clear(t.get(), 0x777777);
    vxdraw_merge(t.get(), keyed.get(), 0, 0, 0, 0, 0, 0);
    // The keyed map's only set pixel is (0,0); its other pixels are black, the key, so the target
    // keeps 777777 there.
    EXPECT_EQ(test_dump(t.get()), "FF0000 777777 777777\n");
    // The flag set around a copy makes it opaque.
    vxllgui_nocolorkey = true;
    vxdraw_merge(t.get(), keyed.get(), 0, 0, 0, 0, 0, 0);
    vxllgui_nocolorkey = false;
    EXPECT_EQ(test_dump(t.get()), "FF0000 000000 000000\n");
    // A surface made without key copies opaquely even after the flag is cleared.
    vxpxmap_clear(t.get(), 0x777777);
    vxdraw_merge(t.get(), opaque.get(), 0, 0, 0, 0, 0, 0);
    EXPECT_EQ(test_dump(t.get()), "00FF00 000000 000000\n");
}

TEST(DirectXMap, CopyClipsNegativePositions)
{
    TestMap s(6, 8, 2);
    for (int x = 0; x < 8; ++x) vxpxmap_fillrect(s.get(), x, 0, 1, 2, 0x10 + x);
    TestMap t(6, 6, 2);
    // Eight columns placed at x -5 leave only source columns 5 to 7, values 0x15 to 0x17, on
    // target columns 0 to 2.
    vxllgui_directxblitdirectx(t.get(), s.get(), -5, 0, 8, 2, 0, 0);
    EXPECT_EQ(test_dump(t.get()), "000015 000016 000017 000000 000000 000000\n"
                                  "000015 000016 000017 000000 000000 000000\n");
    TestMap u(6, 6, 2);
    vxllgui_directxblitdirectx(u.get(), s.get(), 4, -1, 8, 2, 0, 0);  // clipped right and top
    // At x 4 only source columns 0 and 1 fit the 6-wide target. At y -1 source row 0 is cut off
    // and source row 1 lands in target row 0, so target row 1 stays black.
    EXPECT_EQ(test_dump(u.get()), "000000 000000 000000 000000 000010 000011\n"
                                  "000000 000000 000000 000000 000000 000000\n");
    CaptureStdout();
    TestMap p(1, 2, 2);
    // A copy from a format-1 map into a DirectX map is printed as not supported.
    vxllgui_copypxmap2directx(t.get(), p.get(), 0, 0, 2, 2, 0, 0);
    EXPECT_EQ(GetCapturedStdout(), "vxllgui_copypxmap2directx not supported: 1 -> 6\n");
}

TEST(DirectXMap, LockWithPitchFillsAndPixels)
{
    TestMap m(6, 5, 3);
    vxplat_surface* s = vxllgui_directxsurface(m.get());
    int pitch = 0;
    uint32_t* px = vxplat_surface_lock(s, &pitch);
    ASSERT_NE(px, nullptr);
    // The pitch is in bytes and at least width times 4, so a pixel's index is x plus y times pitch
    // divided by 4.
    EXPECT_GE(pitch, 5 * 4);
    px[2 + 1 * pitch / 4] = 0x445566;
    vxplat_surface_unlock(s);
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 2, 1), 0x445566);
    ASSERT_TRUE(vxllgui_directxfillrect(m.get(), 3, 1, 9, 9, 0x010101));
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 4, 2), 0x010101);
    // The fill starts at x 3, so (2,2) keeps its 0; its size of 9x9 is clipped to the map.
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 2, 2), 0);
    int xs[] = {0, 50, -3}, ys[] = {0, 0, 0};
    vxllgui_directxsetpixels(m.get(), 3, xs, ys, 0x0000FF);  // points outside are skipped
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 0, 0), 0x0000FF);
    ASSERT_TRUE(vxllgui_directxclear(m.get(), 0x999999));
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 4, 2), 0x999999);
}

TEST(DirectXMap, LostSurfacesAreRestoredAndReported)
{
    TestMap a(6, 2, 1);
    TestMap b(6, 2, 1);
    vxpxmap_clear(a.get(), 0x123456);
    vxpxmap_clear(b.get(), 0x654321);
    vxllgui_clearsurfacelost();
    // After every surface is lost, reading a pixel of one gives -1 until something restores it.
    vxplat_surface_loseall();
    EXPECT_EQ(vxpxmap_getpixel(a.get(), 0, 0), -1);  // a lost surface cannot be locked
    vxllgui_directxblitdirectx(b.get(), a.get(), 0, 0, 2, 1, 0, 0);
    // The copy from a lost surface restores both surfaces and raises the lost flag, which stays
    // set until it is cleared.
    EXPECT_TRUE(vxllgui_surfacelost());
    // Both restored; their contents are gone.
    EXPECT_EQ(vxpxmap_getpixel(a.get(), 0, 0), 0);
    EXPECT_EQ(vxpxmap_getpixel(b.get(), 0, 0), 0);
    vxllgui_clearsurfacelost();
    EXPECT_FALSE(vxllgui_surfacelost());
}

TEST(DirectXMap, FailedSurfaceLeavesAnEmptyRecord)
{
    vxllgui_ddrawinit();
    // With surface creation made to fail, allocation returns false and leaves no pixels; the
    // clear, set and get calls that follow must work on the empty record, and a read gives -1.
    vxplat_surface_failnext(2);
    vxpxmap m;
    vxpxmap_init(&m);
    m.format = 6;
    m.width = m.height = 4;
    EXPECT_FALSE(vxpxmap_allocate(&m));
    EXPECT_EQ(m.pixels, nullptr);
    vxpxmap_clear(&m, 1);
    vxpxmap_setpixel(&m, 1, 1, 1);
    EXPECT_EQ(vxpxmap_getpixel(&m, 1, 1), -1);
    vxpxmap_free(&m);
}

TEST(DirectXMap, ConversionsKeepPixels)
{
    TestMap m(3, 2, 1);
    vxpxmap_setpixel(m.get(), 0, 0, 0xAABBCC);
    ASSERT_TRUE(vxpxmap_convert2directx(m.get()));
    ASSERT_TRUE(vxpxmap_convert2server(m.get()));
    EXPECT_EQ(m->format, 4u);
    ASSERT_TRUE(vxpxmap_convert2directx(m.get()));
    // The pixel 0xAABBCC survives the round trip through the DirectX, server, DirectX and
    // true-colour forms.
    ASSERT_TRUE(vxpxmap_convert2truecolor(m.get(), 0));
    EXPECT_EQ(test_dump(m.get()), "AABBCC 000000\n");
}

TEST(Device, FiguresAndVideoMemory)
{
    EXPECT_TRUE(vxllgui_ddrawinit());
    EXPECT_EQ(vxllgui_displaybits(), 32);
    EXPECT_EQ(vxllgui_monitorfrequency(), 60);
    EXPECT_EQ(vxDDBits16Format.load(), 1);
    vxplat_videomem_set(uint64_t(1) << 20);
    uint64_t before = vxllgui_videomemfree();
    EXPECT_EQ(vxllgui_videomemtotal(), uint64_t(1) << 20);
    {
        // 256x256 pixels of 4 bytes take 262144 bytes of the 1 MiB, so the free count drops by
        // exactly that.
        TestMap m(6, 256, 256);  // 256 KiB in display memory
        EXPECT_TRUE(vxllgui_directxof(m.get())->vidmem);
        EXPECT_EQ(vxllgui_videomemfree(), before - 256 * 256 * 4);
        // 1024x1024 pixels need 4 MiB, more than the 786432 bytes left, so this map is put in
        // system memory.
        TestMap big(6, 1024, 1024);  // too large for what is left: system memory
        EXPECT_FALSE(vxllgui_directxof(big.get())->vidmem);
    }
    // Freeing both maps at the end of the block gives back the display memory taken.
    EXPECT_EQ(vxllgui_videomemfree(), before);
}

TEST(Device, BeamModelAndWaitForTheBlank)
{
    vxplat_start();
    // The display has 768 visible lines out of 806. At 60 Hz a frame lasts about 16.7 ms, so 34
    // steps of 1 ms cover two frames and must show at least two wraps.
    vxplat_beam_setlines(768, 806);
    // Walk through two frames a millisecond at a time: the line rises, wraps, and is 0 in
    // the blank.
    int wraps = 0, last = -1, zeros = 0;
    for (int i = 0; i < 34; ++i) {
        int l = vxllgui_getscanline();
        EXPECT_GE(l, 0);
        EXPECT_LT(l, 768);
        if (l == 0) ++zeros;
        if (last >= 0 && l < last) ++wraps;
        last = l;
        vxheadless_advance(1);
    }
    EXPECT_GE(wraps, 2);
    EXPECT_GE(zeros, 1);
    // After the wait the beam is at the top of a new frame.
    vxllgui_waitvbl();
    EXPECT_FALSE(vxplat_beam_inblank());
    // The wait returns once the blank has ended, so the line is low, near the top of the frame.
    EXPECT_LT(vxllgui_getscanline(), 100);
}

// The beam runs at the display's refresh where that lies in 40..130 Hz, else at 60 Hz:
// counted as wraps of the scan line over one virtual second.
TEST(Device, BeamRunsAtTheRefreshInItsRangeElse60)
{
    vxplat_start();
    vxplat_display saved;
    vxplat_display_get(&saved);
    vxplat_beam_setlines(768, 806);
    const struct {
        int refresh, hz;
    } cases[] = {{0, 60}, {30, 60}, {39, 60}, {40, 40}, {75, 75}, {130, 130}, {131, 60}, {144, 60}};
    for (auto c : cases) {
        vxplat_display d = saved;
        d.refresh = c.refresh;
        vxheadless_set_display(d);
        EXPECT_EQ(vxllgui_monitorfrequency(), c.hz) << c.refresh;
        int wraps = 0, last = vxllgui_getscanline();
        for (int ms = 0; ms < 1000; ++ms) {
            vxheadless_advance(1);
            int l = vxllgui_getscanline();
            if (l < last) ++wraps;
            last = l;
        }
        // The count of wraps in one second can be off by one, depending on the line the beam
        // starts from.
        EXPECT_NEAR(wraps, c.hz, 1) << c.refresh;
    }
    // The saved display is put back so that later tests see the display they expect.
    vxheadless_set_display(saved);
}

TEST(Device, AnUnreadableBeamReadsMinusOne)
{
    vxplat_start();
    vxheadless_set_beam_readable(false);
    for (int ms = 0; ms < 20; ++ms) {
        // While the beam cannot be read, every reading gives -1, whatever the time.
        EXPECT_EQ(vxllgui_getscanline(), -1);
        vxheadless_advance(1);
    }
    vxheadless_set_beam_readable(true);
    bool nonzero = false;
    for (int ms = 0; ms < 20; ++ms, vxheadless_advance(1))
        nonzero |= vxllgui_getscanline() > 0;
    // Once the beam is readable again, some reading within 20 ms lies above 0.
    EXPECT_TRUE(nonzero);
}
