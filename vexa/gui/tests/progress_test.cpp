// The progress window on the headless backend: its size from the text, the icon, the
// text column, the bar 50 pixels above the bottom, and closing.
#include "vexa/core/platform/window.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/dialogs/progress.h"
#include "vexa/gui/tests/support/window.h"
#include "vexa/gui/window/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

struct Progress : testing::Test {
    vxtest_window page{"seite,x=0,y=0,xs=400,ys=300,noquit"};
    void TearDown() override { vxprogress_freeglobals(); }
};

// Pixels of a rectangle of the window's pixel map that differ from the colour at its corner.
int marks(vxWindow* w, int x, int y, int width, int height)
{
    int n = 0;
    int ground = vxpxmap_getpixel(w->pxmap, x, y);
    for (int j = 0; j < height; j++)
        for (int i = 0; i < width; i++)
            n += vxpxmap_getpixel(w->pxmap, x + i, y + j) != ground;
    return n;
}

TEST_F(Progress, TheWindowFitsItsTextAndShowsTheBarAboveItsBottom)
{
    std::string longText(400, 'x');
    for (size_t i = 9; i < longText.size(); i += 10)
        longText[i] = ' ';
    struct {
        const char* text;
        int height;
    } cases[] = {
        {"Erzeuge Zeichensatz", 150},   // lower than 20 pixels: the least height
        {longText.c_str(), vxtext_wrappedheight(190, longText.c_str(), -1) + 130},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.height);
        vxprogress_open("%s", c.text);
        vxWindow* w = vxprogress_window();
        ASSERT_NE(w, nullptr);
        EXPECT_STREQ(w->title, "info");
        vxplat_rect r{};
        ASSERT_TRUE(vxplat_window_client(w->platformWindow.hwnd, &r));
        EXPECT_EQ(r.w, 350);
        EXPECT_EQ(r.h, c.height);
        EXPECT_GT(marks(w, 10, 10, 32, 32), 50);   // the icon
        EXPECT_GT(marks(w, 50, 10, 190, 13), 20);  // the text's first line
        EXPECT_EQ(marks(w, 241, 10, 100, 13), 0);  // nothing right of the 190-pixel column

        // The bar: 95 % of 350 wide, centred, from y = height - 50, 15 high.
        int y = c.height - 50;
        vxprogress_set(0);
        EXPECT_EQ(marks(w, 20, y + 2, 300, 11), 0);
        vxprogress_set(100);
        EXPECT_EQ(vxpxmap_getpixel(w->pxmap, 30, y + 7), 0x000080);
        EXPECT_EQ(vxpxmap_getpixel(w->pxmap, 320, y + 7), 0x000080);
        EXPECT_NE(vxpxmap_getpixel(w->pxmap, 30, y - 4), 0x000080);
    }
    // A second open replaced the first window; closing leaves none.
    int hwnd = vxprogress_window()->platformWindow.hwnd;
    vxprogress_close();
    EXPECT_EQ(vxprogress_window(), nullptr);
    EXPECT_FALSE(vxplat_window_exists(hwnd));
    vxprogress_set(50);   // nothing shown: nothing happens
    vxprogress_close();
}

} // namespace
