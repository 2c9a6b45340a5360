// The compile-time check that holds each element class to its row of block members,
// tried on small fake classes.
#include "vexa/gui/element/element.h"
#include "vexa/gui/element/members.h"
#include "vexa/gui/tests/support/element.h"

#include <gtest/gtest.h>

namespace {

// A window-like class: exactly resetElement, fire and eventCallback.
struct FakeWindow {
    vxElementHeader head{nullptr, this};
    void resetElement() { vxelem_reset(&head); }
    bool fire(int code, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) { return vxelem_fire(&head, code, a, b, c); }
    static constexpr vxElementCallback eventCallback = vxelem_eventcallback;
    void select() {}   // the class's own operations are its business
};

// A scroll-bar-like class with one member too many and one missing.
struct FakeScrollBar {
    vxElementHeader head{nullptr, this};
    void resetElement() { vxelem_reset(&head); }
    void attach(bool m, bool k, bool h, bool s, bool t) { vxelem_attach(&head, m, k, h, s, t); }
    void detach() { vxelem_detach(&head); }
    void invalidateRect(int x, int y, int w, int h) { vxelem_invalidaterect(&head, x, y, w, h); }
    void captureMouse() { vxelem_capturemouse(&head); }
    void releaseMouse() { vxelem_releasemouse(&head); }
    static intptr_t eventCallback(void* d, int c, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t a5,
                                  intptr_t a6, intptr_t a7, intptr_t a8)
    {
        return vxelem_eventcallback(d, c, a1, a2, a3, a4, a5, a6, a7, a8);
    }
    void invalidate() { vxelem_invalidate(&head); }   // not in its row
};

// A class whose focusIn returns nothing, and one with enable but no disable.
struct WrongSignature {
    vxElementHeader head{nullptr, this};
    void focusIn() {}
};
struct HalfAPair {
    vxElementHeader head{nullptr, this};
    void enable(bool) {}
};

// A view-like class with its own focusIn and focusOut.
struct FakeView {
    vxElementHeader head{nullptr, this};
    void resetElement() {}
    void attach(bool, bool, bool, bool, bool) {}
    void detach() {}
    void invalidate() {}
    void invalidateRect(int, int, int, int) {}
    bool fire(int, intptr_t = 0, intptr_t = 0, intptr_t = 0) { return true; }
    void requestRedraw() {}
    void deferredRedraw() {}
    bool requestFocus() { return true; }
    int bottomEdge() { return 0; }
    void captureMouse() {}
    void releaseMouse() {}
    static constexpr vxElementCallback eventCallback = vxelem_eventcallback;
    void setFontId(int) {}
    bool focusIn() { return false; }   // its own: no painting, false when focused
    void focusOut() {}
};

static_assert(vxelem_has_members<FakeWindow, vxrow_window>);
static_assert(!vxelem_has_members<FakeWindow, vxrow_button>);
static_assert(vxelem_missing<FakeWindow, vxrow_window> == 0);

static_assert(!vxelem_has_members<FakeScrollBar, vxrow_scrollbar>);
static_assert(vxelem_extra<FakeScrollBar, vxrow_scrollbar> == vxm_invalidate);
static_assert(vxelem_missing<FakeScrollBar, vxrow_scrollbar> == 0);
static_assert(vxelem_has_members<FakeScrollBar, vxrow_scrollbar | vxm_invalidate>);

static_assert(vxelem_missing<WrongSignature, vxm_focusin> == vxm_focusin);   // present, but not the block's
static_assert(vxelem_extra<WrongSignature, 0> == vxm_focusin);
static_assert(vxelem_missing<HalfAPair, vxm_disable> == vxm_disable);       // enable without disable
static_assert(vxelem_extra<HalfAPair, 0> == vxm_disable);

static_assert(!vxelem_has_members<FakeView, vxrow_view>);
static_assert(vxelem_has_members<FakeView, vxrow_view, vxm_focusin | vxm_focusout>);

// The test element has every member of the block.
static_assert(vxelem_has_members<vxtest_element, vxm_all>);

TEST(Members, HeadersAreNeitherCopiedNorMoved)
{
    static_assert(!std::is_copy_constructible_v<vxElementHeader>);
    static_assert(!std::is_move_constructible_v<vxtest_element>);
    static_assert(!std::is_copy_assignable_v<FakeWindow>);
    FakeWindow w;
    w.resetElement();
    EXPECT_TRUE(w.head.enabled);
}

} // namespace
