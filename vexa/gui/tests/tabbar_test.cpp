// The tab bar at element level: the recording parent sends it clicks and shows what it
// painted; fired codes are read from the event queue.
#include "vexa/core/font/font.h"
#include "vexa/gui/tests/support/queue.h"
#include "vexa/gui/widgets/tabbar.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using TabBars = vxtest_elementfixture;

int grey(int v)
{
    return (v << 16) | (v << 8) | v;
}

TEST_F(TabBars, AutonumberWidthsAndTheFirstTabActiveWithoutAFire)
{
    vxTabBar bar;
    ASSERT_TRUE(bar.open("x=0,y=0,tabs=A|B|C,autonumber=1"));
    ASSERT_EQ(bar.count, 3);
    EXPECT_STREQ(bar.tabs[0].caption, "A [1]");
    EXPECT_STREQ(bar.tabs[1].caption, "B [2]");
    EXPECT_STREQ(bar.tabs[2].caption, "C [3]");
    EXPECT_EQ(bar.tabs[0].width, 60);   // narrow captions still make 60-pixel tabs
    EXPECT_EQ(bar.active(), 0);
    EXPECT_EQ(bar.head.geometry.xs, 20 + 3 * 60);
    EXPECT_EQ(bar.head.geometry.ys, vxfont_height(bar.head.fontId) + 8);
    EXPECT_TRUE(vxtest_queued().empty());

    std::string wide(30, 'W');
    vxTabBar other;
    other.open("x=0,y=40,tabs=%s|kurz", wide.c_str());
    EXPECT_EQ(other.tabs[0].width, vxfont_textwidth(other.head.fontId, wide.c_str()) + 10);

    // Opened again without "tabs=", it keeps its tabs as they were.
    bar.select(2);
    bar.open("x=0,y=60");
    EXPECT_EQ(bar.count, 3);
    EXPECT_STREQ(bar.tabs[2].caption, "C [3]");
    EXPECT_EQ(bar.active(), 0);
}

TEST_F(TabBars, AClickStrictlyInsideAnotherTabSelectsItAndFires)
{
    // Style 1 lays the 60-pixel tabs out from 1, 2 apart: 1..61, 63..123, 125..185;
    // style 2 from 0: 0..60, 62..122, 124..184.
    struct Case {
        const char* words;
        int code, x;
        int activeAfter;
        bool fires;
    };
    const Case cases[] = {
        {"", vxev_leftdown, 64, 1, true},
        {"", vxev_leftdouble, 122, 1, true},
        {"", vxev_leftdown, 126, 2, true},
        {"", vxev_leftdown, 30, 0, false},    // the active tab
        {"", vxev_leftdown, 63, 0, false},    // a tab's first column
        {"", vxev_leftdown, 123, 0, false},   // its last column
        {"", vxev_leftdown, 62, 0, false},    // between two tabs
        {"", vxev_leftdown, 195, 0, false},   // behind the last
        {"", vxev_leftup, 64, 0, false},
        {"greystyle", vxev_leftdown, 63, 1, true},
        {"greystyle", vxev_leftdown, 62, 0, false},
        {"grey", vxev_leftdown, 64, 0, false},   // greyed, it does not act
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.words << " x=" << c.x);
        vxTabBar bar;
        bar.open("x=10,y=0,tabs=A|B|C,%s", c.words);
        parent.send(bar.head.parentHandle, c.code, 10 + c.x, 5);
        EXPECT_EQ(bar.active(), c.activeAfter);
        EXPECT_EQ(vxtest_queued(), c.fires ? std::vector<int>{bar.head.codes[0]} : std::vector<int>{});
    }
}

TEST_F(TabBars, SelectClampsAboveAndClearsBelowWithoutFiring)
{
    vxTabBar bar;
    bar.open("x=0,y=0,tabs=A|B|C");
    bar.select(99);
    EXPECT_EQ(bar.active(), 2);
    bar.select(1);
    EXPECT_EQ(bar.active(), 1);
    bar.select(-1);
    EXPECT_EQ(bar.active(), -1);
    for (int i = 0; i < bar.count; i++)
        EXPECT_FALSE(bar.tabs[i].active);
    EXPECT_TRUE(vxtest_queued().empty());

    vxTabBar empty;
    empty.open("x=0,y=40");
    empty.select(99);
    EXPECT_EQ(empty.active(), -1);
}

TEST_F(TabBars, CaptionsBeyondTheStoreAreLeftOutAndLongOnesCut)
{
    std::string list;
    for (int i = 0; i <= 100; i++)
        list += (i ? "|" : "") + std::to_string(i);
    vxTabBar bar;
    bar.open("x=0,y=0,tabs=%s", list.c_str());
    EXPECT_EQ(bar.count, vxTabBar::maxTabs);
    EXPECT_STREQ(bar.tabs[99].caption, "99");

    // Numbered from the largest number: held to 2^28, so counting up never overflows.
    vxTabBar big;
    big.open("x=0,y=60,autonumber=2147483647,tabs=A|B");
    EXPECT_STREQ(big.tabs[0].caption, "A [268435456]");
    EXPECT_STREQ(big.tabs[1].caption, "B [268435457]");

    std::string longCaption(120, 'L');
    vxTabBar cut;
    cut.open("x=0,y=30,autonumber=7,tabs=%s|B", longCaption.c_str());
    EXPECT_EQ(std::string(cut.tabs[0].caption), longCaption.substr(0, vxTab::captionRoom));
    EXPECT_STREQ(cut.tabs[1].caption, "B [8]");
}

TEST_F(TabBars, RoundedTabsFallInTheUpperHalfAndRiseInTheLower)
{
    vxTabBar bar;
    bar.open("x=0,y=0,tabs=A|B");
    int height = bar.head.geometry.ys, h = height / 2;
    // The inactive tab 63..123: white falling by 30/h a row, 8 darker at the half, rising again.
    EXPECT_EQ(parent.pixel(70, 1), grey(255 - 30 / h));
    EXPECT_EQ(parent.pixel(65, h), grey(255 - h * (30 / h) - 8));
    EXPECT_EQ(parent.pixel(65, height - 1), grey(255 - h * (30 / h) - 8 + (height - 1 - h) * (30 / h)));
    // The active tab 1..61: blue-white, losing red and green.
    EXPECT_EQ(parent.pixel(10, 1), ((227 - 80 / h) << 16) | ((236 - 50 / h) << 8) | 249);
    // Outlines: blue around the active tab, black around the other, rounded corners clear.
    EXPECT_EQ(parent.pixel(1, 5), 0x0023B1);
    EXPECT_EQ(parent.pixel(4, 0), 0x0023B1);
    EXPECT_EQ(parent.pixel(63, 5), 0x000000);
    EXPECT_EQ(parent.pixel(123, 5), 0x000000);
    EXPECT_EQ(parent.pixel(1, 0), 0x123456);
    EXPECT_EQ(parent.pixel(64, 1), 0x123456);
    EXPECT_EQ(parent.pixel(65, 1), 0x000000);
    EXPECT_EQ(parent.pixel(64, 2), 0x000000);
    EXPECT_EQ(parent.pixel(63, 2), 0x123456);
    EXPECT_EQ(parent.pixel(121, 1), 0x000000);   // mirrored at the end
}

TEST_F(TabBars, TheGreyStyleDarkensTheActiveTabAndWritesItWhite)
{
    vxTabBar bar;
    bar.open("x=0,y=0,graystyle,tabs=Eins|Zwei");
    int height = bar.head.geometry.ys, h = height / 2;
    // Behind the tabs (which end at 122) the bar alone.
    EXPECT_EQ(parent.pixel(130, 0), 0xC0C0C0);
    EXPECT_EQ(parent.pixel(130, height - 1), 0xC0C0C0);
    EXPECT_EQ(parent.pixel(130, 1), 0xFFFFFF);
    EXPECT_EQ(parent.pixel(130, h), grey(255 - (h - 1) * (30 / h) - 8));
    EXPECT_EQ(parent.pixel(2, 1), grey(216));
    EXPECT_EQ(parent.pixel(2, h), grey(216 - (h - 1) * (100 / h) - 8));
    EXPECT_EQ(parent.pixel(64, 1), grey(255));   // the inactive tab shows the bar
    // Separator after the first tab: grey at its end, white beside it.
    EXPECT_EQ(parent.pixel(60, 5), 0xC0C0C0);
    EXPECT_EQ(parent.pixel(61, 5), 0xFFFFFF);
    EXPECT_EQ(parent.pixel(60, 0), 0xFFFFFF);

    auto count = [&](int x1, int x2, int colour) {
        int n = 0;
        for (int y = 4; y < height - 1; y++)
            for (int x = x1; x < x2; x++)
                n += parent.pixel(x, y) == colour;
        return n;
    };
    EXPECT_GT(count(1, 60, 0xFFFFFF), 0);    // the active caption in white
    EXPECT_EQ(count(1, 60, 0x000000), 0);
    EXPECT_GT(count(63, 122, 0x000000), 0);  // the other in the text colour
    EXPECT_EQ(count(63, 122, 0xFFFFFF), 0);
}

TEST_F(TabBars, ABarLowerThanTwoPixelsDrawsNoGradient)
{
    // The bar at y = 10; row 11 lies below a bar of one pixel.
    struct Case {
        const char* words;
        int y, colour;
    };
    const Case cases[] = {
        {"ys=1", 10, 0x0023B1},        // the active tab's top outline only
        {"ys=1", 11, 0x123456},
        {"maxys=1", 11, 0x123456},
        {"ys=1,greystyle", 10, 0xC0C0C0},
        {"ys=1,greystyle", 11, 0x123456},
        {"ys=2", 11, (139 << 16) | (178 << 8) | 241},   // two pixels: one row each half
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.words << " row " << c.y);
        vxtest_parent p(200, 40, 0x123456);
        p.select();
        vxTabBar bar;
        bar.open("x=0,y=10,tabs=A|B,%s", c.words);
        bar.select(0);
        EXPECT_EQ(p.pixel(30, c.y), c.colour);
        EXPECT_EQ(p.pixel(30, 9), 0x123456);
    }
}

TEST_F(TabBars, ABarFreedOrClosedInItsOwnCallbackIsNotTouchedAgain)
{
    static int frees;
    auto* bar = new vxTabBar;
    bar->open("x=0,y=0,tabs=A|B");
    bar->head.userCallback = [](void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                intptr_t, intptr_t) -> intptr_t {
        delete static_cast<vxTabBar*>(data);
        frees++;
        return 0;
    };
    bar->head.userData = bar;
    parent.send(bar->head.parentHandle, vxev_leftdown, 70, 5);
    EXPECT_EQ(frees, 1);
    EXPECT_EQ(parent.children_in_use(), 0);

    vxTabBar kept;
    kept.open("x=0,y=0,tabs=A|B");
    kept.head.userCallback = [](void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                intptr_t, intptr_t) -> intptr_t {
        static_cast<vxTabBar*>(data)->close();
        return 0;
    };
    kept.head.userData = &kept;
    parent.send(kept.head.parentHandle, vxev_leftdown, 70, 5);
    EXPECT_FALSE(kept.head.isOpen);
}

} // namespace
