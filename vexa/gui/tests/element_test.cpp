// The element block, through the fake element and the recording parent.
#include "vexa/core/app/events.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/font/font.h"
#include "vexa/core/image/target.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/element/redraw.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/tests/support/element.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/parent.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Block : testing::Test {
    void SetUp() override
    {
        // Starts from a known global state: platform started, no current window, no pending
        // redraws, and an empty event queue, so nothing a previous test left behind leaks into
        // this one.
        vxplat_start();
        vxcurwin_reset();
        vxredraw_clear();
        // The returned list of queued codes is discarded; the call is made only to empty the
        // queue.
        vxtest_queued();
        // Must follow vxcurwin_reset, since the reset would clear the selection again; elements
        // opened in the test attach to this parent.
        parent.select();
    }
    void TearDown() override
    {
        // Drains whatever the test left queued so the next test's queue checks start empty.
        vxtest_queued();
        vxcurwin_reset();
    }
    // A 200 by 100 parent filled with 0x123456; the per-cent and background checks below depend on
    // these numbers, e.g. ys=40% gives 40 and the default transparent colour is 0x123456.
    vxtest_parent parent{200, 100, 0x123456};
};

// A user callback that records what it receives.
struct Received {
    // One entry per call, the code first and then all eight arguments, so a whole call is compared
    // as one vector.
    std::vector<std::vector<intptr_t>> calls;   // code, a1..a8
    // Matches the element's userCallback signature; data is the Received object placed in
    // userData, and it always answers 0.
    static intptr_t callback(void* data, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5,
                             intptr_t a6, intptr_t a7, intptr_t a8)
    {
        static_cast<Received*>(data)->calls.push_back({code, a1, a2, a3, a4, a5, a6, a7, a8});
        return 0;
    }
};

// Reset to zero before each check so the count covers one fire only.
int g_notified = 0;
void count_notify()
{
    g_notified++;
}

TEST_F(Block, OpenTakesTheCurrentParentTheSchemeAndTheElementWords)
{
    vxtest_element e;
    e.labelled = true;
    // With labelled set, the first word becomes the label, and the unknown word url=x is left in
    // rest with its leading comma.
    ASSERT_TRUE(e.openText("Hello,x=10,y=5,xs=30,ys=8,border,font=8x16,nofocus,grey,bgcolor=ff0000,"
                           "col=00ff00,transcolor=0000ff,url=x"));
    const vxElementHeader& h = e.head;
    EXPECT_TRUE(h.isOpen);
    EXPECT_EQ(e.label, "Hello");
    EXPECT_EQ(e.rest, ",url=x");
    EXPECT_EQ(h.parentPxmap, &parent.pxmap);
    EXPECT_EQ(h.parentData, &parent);
    // The bare word border sets a border of 2.
    EXPECT_EQ(h.border, 2);
    EXPECT_EQ(h.fontId, vxfont_builtin_8x16());
    EXPECT_TRUE(h.noKeyFocus);
    EXPECT_TRUE(h.greyed);
    EXPECT_EQ(h.bgColor, 0xFF0000);
    EXPECT_EQ(h.textColor, 0x00FF00);
    EXPECT_EQ(h.transparentColor, 0x0000FF);
    // The header's own order of the scheme.
    const int order[] = {vxcolor_grey,     vxcolor_light,   vxcolor_dark,   vxcolor_white,
                         vxcolor_black,    vxcolor_text,    vxcolor_textgrey, vxcolor_textsel,
                         vxcolor_darkc0,   vxcolor_verylight, vxcolor_blue};
    // order must hold at least vxes_count entries; the streamed index names the failing slot.
    for (int i = 0; i < vxes_count; i++)
        EXPECT_EQ(h.scheme[i], vxcolor_get(order[i])) << i;

    // Registered with its rectangle, callback and flags (no key focus), then painted.
    ASSERT_EQ(parent.count(vxreq_register), 1);
    // Register arguments: a[0] the event callback, a[1] the header, then x, y, xs, ys and the
    // attach flags; nofocus leaves the key flag out.
    vxtest_request r = parent.of(vxreq_register)[0];
    EXPECT_EQ(r.a[0], reinterpret_cast<intptr_t>(&vxelem_eventcallback));
    EXPECT_EQ(r.a[1], reinterpret_cast<intptr_t>(&e.head));
    EXPECT_EQ(std::vector<intptr_t>(r.a + 2, r.a + 7), (std::vector<intptr_t>{10, 5, 30, 8, vxattach_mouse | vxattach_hover}));
    // The first child registered with this parent gets handle 0.
    EXPECT_EQ(h.parentHandle, 0);
    EXPECT_EQ(parent.pixel(10, 5), e.paintColour);
    EXPECT_EQ(parent.pixel(9, 5), 0x123456);
    ASSERT_EQ(parent.count(vxreq_copy), 1);
    vxtest_request c = parent.of(vxreq_copy)[0];
    // The copied rectangle includes the border of 2 on each side: 10-2=8, 5-2=3, 30+4=34, 8+4=12.
    EXPECT_EQ(std::vector<intptr_t>(c.a, c.a + 4), (std::vector<intptr_t>{8, 3, 34, 12}));

    // Without a transparent colour word the parent's background is the transparent colour.
    vxgui_setdefaultfont(vxfont_builtin_5x7());
    // Reopens the same element without a close, under a different default font.
    e.openText("Again,x=1");
    vxgui_setdefaultfont(-2);
    EXPECT_EQ(e.head.transparentColor, 0x123456);
    EXPECT_EQ(e.head.fontId, vxfont_builtin_5x7());
    EXPECT_EQ(e.head.border, 0);
    EXPECT_EQ(parent.children_in_use(), 1);   // the reopen let go of the first entry
}

// Clearing the current window leaves no parent for the element to attach to.
TEST_F(Block, WithoutAParentOpenFailsAndRequestsGoNowhere)
{
    vxcurwin_reset();
    vxtest_element e;
    EXPECT_FALSE(e.openText("x=1,y=1"));
    EXPECT_FALSE(e.head.isOpen);
    // Every request of the block is safe without a parent and answers nothing.
    e.attach(true, true, true, false, false);
    EXPECT_EQ(e.head.parentHandle, 0);
    e.relayout();
    e.invalidate();
    e.scrollIntoView();
    e.captureMouse();
    // The local captured flag is still set even though no parent heard the capture.
    EXPECT_TRUE(e.head.captured);
    e.releaseMouse();
    e.detach();
    EXPECT_FALSE(e.requestFocus());
    // With no parent, a width request answers 0.
    EXPECT_EQ(vxelem_request(&e.head, vxreq_width), 0);
}

TEST_F(Block, OptionTextIsFormattedOnceAndReadyTextIsNotAFormat)
{
    vxtest_element e;
    e.labelled = true;
    // The option text is formatted once: %s is replaced by the argument verbatim and %% becomes %,
    // giving ys=40%.
    ASSERT_TRUE(e.open("%s,x=%d,ys=%d%%", "50%s and %n", 7, 40));
    EXPECT_EQ(e.label, "50%s and %n");   // the argument is never read as a format
    EXPECT_EQ(e.head.geometry.x, 7);
    EXPECT_EQ(e.head.geometry.ys, 40);   // 40 per cent of 100

    // openText takes ready text, so %d is kept as two literal characters.
    ASSERT_TRUE(e.openText("100%d sure,x=3"));
    EXPECT_EQ(e.label, "100%d sure");

    // Data placed through vxcfgstr_quote stays one word, commas and per cent signs kept.
    std::string data = vxcfgstr_quote("Save, then 100%d");
    ASSERT_TRUE(e.openText((data + ",x=4").c_str()));
    EXPECT_EQ(e.label, "Save, then 100%d");
    EXPECT_EQ(e.head.geometry.x, 4);

    // A 5000-character label passes through the formatted path and comes back whole.
    std::string longlabel(5000, 'a');   // far beyond the old 1000 characters
    ASSERT_TRUE(e.open("%s,x=%d", longlabel.c_str(), 9));
    EXPECT_EQ(e.label, longlabel);
    EXPECT_EQ(e.head.geometry.x, 9);
}

TEST_F(Block, FireGoesToTheCallbackOrTheQueueAndNotifiesForTheMainCode)
{
    vxtest_element e;
    ASSERT_TRUE(e.openText("x=1"));
    // codes[0] is the main code; codes[3] stands for any other code the element owns.
    const int main = e.head.codes[0], other = e.head.codes[3];
    e.head.notify = count_notify;

    // Code 0 means the main code: it is delivered as main and counts as a notify, like main
    // itself.
    struct Case {
        const char* what;
        bool callback;
        int code;
        int want;        // the code delivered
        int notified;
    } cases[] = {
        {"code 0 to the queue", false, 0, main, 1},
        {"main code to the queue", false, main, main, 1},
        {"other code to the queue", false, other, other, 0},
        {"code 0 to the callback", true, 0, main, 1},
        {"other code to the callback", true, other, other, 0},
    };
    for (const Case& c : cases) {
        Received rec;
        // The callback is switched per case while userData stays set, so only userCallback decides
        // between callback and queue.
        e.head.userCallback = c.callback ? Received::callback : nullptr;
        e.head.userData = &rec;
        g_notified = 0;
        // fire returns true while the element survives its own delivery.
        EXPECT_TRUE(e.fire(c.code, 11, 22, 33)) << c.what;
        // Each case expects exactly one queued code, or none when a callback took it.
        std::vector<int> posted = vxtest_queued();
        if (c.callback) {
            EXPECT_TRUE(posted.empty()) << c.what;   // a callback takes the place of the queue
            ASSERT_EQ(rec.calls.size(), 1u) << c.what;
            EXPECT_EQ(rec.calls[0], (std::vector<intptr_t>{c.want, 11, 22, 33, 0, 0, 0, 0, 0})) << c.what;
        } else {
            EXPECT_EQ(posted, std::vector<int>{c.want}) << c.what;
        }
        EXPECT_EQ(g_notified, c.notified) << c.what;
        // lastFired keeps the first three arguments of the last delivered fire, in every case.
        EXPECT_EQ(std::vector<intptr_t>(e.head.lastFired, e.head.lastFired + 3), (std::vector<intptr_t>{11, 22, 33}));
    }

    // A disabled element fires nothing at all.
    e.head.userCallback = nullptr;
    // Zeroed so the check below can show the disabled fire wrote nothing.
    e.head.lastFired[0] = 0;
    e.disable();
    g_notified = 0;
    // A disabled element still reports true, since it survives the call.
    EXPECT_TRUE(e.fire(0, 5, 5, 5));
    EXPECT_TRUE(vxtest_queued().empty());
    EXPECT_EQ(g_notified, 0);
    EXPECT_EQ(e.head.lastFired[0], 0);
}

TEST_F(Block, CloseAndReopenGiveSixteenFreshCodes)
{
    vxtest_element e;
    ASSERT_TRUE(e.openText("x=1"));
    // Copies all vxelem_codecount codes before the close so none of them can reappear after the
    // reopen.
    std::vector<int> before(e.head.codes, e.head.codes + vxelem_codecount);
    e.close();
    ASSERT_TRUE(e.openText("x=1"));
    for (int i = 0; i < vxelem_codecount; i++) {
        for (int old : before)
            EXPECT_NE(e.head.codes[i], old);
        if (i > 0) {
            // The new codes are consecutive, each one above the one before.
            EXPECT_EQ(e.head.codes[i], e.head.codes[i - 1] + 1);   // taken in index order
        }
        EXPECT_GE(e.head.codes[i], vxid_first);
    }
    // Firing code 0 posts the new main code, not one kept from before the close.
    e.fire(0);
    EXPECT_EQ(vxtest_queued(), std::vector<int>{e.head.codes[0]});   // the old main code is gone
}

TEST_F(Block, ADisabledElementGetsNoInputButEveryOtherEvent)
{
    vxtest_element e;
    ASSERT_TRUE(e.openText("x=1"));
    // Answers 7 for any event; the element still records each event it receives.
    e.react = [](vxtest_element&, int, const vxEventArgs&) -> intptr_t { return 7; };   // record only
    // Codes expected to be withheld from a disabled element; the second list is delivered in both
    // states.
    const int input[] = {2004, 2005, 2006, 2007, 2008, 2009, 2010, 2011, 2012, 2013, 2014, 2015, 2016, 2017,
                         2033, 2034, 2035};
    const int others[] = {2001, 2003, 2018, 2019, 2020, 2024, 2025, 2026, 2028, 2029, 2039, 2040, 2042, 2048, 2049,
                          2059};
    for (bool enabled : {true, false}) {
        e.head.enabled = enabled;
        for (int code : input) {
            e.events.clear();
            // A withheld event answers 0 and leaves no record on the element.
            EXPECT_EQ(parent.send(e.head.parentHandle, code, 3, 4), enabled ? 7 : 0) << code;
            EXPECT_EQ(e.events.size(), enabled ? 1u : 0u) << code << (enabled ? " enabled" : " disabled");
        }
        for (int code : others) {
            e.events.clear();
            EXPECT_EQ(parent.send(e.head.parentHandle, code, 3, 4), 7) << code;
            ASSERT_EQ(e.events.size(), 1u) << code;
            // The first argument reaches the element unchanged.
            EXPECT_EQ(e.events[0].a.a1, 3);
        }
    }
}

TEST_F(Block, DisablingAFocusedElementEndsEditingAndLeavesItsPixels)
{
    vxtest_element e;
    ASSERT_TRUE(e.openText("x=10,y=10"));
    EXPECT_TRUE(e.focusIn());
    e.events.clear();
    int paints = e.paints;
    parent.requests.clear();

    // Disabling a focused element sends pointerleft and then endedit, in that order, and repaints
    // once without focus.
    e.disable();
    EXPECT_EQ(e.codes(), (std::vector<int>{vxev_pointerleft, vxev_endedit}));
    EXPECT_FALSE(e.head.focused);
    EXPECT_EQ(e.paints, paints + 1);   // the one repaint without the focus
    EXPECT_FALSE(e.head.enabled);

    // From now on: no paints, no copies, no focus; the old pixels stay.
    parent.requests.clear();
    e.paint();
    e.invalidate();
    e.invalidateRect(0, 0, 5, 5);
    EXPECT_FALSE(e.requestFocus());
    EXPECT_EQ(e.paints, paints + 1);
    EXPECT_TRUE(parent.requests.empty());
    // The last painted colour stays on the parent, as nothing was copied over it.
    EXPECT_EQ(parent.pixel(10, 10), e.paintColour);

    e.events.clear();
    // Enabling sends vxev_enabled and repaints once.
    e.enable(true);
    EXPECT_EQ(e.codes(), std::vector<int>{vxev_enabled});
    EXPECT_EQ(e.paints, paints + 2);
    // A second enable call, this time with false, adds no paint.
    e.enable(false);
    EXPECT_EQ(e.paints, paints + 2);
}

TEST_F(Block, FocusGreyEdgesCaptureAndRelayout)
{
    vxtest_element e;
    ASSERT_TRUE(e.openText("x=50%,y=4,xs=20,ys=6"));
    // Per-cent x is taken of the free width: (200-20)*50% = 90.
    EXPECT_EQ(e.head.geometry.x, 90);
    // Right edge 90+20 = 110; bottom edge 4+6 = 10.
    EXPECT_EQ(e.rightEdge(), 110);
    EXPECT_EQ(e.bottomEdge(), 10);

    parent.requests.clear();
    int paints = e.paints;
    EXPECT_TRUE(e.focusIn());
    // Gaining focus asks the parent once to show the element.
    EXPECT_EQ(parent.count(vxreq_show), 1);
    EXPECT_EQ(e.paints, paints + 1);
    EXPECT_TRUE(e.focusIn());                 // focused already: nothing more
    EXPECT_EQ(e.paints, paints + 1);
    EXPECT_TRUE(e.requestFocus());            // focused: no need to ask
    EXPECT_EQ(parent.count(vxreq_focus), 0);
    e.focusOut();
    EXPECT_FALSE(e.head.focused);
    EXPECT_EQ(e.paints, paints + 2);
    e.focusOut();
    EXPECT_EQ(e.paints, paints + 2);
    // The parent refuses the next focus request, so requestFocus reports false.
    parent.grantFocus = false;
    EXPECT_FALSE(e.requestFocus());
    parent.grantFocus = true;
    EXPECT_TRUE(e.requestFocus());
    // The second focus request, after the refused one, carries the element's parent handle.
    EXPECT_EQ(parent.of(vxreq_focus)[1].a[0], e.head.parentHandle);
    e.head.noKeyFocus = true;
    // With noKeyFocus set, focusIn refuses even though the parent would grant focus.
    EXPECT_FALSE(e.focusIn());

    // grey returns false when the element was not grey yet and true when it already was.
    EXPECT_FALSE(e.grey());
    EXPECT_TRUE(e.grey());
    EXPECT_TRUE(e.ungrey());
    EXPECT_FALSE(e.head.greyed);
    EXPECT_EQ(e.paints, paints + 5);

    e.captureMouse();
    EXPECT_TRUE(e.head.captured);
    e.releaseMouse();
    EXPECT_FALSE(e.head.captured);
    // Exactly one capture and one release reached the parent.
    EXPECT_EQ(parent.count(vxreq_capture), 1);
    EXPECT_EQ(parent.count(vxreq_release), 1);

    // The parent grows: the per-cent position follows and the parent learns the rectangle.
    vxpxmap_free(&parent.pxmap);
    parent.pxmap.width = 400, parent.pxmap.height = 100, parent.pxmap.format = vxpxmap_truecolor;
    ASSERT_TRUE(vxpxmap_allocate(&parent.pxmap));
    e.relayout();
    // (400-20)*50% = 190.
    EXPECT_EQ(e.head.geometry.x, 190);
    // The parent handle doubles as the index into the recording parent's children.
    vxtest_child& c = parent.children[(size_t)e.head.parentHandle];
    EXPECT_EQ(c.x, 190);
    EXPECT_EQ(c.xs, 20);
}

TEST_F(Block, AnElementFreedInItsOwnCallbackIsNotTouchedAgain)
{
    // Freed by the user callback of its fire.
    auto* e = new vxtest_element;
    ASSERT_TRUE(e->openText("x=1"));
    e->head.userData = e;
    e->head.userCallback = [](void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                              intptr_t) -> intptr_t {
        delete static_cast<vxtest_element*>(data);
        return 0;
    };
    e->head.notify = count_notify;
    g_notified = 0;
    // fire returns false once the element has been freed during its own callback, and the notify
    // is skipped.
    EXPECT_FALSE(e->fire(0, 1, 2, 3));
    EXPECT_EQ(g_notified, 0);
    // The destructor run inside the callback already unregistered the child.
    EXPECT_EQ(parent.children_in_use(), 0);

    // Freed by its notify.
    static vxtest_element* victim;
    victim = new vxtest_element;
    ASSERT_TRUE(victim->openText("x=1"));
    // victim is static so the capture-less lambda can reach it.
    victim->head.notify = [] { delete victim; };
    EXPECT_FALSE(victim->fire(0));
    // Drains the main code the fire posted before the notify freed the element.
    vxtest_queued();

    // Freed while it ends editing in disable, and by its reaction to a parent's event.
    auto* d = new vxtest_element;
    ASSERT_TRUE(d->openText("x=1"));
    d->react = [](vxtest_element& self, int code, const vxEventArgs&) -> intptr_t {
        // d is freed by the endedit that disable sends; m below is freed by a parent's leftdown.
        if (code == vxev_endedit || code == vxev_leftdown)
            delete &self;
        return 0;
    };
    d->disable();
    auto* m = new vxtest_element;
    ASSERT_TRUE(m->openText("x=1"));
    m->react = [](vxtest_element& self, int, const vxEventArgs&) -> intptr_t {
        delete &self;
        return 0;
    };
    parent.send(m->head.parentHandle, vxev_leftdown, 1, 1);
    EXPECT_EQ(parent.children_in_use(), 0);
}

TEST_F(Block, AnElementClosedAndReopenedInItsCallbackIsNotWrittenByTheOldFire)
{
    vxtest_element e;
    ASSERT_TRUE(e.openText("x=1"));
    e.head.userData = &e;
    e.head.userCallback = [](void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                             intptr_t) -> intptr_t {
        auto* self = static_cast<vxtest_element*>(data);
        self->close();
        self->openText("x=2");
        return 0;
    };
    // The fire reports false because the element it started on was closed, even though the object
    // is open again.
    EXPECT_FALSE(e.fire(0, 9, 9, 9));
    EXPECT_TRUE(e.head.isOpen);
    EXPECT_EQ(e.head.lastFired[0], 0);   // the fire of the closed element wrote nothing
}

TEST_F(Block, AGuardedLoopStopsWhenItsOwnerGoes)
{
    // The loop a view runs over its children, guarding its own header.
    auto* owner = new vxtest_element;
    vxtest_element children[3];
    // Static so the capture-less lambda can delete the owner.
    static vxtest_element* to_free;
    to_free = owner;
    children[1].react = [](vxtest_element&, int, const vxEventArgs&) -> intptr_t {
        delete to_free;
        return 0;
    };
    int reached = 0;
    {
        // Both guards link onto the owner's header; freeing the owner marks every frame as gone.
        vxelem_guard g(&owner->head);
        vxelem_guard inner(&owner->head);   // frames nest
        for (vxtest_element& c : children) {
            // Delivers parentresized to each child in turn; children[1] frees the owner during its
            // turn.
            vxcall(vxtest_element::eventCallback, &c.head, vxev_parentresized);
            reached++;
            if (!g.alive())
                break;
        }
        EXPECT_FALSE(inner.alive());
    }
    // Child 0 and child 1 are counted; the guard stops the loop before child 2.
    EXPECT_EQ(reached, 2);
    EXPECT_TRUE(children[2].events.empty());

    // A frame that ends normally unlinks itself.
    vxtest_element e;
    {
        vxelem_guard g(&e.head);
        EXPECT_TRUE(g.alive());
        // The header's guard list starts at the newest frame.
        EXPECT_EQ(e.head.guards, &g);
    }
    EXPECT_EQ(e.head.guards, nullptr);
}

// Counts timer callbacks across the wait.
int g_timer_calls = 0;
intptr_t count_timer(void*, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    g_timer_calls++;   // touches nothing of the object
    return 0;
}

TEST_F(Block, ADestroyedElementLeavesEveryRegistry)
{
    static const vxelem_ops ops = {"bare", nullptr, nullptr};
    auto* h = new vxElementHeader(&ops, nullptr);
    // Resets the fresh header before its fields are set by hand below.
    vxelem_reset(h);
    // A class that forgot to close: open, attached, waiting for a redraw, a current parent
    // and the graphic target.
    h->isOpen = true;
    h->parentCallback = vxtest_parent::callback;
    h->parentData = &parent;
    vxelem_requestredraw(h);
    // Makes the element the current window, on top of the parent selected in SetUp.
    vxcurwin_set(nullptr, vxelem_eventcallback, h, 0, false);
    vxgraphic_select(vxelem_eventcallback, h);
    // Two timers on the element, due at 10 and 20; the wait of 50 below passes both.
    vxtimer_add(count_timer, h, 10, 1);
    vxtimer_add(count_timer, h, 20, 2);
    EXPECT_EQ(vxredraw_waiting(), 1);
    // Address kept as a number before the delete, to compare with the unregister argument without
    // touching freed memory.
    const intptr_t element = reinterpret_cast<intptr_t>(h);
    delete h;
    g_timer_calls = 0;
    // If either timer still belonged to the deleted element, its callback would have run by now.
    vxtest_wait(50);
    EXPECT_EQ(g_timer_calls, 0);
    EXPECT_EQ(vxredraw_waiting(), 0);
    // Deleting the element restores the parent as the current window.
    EXPECT_EQ(vxcurwin_entry(vxcurwin_current())->object, &parent);   // back to the parent
    EXPECT_EQ(vxgraphic_object(), nullptr);
    ASSERT_EQ(parent.count(vxreq_unregister), 1);
    EXPECT_EQ(parent.of(vxreq_unregister)[0].a[0], element);
}

} // namespace
