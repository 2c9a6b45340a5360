// The current-parent and deferred-redraw registries and the first-wait repaint.
#include "vexa/core/app/events.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/element/redraw.h"
#include "vexa/gui/guiinit.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/tests/support/element.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/parent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Every test starts with the platform started and both registries empty; TearDown empties them
// again and switches screen output back on, because some tests turn it off and the setting would
// otherwise carry into the next test.
struct Registries : testing::Test {
    void SetUp() override
    {
        vxplat_start();
        vxcurwin_reset();
        vxredraw_clear();
    }
    void TearDown() override
    {
        vxcurwin_reset();
        vxredraw_clear();
        vxevent_setscreenoutput(true);
    }
};

// The object of the current entry, null when none.
void* current()
{
    // vxcurwin_current gives -1 when no entry is current, so the entry table is only read for an
    // index of zero or more.
    int i = vxcurwin_current();
    return i < 0 ? nullptr : vxcurwin_entry(i)->object;
}

// n parents, each entered once.
std::vector<std::unique_ptr<vxtest_parent>> parents(int n)
{
    std::vector<std::unique_ptr<vxtest_parent>> v;
    // The parents are only constructed here; each test enters them with select(), so the order of
    // entries is up to the test.
    for (int i = 0; i < n; i++)
        v.push_back(std::make_unique<vxtest_parent>(8, 8, i));
    return v;
}

TEST_F(Registries, SetEntersAParentOnceAndGetHandsItOut)
{
    // With no entry at all, get reports false, and it takes null for any output it is not asked
    // for.
    EXPECT_FALSE(vxcurwin_get(nullptr, nullptr, nullptr, nullptr));
    vxtest_parent a(10, 10), b(20, 20);
    vxcurwin_set(&a.pxmap, vxtest_parent::callback, &a, -1, true);
    vxcurwin_set(&b.pxmap, vxtest_parent::callback, &b, 0x112233, false);
    // A parent that already has an entry only updates it: the count stays 2, a is current again at
    // entry 0, and its background becomes the new value.
    vxcurwin_set(&a.pxmap, vxtest_parent::callback, &a, 0x445566, true);   // its own entry again
    EXPECT_EQ(vxcurwin_count(), 2);
    EXPECT_EQ(vxcurwin_current(), 0);
    vxElementCallback handler = nullptr;
    void* object = nullptr;
    vxpxmap* pxmap = nullptr;
    int bg = 0;
    ASSERT_TRUE(vxcurwin_get(&handler, &object, &pxmap, &bg));
    EXPECT_EQ(handler, vxtest_parent::callback);
    EXPECT_EQ(object, &a);
    EXPECT_EQ(pxmap, &a.pxmap);
    EXPECT_EQ(bg, 0x445566);

    vxcurwin_set(&b.pxmap, vxtest_parent::callback, &b, -1, false);
    ASSERT_TRUE(vxcurwin_get(nullptr, nullptr, nullptr, &bg));
    EXPECT_EQ(bg, vxcolor_get(vxcolor_grey));   // -1 is the scheme's grey
}

TEST_F(Registries, ARemovedParentIsNeverHandedOut)
{
    // Selected in order, the four parents take entries 0 to 3, and p[3] is current.
    auto p = parents(4);
    for (auto& q : p)
        q->select();
    // Not current: the current parent stays.
    vxcurwin_remove(p[1].get());
    EXPECT_EQ(current(), p[3].get());
    // Current: the nearest lower entry still in use.
    vxcurwin_remove(p[3].get());
    EXPECT_EQ(current(), p[2].get());
    // Down to entry 0 (a program's main window after its second window closed).
    vxcurwin_remove(p[2].get());
    EXPECT_EQ(current(), p[0].get());
    // A free entry is reused by the next parent.
    p[1]->select();
    EXPECT_EQ(vxcurwin_current(), 1);
    vxcurwin_remove(p[1].get());
    EXPECT_EQ(current(), p[0].get());
    // The last one: no parent, and elements cannot open.
    vxcurwin_remove(p[0].get());
    // With no current parent an element has nowhere to go, so opening it fails.
    EXPECT_EQ(vxcurwin_current(), -1);
    vxtest_element e;
    EXPECT_FALSE(e.openText("x=1"));
    // Only higher entries left: the highest one in use.
    for (auto& q : p)
        q->select();
    // p[1] becomes current again; once p[0] and then p[1] are removed, no lower entry is in use,
    // so the fallback is the highest entry still in use, entry 3.
    p[1]->select();
    vxcurwin_remove(p[0].get());
    vxcurwin_remove(p[1].get());
    EXPECT_EQ(current(), p[3].get());
}

TEST_F(Registries, SavesNestForBoxesOpenedInsideBoxes)
{
    vxtest_parent page, box, inner;
    page.select();
    // Each save records the parent current at that moment, and each restore pairs with one save in
    // reverse order, as nested message boxes do.
    vxCurWinSave outer = vxcurwin_save();
    box.select(true);   // a message box opens its window
    // A timer opens a second box while the first one waits.
    vxCurWinSave nested = vxcurwin_save();
    inner.select(true);
    vxcurwin_remove(&inner);
    vxcurwin_restore(nested);
    EXPECT_EQ(current(), &box);
    vxcurwin_remove(&box);
    vxcurwin_restore(outer);
    EXPECT_EQ(current(), &page);

    vxtest_element e;
    ASSERT_TRUE(e.openText("x=1"));
    EXPECT_EQ(page.count(vxreq_register), 1);   // new elements go to the page again

    // A saved parent that went away meanwhile is not brought back.
    vxCurWinSave s = vxcurwin_save();
    box.select();
    vxcurwin_remove(&page);
    vxcurwin_restore(s);
    EXPECT_EQ(current(), &box);
}

TEST_F(Registries, TheHundredthParentWrapsToEntryZero)
{
    // 101 parents: the first 99 fill entries 0 to 98, the 100th starts over at entry 0 with the
    // count back at 1, and the 101st takes entry 1.
    auto p = parents(101);
    for (int i = 0; i < 99; i++)
        p[(size_t)i]->select();
    EXPECT_EQ(vxcurwin_count(), 99);
    EXPECT_EQ(vxcurwin_current(), 98);
    p[99]->select();
    EXPECT_EQ(vxcurwin_count(), 1);
    EXPECT_EQ(vxcurwin_current(), 0);
    EXPECT_EQ(current(), p[99].get());
    p[100]->select();
    EXPECT_EQ(vxcurwin_current(), 1);
    EXPECT_EQ(current(), p[100].get());
}

TEST_F(Registries, TheFirstWaitRepaintsEveryMarkedWindowOnce)
{
    // vxgui_init is called before polling, since the first-wait repaint runs inside vxevent_poll.
    vxgui_init();
    vxtest_parent window, view, closed;
    window.select(true);
    view.select(false);
    closed.select(true);
    // closed was marked but removed before the first wait, so it must never be repainted.
    vxcurwin_remove(&closed);
    vxevent_setscreenoutput(false);
    vxevent_poll();
    // The second poll checks that the repaint happens only on the first wait: each count stays at
    // one.
    vxevent_poll();
    EXPECT_EQ(window.count(vxreq_repaintall), 1);
    EXPECT_EQ(view.count(vxreq_repaintall), 0);
    EXPECT_EQ(closed.count(vxreq_repaintall), 0);
}

TEST_F(Registries, ARepaintThatClosesWindowsIsSafe)
{
    // The parent is static because Closer::callback is a plain function pointer and cannot capture
    // a local.
    static std::unique_ptr<vxtest_parent> second;
    second = std::make_unique<vxtest_parent>();
    struct Closer {
        static intptr_t callback(void*, int code, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                                 intptr_t)
        {
            if (code == vxreq_repaintall)
                second.reset();   // leaves the registry
            return 0;
        }
    };
    int closer = 0;
    // Entry 0 belongs to the closer, with no pixel map, and it is marked for repaint; while
    // vxcurwin_repaintall walks the entries, its callback destroys second, so the walk must cope
    // with an entry vanishing under it.
    vxcurwin_set(nullptr, Closer::callback, &closer, 0, true);
    second->select(true);
    vxcurwin_repaintall();
    EXPECT_EQ(second, nullptr);
    // After second leaves, the closer's entry 0 is the current one.
    EXPECT_EQ(vxcurwin_current(), 0);
}

// ---- deferred redraw ---------------------------------------------------------------

struct Redraw : Registries {
    // A parent is selected first, since elements cannot open without one.
    void SetUp() override
    {
        Registries::SetUp();
        parent.select();
        vxevent_setscreenoutput(true);
    }
    vxtest_parent parent;
};

// Counts only the deferred-redraw events an element received.
int redraws(const vxtest_element& e)
{
    int n = 0;
    for (const auto& ev : e.events)
        n += ev.code == vxev_deferredredraw;
    return n;
}

TEST_F(Redraw, TwoRequestsWithinTheIntervalGiveOneRepaint)
{
    vxtest_element e;
    ASSERT_TRUE(e.openText("x=1"));
    int paints = e.paints;
    e.requestRedraw();
    // Two requests from the same element take a single slot.
    e.requestRedraw();
    EXPECT_EQ(vxredraw_waiting(), 1);
    vxtest_wait(vxredraw_interval + 10);
    EXPECT_EQ(redraws(e), 1);
    EXPECT_EQ(e.paints, paints + 1);
    // A second interval shows that no repaint is left over from the duplicate request.
    vxtest_wait(vxredraw_interval + 10);
    EXPECT_EQ(redraws(e), 1);   // asked once, repainted once
}

TEST_F(Redraw, TheTwentySixthRequestIsDropped)
{
    std::vector<std::unique_ptr<vxtest_element>> es;
    for (int i = 0; i < vxredraw_slots + 1; i++) {
        es.push_back(std::make_unique<vxtest_element>());
        ASSERT_TRUE(es.back()->openText("x=1"));
        es.back()->requestRedraw();
    }
    // Once all vxredraw_slots slots are taken, a further request is dropped, not queued.
    EXPECT_EQ(vxredraw_waiting(), vxredraw_slots);
    vxtest_wait(vxredraw_interval + 10);
    for (int i = 0; i < vxredraw_slots; i++)
        EXPECT_EQ(redraws(*es[(size_t)i]), 1) << i;
    EXPECT_EQ(redraws(*es.back()), 0);
}

TEST_F(Redraw, ARepaintWaitsForScreenOutputAnOpenElementAndRefresh)
{
    vxtest_element shut, off, early;
    ASSERT_TRUE(off.openText("x=1"));
    ASSERT_TRUE(early.openText("x=1"));
    off.head.refreshOn = false;
    int paints[] = {shut.paints, off.paints, early.paints};
    shut.requestRedraw();
    off.requestRedraw();
    // shut never opened and off has refresh turned off, so after this interval each receives the
    // event but does not paint.
    vxtest_wait(vxredraw_interval + 10);
    early.requestRedraw();
    // early asked while output was still on, but the interval ends with output off, so it gets the
    // event and does not paint either.
    vxevent_setscreenoutput(false);
    vxtest_wait(vxredraw_interval + 10);
    EXPECT_EQ(redraws(shut), 1);
    EXPECT_EQ(redraws(off), 1);
    EXPECT_EQ(redraws(early), 1);
    EXPECT_EQ(shut.paints, paints[0]);
    EXPECT_EQ(off.paints, paints[1]);
    EXPECT_EQ(early.paints, paints[2]);
}

TEST_F(Redraw, LeavingTheRegistryAndAskingAgainWhileRepainting)
{
    vxtest_element a, b;
    ASSERT_TRUE(a.openText("x=1"));
    {
        vxtest_element gone;
        // gone is destroyed while its request waits; since only a remains after b unregisters,
        // destroying an element takes its request out of the queue.
        gone.requestRedraw();
    }
    a.requestRedraw();
    b.requestRedraw();
    vxredraw_unregister(&b.head);
    EXPECT_EQ(vxredraw_waiting(), 1);
    // An element that asks again while it repaints is repainted in the next round.
    a.react = [](vxtest_element& self, int code, const vxEventArgs&) -> intptr_t {
        // The check on the event count lets a ask only once while it repaints; its new request
        // waits for the next interval, not the current round.
        if (code == vxev_deferredredraw && self.events.size() == 1)
            self.requestRedraw();
        return 0;
    };
    vxtest_wait(vxredraw_interval + 10);
    EXPECT_EQ(redraws(a), 1);
    vxtest_wait(vxredraw_interval + 10);
    EXPECT_EQ(redraws(a), 2);
    EXPECT_TRUE(b.events.empty());
    a.requestRedraw();
    // Clearing drops requests that are still waiting.
    vxredraw_clear();
    EXPECT_EQ(vxredraw_waiting(), 0);
}

TEST(Globals, FreezeIsTheCoresFlagAndTheDefaultFontStartsAtVariable13)
{
    // The default font starts as -2.
    EXPECT_EQ(vxgui_defaultfont(), -2);
    vxgui_freeze();
    EXPECT_TRUE(vxgui_frozen());
    vxgui_unfreeze();
    EXPECT_FALSE(vxgui_frozen());
}

} // namespace
