// Presents of DirectX pictures into a window's screen buffer: from the main thread, from
// another thread, stretched, after a lost surface, and on the sdl backend from a
// periodic timer's thread.
#include <gtest/gtest.h>
#include <algorithm>
#include <atomic>
#include <climits>
#include <cstdlib>
#include <thread>
#include <vector>
#include "vexa/core/app/events.h"
#include "vexa/core/app/services.h"
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/llgui/directx.h"
#include "vexa/core/platform/bitmap.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/tests/support/pxmap_support.h"
#include "vexa/core/tests/support/sdl_dummy.h"
#include "vexa/core/window/llwindow.h"

namespace {

intptr_t ignore(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

// A 4 x 2 DirectX picture: columns 0x10..0x13 in row 0, 0x20..0x23 in row 1.
void paint(vxpxmap* pm)
{
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) vxpxmap_setpixel(pm, x, y, 0x10 * (y + 1) + x);
}

// A DirectX window of 840 x 640 on a started platform.
bool openLargeWindow(vxllgui_window* win)
{
    vxplat_start();
    vxllgui_init();
    if (!vxllgui_open(win, ignore, nullptr, 0, 0, 840, 640, "Bild", vxllgui_options{}))
        return false;
    vxllgui_initdirectx(win, true, false, false);
    return true;
}

class Present : public ::testing::Test {
protected:
    void SetUp() override
    {
        vxplat_start();
        vxllgui_init();
        ASSERT_TRUE(vxllgui_open(&win, ignore, nullptr, 10, 10, 8, 4, "Bild", vxllgui_options{}));
        vxllgui_initdirectx(&win, true, false, false);
        ASSERT_TRUE(win.ddsetup);
    }
    void TearDown() override { vxllgui_close(&win); }
    uint32_t at(int x, int y) { return vxplat_screen_pixel(win.hwnd, x, y); }
    vxllgui_window win;
};

} // namespace

TEST_F(Present, ShowImageReachesTheScreenClipped)
{
    TestMap img(6, 4, 2);
    paint(img.get());
    // The window's own flush no longer copies once DirectDraw is set up.
    vxpxmap_clear(&win.pixmap, 0xFFFFFF);
    vxllgui_flush(&win, 0, 0, 0, 0, 0, 0, true);
    EXPECT_EQ(at(0, 0), 0u);
    EXPECT_TRUE(vxllgui_showimage(&win, img.get(), 2, 1, 3, 2, 1, 0, true));
    EXPECT_EQ(at(2, 1), 0x11u);
    EXPECT_EQ(at(4, 2), 0x23u);
    EXPECT_EQ(at(5, 1), 0u);
    // Negative position and a rectangle beyond the picture: clipped to both.
    EXPECT_TRUE(vxllgui_showimage(&win, img.get(), -1, 0, 10, 10, 0, 0, false));
    EXPECT_EQ(at(0, 0), 0x11u);
    EXPECT_EQ(at(2, 1), 0x23u);
    EXPECT_EQ(at(3, 0), 0u + 0);
    // Black pixels are presented too (a present has no colour key).
    vxpxmap_setpixel(img.get(), 1, 0, 0);
    vxllgui_showimage(&win, img.get(), 0, 0, 4, 2, 0, 0, false);
    EXPECT_EQ(at(1, 0), 0u);
    vxllgui_window closed;
    EXPECT_FALSE(vxllgui_showimage(&closed, img.get(), 0, 0, 4, 2, 0, 0, false));
}

// The headless backend records each copy as it landed on the screen, with its time.
TEST_F(Present, HeadlessRecordsEachCopyAsItLanded)
{
    TestMap img(6, 4, 2);
    paint(img.get());
    vxheadless_clear_records();
    uint32_t t = vxplat_clock_ms();
    vxllgui_showimage(&win, img.get(), -1, 2, 4, 2, 0, 0, false);
    vxllgui_ddfillrect(&win, 0, 0, 2, 2, 0x00FF00);   // a fill is no present
    vxllgui_showimage(&win, img.get(), 20, 0, 4, 2, 0, 0, false);  // outside: nothing lands
    auto rec = vxheadless_presents();
    ASSERT_EQ(rec.size(), 1u);
    EXPECT_EQ(rec[0].win, win.hwnd);
    EXPECT_EQ(rec[0].x, 0);
    EXPECT_EQ(rec[0].y, 2);
    EXPECT_EQ(rec[0].w, 3);
    EXPECT_EQ(rec[0].h, 2);
    EXPECT_EQ(rec[0].time, t);
    vxheadless_clear_records();
    EXPECT_TRUE(vxheadless_presents().empty());
}

TEST_F(Present, BlitSurfaceStretchesAndFillWorks)
{
    TestMap img(6, 4, 2);
    paint(img.get());
    EXPECT_TRUE(vxllgui_blitsurface(&win, img.get(), 0, 0, 2, 1, 0, 0, 8, 4, true));
    EXPECT_EQ(at(0, 0), 0x10u);
    EXPECT_EQ(at(3, 3), 0x10u);
    EXPECT_EQ(at(4, 0), 0x11u);
    EXPECT_EQ(at(7, 3), 0x11u);
    vxllgui_ddfillrect(&win, 6, 2, 5, 5, 0x00FF00);
    EXPECT_EQ(at(7, 3), 0x00FF00u);
    EXPECT_EQ(at(5, 3), 0x11u);
    int ox = -1, oy = -1;
    vxllgui_screenorigin(&win, &ox, &oy);
    vxplat_rect c;
    ASSERT_TRUE(vxplat_window_client(win.hwnd, &c));
    EXPECT_EQ(ox, c.x);
    EXPECT_EQ(oy, c.y);
}

// A stretched present lands as the stretch into a black buffer of the target size and a
// copy of that buffer would: for the game's window modes (the whole picture or one half
// to 512 x 384, 256 x 192 and a fitted 800 x 600), cut at the screen's edges, and with a
// source rectangle reaching past the picture (black there).
TEST(PresentStretched, LandsAsAStretchIntoABufferAndACopyWould)
{
    vxllgui_window win;
    ASSERT_TRUE(openLargeWindow(&win));
    int sw = 0, sh = 0;
    ASSERT_TRUE(vxplat_screen_size(win.hwnd, &sw, &sh));
    ASSERT_GE(sw, 810);
    ASSERT_GE(sh, 610);
    constexpr int PW = 1024, PH = 768;
    std::vector<uint32_t> picture(size_t(PW) * PH);
    TestMap img(6, PW, PH);
    for (int y = 0; y < PH; ++y)
        for (int x = 0; x < PW; ++x) {
            uint32_t c = (uint32_t(x) * 2654435761u ^ uint32_t(y) * 40503u) & 0xFFFFFFu;
            picture[size_t(y) * PW + x] = c;
            vxpxmap_setpixel(img.get(), x, y, int(c));
        }
    vxplat_bitmap from{PW, PH, PW, picture.data()};
    struct Case {
        int x, y, srcx, srcy, width, height, dstw, dsth;
    };
    const Case cases[] = {
        {5, 5, 0, 0, PW, PH, 800, 600},             // 6 and 7: fitted
        {0, 0, 0, 0, PW, PH, 512, 384},             // 4
        {3, 7, 0, 0, PW, PH, 256, 192},             // 5
        {5, 305, 0, PH / 2, PW, PH / 2, 800, 300},  // the lower half alone
        {-37, -21, 0, 0, PW, PH, 900, 700},         // past every edge of the screen
        {10, 10, 900, 700, 300, 200, 601, 401},     // the source reaching past the picture
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.x << "," << c.y << " " << c.dstw << "x" << c.dsth);
        vxllgui_ddfillrect(&win, 0, 0, sw, sh, 0x00ABCDEF);
        std::vector<uint32_t> want(size_t(sw) * sh), got(size_t(sw) * sh);
        ASSERT_TRUE(vxplat_screen_read(win.hwnd, 0, 0, sw, sh, want.data(), sw));
        std::vector<uint32_t> buffer(size_t(c.dstw) * c.dsth, 0);
        vxplat_bitmap to{c.dstw, c.dsth, c.dstw, buffer.data()};
        vxplat_bitmap_stretch(&to, 0, 0, c.dstw, c.dsth, &from, c.srcx, c.srcy, c.width, c.height, false);
        vxplat_bitmap screen{sw, sh, sw, want.data()};
        vxplat_bitmap_blit(&screen, c.x, c.y, c.dstw, c.dsth, &to, 0, 0, vxrop_copy);
        EXPECT_TRUE(vxllgui_blitsurface(&win, img.get(), c.x, c.y, c.width, c.height, c.srcx, c.srcy, c.dstw,
                                        c.dsth, false));
        ASSERT_TRUE(vxplat_screen_read(win.hwnd, 0, 0, sw, sh, got.data(), sw));
        size_t differ = 0;
        for (size_t i = 0; i < got.size(); ++i) differ += got[i] != want[i];
        EXPECT_EQ(differ, 0u);
    }
    vxllgui_close(&win);
}

// A present writes and shows only what differs from what the screen already holds: the
// same picture again changes nothing (so nothing is shown and no one is woken), one
// changed pixel changes its own footprint, copied and stretched.
TEST(PresentChanged, OnlyWhatDiffersIsShown)
{
    vxllgui_window win;
    ASSERT_TRUE(openLargeWindow(&win));
    constexpr int PW = 640, PH = 480;
    std::vector<uint32_t> picture(size_t(PW) * PH);
    for (size_t i = 0; i < picture.size(); ++i)
        picture[i] = uint32_t(i * 2654435761u) & 0xFFFFFFu;
    vxplat_bitmap from{PW, PH, PW, picture.data()};
    struct Case {
        bool stretched;
        int x, y, w, h;              // where the picture lands
        int px, py;                  // the pixel that changes
        vxplat_rect footprint;       // where it lands
    };
    const Case cases[] = {
        {false, 10, 20, PW, PH, 100, 50, {110, 70, 1, 1}},
        {false, -5, -7, PW, PH, 5, 7, {0, 0, 1, 1}},
        {true, 5, 5, 800, 600, 100, 50, {130, 68, 2, 1}},   // columns 125, 126 and row 63 of 800 x 600
        {true, 0, 0, 320, 240, 100, 50, {50, 25, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << (c.stretched ? "stretched " : "copied ") << c.x << "," << c.y);
        auto present = [&] {
            return c.stretched ? vxplat_screen_stretch(win.hwnd, c.x, c.y, c.w, c.h, &from, 0, 0, PW, PH)
                               : vxplat_screen_copy(win.hwnd, c.x, c.y, picture.data(), PW, PW, PH);
        };
        vxllgui_ddfillrect(&win, 0, 0, 840, 640, 0x00ABCDEF);
        ASSERT_TRUE(present());
        vxplat_rect r{};
        ASSERT_TRUE(vxplat_screen_takechanged(win.hwnd, &r));
        EXPECT_LE(r.x, std::max(c.x, 0));
        EXPECT_LE(r.y, std::max(c.y, 0));
        int copies = vxplat_screen_copies(win.hwnd);
        ASSERT_TRUE(present());
        EXPECT_FALSE(vxplat_screen_takechanged(win.hwnd, &r)) << r.x << "," << r.y << " " << r.w << "x" << r.h;
        EXPECT_EQ(vxplat_screen_copies(win.hwnd), copies + 1);
        uint32_t& p = picture[size_t(c.py) * PW + c.px];
        uint32_t was = p;
        p ^= 0x00FFFFFF;
        ASSERT_TRUE(present());
        ASSERT_TRUE(vxplat_screen_takechanged(win.hwnd, &r));
        EXPECT_EQ(r.x, c.footprint.x);
        EXPECT_EQ(r.y, c.footprint.y);
        EXPECT_EQ(r.w, c.footprint.w);
        EXPECT_EQ(r.h, c.footprint.h);
        EXPECT_EQ(vxplat_screen_pixel(win.hwnd, c.footprint.x, c.footprint.y), p);
        p = was;
    }
    vxllgui_close(&win);
}

TEST_F(Present, PositionsAtTheEndsOfTheIntRangeAreClipped)
{
    TestMap img(6, 4, 2);
    paint(img.get());
    vxllgui_ddfillrect(&win, INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX, 0x00FF00);
    vxllgui_ddfillrect(&win, INT_MIN, INT_MIN, INT_MAX, INT_MAX, 0x00FF00);
    vxllgui_showimage(&win, img.get(), INT_MAX, INT_MAX, INT_MAX, INT_MAX, 0, 0, false);
    vxllgui_showimage(&win, img.get(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MIN, INT_MIN, false);
    vxllgui_blitsurface(&win, img.get(), INT_MIN, INT_MIN, 4, 2, INT_MAX, INT_MAX, 8, 4, false);
    EXPECT_EQ(at(7, 3), 0u);
    vxllgui_ddfillrect(&win, -2, -2, 4, 4, 0x00FF00);
    EXPECT_EQ(at(1, 1), 0x00FF00u);
    EXPECT_EQ(at(2, 2), 0u);
}

TEST_F(Present, FromAnotherThread)
{
    TestMap img(6, 4, 2);
    paint(img.get());
    std::thread t([&] { vxllgui_showimage(&win, img.get(), 0, 0, 4, 2, 0, 0, true); });
    t.join();
    EXPECT_EQ(at(3, 1), 0x23u);
}

// The primary surface carries no pixels: a present that waits for it on one thread
// leaves it free for the presents of another.
TEST_F(Present, AWaitingPresentLeavesThePrimaryFreeForOtherThreads)
{
    TestMap img(6, 4, 2);
    paint(img.get());
    EXPECT_TRUE(vxllgui_showimage(&win, img.get(), 0, 0, 4, 2, 0, 0, true));
    bool free = false;
    std::thread t([&] {
        free = vxllgui_ddprimary(&win)->mtx.try_lock();
        if (free)
            vxllgui_ddprimary(&win)->mtx.unlock();
    });
    t.join();
    EXPECT_TRUE(free);
}

TEST_F(Present, LostSurfacesAreRestoredBeforeAPresent)
{
    TestMap img(6, 4, 2);
    paint(img.get());
    vxllgui_clearsurfacelost();
    vxplat_surface_loseall();
    EXPECT_TRUE(vxllgui_showimage(&win, img.get(), 0, 0, 4, 2, 0, 0, false));
    EXPECT_TRUE(vxllgui_surfacelost());
    EXPECT_FALSE(vxplat_surface_islost(vxllgui_ddprimary(&win)));
    EXPECT_EQ(at(3, 1), 0u);  // the picture's contents were gone: the program reloads
}

TEST(PresentFullScreen, CopiesToTheBackBufferAndFlips)
{
    vxplat_start();
    vxllgui_init();
    vxllgui_window win;
    ASSERT_TRUE(vxllgui_open(&win, ignore, nullptr, 0, 0, 8, 4, "Voll", vxllgui_options{}));
    vxllgui_initdirectx(&win, false, true, false);
    ASSERT_TRUE(win.ddfullscreen);
    ASSERT_NE(win.ddbackbuffer, nullptr);
    TestMap img(6, 4, 2);
    paint(img.get());
    EXPECT_TRUE(vxllgui_showimage(&win, img.get(), 1, 1, 4, 2, 0, 0, false));
    EXPECT_EQ(vxplat_screen_pixel(win.hwnd, 4, 2), 0x23u);
    EXPECT_EQ(vxplat_screen_pixel(win.hwnd, 0, 0), 0u);
    vxllgui_close(&win);
    EXPECT_EQ(win.ddbackbuffer, nullptr);
    EXPECT_FALSE(win.ddsetup);
}

TEST(PresentSdl, FromATimerThreadOnTheDummyDriver)
{
    SdlDummy sdl;
    ASSERT_EQ(sdl.backend, vxplat_sdl);
    vxllgui_init();
    {
        vxllgui_window win;
        ASSERT_TRUE(vxllgui_open(&win, ignore, nullptr, 10, 10, 8, 4, "Bild", vxllgui_options{}));
        vxllgui_initdirectx(&win, true, false, false);
        TestMap img(6, 4, 2);
        paint(img.get());
        struct Job {
            vxllgui_window* win;
            vxpxmap* img;
            std::atomic<int> done{0};
            std::thread::id thread;
        } job{&win, img.get(), {0}, {}};
        int id = vxplat_periodic_start(2, [](void* d) {
            Job* j = static_cast<Job*>(d);
            if (j->done.load()) return;
            j->thread = std::this_thread::get_id();
            vxllgui_showimage(j->win, j->img, 4, 2, 4, 2, 0, 0, true);
            j->done = 1;
        }, &job);
        ASSERT_NE(id, 0);
        uint32_t start = vxplat_clock_ms();
        while (!job.done && vxplat_clock_ms() - start < 30000) {   // a guard against a hang only
            vxllgui_pumpmessages();
            vxplat_sleep_ms(1);
        }
        vxplat_periodic_stop(id);
        ASSERT_TRUE(job.done);
        EXPECT_NE(job.thread, std::this_thread::get_id());
        vxllgui_pumpmessages();  // the main thread shows what the timer thread copied
        EXPECT_EQ(vxplat_screen_pixel(win.hwnd, 7, 3), 0x23u);
        vxllgui_close(&win);
    }
    vxplat_stop();
}
