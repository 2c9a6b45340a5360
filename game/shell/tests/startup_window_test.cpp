// The main window for each window mode on three screens: the option string, the size,
// the place, the picture's origin and fitted size, and the "Laden..." picture in red at
// (10, 10) of the picture.
#include "game/shell/tests/support/startup_fixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Adds no members, so each test gets MainWindowTest's setup and its helpers openFor and log as
// they are.
class StartupWindow : public MainWindowTest {};

std::string options(int w, int h, int x, int y, bool full)
{
    // With full false the flag is empty and leaves two commas in a row, e.g. options(1024, 768,
    // 448, 24, false) gives "...,y=24,noredraw,,bgcolor=000001,...".
    return "Quorbel-D1,xs=" + std::to_string(w) + ",ys=" + std::to_string(h) + ",x=" + std::to_string(x) +
           ",y=" + std::to_string(y) + ",noredraw," + (full ? "fullscreen" : "") +
           ",bgcolor=000001,directx,noclose,noquit,no//clipper";
}

TEST_F(StartupWindow, EachModeOnEachScreen)
{
    // One row is a screen, a window mode and the expected client size, outer position, fullscreen
    // flag, picture origin and fitted size.
    struct Case {
        int screenW, screenH, mode;
        int w, h, x, y;
        bool full;
        int originX, originY;
        int fittedW, fittedH;
    };
    // The work area begins at y 24.
    const Case cases[] = {
        {1024, 768, 1, 1024, 768, 0, 24, false, 0, 0, 1024, 768},
        {1024, 768, 2, 1024, 768, 0, 0, true, 0, 0, 1024, 768},
        {1024, 768, 3, 1024, 768, 0, 24, false, 0, 0, 1024, 768},
        {1024, 768, 4, 512, 384, 256, 24, false, 0, 0, 1024, 768},
        {1024, 768, 5, 256, 192, 384, 24, false, 0, 0, 1024, 768},
        {1024, 768, 6, 1024, 768, 0, 24, false, 0, 0, 1024, 768},
        {1024, 768, 7, 1024, 768, 0, 0, true, 0, 0, 1024, 768},
        {1024, 768, 8, 1024, 768, 0, 0, true, 0, 0, 1024, 768},
        {1920, 1080, 1, 1024, 768, 448, 24, false, 0, 0, 1440, 1080},
        {1920, 1080, 2, 1920, 1080, 0, 0, true, 448, 156, 1440, 1080},
        {1920, 1080, 3, 1024, 768, 0, 24, false, 0, 0, 1440, 1080},
        {1920, 1080, 4, 512, 384, 704, 24, false, 0, 0, 1440, 1080},
        {1920, 1080, 5, 256, 192, 832, 24, false, 0, 0, 1440, 1080},
        {1920, 1080, 6, 1440, 1080, 240, 24, false, 0, 0, 1440, 1080},
        {1920, 1080, 7, 1920, 1080, 0, 0, true, 240, 0, 1440, 1080},
        {1920, 1080, 8, 1920, 1080, 0, 0, true, 448, 156, 1440, 1080},
        {800, 600, 1, 1024, 768, -112, 24, false, 0, 0, 800, 600},
        {800, 600, 2, 800, 600, 0, 0, true, 0, 0, 800, 600},
        {800, 600, 3, 1024, 768, 0, 24, false, 0, 0, 800, 600},
        {800, 600, 4, 512, 384, 144, 24, false, 0, 0, 800, 600},
        {800, 600, 5, 256, 192, 272, 24, false, 0, 0, 800, 600},
        {800, 600, 6, 800, 600, 0, 24, false, 0, 0, 800, 600},
        {800, 600, 7, 800, 600, 0, 0, true, 0, 0, 800, 600},
        {800, 600, 8, 800, 600, 0, 0, true, 0, 0, 800, 600},
    };
    // In the windowed rows x is (screen width − window width) / 2 wherever it is not 0, e.g. (800
    // − 1024) / 2 = −112, and the origin (448, 156) is ((1920 − 1024) / 2, (1080 − 768) / 2).
    for (const Case& c : cases) {
        SCOPED_TRACE("mode " + std::to_string(c.mode) + " on " + std::to_string(c.screenW) + "x" +
                     std::to_string(c.screenH));
        // Only computes the plan from the mode, the screen and the work area's top (24); the
        // window itself is opened by openFor below.
        MainWindowPlan p = PlanMainWindow(c.mode, c.screenW, c.screenH, 24, "Quorbel-D1");
        EXPECT_EQ(p.options, options(c.w, c.h, c.x, c.y, c.full));
        EXPECT_EQ(p.fittedWidth, c.fittedW);
        EXPECT_EQ(p.fittedHeight, c.fittedH);

        // Clears the presents recorded by earlier cases so the count of loading presents below
        // covers this case alone.
        vxheadless_clear_records();
        openFor(c.mode, c.screenW, c.screenH);
        int hwnd = MainWindow->platformWindow.hwnd;
        vxplat_rect outer, client;
        ASSERT_TRUE(vxplat_window_rect(hwnd, &outer));
        ASSERT_TRUE(vxplat_window_client(hwnd, &client));
        EXPECT_EQ(client.w, c.w);
        EXPECT_EQ(client.h, c.h);
        EXPECT_EQ(outer.x, c.x);
        EXPECT_EQ(outer.y, c.y);
        EXPECT_EQ(WindowWidth.load(), c.w);
        EXPECT_EQ(WindowHeight.load(), c.h);
        EXPECT_EQ(ScreenOrigin.x.load(), c.originX);
        EXPECT_EQ(ScreenOrigin.y.load(), c.originY);
        EXPECT_EQ(FittedWidth.load(), c.fittedW);
        EXPECT_EQ(FittedHeight.load(), c.fittedH);
        // Frames go to the main window's own platform window, not to a separate surface.
        EXPECT_EQ(PresentWindow.load(), &MainWindow->platformWindow);

        // "Laden..." presented at the picture's (10, 10), red on colour 1; the rest of the
        // window colour 1.
        int loading = 0;
        // A present of 200 x 25 into this window is taken as the loading text; there must be
        // exactly one, placed at the origin plus 10.
        for (const vxheadless_present& pr : vxheadless_presents())
            if (pr.win == hwnd && pr.w == 200 && pr.h == 25) {
                loading++;
                EXPECT_EQ(pr.x, c.originX + 10);
                EXPECT_EQ(pr.y, c.originY + 10);
            }
        EXPECT_EQ(loading, 1);
        int red = 0;
        // Counts pure red pixels over the 200 x 25 text area; the text covers only part of it, so
        // the test asks for more than 100 rather than all.
        for (int y = 0; y < 25; y++)
            for (int x = 0; x < 200; x++)
                red += vxplat_screen_pixel(hwnd, c.originX + 10 + x, c.originY + 10 + y) == 0xFF0000;
        EXPECT_GT(red, 100);
        // The bottom-right client pixel must still show the background colour 000001 from the
        // options.
        EXPECT_EQ(vxplat_screen_pixel(hwnd, c.w - 1, c.h - 1), 0x000001u);
    }
    // The log collects all cases; only the 1920 x 1080 rows have the fitted size 1440 x 1080.
    EXPECT_NE(log().find("Optimale Gr\366\337e: 1440x1080"), std::string::npos);  // "Optimale Größe: 1440x1080"
    // Mode 1 on 1920 x 1080 is the row that opens with these options.
    EXPECT_NE(log().find("Fenster ge\366ffnet: " + options(1024, 768, 448, 24, false)), std::string::npos);
    EXPECT_NE(log().find("  win.DirectX=1"), std::string::npos);
}

} // namespace
