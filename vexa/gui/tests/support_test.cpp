// The test helpers themselves: injected input reaches the window it is aimed at, on
// virtual time, and the recording parent keeps its child table as a parent would.
#include "vexa/core/app/timers.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/window/llwindow.h"
#include "vexa/gui/element/requests.h"
#include "vexa/gui/tests/support/element.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/parent.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Records the code and the first two arguments of each window event, in order of arrival.
struct Seen {
    std::vector<std::vector<intptr_t>> events;   // code, a1, a2
    static intptr_t callback(void* data, int code, intptr_t a1, intptr_t a2, intptr_t, intptr_t, intptr_t, intptr_t,
                             intptr_t, intptr_t)
    {
        static_cast<Seen*>(data)->events.push_back({code, a1, a2});
        return 0;
    }
    // Keeps the recorded order, filtered to the listed codes. A code listed twice yields each of
    // its events twice.
    std::vector<std::vector<intptr_t>> only(std::initializer_list<int> codes) const
    {
        std::vector<std::vector<intptr_t>> out;
        for (const auto& e : events)
            for (int c : codes)
                if (e[0] == c)
                    out.push_back(e);
        return out;
    }
};

TEST(Input, ClicksAndKeysReachTheTargetWindowOnVirtualTime)
{
    vxplat_start();
    Seen seen;
    vxllgui_window w;
    ASSERT_TRUE(vxllgui_open(&w, Seen::callback, &seen, 0, 0, 120, 80, "input", vxllgui_options{}));
    vxtest_target(w.hwnd);

    uint32_t t0 = vxplat_clock_ms();
    vxtest_click(10, 20);
    // One click takes 200 ms of virtual time.
    EXPECT_EQ(vxplat_clock_ms() - t0, 200u);
    using V = std::vector<std::vector<intptr_t>>;
    EXPECT_EQ(seen.only({vxev_mousemove, vxev_leftdown, vxev_leftup}),
              (V{{vxev_mousemove, 10, 20}, {vxev_leftdown, 10, 20}, {vxev_leftup, 10, 20}}));

    seen.events.clear();
    vxtest_key(vxkey_f5);
    vxtest_key('a');
    vxtest_key(vxkey_return);
    EXPECT_EQ(seen.only({vxev_keydown, vxev_keyup}),
              (V{{vxev_keydown, vxkey_f5, 0}, {vxev_keyup, vxkey_f5, 0}, {vxev_keydown, 'a', 0},
                 {vxev_keydown, vxkey_return, 0}, {vxev_keyup, vxkey_return, 0}}));

    // Library timers run while the test waits.
    int fired = 0;
    auto tick = [](void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                   intptr_t) -> intptr_t {
        ++*static_cast<int*>(data);
        return 0;
    };
    // A 100 ms timer during a 250 ms wait fires at 100 and 200, which gives 2.
    vxtimer_add(tick, &fired, 100, 0);
    vxtest_wait(250);
    // The timer is removed by its data and key before fired goes out of scope.
    vxtimer_remove(&fired, 0);
    EXPECT_EQ(fired, 2);

    vxllgui_close(&w);
    // The target is reset so that later input is not aimed at the closed window.
    vxtest_target(0);
}

TEST(FakeParent, ReusesFreeEntriesAndAnswersLikeAParent)
{
    vxtest_parent p(30, 20, 0x010203);
    p.select();
    vxtest_element a, b;
    ASSERT_TRUE(a.openText("x=1"));
    ASSERT_TRUE(b.openText("x=2"));
    EXPECT_EQ(b.head.parentHandle, 1);
    a.close();
    EXPECT_EQ(p.children_in_use(), 1);
    ASSERT_TRUE(a.openText("x=3"));
    EXPECT_EQ(a.head.parentHandle, 0);
    // Width is answered from the parent's 30-pixel map and the background from its constructor
    // argument.
    EXPECT_EQ(vxelem_request(&a.head, vxreq_width), 30);
    EXPECT_EQ(vxelem_request(&a.head, vxreq_background), 0x010203);
    EXPECT_EQ(p.send(7, vxev_close), 0);   // no such child
    // A close event sent through the parent unregisters a, so only b stays in use.
    p.send(a.head.parentHandle, vxev_close);
    EXPECT_FALSE(a.head.isOpen);
    EXPECT_EQ(p.children_in_use(), 1);
}

} // namespace
