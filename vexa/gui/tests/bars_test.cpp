// The value displays: slider, progress bar and status bar.
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/redraw.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/parent.h"
#include "vexa/gui/tests/support/window.h"
#include "vexa/gui/widgets/progressbar.h"
#include "vexa/gui/widgets/slide.h"
#include "vexa/gui/widgets/statusbar.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// SetUp starts the platform, resets the current window and the redraw list, drains queued codes
// and selects the test parent. TearDown drains and resets again, so posts from one test never
// reach the next.
struct Bars : testing::Test {
    void SetUp() override
    {
        vxplat_start();
        vxcurwin_reset();
        vxredraw_clear();
        vxtest_queued();
        parent.select();
    }
    void TearDown() override
    {
        vxtest_queued();
        vxcurwin_reset();
    }
    // Events go through the parent to the element's handle, the way a window sends them.
    template <class T> void send(T& e, int code, int a1 = 0, int a2 = 0)
    {
        parent.send(e.head.parentHandle, code, a1, a2);
    }
    // How often the element's main code was posted since the last call.
    int fired(const vxSlide& s)
    {
        int n = 0;
        for (int c : vxtest_queued())
            n += c == s.head.codes[0];
        return n;
    }
    vxtest_parent parent{400, 200, 0x102030};
};

// The knob's travel is xs - 34. With xs=134 that is 100 pixels, so 12.5 puts the knob at 12.
// Values outside 0..100, and nan, are held to the range. With xs=20 there is no travel and the
// knob stays at 0. The height is always 12.
TEST_F(Bars, ASliderOpensAtItsDefaultWithinZeroToHundred)
{
    struct Case {
        const char* options;
        double value;
        int knobX;
    };
    const Case cases[] = {
        {"x=10,y=10,xs=134,default=40", 40, 40},   // (134 - 34) * 0.4
        {"x=10,y=10,xs=134,start=12.5", 12.5, 12},
        {"x=10,y=10,xs=134", 0, 0},
        {"x=10,y=10,xs=134,def=150", 100, 100},
        {"x=10,y=10,xs=134,default=-3", 0, 0},
        {"x=10,y=10,xs=134,default=nan", 0, 0},
        {"x=10,y=10,xs=20,default=50", 50, 0},   // no room for the knob to travel
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        vxSlide s;
        ASSERT_TRUE(s.openText(c.options));
        EXPECT_EQ(s.value, c.value);
        EXPECT_EQ(s.knobX, c.knobX);
        EXPECT_EQ(s.head.geometry.ys, 12);
    }
}

TEST_F(Bars, ASliderStepsClampsAndFiresOnlyWhenTheUserMovesIt)
{
    vxSlide s;
    s.openText("x=10,y=10,xs=134,default=97");
    // 97 plus one step would pass 100 and is held there. 3 minus one step is held at 0. Both steps
    // fire.
    s.stepUp();
    EXPECT_EQ(s.value, 100);
    s.setValue(3);
    s.stepDown();
    EXPECT_EQ(s.value, 0);
    EXPECT_EQ(fired(s), 2);
    s.setValue(150);
    EXPECT_EQ(s.getValue(), 100);
    s.setText("42");
    EXPECT_EQ(s.getValue(), 42);
    EXPECT_EQ(fired(s), 0);   // the program's own changes fire nothing

    struct Key {
        int key, value;
    };
    // Right and Up add 5, Left and Down take away 5. End and Home jump to 100 and 0, and each of
    // the six keys fires once.
    for (const Key& k : {Key{vxkey_right, 47}, Key{vxkey_up, 52}, Key{vxkey_left, 47}, Key{vxkey_down, 42},
                         Key{vxkey_end, 100}, Key{vxkey_home, 0}}) {
        send(s, vxev_keydown, k.key);
        EXPECT_EQ(s.getValue(), k.value) << k.key;
    }
    EXPECT_EQ(fired(s), 6);
    s.grey();
    send(s, vxev_keydown, vxkey_right);
    send(s, vxev_wheelup);
    EXPECT_EQ(s.getValue(), 0);   // a greyed slider does not step
    send(s, vxev_keydown, vxkey_end);
    EXPECT_EQ(s.getValue(), 100);   // but Home and End still act
}

// With travel 100, knobX equals the value in pixels. A click left of the knob steps the value down
// by 5, from 50 to 45, takes focus and fires on release.
TEST_F(Bars, ASliderIsClickedBesideItsKnobAndDraggedOnIt)
{
    vxSlide s;
    s.openText("x=10,y=10,xs=134,default=50");   // knob at 50 .. 80 from x
    send(s, vxev_leftdown, 10 + 20, 15);           // left of the knob
    EXPECT_EQ(s.value, 45);
    EXPECT_TRUE(s.head.focused);
    send(s, vxev_leftup, 10 + 20, 15);
    EXPECT_EQ(fired(s), 1);

    // Ten pixels into the knob at knobX=45 gives grab = 65. The 25-pixel move then gives knob 70
    // and value 70.
    int grab = 10 + s.knobX + 10;
    send(s, vxev_leftdown, grab, 15);   // on the knob: a drag, nothing fired yet
    EXPECT_TRUE(s.dragging);
    EXPECT_TRUE(s.head.captured);
    EXPECT_EQ(fired(s), 0);
    send(s, vxev_mousemove, grab + 25, 15);
    EXPECT_EQ(s.knobX, 45 + 25);
    EXPECT_DOUBLE_EQ(s.value, 70.0);
    send(s, vxev_mousemove, grab + 500, 15);   // stops at the end
    EXPECT_EQ(s.knobX, 100);
    EXPECT_EQ(s.value, 100);
    send(s, vxev_leftup, grab + 500, 15);
    EXPECT_FALSE(s.dragging);
    EXPECT_FALSE(s.head.captured);
    EXPECT_EQ(fired(s), 3);   // two moves and the release
    // Ending the drag asks the parent exactly once to release the mouse.
    EXPECT_EQ(parent.count(vxreq_release), 1);
}

// With no travel, a drag must not divide by the zero-pixel track. The knob stays at 0 and the
// value keeps 30.
TEST_F(Bars, ASliderWithNoTrackNeitherDividesByZeroNorLeavesItsRange)
{
    vxSlide s;
    s.openText("x=10,y=10,xs=20,default=30");
    send(s, vxev_leftdown, 12, 15);   // on the knob
    send(s, vxev_mousemove, 40, 15);
    send(s, vxev_mousemove, 0, 15);
    send(s, vxev_leftup, 0, 15);
    EXPECT_EQ(s.knobX, 0);
    EXPECT_EQ(s.value, 30);
    EXPECT_FALSE(s.dragging);
}

TEST_F(Bars, ASliderShowsItsValueAtTheFreeEnd)
{
    // Both values are shown as "25%". Only the side changes: below 25 the text lies right of the
    // knob, and from 25 up it lies left of it.
    for (double v : {24.6, 25.0}) {
        vxSlide s;
        s.openText("x=10,y=10,xs=134,ys=20,showpos");
        s.value = v;
        s.placeKnob();
        s.paint();
        // "25%" in 5x7 glyphs: the text colour lies left of the knob or right of it.
        auto ink = [&](int from, int to) {
            for (int x = from; x < to; x++)
                for (int y = 14; y < 28; y++)
                    if (parent.pixel(x, y) == 0x808080)
                        return true;
            return false;
        };
        bool left = ink(10 + 4, 10 + 24), right = ink(10 + 134 - 16, 10 + 134);
        EXPECT_EQ(left, v >= 25) << v;
        EXPECT_EQ(right, v < 25) << v;
    }
}

// Each callback frees the slider through the unique_ptr that userData points to. send must return
// without touching the freed slider. The mouse-move and release cases start a drag first so that
// they fire.
TEST_F(Bars, ASliderMayBeFreedInItsOwnCallback)
{
    struct Case {
        int code, a1;
        bool onKnob;
    };
    const Case cases[] = {
        {vxev_leftdown, 12, false}, {vxev_mousemove, 60, true}, {vxev_leftup, 40, true},
        {vxev_keydown, vxkey_home, false}, {vxev_wheelup, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        auto s = std::make_unique<vxSlide>();
        s->openText("x=10,y=10,xs=134,default=50");
        if (c.onKnob)
            send(*s, vxev_leftdown, 10 + s->knobX + 5, 15);
        s->head.userData = &s;
        s->head.userCallback = [](void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                  intptr_t, intptr_t) -> intptr_t {
            static_cast<std::unique_ptr<vxSlide>*>(data)->reset();
            return 0;
        };
        send(*s, c.code, c.a1, 15);
        EXPECT_EQ(s, nullptr);
    }
}

// Closing a slider that still holds the mouse capture sends one release request.
TEST_F(Bars, ClosingADraggedSliderGivesTheMouseBack)
{
    vxSlide s;
    s.openText("x=10,y=10,xs=134,default=50");
    send(s, vxev_leftdown, 10 + s.knobX + 5, 15);
    ASSERT_TRUE(s.head.captured);
    s.close();
    EXPECT_EQ(parent.count(vxreq_release), 1);
}

TEST_F(Bars, AProgressBarShowsOneBlockPerFivePerCent)
{
    struct Case {
        int value, blocks;
    };
    // Blocks are counted as left edges of 0x000080 runs on row 15. Values above 100 are held to
    // 100, so 150 shows 20 blocks, the same as 100.
    for (const Case& c : {Case{0, 0}, Case{1, 0}, Case{2, 1}, Case{50, 10}, Case{100, 20}, Case{150, 20}}) {
        vxProgressBar p;
        p.openText("x=10,y=10,xs=202,ys=12");
        p.setValue(c.value);
        EXPECT_LE(p.getValue(), 100);
        int blocks = 0;
        for (int x = 10; x < 10 + 202; x++)
            blocks += parent.pixel(x, 15) == 0x000080 && parent.pixel(x - 1, 15) != 0x000080;
        EXPECT_EQ(blocks, c.blocks) << c.value;
    }
    vxProgressBar p;
    p.openText("x=10,y=10,xs=202,ys=12");
    p.setValue(40);
    int copies = parent.count(vxreq_copy);
    // Setting the same value again posts no copy request.
    p.setValue(40);   // unchanged: no repaint
    EXPECT_EQ(parent.count(vxreq_copy), copies);
    EXPECT_EQ(parent.of(vxreq_register).back().a[6], 0);   // no mouse, focus or hover
}

TEST_F(Bars, AStatusBarLaysOutItsFieldsInPerCent)
{
    vxStatusBar b;
    // Widths are percentages of the parent's 400 pixels: 50, 30 and 20 give 200, 120 and 80.
    // Twelve fields are cut to 10.
    b.setFields("50,30,20", &parent.pxmap, 170, 20, 0xC0C0C0);
    EXPECT_EQ(b.count, 3);
    EXPECT_EQ(b.fieldWidth(0), 200);
    EXPECT_EQ(b.fieldWidth(1), 120);
    EXPECT_EQ(b.fieldWidth(2), 80);
    b.setFields("5,5,5,5,5,5,5,5,5,5,5,5", &parent.pxmap, 170, 20, 0xC0C0C0);
    EXPECT_EQ(b.count, 10);
    // "*" takes the remaining 70%, which is 280 pixels.
    b.setFields("30,*", &parent.pxmap, 170, 20, 0xC0C0C0);
    EXPECT_EQ(b.fieldWidth(1), 280);   // the rest

    b.fields[0].text = "Bereit";
    b.fields[1].progress = 50;
    b.paint();
    int dark = vxcolor_get(vxcolor_dark), light = vxcolor_get(vxcolor_light);
    // The second field starts at 120. Its progress area is inset 3 pixels, so 50% fills half of
    // 280 - 6 = 274 pixels, starting at 123.
    EXPECT_EQ(parent.pixel(120 + 3 + 10, 180), dark);          // progress: half of 274 pixels
    EXPECT_EQ(parent.pixel(120 + 3 + 200, 180), 0xC0C0C0);
    EXPECT_EQ(parent.pixel(1, 175), dark);                     // outline: dark left
    EXPECT_EQ(parent.pixel(118, 175), light);                  // light right
    bool text = false;
    for (int x = 4; x < 112; x++)
        text = text || parent.pixel(x, 177) == 0x000000;
    EXPECT_TRUE(text);
}

TEST_F(Bars, FieldWidthsAreBoundedLikeGeometry)
{
    // Widths that would overflow when summed or scaled are held to ±2^28; paint copes.
    vxStatusBar b;
    // Each width is held to 2^28. The used sum is already over 100, so "*" gets 0.
    b.setFields("2147483647,2147483647,99999999999999,*", &parent.pxmap, 170, 20, 0xC0C0C0);
    ASSERT_EQ(b.count, 4);
    EXPECT_EQ(b.fields[0].width, 1 << 28);
    EXPECT_EQ(b.fields[2].width, 1 << 28);
    EXPECT_EQ(b.fields[3].width, 0);   // nothing is left for the rest
    EXPECT_EQ(b.fieldWidth(0), 1 << 28);
    // Negative widths are held to -2^28. The rest is 100 minus that negative sum, which is then
    // held to 2^28; painting must cope with widths like these.
    b.setFields("-2147483647,-2147483647,*", &parent.pxmap, 170, 20, 0xC0C0C0);
    EXPECT_EQ(b.fields[0].width, -(1 << 28));
    EXPECT_EQ(b.fields[2].width, 1 << 28);   // 100 less the (bounded) used, bounded
    b.fields[0].text = "x";
    b.fields[1].progress = 50;
    b.paint();
}

// The three in a window, driven like a user would.
TEST_F(Bars, InAWindowTheSliderIsDraggedAndTheProgressShown)
{
    // The slider's track is 234 - 34 = 200 pixels, so dragging the knob 100 pixels gives 50. The
    // drag fires the callback, which sets the progress bar to 99. The checks then look for the
    // knob and a block on screen, and for the capture being released.
    vxtest_window t("T,xs=300,ys=100,statusbar");
    vxSlide s;
    s.openText("x=10,y=10,xs=234,default=0");
    vxProgressBar p;
    p.openText("x=10,y=50,xs=202,ys=14");
    s.head.userData = &p;
    s.head.userCallback = [](void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                             intptr_t, intptr_t) -> intptr_t {
        static_cast<vxProgressBar*>(data)->setValue(99);
        return 0;
    };
    vxtest_drag(10 + 15, 16, 10 + 15 + 100, 16);
    EXPECT_EQ(s.getValue(), 50);
    EXPECT_EQ(p.getValue(), 99);
    EXPECT_EQ(t.screen(10 + 100 + 15, 16), uint32_t(vxcolor_get(vxcolor_grey)));   // the knob moved there
    EXPECT_EQ(t.screen(10 + 5, 56), 0x000080u);                                     // a block on the screen
    EXPECT_EQ(vxplat_getcapture(), 0);
}

} // namespace
