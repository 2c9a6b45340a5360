// The view: content and scroll bars, routing of pointer, wheel and keys to its children,
// the keyboard focus among them, scrolling, the requests it answers and its draw commands.
#include "vexa/core/app/events.h"
#include "vexa/core/image/drawcmd.h"
#include "vexa/core/image/image.h"
#include "vexa/core/image/target.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/element/redraw.h"
#include "vexa/gui/tests/support/element.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/parent.h"
#include "vexa/gui/view/view.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace {

bool received(const vxtest_element& e, int code)
{
    auto c = e.codes();
    return std::find(c.begin(), c.end(), code) != c.end();
}

struct View : testing::Test {
    void SetUp() override
    {
        vxplat_start();
        vxcurwin_reset();
        vxredraw_clear();
        vxevent_setscreenoutput(true);
        vxtest_queued();
        parent.select();
    }
    void TearDown() override
    {
        vxtest_queued();
        vxcurwin_reset();
    }
    // Opens the view in the parent and makes it current.
    void open(vxView& v, const char* options)
    {
        parent.select();
        ASSERT_TRUE(v.openText(options));
        v.select();
    }
    // An event to the view from its parent, at a parent position.
    void send(vxView& v, int code, int a1 = 0, int a2 = 0) { parent.send(v.head.parentHandle, code, a1, a2); }
    vxtest_parent parent{400, 300, 0x336699};
};

TEST_F(View, ContentCentringAndScrollBarsFollowTheContentSize)
{
    struct Case {
        int cw, ch;
        bool vbar, hbar;
        int offsetX, offsetY;
    };
    const Case cases[] = {
        {200, 100, false, false, 0, 0},
        {221, 121, false, false, 0, 0},   // up to 21 pixels larger: no bar
        {200, 122, true, false, 0, 0},
        {222, 100, false, true, 0, 0},
        {222, 110, true, true, 0, 0},     // the horizontal bar takes room from the height
        {100, 50, false, false, 50, 25},  // smaller: centred
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cw << " x " << c.ch);
        vxView v;
        char options[80];
        std::snprintf(options, sizeof options, "x=10,y=20,xs=200,ys=100,pxs=%d,pys=%d", c.cw, c.ch);
        open(v, options);
        EXPECT_EQ(v.scrollBar.verticalShown, c.vbar);
        EXPECT_EQ(v.scrollBar.horizontalShown, c.hbar);
        EXPECT_EQ(v.offsetX, c.offsetX);
        EXPECT_EQ(v.offsetY, c.offsetY);
        EXPECT_EQ(v.getWidth(), c.cw - (c.vbar ? 15 : 0));
        EXPECT_EQ(v.getHeight(), c.ch - (c.hbar ? 15 : 0));
        EXPECT_EQ(parent.pixel(10 + 5, 20 + 5), 0x000000);   // no background word: black
    }
}

TEST_F(View, PaintCopiesTheVisibleContentAndAsksForTheScreen)
{
    vxView v;
    open(v, "x=10,y=20,xs=100,ys=50,pxs=100,pys=500,bgcolor=ffffff");
    vxg_fillrect(0, 200, 100, 10, 0xFF0000);
    v.scrollDown(200);
    EXPECT_EQ(v.scrollY, 200);
    EXPECT_EQ(parent.pixel(15, 20), 0xFF0000);   // content row 200 at the view's top
    EXPECT_EQ(parent.pixel(15, 30), 0xFFFFFF);
    const auto copies = parent.of(vxreq_copy);
    ASSERT_FALSE(copies.empty());
    EXPECT_EQ(copies.back().a[0], 10 - 2);   // the view's rectangle grown by 2
    EXPECT_EQ(copies.back().a[2], 100 + 4);
}

TEST_F(View, PointerEventsReachTheChildrenUnderThePointerInContentCoordinates)
{
    vxView v;
    open(v, "x=10,y=20,xs=200,ys=100,pxs=200,pys=400");
    vxtest_element a, b, c;
    a.openText("x=10,y=10,xs=20,ys=10");
    b.openText("x=20,y=12,xs=20,ys=10");   // overlaps a
    c.openText("x=100,y=300,xs=20,ys=10");
    struct Case {
        int cx, cy;   // content position
        bool a, b, c;
    };
    const Case cases[] = {
        {10, 15, false, false, false},   // a's left edge pixel does not count
        {11, 15, true, false, false},
        {20, 15, true, false, false},    // b's left edge
        {30, 15, false, true, false},    // a's right edge (x + xs) neither
        {25, 15, true, true, false},     // both overlapping children
        {25, 10, false, false, false},   // a's top edge
        {105, 305, false, false, true},  // scrolled into view below
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.cx << ", " << k.cy);
        for (auto* e : {&a, &b, &c})
            e->events.clear();
        int scroll = k.cy > 100 ? 250 : 0;
        v.scrollToY(0);
        v.scrollDown(scroll);
        send(v, vxev_leftdown, 10 + k.cx, 20 + k.cy - v.scrollY);
        EXPECT_EQ(received(a, vxev_leftdown), k.a);
        EXPECT_EQ(received(b, vxev_leftdown), k.b);
        EXPECT_EQ(received(c, vxev_leftdown), k.c);
        for (auto* e : {&a, &b, &c})
            if (received(*e, vxev_leftdown)) {
                EXPECT_EQ(e->events.back().a.a1, k.cx);
                EXPECT_EQ(e->events.back().a.a2, k.cy);
            }
        send(v, vxev_leftup, 10 + k.cx, 20 + k.cy - v.scrollY);
    }
}

TEST_F(View, FiresItsMouseCodesExceptForPressesAboveIt)
{
    vxView v;
    open(v, "x=10,y=20,xs=200,ys=100");
    vxtest_queued();
    send(v, vxev_leftdown, 50, 60);
    send(v, vxev_rightup, 300, 250);   // right of and below the view: still its code
    send(v, vxev_leftdown, 50, 5);     // above it: nothing
    send(v, vxev_middledouble, 50, 60);
    send(v, vxev_mousemove, 30, 40);
    EXPECT_EQ(vxtest_queued(), (std::vector<int>{v.head.codes[vxviewcode_leftdown], v.head.codes[vxviewcode_rightup],
                                          v.head.codes[vxviewcode_move]}));
    EXPECT_EQ(v.mouseX, 20);
    EXPECT_EQ(v.mouseY, 20);
    EXPECT_EQ(v.content->mousex, 20);
    EXPECT_EQ(vxg_view(), &v);
}

// A press that follows no move says where the pointer is: the last position comes from
// every pointer event, the buttons' included.
TEST_F(View, ThePointerPositionComesFromButtonsAsFromMoves)
{
    vxView v;
    open(v, "x=10,y=20,xs=200,ys=100");
    struct Step {
        int code, x, y;
    } steps[] = {{vxev_leftdown, 50, 60}, {vxev_leftup, 70, 90}, {vxev_rightdown, 15, 25},
                 {vxev_rightup, 300, 250}, {vxev_middledown, 40, 30}, {vxev_leftdouble, 60, 80},
                 {vxev_middledouble, 55, 45}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.code);
        send(v, s.code, s.x, s.y);
        EXPECT_EQ(v.getMouseX(), s.x - 10);
        EXPECT_EQ(v.getMouseY(), s.y - 20);
        EXPECT_EQ(v.content->mousex, s.x - 10);
        EXPECT_EQ(v.content->mousey, s.y - 20);
    }
}

TEST_F(View, HoverFollowsThePointerFromChildToChild)
{
    vxView v;
    open(v, "x=0,y=0,xs=200,ys=100");
    vxtest_element a, b;
    a.openText("x=10,y=10,xs=20,ys=20");
    b.openText("x=50,y=10,xs=20,ys=20");
    send(v, vxev_mousemove, 15, 15);
    send(v, vxev_mousemove, 55, 15);
    send(v, vxev_mousemove, 150, 80);
    EXPECT_EQ(a.codes(), (std::vector<int>{vxev_mousemove, vxev_pointerentered, vxev_pointerleft}));
    EXPECT_EQ(b.codes(), (std::vector<int>{vxev_mousemove, vxev_pointerentered, vxev_pointerleft}));
    EXPECT_EQ(v.hoveredChild, -1);
}

TEST_F(View, TabEscapeAndClicksMoveTheKeyboardFocus)
{
    vxView v;
    open(v, "x=0,y=0,xs=200,ys=100");
    vxtest_element a, skip, b, own;
    a.openText("x=10,y=10");
    skip.openText("x=40,y=10,nokeyfocus");
    b.openText("x=70,y=10");
    own.openText("x=100,y=10");
    v.children[size_t(own.head.parentHandle)].takesTab = true;

    send(v, vxev_keydown, vxkey_tab);   // no focus yet: from the first entry on
    EXPECT_TRUE(a.head.focused);
    send(v, vxev_keydown, vxkey_tab);   // skips the one without key focus
    EXPECT_FALSE(a.head.focused);
    EXPECT_TRUE(b.head.focused);
    EXPECT_FALSE(skip.head.focused);
    send(v, vxev_keydown, vxkey_tab);
    EXPECT_TRUE(own.head.focused);
    send(v, vxev_keydown, vxkey_tab);   // its own Tab: the focus stays
    EXPECT_TRUE(own.head.focused);
    EXPECT_EQ(own.events.back().code, vxev_keydown);
    send(v, vxev_keydown, vxkey_escape);
    EXPECT_FALSE(own.head.focused);
    EXPECT_EQ(v.focusedChild, -1);

    EXPECT_TRUE(b.requestFocus());   // 8010
    EXPECT_EQ(v.focusedChild, b.head.parentHandle);
    send(v, vxev_leftdown, 190, 90);   // on empty content
    EXPECT_FALSE(b.head.focused);
    EXPECT_EQ(v.focusedChild, -1);
}

TEST_F(View, TabWithOneChildOffersItTheFocusOnlyWhenItTakesIt)
{
    for (const char* options : {"x=10,y=10", "x=10,y=10,nokeyfocus"}) {
        vxView v;
        open(v, "x=0,y=0,xs=200,ys=100");
        vxtest_element e;
        e.openText(options);
        send(v, vxev_keydown, vxkey_tab);
        bool takes = e.head.noKeyFocus == false;
        EXPECT_EQ(e.head.focused, takes);
        EXPECT_EQ(v.focusedChild, takes ? 0 : -1);
        EXPECT_EQ(received(e, vxev_focusin), takes);
        e.close();                         // the entry is free now
        send(v, vxev_keydown, vxkey_tab);   // nothing to offer it to
        EXPECT_EQ(v.focusedChild, -1);
    }
}

TEST_F(View, WheelAndKeysGoToTheFocusedChildOrScrollTheView)
{
    vxView v;
    open(v, "x=0,y=0,xs=200,ys=100,pxs=200,pys=1000");
    vxtest_element e;
    e.openText("x=10,y=10");
    vxtest_queued();
    send(v, vxev_wheeldown, 50, 50);
    EXPECT_EQ(v.scrollY, 50);   // a twentieth of the content
    send(v, vxev_keydown, vxkey_down);
    EXPECT_EQ(v.scrollY, 100);
    send(v, vxev_keydown, vxkey_up);
    send(v, vxev_wheelup, 50, 50);
    EXPECT_EQ(v.scrollY, 0);
    EXPECT_EQ(vxtest_queued(), (std::vector<int>{v.head.codes[vxviewcode_wheeldown], v.head.codes[vxviewcode_wheelup]}));

    ASSERT_TRUE(e.requestFocus());
    e.events.clear();
    send(v, vxev_wheeldown, 50, 50);
    send(v, vxev_keydown, vxkey_down);
    send(v, vxev_paste);
    EXPECT_EQ(v.scrollY, 0);
    EXPECT_EQ(e.codes(), (std::vector<int>{vxev_wheeldown, vxev_keydown, vxev_paste}));

    vxView still;
    open(still, "x=0,y=0,xs=200,ys=100,pxs=200,pys=1000,nokeyscroll");
    send(still, vxev_keydown, vxkey_down);
    EXPECT_EQ(still.scrollY, 0);
}

TEST_F(View, ScrollPositionsOfTheBarFollowTheOffset)
{
    vxView v;
    open(v, "x=0,y=0,xs=200,ys=200,pxs=200,pys=1000,nohorizontalscrollbar");
    vxtest_element e;
    e.openText("x=10,y=10");
    struct Case {
        int offset, position;
    };
    for (const Case& c : {Case{400, 50}, Case{800, 100}, Case{0, 0}}) {
        v.scrollDown(c.offset - v.scrollY);
        v.scrollUp(v.scrollY - c.offset);
        EXPECT_EQ(v.scrollY, c.offset);
        EXPECT_EQ(v.scrollBar.vPos, c.position);
    }
    // At the top, up changes nothing but still tells the parent.
    parent.requests.clear();
    e.events.clear();
    v.scrollUp(10);
    EXPECT_EQ(parent.count(vxreq_scrolled), 1);
    EXPECT_TRUE(e.events.empty());
    // To a bar position: the offset follows, the children learn of it.
    v.scrollToY(50);
    EXPECT_EQ(v.scrollY, 400);
    ASSERT_FALSE(e.events.empty());
    EXPECT_EQ(e.events.back().code, vxev_scrolled);
    EXPECT_EQ(e.events.back().a.a2, 400);
}

TEST_F(View, ItsScrollBarScrollsIt)
{
    vxView v;
    open(v, "x=10,y=20,xs=200,ys=200,pxs=200,pys=1000");
    const vxScrollBar& b = v.scrollBar;
    send(v, vxev_leftdown, b.downX + 1, b.downY + 1);
    send(v, vxev_leftup, b.downX + 1, b.downY + 1);
    EXPECT_EQ(v.scrollY, 50);   // a line: a twentieth
    send(v, vxev_leftup, b.vBarX + 5, b.downY - 2);
    EXPECT_EQ(v.scrollY, 250);   // a page: a fifth
    int y = b.vThumbTop + 2;
    send(v, vxev_leftdown, b.vBarX + 5, y);
    send(v, vxev_mousemove, b.vBarX + 5, y + 1000);
    send(v, vxev_leftup, b.vBarX + 5, y + 1000);
    EXPECT_EQ(v.scrollY, 800);
}

// A child's repaint copies only its rectangle to the parent's map: the bar is painted again
// where that copy covered it, and wherever it changed since it was last painted.
TEST_F(View, ItsScrollBarShowsAfterChildRepaintsThatCoverItOrWhenItChanged)
{
    vxView v;
    open(v, "x=10,y=20,xs=200,ys=100,pxs=200,pys=1000,bgcolor=ffffff");
    const vxScrollBar& b = v.scrollBar;
    ASSERT_TRUE(b.verticalShown);
    int x = b.vBarX + b.vThickness / 2;   // the middle of the bar's column
    int thumbY = b.vThumbTop + b.vThumbLength / 2, trackY = b.downY - 3;
    int face = parent.pixel(x, thumbY), track = parent.pixel(x, trackY);
    ASSERT_NE(face, track);

    vxtest_element under;   // reaches under the bar
    under.openText("x=170,y=0,xs=30,ys=100");
    under.paint();
    EXPECT_EQ(parent.pixel(x, thumbY), face);
    EXPECT_EQ(parent.pixel(x, trackY), track);

    // The thumb moved to the end without a paint; a repaint beside the bar shows it.
    v.scrollBar.setVPos(100);
    vxtest_element beside;
    beside.openText("x=10,y=10,xs=20,ys=10");
    beside.paint();
    EXPECT_EQ(parent.pixel(x, trackY), face);
    EXPECT_EQ(parent.pixel(x, thumbY), track);
}

// A child's repaint that reaches under the bars (one, the other, both with the corner between
// them) leaves the parent's map as a repaint of the whole view would: the bars as painted,
// the child's new colour everywhere else it reaches.
TEST_F(View, ChildRepaintsUnderTheBarsLeaveThePictureOfAWholeRepaint)
{
    struct Case {
        const char* options;
        bool vertical, horizontal;
    };
    const Case cases[] = {
        {"x=10,y=20,xs=200,ys=100,pxs=200,pys=1000,nohorizontalscrollbar,bgcolor=ffffff", true, false},
        {"x=10,y=20,xs=200,ys=100,pxs=1000,pys=100,noverticalscrollbar,bgcolor=ffffff", false, true},
        {"x=10,y=20,xs=200,ys=100,pxs=1000,pys=1000,bgcolor=ffffff", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        vxView v;
        open(v, c.options);
        ASSERT_EQ(v.scrollBar.verticalShown, c.vertical);
        ASSERT_EQ(v.scrollBar.horizontalShown, c.horizontal);
        vxtest_element under;   // the whole content in sight, bars and corner included
        under.openText("x=0,y=0,xs=200,ys=100");
        under.paint();
        under.paintColour = 0xFF0000;
        under.paint();
        std::vector<int> afterChild;
        for (int y = 0; y < 300; y++)
            for (int x = 0; x < 400; x++)
                afterChild.push_back(parent.pixel(x, y));
        v.paint();
        int differ = 0;
        for (int y = 0, i = 0; y < 300; y++)
            for (int x = 0; x < 400; x++, i++)
                differ += afterChild[size_t(i)] != parent.pixel(x, y);
        EXPECT_EQ(differ, 0);
        EXPECT_EQ(parent.pixel(15, 25), 0xFF0000);
    }
}

TEST_F(View, ShowChildBringsItsCornerIntoViewForAnySize)
{
    vxevent_setscreenoutput(true);
    struct Case {
        const char* view;
        int childY;
        int scrollY;
    };
    const Case cases[] = {
        {"x=0,y=0,xs=200,ys=100,pxs=200,pys=1000", 450, 350},   // steps of 50
        {"x=0,y=0,xs=200,ys=1,pxs=200,pys=1000", 700, 699},     // a step of at least 1 ends
        {"x=0,y=0,xs=200,ys=0,pxs=200,pys=1000", 700, 0},       // no height: nothing to show
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.view);
        vxView v;
        open(v, c.view);
        vxtest_element e;
        char options[40];
        std::snprintf(options, sizeof options, "x=10,y=%d", c.childY);
        e.openText(options);
        e.scrollIntoView();
        EXPECT_EQ(v.scrollY, c.scrollY);
    }
    vxView v;
    open(v, "x=0,y=0,xs=200,ys=100,pxs=200,pys=1000");
    vxtest_element e;
    e.openText("x=10,y=900");
    vxgui_freeze();
    e.scrollIntoView();
    vxgui_unfreeze();
    EXPECT_EQ(v.scrollY, 0);
    e.scrollIntoView();   // not while frozen
    EXPECT_EQ(v.scrollY, 800);
    EXPECT_EQ(v.scrollBar.vPos, (800 * 100 + 100) / 900);
}

TEST_F(View, RequestsWithHandlesOutsideTheTableChangeNothing)
{
    vxView v;
    open(v, "x=0,y=0,xs=200,ys=100,pxs=200,pys=1000");
    vxtest_element e, gone;
    e.openText("x=10,y=10");
    gone.openText("x=50,y=50");
    int freed = gone.head.parentHandle;
    gone.close();
    for (intptr_t handle : {-1, freed, 2, 1000}) {
        SCOPED_TRACE(handle);
        vxcall(vxelem_eventcallback, &v.head, vxreq_move, handle, 1, 1, 1, 1);
        EXPECT_EQ(vxcall(vxelem_eventcallback, &v.head, vxreq_focus, handle), 0);
        vxcall(vxelem_eventcallback, &v.head, vxreq_show, handle);
        vxcall(vxelem_eventcallback, &v.head, vxreq_ownscrollbar, handle, 1);
        vxcall(vxelem_eventcallback, &v.head, vxreq_capture, handle);
        EXPECT_EQ(v.focusedChild, -1);
        EXPECT_EQ(v.capturedChild, -1);
        EXPECT_EQ(v.scrollY, 0);
    }
    EXPECT_EQ(v.children.size(), 2u);
    EXPECT_FALSE(v.children[size_t(freed)].inUse);
    EXPECT_EQ(v.children[0].x, 10);
}

TEST_F(View, ARemovedChildLeavesNoFocusCaptureOrHoverBehind)
{
    vxView v;
    open(v, "x=0,y=0,xs=200,ys=100");
    vxtest_element e;
    e.openText("x=10,y=10");
    ASSERT_TRUE(e.requestFocus());
    send(v, vxev_mousemove, 15, 15);
    e.captureMouse();
    EXPECT_EQ(v.capturedChild, 0);
    EXPECT_EQ(v.hoveredChild, 0);
    int releases = parent.count(vxreq_release);
    e.close();
    EXPECT_EQ(v.focusedChild, -1);
    EXPECT_EQ(v.capturedChild, -1);
    EXPECT_EQ(v.hoveredChild, -1);
    EXPECT_EQ(parent.count(vxreq_release), releases + 1);   // the view gives the mouse back
    // The next child takes the free entry and gets nothing meant for the old one.
    vxtest_element next;
    next.openText("x=100,y=50");
    EXPECT_EQ(next.head.parentHandle, 0);
    send(v, vxev_keydown, 'a');
    send(v, vxev_mousemove, 150, 80);
    EXPECT_FALSE(received(next, vxev_keydown));
    EXPECT_FALSE(received(next, vxev_pointerleft));
}

TEST_F(View, ACapturedChildGetsEveryPointerEvent)
{
    vxView v;
    open(v, "x=0,y=0,xs=200,ys=100");
    vxtest_element a, b;
    a.openText("x=10,y=10");
    b.openText("x=100,y=10");
    a.captureMouse();
    EXPECT_EQ(parent.of(vxreq_capture).back().a[0], v.head.parentHandle);
    send(v, vxev_leftdown, 105, 15);
    send(v, vxev_mousemove, 150, 5);
    EXPECT_EQ(a.codes(), (std::vector<int>{vxev_leftdown, vxev_mousemove}));
    EXPECT_TRUE(b.events.empty());
    a.releaseMouse();
    send(v, vxev_leftdown, 105, 15);
    EXPECT_TRUE(received(b, vxev_leftdown));
}

// A child may close or free the view, or itself, from inside any routing loop.
TEST_F(View, AChildThatClosesOrFreesTheViewStopsTheRouting)
{
    struct Case {
        int code, a1, a2;
        bool focus;
        int childCode;   // what the first child receives
    };
    const Case cases[] = {
        {vxev_leftdown, 15, 15, false, vxev_leftdown},
        {vxev_mousemove, 15, 15, false, vxev_mousemove},
        {vxev_keydown, 'x', 0, true, vxev_keydown},
        {vxev_wheelup, 15, 15, true, vxev_wheelup},
        {vxev_keydown, vxkey_tab, 0, false, vxev_focusin},
        {vxev_pointerleft, 0, 0, false, vxev_pointerleft},
        {vxev_paste, 0, 0, true, vxev_paste},
        {vxev_resize, 5, 5, false, vxev_parentresized},
    };
    for (bool free : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.code << (free ? " free" : " close"));
            auto v = std::make_unique<vxView>();
            open(*v, "x=0,y=0,xs=200,ys=100");
            vxtest_element first, second;
            first.openText("x=10,y=10");
            second.openText("x=11,y=11");   // under the same point
            if (c.focus) {
                ASSERT_TRUE(first.requestFocus());
            }
            first.react = [&](vxtest_element& e, int code, const vxEventArgs&) -> intptr_t {
                if (code == vxev_close)
                    e.close();
                else if (code == c.childCode && free)
                    v.reset();
                else if (code == c.childCode)
                    v->close();
                return code == vxev_focusin;
            };
            send(*v, c.code, c.a1, c.a2);
            if (free)
                EXPECT_EQ(v, nullptr);
            else
                EXPECT_FALSE(v->head.isOpen);
            first.react = nullptr;
        }
    }
}

TEST_F(View, ClosingSendsCloseToEveryChildAndLeavesTheRegistries)
{
    vxView v;
    open(v, "x=0,y=0,xs=200,ys=100");
    vxtest_element a, b;
    a.openText("x=10,y=10");
    b.openText("x=50,y=10");
    int code = v.head.codes[0];
    v.close();
    EXPECT_FALSE(a.head.isOpen);
    EXPECT_FALSE(b.head.isOpen);
    EXPECT_TRUE(v.children.empty());
    EXPECT_EQ(vxgraphic_handler(), nullptr);
    EXPECT_NE(v.head.codes[0], code);
    EXPECT_EQ(parent.children_in_use(), 0);
    void* object = nullptr;
    ASSERT_TRUE(vxcurwin_get(nullptr, &object, nullptr, nullptr));
    EXPECT_EQ(object, &parent);
}

// The draw commands are the image's: the same commands give the same pixels on both.
TEST_F(View, DrawCommandsDrawAsOnAnImageAndRepaintOnceLater)
{
    vxView v;
    open(v, "x=0,y=0,xs=120,ys=80,pxs=120,pys=80");
    vxImage img("xs=120,ys=80,bgcolor=000000");
    v.setFontId(img.font);
    static const char* const xpm[] = {"2 2 2 1", "a c #FF00FF", "b c #00FFFF", "ab", "ba"};
    auto both = [&](int code, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0, intptr_t a4 = 0, intptr_t a5 = 0,
                    intptr_t a6 = 0, intptr_t a7 = 0) {
        intptr_t r1 = vxcall(vxelem_eventcallback, &v.head, code, a1, a2, a3, a4, a5, a6, a7);
        intptr_t r2 = vxcall(vxImage::eventCallback, &img, code, a1, a2, a3, a4, a5, a6, a7);
        EXPECT_EQ(r1, r2) << code;
    };
    both(vxdc_fillrect, 5, 5, 30, 20, 0x00FF00);
    both(vxdc_line, 0, 79, 119, 0, 0xFFFFFF);
    both(vxdc_fillcircle, 80, 40, 15, 0x0000FF);
    both(vxdc_shadowrect, 40, 50, 20, 10, 0xFF8000);
    both(vxdc_text, 2, 60, 0xFFFF00, reinterpret_cast<intptr_t>("Hallo"));
    both(vxdc_centertext, 30, 0xFFFFFF, reinterpret_cast<intptr_t>("Mitte"));
    both(vxdc_putxpm, 100, 2, reinterpret_cast<intptr_t>(xpm), 0);
    both(vxdc_textwidth, reinterpret_cast<intptr_t>("Hallo"));
    both(vxdc_getpixel, 10, 10);
    for (int y = 0; y < 80; y++)
        for (int x = 0; x < 120; x++)
            ASSERT_EQ(vxpxmap_getpixel(v.content, x, y), vxpxmap_getpixel(&img.pxmap, x, y)) << x << "," << y;
    // The view's own answers.
    EXPECT_EQ(vxcall(vxelem_eventcallback, &v.head, vxdc_view), reinterpret_cast<intptr_t>(&v));
    EXPECT_EQ(vxcall(vxelem_eventcallback, &v.head, vxdc_pxmap), reinterpret_cast<intptr_t>(v.content));
    EXPECT_EQ(vxredraw_waiting(), 1);   // one repaint, however many commands came
}

// Draw command 1039 copies the visible part of a content rectangle, for any coordinates
// (sums near the int range's ends overflowed).
TEST_F(View, APaintedRectangleIsItsVisiblePartForAnyCoordinates)
{
    vxView v;
    open(v, "x=10,y=20,xs=100,ys=50,pxs=100,pys=500,bgcolor=0000ff");
    v.scrollDown(200);
    const std::vector<std::vector<intptr_t>> none;
    const struct {
        int x, y, w, h;
        std::vector<std::vector<intptr_t>> copies;   // on the parent: x, y, w, h
    } cases[] = {
        {2, 203, 5, 4, {{10 + 2, 20 + 3, 5, 4}}},
        {-3, 190, 8, 15, {{10, 20, 5, 5}}},
        {98, 247, INT_MAX, INT_MAX, {{10 + 98, 20 + 47, 2, 3}}},
        {-10, 201, INT_MAX, 3, {{10, 20 + 1, 100, 3}}},
        {INT_MAX, 200, 10, 10, none},
        {INT_MAX - 5, INT_MAX - 5, INT_MAX, INT_MAX, none},
        {INT_MIN, INT_MIN, INT_MAX, INT_MAX, none},
        {0, 0, 10, 10, none},   // scrolled out of sight
    };
    for (const auto& c : cases)
        EXPECT_EQ(parent.paintRectCopies(&v.head, c.x, c.y, c.w, c.h), c.copies) << c.x << ", " << c.y;
}

// File names and option texts of the commands are used as they stand.
TEST_F(View, SaveAndLoadCommandsTakeTheirTextAsItStands)
{
    vxView v;
    open(v, "x=0,y=0,xs=20,ys=10,bgcolor=ff0000");
    std::string name = std::string(VEXA_BINARY_DIR) + "/view_%s%n%d.ppm";
    std::remove(name.c_str());
    EXPECT_EQ(vxcall(vxelem_eventcallback, &v.head, vxdc_save, reinterpret_cast<intptr_t>(name.c_str())), 1);
    vxView w;
    open(w, "x=0,y=20,xs=20,ys=10");
    EXPECT_EQ(vxcall(vxelem_eventcallback, &w.head, vxdc_load, 0, 0, reinterpret_cast<intptr_t>(name.c_str())), 1);
    EXPECT_EQ(vxpxmap_getpixel(w.content, 5, 5), 0xFF0000);
    std::remove(name.c_str());
}

} // namespace
