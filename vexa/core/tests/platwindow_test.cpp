// Platform window records and their screen buffers, headless.
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

namespace {

// Pulls messages with vxplat_peek(&m, true) until it returns false and keeps them in the order
// they came. The tests use it to throw away earlier messages and to see exactly what one call
// posted.
std::vector<vxplat_msg> drain()
{
    std::vector<vxplat_msg> got;
    vxplat_msg m;
    while (vxplat_peek(&m, true))
        got.push_back(m);
    return got;
}

class PlatWindow : public ::testing::Test {
protected:
    // Every test needs the headless backend, because the screen-buffer reads and
    // vxheadless_save_screen belong to it. drain() then clears whatever start-up queued, so the
    // message checks see only the test's own messages.
    void SetUp() override
    {
        vxplat_start();
        ASSERT_TRUE(vxplat_is_headless());
        drain();
    }
    void TearDown() override { vxplat_stop(); }
};

} // namespace

TEST_F(PlatWindow, ClientAreaFollowsTheStyles)
{
    vxplat_display d;
    vxplat_display_get(&d);
    // The outer size is the client size plus one frame on each side and, vertically, one caption.
    // With a frame of 4 and a caption of 20, this asks for 208 x 128 so that the client area comes
    // out at 200 x 100.
    int w = vxplat_window_create(10, 20, 200 + 2 * d.frame, 100 + 2 * d.frame + d.caption, "t",
                                 vxws_caption | vxws_sizeframe, 0);
    ASSERT_GT(w, 0);
    vxplat_rect c;
    ASSERT_TRUE(vxplat_window_client(w, &c));
    // The client origin moves right by one frame, and down by one frame plus the caption: 14, 44
    // with the numbers above.
    EXPECT_EQ(c.x, 10 + d.frame);
    EXPECT_EQ(c.y, 20 + d.frame + d.caption);
    EXPECT_EQ(c.w, 200);
    EXPECT_EQ(c.h, 100);
    int sw, sh;
    // The screen buffer takes the client size, not the outer size.
    ASSERT_TRUE(vxplat_screen_size(w, &sw, &sh));
    EXPECT_EQ(sw, 200);
    EXPECT_EQ(sh, 100);

    // A popup with neither caption nor sizeframe has no border, so its client area equals the
    // requested 50 x 40. The last argument makes w its owner.
    int p = vxplat_window_create(0, 0, 50, 40, "", vxws_popup, w);
    ASSERT_TRUE(vxplat_window_client(p, &c));
    EXPECT_EQ(c.w, 50);
    EXPECT_EQ(c.h, 40);
    EXPECT_EQ(vxplat_window_owner(p), w);
    // After the owner is destroyed, the popup's owner reads 0.
    vxplat_window_destroy(w);
    EXPECT_FALSE(vxplat_window_exists(w));
    EXPECT_EQ(vxplat_window_owner(p), 0);
}

TEST_F(PlatWindow, ScreenCopyClipsAtEveryEdge)
{
    // Pixels that no copy reaches read 0, which the 0u checks rely on.
    int w = vxplat_window_create(0, 0, 8, 6, "", vxws_popup, 0);
    std::vector<uint32_t> src(4 * 4);
    // Source pixel i holds 0x100 + i, so a value read back names the source index, row * 4 +
    // column.
    for (int i = 0; i < 16; i++)
        src[i] = 0x100 + i;
    // Two columns and one row hang over the left and top edges.
    EXPECT_TRUE(vxplat_screen_copy(w, -2, -1, src.data(), 4, 4, 4));
    // Placed at -2, -1, screen pixel (0,0) takes source column 2 of row 1, which is index 6.
    EXPECT_EQ(vxplat_screen_pixel(w, 0, 0), 0x100u + 4 + 2);
    // Screen pixel (1,2) is source column 3 of row 3, which is index 15.
    EXPECT_EQ(vxplat_screen_pixel(w, 1, 2), 0x100u + 12 + 3);
    // Screen column 2 would need source column 4, past the 4-wide source, so it stays 0.
    EXPECT_EQ(vxplat_screen_pixel(w, 2, 0), 0u);
    // The right and bottom edges.
    EXPECT_TRUE(vxplat_screen_copy(w, 6, 4, src.data(), 4, 4, 4));
    // At 6, 4 only a 2 x 2 corner fits. Screen pixel (7,5) is source column 1 of row 1, which is
    // index 5.
    EXPECT_EQ(vxplat_screen_pixel(w, 7, 5), 0x100u + 4 + 1);
    // A copy starting at x 8 lies wholly outside the 8-wide buffer, and a copy to a window number
    // that does not exist also fails. Neither of them is counted below.
    EXPECT_FALSE(vxplat_screen_copy(w, 8, 0, src.data(), 4, 4, 4));
    EXPECT_FALSE(vxplat_screen_copy(w + 100, 0, 0, src.data(), 4, 4, 4));
    // Only the two copies that landed are counted.
    EXPECT_EQ(vxplat_screen_copies(w), 2);
    // A fill reaching past every edge is cut to the buffer and still returns true.
    EXPECT_TRUE(vxplat_screen_fill(w, -5, -5, 100, 100, 0xABCDEF));
    EXPECT_EQ(vxplat_screen_pixel(w, 7, 5), 0xABCDEFu);

    // Saved as PPM: header, then red, green, blue of each pixel.
    vxplat_screen_fill(w, 0, 0, 1, 1, 0x102030);
    std::string path = testing::TempDir() + "platwindow.ppm";
    ASSERT_TRUE(vxheadless_save_screen(w, path.c_str()));
    std::FILE* f = std::fopen(path.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    char buf[256] = {};
    size_t n = std::fread(buf, 1, sizeof buf, f);
    std::fclose(f);
    std::remove(path.c_str());
    // The 11-byte header plus three bytes for each of the 8 x 6 pixels gives 11 + 144 = 155 bytes.
    ASSERT_EQ(n, 11u + 8 * 6 * 3);
    EXPECT_EQ(std::string(buf, 11), "P6\n8 6\n255\n");
    // Byte 11 is the red of pixel (0,0) and byte 13 its blue. Byte 14 starts pixel (1,0), whose
    // red is 0xAB from the earlier fill.
    EXPECT_EQ((unsigned char)buf[11], 0x10);
    EXPECT_EQ((unsigned char)buf[13], 0x30);
    EXPECT_EQ((unsigned char)buf[14], 0xAB);
}

TEST_F(PlatWindow, CopiesFromAnotherThreadLand)
{
    // One thread copies a full 64 x 64 picture 200 times while this thread reads a pixel 200
    // times. The end checks need every copy to land and be counted exactly once.
    int w = vxplat_window_create(0, 0, 64, 64, "", vxws_popup, 0);
    std::thread t([w] {
        std::vector<uint32_t> px(64 * 64, 0x123456);
        for (int i = 0; i < 200; i++)
            vxplat_screen_copy(w, 0, 0, px.data(), 64, 64, 64);
    });
    for (int i = 0; i < 200; i++)
        vxplat_screen_pixel(w, 63, 63);
    t.join();
    EXPECT_EQ(vxplat_screen_pixel(w, 63, 63), 0x123456u);
    EXPECT_EQ(vxplat_screen_copies(w), 200);
}

TEST_F(PlatWindow, ShowMinimiseRestoreMaximisePostTheirMessages)
{
    int w = vxplat_window_create(0, 0, 100, 80, "", vxws_popup, 0);
    // Showing posts exactly one paint, and its c holds 100, the window's width.
    vxplat_window_show(w, vxshow_normal);
    auto m = drain();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].kind, vxmsg_paint);
    EXPECT_EQ(m[0].c, 100);

    // Minimising posts a 0 x 0 size message with vxsize_minimized in c, and no paint.
    vxplat_window_show(w, vxshow_minimized);
    m = drain();
    ASSERT_EQ(m.size(), 1u);
    EXPECT_EQ(m[0].kind, vxmsg_size);
    EXPECT_EQ(m[0].a, 0);
    EXPECT_EQ(m[0].b, 0);
    EXPECT_EQ(m[0].c, vxsize_minimized);
    int sw = 0;
    vxplat_screen_size(w, &sw, nullptr);
    EXPECT_EQ(sw, 100);   // the screen buffer keeps its size while minimised

    // Restoring posts the restored size first and then a paint.
    vxplat_window_show(w, vxshow_normal);
    m = drain();
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0].kind, vxmsg_size);
    EXPECT_EQ(m[0].a, 100);
    EXPECT_EQ(m[0].c, vxsize_restored);
    EXPECT_EQ(m[1].kind, vxmsg_paint);

    vxplat_display d;
    vxplat_display_get(&d);
    // Maximising reports the display's work-area width. Only the first message is checked, since
    // more may follow it.
    vxplat_window_show(w, vxshow_maximized);
    m = drain();
    ASSERT_GE(m.size(), 1u);
    EXPECT_EQ(m[0].kind, vxmsg_size);
    EXPECT_EQ(m[0].a, d.work.w);
    EXPECT_EQ(m[0].c, vxsize_maximized);
    vxplat_window_show(w, vxshow_normal);
    vxplat_rect c;
    vxplat_window_client(w, &c);
    EXPECT_EQ(c.w, 100);
}

TEST_F(PlatWindow, ZOrderFocusAndCapture)
{
    // a is topmost and b is newer. zorder fills z front first, with at most 4 numbers, and returns
    // how many windows exist.
    int a = vxplat_window_create(0, 0, 10, 10, "", vxws_popup | vxws_topmost, 0);
    int b = vxplat_window_create(0, 0, 10, 10, "", vxws_popup, 0);
    int z[4];
    ASSERT_EQ(vxplat_window_zorder(z, 4), 2);
    EXPECT_EQ(z[0], a);   // a topmost window stays above a newer one
    // Bringing b to the front leaves it below the topmost a but gives it the focus.
    vxplat_window_tofront(b);
    vxplat_window_zorder(z, 4);
    EXPECT_EQ(z[0], a);
    EXPECT_EQ(vxplat_getfocus(), b);
    vxplat_window_tofront(a);
    auto m = drain();
    // b: set focus; then b loses it and a gets it.
    std::vector<int> kinds;
    // Each message is coded as kind * 100, plus 1 for a or 2 for b, so one vector comparison
    // checks both the order and the target.
    for (auto& x : m)
        kinds.push_back(x.kind * 100 + (x.win == a ? 1 : 2));
    // b is activated and focused by its own tofront. tofront(a) then sends b a kill-focus and a
    // second activate, and after that activates and focuses a.
    std::vector<int> want = {vxmsg_activate * 100 + 2, vxmsg_setfocus * 100 + 2, vxmsg_killfocus * 100 + 2,
                             vxmsg_activate * 100 + 2, vxmsg_activate * 100 + 1, vxmsg_setfocus * 100 + 1};
    EXPECT_EQ(kinds, want);

    vxplat_setcapture(b);
    EXPECT_EQ(vxplat_getcapture(), b);
    // Destroying the window that holds the capture sets the capture to 0.
    vxplat_window_destroy(b);
    EXPECT_EQ(vxplat_getcapture(), 0);
}

TEST_F(PlatWindow, AClosedWindowGivesTheKeyboardBackWhereItCameFrom)
{
    int main = vxplat_window_create(0, 0, 100, 100, "Haupt", vxws_popup | vxws_caption, 0);
    int other = vxplat_window_create(0, 0, 100, 100, "Andere", vxws_popup | vxws_caption, 0);
    for (int w : {main, other})
        vxplat_window_show(w, vxshow_normal);
    vxplat_window_tofront(main);
    // box is topmost and owned by main, and it takes the focus while main holds it.
    int box = vxplat_window_create(10, 10, 50, 50, "Box", vxws_popup | vxws_caption | vxws_topmost, main);
    vxplat_window_show(box, vxshow_normal);
    vxplat_window_tofront(box);
    // A menu opened from the box (owned by the main window, as every menu is).
    int menu = vxplat_window_create(20, 20, 30, 30, "", vxws_popup | vxws_menu, main);
    vxplat_window_show(menu, vxshow_normal);
    // The menu takes the focus from box.
    vxplat_setfocus(menu);
    drain();
    // The focus goes back to box, where it came from, and not to the menu's owner, main.
    vxplat_window_destroy(menu);
    EXPECT_EQ(vxplat_getfocus(), box);
    // The box gives it to the main window, which hears of it.
    drain();
    // box's focus came from main, so main gets it back and hears an activate and then a setfocus.
    vxplat_window_destroy(box);
    EXPECT_EQ(vxplat_getfocus(), main);
    std::vector<int> kinds;
    for (auto& m : drain())
        if (m.win == main)
            kinds.push_back(m.kind);
    EXPECT_EQ(kinds, (std::vector<int>{vxmsg_activate, vxmsg_setfocus}));
    // An owned window whose former focus is gone gives it to its owner.
    int box2 = vxplat_window_create(10, 10, 50, 50, "Box", vxws_popup | vxws_caption | vxws_topmost, main);
    vxplat_window_show(box2, vxshow_normal);
    // box2 takes the focus from other, and other is then destroyed. When box2 goes, its former
    // focus no longer exists, so the focus falls to its owner, main.
    vxplat_window_tofront(other);
    vxplat_window_tofront(box2);
    vxplat_window_destroy(other);
    vxplat_window_destroy(box2);
    EXPECT_EQ(vxplat_getfocus(), main);
    // Without either, the next shown window of the z-order; a hidden one is passed over.
    int last = vxplat_window_create(0, 0, 100, 100, "Letzte", vxws_popup | vxws_caption, 0);
    vxplat_window_show(last, vxshow_normal);
    int lone = vxplat_window_create(0, 0, 100, 100, "Allein", vxws_popup | vxws_caption, 0);
    vxplat_window_show(lone, vxshow_normal);
    // lone takes the focus from last. Once last is destroyed, lone has neither a former focus nor
    // an owner, and the only window left, main, is hidden.
    vxplat_window_tofront(lone);
    vxplat_window_show(main, vxshow_hidden);
    vxplat_window_destroy(last);   // lone's former focus
    vxplat_window_destroy(lone);
    EXPECT_EQ(vxplat_getfocus(), 0);   // main is hidden: nobody
    vxplat_window_show(main, vxshow_normal);
    int a = vxplat_window_create(0, 0, 100, 100, "A", vxws_popup | vxws_caption, 0);
    int b = vxplat_window_create(0, 0, 100, 100, "B", vxws_popup | vxws_caption, 0);
    vxplat_window_show(a, vxshow_normal);
    vxplat_window_show(b, vxshow_normal);
    // b holds the focus last, so destroying a leaves it alone. When b goes, its former focus a is
    // already gone and it has no owner, so the focus falls to the shown main.
    vxplat_setfocus(a);
    vxplat_setfocus(b);
    vxplat_window_destroy(a);   // not the focus: it stays
    EXPECT_EQ(vxplat_getfocus(), b);
    vxplat_window_destroy(b);
    EXPECT_EQ(vxplat_getfocus(), main);
}

TEST_F(PlatWindow, DoubleClickRule)
{
    // The cases are clicked in order on one window, so each result depends on the click before it.
    // A double needs the same button, at most 2 pixels apart on each axis, and at most 500 ms
    // after the last button-down. 1000 to 1500 is exactly 500 and counts; 1600 to 2101 is 501 and
    // does not. x 12 to 15 is 3 pixels, so that click is too far.
    int w = vxplat_window_create(0, 0, 100, 100, "", vxws_popup, 0);
    struct Case {
        int button, x, y;
        uint32_t t;
        int want;
    } cases[] = {
        {1, 10, 10, 1000, vxmsg_buttondown},
        {1, 12, 8, 1500, vxmsg_buttondouble},    // within 2 pixels and 500 ms
        {1, 12, 8, 1600, vxmsg_buttondown},      // a double click starts the rule anew
        {1, 12, 8, 2101, vxmsg_buttondown},      // too late
        {3, 12, 8, 2200, vxmsg_buttondown},      // another button
        {1, 12, 8, 2300, vxmsg_buttondown},
        {1, 15, 8, 2400, vxmsg_buttondown},      // too far
        {1, 15, 8, 2450, vxmsg_buttondouble},
    };
    for (auto& c : cases)
        EXPECT_EQ(vxplat_window_click(w, c.button, c.x, c.y, c.t), c.want) << c.t;
}
