// Drawing primitives: end points, dashes, rectangles, arcs and circles, flood fill,
// masks, the point batch, and a few small golden pictures.
#include <gtest/gtest.h>
#include <algorithm>
#include <climits>
#include <cstdint>
#include <set>
#include <utility>
#include <vector>
#include "vexa/core/draw/draw.h"
#include "vexa/core/tests/support/pxmap_support.h"

namespace {
using Points = std::set<std::pair<int, int>>;

// lit collects every pixel whose value is not 0, so anything drawn in colour 0 would not show.
Points lit(vxpxmap* pm)
{
    Points p;
    for (int y = 0; y < pm->height; ++y)
        for (int x = 0; x < pm->width; ++x)
            if (vxpxmap_getpixel(pm, x, y) != 0) p.insert({x, y});
    return p;
}
} // namespace

TEST(DrawLine, PointsOfSoftwareLines)
{
    // The second case is the first reversed and gives the same points. Starts off the map are
    // clipped, as (-2,0) shows.
    struct Case { int x1, y1, x2, y2; Points want; };
    const Case cases[] = {
        {0, 0, 3, 1, {{0, 0}, {1, 0}, {2, 1}, {3, 1}}},
        {3, 1, 0, 0, {{3, 1}, {2, 1}, {1, 0}, {0, 0}}},
        {1, 0, 1, 3, {{1, 0}, {1, 1}, {1, 2}, {1, 3}}},
        {2, 2, 2, 2, {{2, 2}}},
        {-2, 0, 2, 0, {{0, 0}, {1, 0}, {2, 0}}},
        {0, 0, 2, 2, {{0, 0}, {1, 1}, {2, 2}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x1 << "," << c.y1 << "-" << c.x2 << "," << c.y2);
        // TestMap takes the format, the width and the height, as the loops below show: 5 columns
        // by 4 rows.
        TestMap m(3, 5, 5);
        vxdraw_line(m.get(), c.x1, c.y1, c.x2, c.y2, 1);
        EXPECT_EQ(lit(m.get()), c.want);
        // The pen ends at the second end point even when that end was clipped.
        EXPECT_EQ(m->penx, c.x2);
        EXPECT_EQ(m->peny, c.y2);
    }
}

// Level and upright lines on maps in memory are filled as one row or column: every point
// between the ends inside the map, in each format, however far the ends lie outside.
TEST(DrawLine, LevelAndUprightLinesSetEveryPointBetweenTheirEnds)
{
    struct Case { int x1, y1, x2, y2; };
    // The last three cases lie wholly outside the 5 by 4 map, so want stays empty and nothing may
    // be lit.
    const Case cases[] = {
        {0, 1, 4, 1}, {4, 1, 0, 1}, {2, 0, 2, 3}, {2, 3, 2, 0}, {-3, 2, 9, 2}, {1, -9, 1, 9},
        {INT_MIN, 3, INT_MAX, 3}, {3, INT_MAX, 3, INT_MIN}, {6, 2, 9, 2}, {1, 4, 1, 9}, {-5, 1, -1, 1},
    };
    for (int format : {1, 2, 3})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << "format " << format << ": " << c.x1 << "," << c.y1 << "-" << c.x2
                                            << "," << c.y2);
            TestMap m(format, 5, 4);
            vxdraw_line(m.get(), c.x1, c.y1, c.x2, c.y2, 7);
            Points want;
            for (int y = 0; y < 4; ++y)
                for (int x = 0; x < 5; ++x)
                    if (int64_t(x) >= std::min(c.x1, c.x2) && int64_t(x) <= std::max(c.x1, c.x2) &&
                        int64_t(y) >= std::min(c.y1, c.y2) && int64_t(y) <= std::max(c.y1, c.y2))
                        want.insert({x, y});
            EXPECT_EQ(lit(m.get()), want);
            // lit only tests for non-zero, so this checks that the first wanted point holds
            // exactly 7. When want is empty, point (0,0) must still be 0.
            EXPECT_EQ(vxpxmap_getpixel(m.get(), want.empty() ? 0 : want.begin()->first, want.empty() ? 0 : want.begin()->second),
                      want.empty() ? 0 : 7);
            EXPECT_EQ(m->penx, c.x2);
            EXPECT_EQ(m->peny, c.y2);
        }
}

TEST(DrawLine, PlatformLinesIncludeBothEnds)
{
    // Formats 4 and 6 are checked at both ends, including a line drawn from its far end back to
    // the origin side.
    for (int f : {4, 6}) {
        TestMap m(f, 5, 2);
        vxdraw_line(m.get(), 0, 0, 3, 0, 0xFFFFFF);
        EXPECT_EQ(lit(m.get()), (Points{{0, 0}, {1, 0}, {2, 0}, {3, 0}}));
        TestMap d(f, 5, 5);
        vxdraw_line(d.get(), 4, 4, 0, 1, 0xFFFFFF);
        EXPECT_TRUE(lit(d.get()).count({4, 4}));
        EXPECT_TRUE(lit(d.get()).count({0, 1}));
    }
}

// Each call must return, and only the level line is checked, across the whole row 3.
TEST(DrawLine, HugeCoordinatesFinish)
{
    TestMap m(3, 8, 8);
    vxdraw_line(m.get(), -2000000000, 3, 2000000000, 3, 1);
    vxdraw_dashedline(m.get(), 4, -2000000000, 4, 2000000000, 1, 1, 1);
    vxdraw_arc(m.get(), 4, 4, 2000000000, 3, -100000000, 100000000, 1);
    vxdraw_fillcircle(m.get(), 4, 4, 2000000000, 1);
    vxdraw_fillellipse(m.get(), 4, 4, 2000000000, 2000000000, 1);
    vxdraw_filledframe(m.get(), INT_MIN, INT_MIN, INT_MAX, INT_MAX, 1, 1, 1);
    vxdraw_rect(m.get(), 2000000000, 0, 2000000000, 5, 1);
    vxdraw_arc(m.get(), 2000000000, 2000000000, 2000000000, 2000000000, 0, 360, 1);
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 0, 3), 1);
    EXPECT_EQ(vxpxmap_getpixel(m.get(), 7, 3), 1);
}

TEST(DrawLine, HugeCoordinatesFinishOnPlatformMaps)
{
    for (int f : {4, 6}) {
        SCOPED_TRACE(f);
        TestMap m(f, 8, 8);
        vxdraw_line(m.get(), INT_MIN, 3, INT_MAX, 3, 0xFFFFFF);
        vxdraw_line(m.get(), 2, INT_MAX, 5, INT_MIN, 0xFFFFFF);
        vxdraw_circle(m.get(), 4, 4, INT_MAX, 0xFFFFFF);
        vxdraw_circle(m.get(), 4, 4, 2000000000, 0xFFFFFF);
        EXPECT_EQ(vxpxmap_getpixel(m.get(), 0, 3), 0xFFFFFF);
        EXPECT_EQ(vxpxmap_getpixel(m.get(), 7, 3), 0xFFFFFF);
        // A long shallow line still follows its slope where it crosses the map.
        TestMap s(f, 8, 8);
        // Over x from 0 to 7 the line rises only 8 in 200000, and its midpoint (0,4) lies on the
        // map, so row 4 is lit across. The upright line lights the whole of column 6.
        vxdraw_line(s.get(), -100000, 0, 100000, 8, 0xFFFFFF);
        vxdraw_line(s.get(), 6, 100000, 6, -100000, 0xFFFFFF);
        Points want;
        for (int i = 0; i < 8; ++i) want.insert({i, 4}), want.insert({6, i});
        EXPECT_EQ(lit(s.get()), want);
    }
}

TEST(DrawLine, DashesAndPen)
{
    TestMap m(3, 12, 2);
    // With 3 on and 3 off, x 0 to 2 and 6 to 8 are lit and 9 is a gap, yet the end point 10 is
    // drawn.
    vxdraw_dashedline(m.get(), 0, 0, 10, 0, 1, 3, 3);
    EXPECT_EQ(lit(m.get()), (Points{{0, 0}, {1, 0}, {2, 0}, {6, 0}, {7, 0}, {8, 0}, {10, 0}}));
    TestMap p(3, 12, 2);
    vxdraw_moveto(p.get(), 0, 1);
    // Drawing from the pen at (0,1) gives the same 3-on, 3-off pattern, and 7 is the end.
    vxdraw_dashedlineto(p.get(), 7, 1, 1);
    EXPECT_EQ(lit(p.get()), (Points{{0, 1}, {1, 1}, {2, 1}, {6, 1}, {7, 1}}));
    vxdraw_lineto(p.get(), 7, 0, 1);
    EXPECT_EQ(vxpxmap_getpixel(p.get(), 7, 0), 1);
    EXPECT_EQ(p->peny, 0);
}

TEST(DrawRect, RectFrameAndFilledFrame)
{
    TestMap one(3, 4, 3);
    vxdraw_rect(one.get(), 1, 1, 1, 1, 1);
    // The arguments are x, y, width and height, as the box in the flood fill test shows: 1,1,4,3
    // spans columns 1 to 4 and rows 1 to 3.
    EXPECT_EQ(lit(one.get()), (Points{{1, 1}, {2, 1}}));  // the fourth line runs back from x + 1
    TestMap m(1, 4, 4);
    // The dump shows fill 5 inside, colour 1 on the top and left edges and colour 2 on the right
    // and bottom. The top-right corner is 2 and the bottom-left corner is 1.
    vxdraw_filledframe(m.get(), 0, 0, 4, 4, 5, 1, 2);
    EXPECT_EQ(test_dump(m.get()), "1 1 1 2\n1 5 5 2\n1 5 5 2\n1 2 2 2\n");
}

TEST(DrawCurves, ZeroAndNegativeRadiiDrawNothing)
{
    TestMap m(3, 9, 9);
    vxdraw_arc(m.get(), 4, 4, 0, 3, 0, 360, 1);
    vxdraw_ellipse(m.get(), 4, 4, 3, -1, 1);
    vxdraw_circle(m.get(), 4, 4, 0, 1);
    vxdraw_fillcircle(m.get(), 4, 4, -3, 1);
    vxdraw_fillellipse(m.get(), 4, 4, -2, 2, 1);
    vxdraw_fillellipse(m.get(), 4, 4, 0, -2, 1);
    vxdraw_arc(m.get(), 4, 4, 3, 3, 90, 0, 1);  // from after to: nothing
    EXPECT_TRUE(lit(m.get()).empty());
    TestMap s(4, 9, 9);
    vxdraw_circle(s.get(), 4, 4, -1, 0xFFFFFF);
    EXPECT_TRUE(lit(s.get()).empty());
}

TEST(DrawCurves, FlatFilledShapesAreTheirLineOrPoint)
{
    // A zero radius gives the centre point alone. rx 0 with ry 2 gives the 5 points from y 2 to 6,
    // and ry 0 with rx 3 gives the 7 points from x 1 to 7.
    struct Case { const char* what; int r, rx, ry; Points want; };
    const Case cases[] = {
        {"circle r 0", 0, -1, -1, {{4, 4}}},
        {"ellipse rx 0", -1, 0, 2, {{4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}}},
        {"ellipse ry 0", -1, 3, 0, {{1, 4}, {2, 4}, {3, 4}, {4, 4}, {5, 4}, {6, 4}, {7, 4}}},
        {"ellipse both 0", -1, 0, 0, {{4, 4}}},
    };
    for (int f : {3, 4, 6})
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.what << " format " << f);
            TestMap m(f, 9, 9);
            if (c.r >= 0)
                vxdraw_fillcircle(m.get(), 4, 4, c.r, 0xFFFFFF);
            else
                vxdraw_fillellipse(m.get(), 4, 4, c.rx, c.ry, 0xFFFFFF);
            EXPECT_EQ(lit(m.get()), c.want);
        }
    // Clipped at the edges like any line.
    TestMap e(3, 9, 9);
    // Centre (0,8) with ry 3 reaches rows 5 to 11, and only rows 5 to 8 fall inside the map.
    vxdraw_fillellipse(e.get(), 0, 8, 0, 3, 1);
    EXPECT_EQ(lit(e.get()), (Points{{0, 5}, {0, 6}, {0, 7}, {0, 8}}));
    // The left end is INT_MAX minus INT_MAX, which is 0, and the right end exceeds int, so the
    // whole of row 4 is lit.
    vxdraw_fillellipse(e.get(), INT_MAX, 4, INT_MAX, 0, 1);
    EXPECT_TRUE(lit(e.get()).count({0, 4}) && lit(e.get()).count({8, 4}));  // ends taken in 64 bits
}

TEST(DrawCurves, ArcEndPointsAndQuarter)
{
    TestMap m(3, 21, 21);
    vxdraw_arc(m.get(), 10, 10, 8, 4, 0, 90, 1);
    Points p = lit(m.get());
    // Radii differ, 8 across and 4 down, so the two end points show which radius goes with which
    // axis.
    EXPECT_TRUE(p.count({18, 10}));   // angle 0: (x + rx, y)
    EXPECT_TRUE(p.count({10, 14}));   // angle 90: (x, y + ry), clockwise on the screen
    // A quarter from 0 to 90 stays in the quadrant right of and below the centre.
    for (auto [x, y] : p) {
        EXPECT_GE(x, 10);
        EXPECT_GE(y, 10);
    }
}

TEST(DrawCurves, GoldenPictures)
{
    struct Case { const char* name; int format; void (*draw)(vxpxmap*); };
    const Case cases[] = {
        {"draw_circle", 3, [](vxpxmap* m) { vxdraw_circle(m, 7, 7, 6, 0xFFFFFF); }},
        {"draw_circle_server", 4, [](vxpxmap* m) { vxdraw_circle(m, 7, 7, 6, 0xFFFFFF); }},
        {"draw_fillcircle", 3, [](vxpxmap* m) { vxdraw_fillcircle(m, 7, 7, 6, 0x00FF00); }},
        {"draw_fillellipse", 3, [](vxpxmap* m) { vxdraw_fillellipse(m, 7, 7, 7, 4, 0xFF0000); }},
        {"draw_ellipse_lines", 6, [](vxpxmap* m) {
             vxdraw_ellipse(m, 7, 7, 7, 3, 0xFFFF00);
             vxdraw_line(m, 0, 14, 14, 0, 0x0000FF);
             vxdraw_dashedline(m, 0, 0, 14, 14, 0xFF00FF, 2, 1);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestMap m(c.format, 15, 15);
        c.draw(m.get());
        // An empty string from test_golden means the picture matched the stored one.
        EXPECT_EQ(test_golden(m.get(), c.name), "");
    }
}

TEST(DrawFill, FloodFillRegionAndNoOp)
{
    TestMap m(1, 6, 5);
    vxdraw_rect(m.get(), 1, 1, 4, 3, 3);   // a closed box
    // The fill starts inside the box and stops at colour 3, so only the two inner points change to
    // 9.
    vxdraw_floodfill(m.get(), 2, 2, 9);
    EXPECT_EQ(test_dump(m.get()), "0 0 0 0 0 0\n0 3 3 3 3 0\n0 3 9 9 3 0\n0 3 3 3 3 0\n0 0 0 0 0 0\n");
    vxdraw_floodfill(m.get(), 0, 0, 7);
    EXPECT_EQ(test_dump(m.get()), "7 7 7 7 7 7\n7 3 3 3 3 7\n7 3 9 9 3 7\n7 3 3 3 3 7\n7 7 7 7 7 7\n");
    std::string before = test_dump(m.get());
    vxdraw_floodfill(m.get(), 0, 0, 7);       // same colour: nothing
    vxdraw_floodfill(m.get(), -1, 0, 1);      // outside: nothing
    // The low byte of 0x107 is 7, which is the colour already there, so the call changes nothing.
    vxdraw_floodfill(m.get(), 0, 0, 0x107);   // a palette map keeps the low byte: 7 again
    EXPECT_EQ(test_dump(m.get()), before);
}

TEST(DrawFill, FloodFillOfAMillionPixels)
{
    for (int f : {3, 4}) {
        TestMap m(f, 1000, 1000);
        // A comb, so that the region winds through every column.
        for (int x = 1; x < 1000; x += 2) vxdraw_line(m.get(), x, x % 4 == 1 ? 0 : 1, x, x % 4 == 1 ? 998 : 999, 0x0000FF);
        vxdraw_floodfill(m.get(), 0, 0, 0xFF0000);
        // Column 998 is the last gap, so reaching it proves the fill crossed the whole comb.
        EXPECT_EQ(vxpxmap_getpixel(m.get(), 998, 500), 0xFF0000);
        EXPECT_EQ(vxpxmap_getpixel(m.get(), 998, 999), 0xFF0000);
        EXPECT_EQ(vxpxmap_getpixel(m.get(), 1, 500), 0x0000FF);
    }
}

TEST(DrawFill, MasksAndPointBatch)
{
    // The bits hold one byte per pixel, 3 wide and 2 tall: 1 0 1, then 0 1 0.
    const unsigned char bits[] = {1, 0, 1, 0, 1, 0};
    TestMap m(1, 4, 2);
    vxpxmap_clear(m.get(), 4);
    // Set bits paint 9 at (1,0), (3,0) and (2,1), and clear bits leave the 4 from the clear.
    vxdraw_mask(m.get(), 1, 0, 3, 2, bits, 9);
    EXPECT_EQ(test_dump(m.get()), "4 9 4 9\n4 4 9 4\n");
    // At x -1 the first column is clipped. Set bits paint 1 and clear bits paint 2, which gives
    // row 0 as 2 1 and row 1 as 1 2 in the first two columns.
    vxdraw_maskbg(m.get(), -1, 0, 3, 2, bits, 1, 2);
    EXPECT_EQ(test_dump(m.get()), "2 1 4 9\n1 2 9 4\n");

    TestMap p(3, 3, 3);
    vxdraw_beginpoints();
    // The x values run from -1 to 3, so -1 and 3 fall off the 3-wide map and only x 0 to 2 on row
    // 1 remain.
    for (int i = 0; i < 2500; ++i) vxdraw_addpoint(p.get(), i % 5 - 1, 1);  // grows past 1000
    vxdraw_addpoint(p.get(), 2, 2);
    // Every batched point takes the colour given at the flush.
    vxdraw_flushpoints(p.get(), 5);
    EXPECT_EQ(lit(p.get()), (Points{{0, 1}, {1, 1}, {2, 1}, {2, 2}}));
    vxdraw_flushpoints(p.get(), 6);  // empty after a flush
    EXPECT_EQ(vxpxmap_getpixel(p.get(), 2, 2), 5);
    // Each component keeps only its low byte, so 0x1FF gives 0xFF.
    EXPECT_EQ(vxrgb(0x1FF, 2, 3), 0xFF0203);
}
