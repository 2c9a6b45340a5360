// The scroll bar: geometry, arrows with their repeat on virtual time, page clicks, the
// thumb drag, and a bar that ends while the mouse is held.
#include "vexa/core/app/timers.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/parent.h"
#include "vexa/gui/widgets/scrollbar.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

// The owner: records each scroll code with its value and the virtual time.
struct Owner {
    struct Call {
        int code, value;
        uint32_t at;
    };
    std::vector<Call> calls;
    std::function<void()> react;   // runs after each call is recorded

    static intptr_t callback(void* data, int code, intptr_t a1, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                             intptr_t, intptr_t)
    {
        auto* o = static_cast<Owner*>(data);
        o->calls.push_back({code, int(a1), vxplat_clock_ms()});
        if (o->react)
            o->react();
        return 0;
    }
    std::vector<int> codes() const
    {
        std::vector<int> v;
        for (const auto& c : calls)
            v.push_back(c.code);
        return v;
    }
};

struct ScrollBar : testing::Test {
    void SetUp() override
    {
        vxplat_start();
        vxcurwin_reset();
    }
    // A bar over (10, 20, 100, 200) of the parent.
    void open(vxScrollBar& b, bool vertical = true, bool horizontal = false)
    {
        b.open(Owner::callback, &owner, vxtest_parent::callback, &parent, &parent.pxmap, 10, 20, 100, 200, vertical,
               horizontal, 0);
    }
    void send(vxScrollBar& b, int code, int x = 0, int y = 0) { b.handleEvent(code, vxEventArgs{x, y}); }
    vxtest_parent parent{200, 300};
    Owner owner;
};

// Just inside a box (the left and top edge pixels are outside it).
int in(int edge)
{
    return edge + 1;
}

TEST_F(ScrollBar, LaysOutBarsThumbsAndArrowsOverTheOwnersRectangle)
{
    struct Case {
        bool vertical, horizontal;
        int size, pos;
        int track, thumb, above;   // of the vertical bar
        int downY;
    };
    const Case cases[] = {
        {true, false, 50, 50, 170, 85, 42, 205},    // 200 - 2 * 15; half of the track, half of the rest
        {true, false, 1, 0, 170, 5, 0, 205},        // a thumb is at least 5 pixels
        {true, false, 100, 50, 170, 170, 0, 205},   // it fills the track
        {true, false, 150, -5, 170, 170, 0, 205},   // sizes and positions stay within 0..100
        {true, true, 50, 100, 155, 77, 78, 190},    // the horizontal bar takes one more arrow height
    };
    for (const Case& c : cases) {
        vxScrollBar b;
        open(b, c.vertical, c.horizontal);
        b.setVSize(c.size);
        b.setVPos(c.pos);
        SCOPED_TRACE(testing::Message() << "size " << c.size << " pos " << c.pos);
        EXPECT_EQ(b.vBarX, 10 + 85);
        EXPECT_EQ(b.vThumbLength, c.thumb);
        EXPECT_EQ(b.vSpaceAbove, c.above);
        EXPECT_EQ(b.vSpaceAbove + b.vThumbLength + b.vSpaceBelow, c.track);
        EXPECT_EQ(b.vThumbTop, 20 + 15 + c.above);
        EXPECT_EQ(b.upY, 20);
        EXPECT_EQ(b.downY, c.downY);
        EXPECT_GE(b.vSize, 0);
        EXPECT_LE(b.vSize, 100);
        if (c.horizontal) {
            EXPECT_EQ(b.hBarY, 20 + 185);
            EXPECT_EQ(b.rightX, 10 + 100 - 30);   // moved left by the vertical bar
            EXPECT_EQ(b.leftX, 10);
        }
    }
}

TEST_F(ScrollBar, PaintsTrackThumbAndArrowsIntoTheParent)
{
    vxScrollBar b;
    open(b, true, true);
    b.setVSize(20);
    b.setVPos(0);
    b.paint();
    int dark = vxcolor_get(vxcolor_dark), grey = vxcolor_get(vxcolor_grey);
    EXPECT_EQ(parent.pixel(b.vBarX + 7, b.vThumbTop + b.vThumbLength / 2), grey);        // thumb face
    EXPECT_EQ(parent.pixel(b.vBarX + 7, b.vThumbTop + b.vThumbLength + 5), dark);        // track below
    EXPECT_EQ(parent.pixel(b.vBarX + 7, b.upY + 7), 0x000000);                           // the arrow's tip
    EXPECT_EQ(parent.pixel(10 + 100 - 8, 20 + 200 - 8), dark);                           // the corner
    EXPECT_EQ(parent.pixel(5, 5), parent.bg);                                            // outside: untouched
}

TEST_F(ScrollBar, AQuickClickOnAnArrowReportsOnceOnRelease)
{
    vxScrollBar b;
    open(b);
    send(b, vxev_leftdown, in(b.downX), in(b.downY));
    EXPECT_TRUE(b.downPressed);
    EXPECT_TRUE(owner.calls.empty());
    vxtest_wait(50);
    send(b, vxev_leftup, in(b.downX), in(b.downY));
    EXPECT_EQ(owner.codes(), std::vector<int>{vxscroll_linedown});
    EXPECT_FALSE(b.downPressed);
    vxtest_wait(1000);   // the repeat ended with the release
    EXPECT_EQ(owner.calls.size(), 1u);
}

TEST_F(ScrollBar, AHeldArrowRepeatsAfter500MsThenEvery100Ms)
{
    vxScrollBar b;
    open(b);
    uint32_t start = vxplat_clock_ms();
    send(b, vxev_leftdown, in(b.upX), in(b.upY));
    vxtest_wait(1000);
    send(b, vxev_leftup, in(b.upX), in(b.upY));
    std::vector<uint32_t> at;
    for (const auto& c : owner.calls) {
        EXPECT_EQ(c.code, vxscroll_lineup);
        at.push_back(c.at - start);
    }
    // Timers count 10 ms ticks: each repeat comes within one tick of its time.
    const int want[] = {500, 600, 700, 800, 900, 1000};
    ASSERT_EQ(at.size(), 7u);
    for (int i = 0; i < 6; i++)
        EXPECT_NEAR(int(at[size_t(i)]), want[i], 10);
    EXPECT_EQ(at[1] - at[0], 100u);
    EXPECT_EQ(at[6], 1000u);   // and once more on release
}

TEST_F(ScrollBar, ReleasingElsewhereLetsTheArrowUpWithoutReport)
{
    vxScrollBar b;
    open(b);
    send(b, vxev_leftdown, in(b.upX), in(b.upY));
    send(b, vxev_leftup, b.upX, b.upY);   // the box's own corner pixel is outside it
    EXPECT_FALSE(b.upPressed);
    vxtest_wait(800);
    EXPECT_TRUE(owner.calls.empty());
    // A double click's second press does nothing.
    send(b, vxev_leftdouble, in(b.upX), in(b.upY));
    EXPECT_FALSE(b.upPressed);
}

TEST_F(ScrollBar, ReleasesOnTheTrackPageAboveOrBelowTheThumb)
{
    vxScrollBar b;
    open(b);
    b.setVSize(20);
    b.setVPos(50);
    int x = b.vBarX + 5;
    send(b, vxev_leftup, x, b.vThumbTop - 1);
    send(b, vxev_leftup, x, b.vThumbTop + b.vThumbLength + 1);
    send(b, vxev_leftup, x, b.vThumbTop + 2);            // on the thumb: nothing
    send(b, vxev_leftup, b.vBarX - 3, b.vThumbTop - 1);  // beside the column: nothing
    EXPECT_EQ(owner.codes(), (std::vector<int>{vxscroll_pageup, vxscroll_pagedown}));
}

TEST_F(ScrollBar, DraggingTheThumbReportsEachNewPosition)
{
    vxScrollBar b;
    open(b);
    b.setVSize(10);
    b.setVPos(0);
    int x = b.vBarX + 5, y = b.vThumbTop + 3;
    send(b, vxev_leftdown, x, y);
    EXPECT_TRUE(b.vGrabbed);
    EXPECT_EQ(parent.count(vxreq_capture), 1);
    for (int dy = 10; dy <= 400; dy += 10)
        send(b, vxev_mousemove, x, y + dy);
    send(b, vxev_leftup, x, y + 400);
    EXPECT_FALSE(b.vGrabbed);
    EXPECT_EQ(parent.count(vxreq_release), 1);
    ASSERT_FALSE(owner.calls.empty());
    int last = 0;
    for (const auto& c : owner.calls) {
        EXPECT_EQ(c.code, vxscroll_vpos);
        EXPECT_GT(c.value, last);   // only changes are reported
        last = c.value;
    }
    EXPECT_EQ(last, 100);
    EXPECT_EQ(b.vThumbTop + b.vThumbLength, b.downY);   // it stops at the down arrow
}

TEST_F(ScrollBar, AThumbThatFillsTheTrackDragsToZeroOnce)
{
    vxScrollBar b;
    open(b);
    b.setVSize(100);
    b.setVPos(60);
    int x = b.vBarX + 5, y = b.vThumbTop + 50;
    send(b, vxev_leftdown, x, y);
    send(b, vxev_mousemove, x, y + 20);
    send(b, vxev_mousemove, x, y - 20);
    send(b, vxev_leftup, x, y);
    ASSERT_EQ(owner.calls.size(), 1u);
    EXPECT_EQ(owner.calls[0].code, vxscroll_vpos);
    EXPECT_EQ(owner.calls[0].value, 0);
}

TEST_F(ScrollBar, TheHorizontalBarHasArrowsAndDragButNoPageCodes)
{
    vxScrollBar b;
    open(b, false, true);
    b.setHSize(10);
    b.setHPos(0);
    send(b, vxev_leftdown, in(b.rightX), in(b.rightY));
    send(b, vxev_leftup, in(b.rightX), in(b.rightY));
    send(b, vxev_leftup, b.hThumbLeft + b.hThumbLength + 5, b.hBarY + 5);   // the track right of the thumb
    int x = b.hThumbLeft + 3, y = b.hBarY + 5;
    send(b, vxev_leftdown, x, y);
    send(b, vxev_mousemove, x + 500, y);
    send(b, vxev_leftup, x + 500, y);
    EXPECT_EQ(owner.codes(), (std::vector<int>{vxscroll_right, vxscroll_hpos}));
    EXPECT_EQ(owner.calls.back().value, 100);
}

// Ending a held arrow or a drag: whatever ends it gives the mouse back and stops the timer.
TEST_F(ScrollBar, ClosingOrCancellingWhileHeldReleasesTheMouseAndTheRepeat)
{
    const std::function<void(vxScrollBar&)> enders[] = {
        [](vxScrollBar& b) { b.close(); },
        [](vxScrollBar& b) { b.cancel(); },
        [&](vxScrollBar& b) { send(b, vxev_pointerleft); },
    };
    for (const auto& end : enders) {
        for (bool arrow : {true, false}) {
            parent.requests.clear();
            owner.calls.clear();
            vxScrollBar b;
            open(b);
            b.setVSize(10);
            if (arrow)
                send(b, vxev_leftdown, in(b.downX), in(b.downY));
            else
                send(b, vxev_leftdown, b.vBarX + 5, b.vThumbTop + 2);
            // The bar holds the mouse, so that a release outside the window still reaches it.
            EXPECT_EQ(parent.count(vxreq_capture), 1);
            EXPECT_TRUE(b.head.captured);
            end(b);
            EXPECT_EQ(parent.count(vxreq_release), 1);
            EXPECT_FALSE(b.head.captured);
            EXPECT_FALSE(b.downPressed || b.vGrabbed);
            vxtest_wait(1000);
            EXPECT_TRUE(owner.calls.empty());
        }
    }
}

TEST_F(ScrollBar, AnOwnerMayFreeTheBarInItsReport)
{
    // The report comes from the repeat timer, an arrow's release, a thumb's move.
    for (int code : {vxev_timer, vxev_leftup, vxev_mousemove}) {
        auto b = std::make_unique<vxScrollBar>();
        open(*b);
        b->setVSize(10);
        bool thumb = code == vxev_mousemove;
        int x = thumb ? b->vBarX + 5 : in(b->downX), y = thumb ? b->vThumbTop + 2 : in(b->downY);
        send(*b, vxev_leftdown, x, y);
        owner.react = [&] { b.reset(); };
        if (code == vxev_timer)
            vxtest_wait(600);
        else
            send(*b, code, x, y + (thumb ? 30 : 0));
        EXPECT_EQ(b, nullptr);
        EXPECT_EQ(owner.calls.size(), 1u);
        owner.react = nullptr;
        owner.calls.clear();
    }
}

} // namespace
