// A test of one element class over the recording parent: a started platform with empty
// headless records, the parent current, and events sent to an element as the parent's
// routing delivers them.
//
//   struct LineInput : vxtest_fixture {};
//   TEST_F(LineInput, ...) { vxLineInput li("x=1"); send(li, vxev_focusin); type(li, "Hallo"); }
#pragma once

#include "vexa/core/app/events.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/tests/support/parent.h"

#include <gtest/gtest.h>

#include <string>

struct vxtest_fixture : testing::Test {
    vxtest_fixture() = default;
    // A parent of another size (a terminal's 80 x 25 cells need 484 x 329 pixels).
    vxtest_fixture(int width, int height) : parent(width, height, 0x123456) {}
    void SetUp() override
    {
        vxplat_start();
        vxheadless_clear_records();
        vxcurwin_reset();
        parent.select();
    }
    void TearDown() override
    {
        while (vxevent_pending())
            vxevent_poll();
        vxcurwin_reset();
    }
    template <class Element> intptr_t send(Element& e, int code, intptr_t a1 = 0, intptr_t a2 = 0)
    {
        return parent.send(e.head.parentHandle, code, a1, a2);
    }
    // Each byte as a key press (Windows-1252 characters are their own key codes).
    template <class Element> void type(Element& e, const std::string& s)
    {
        for (unsigned char ch : s)
            send(e, vxev_keydown, ch);
    }
    vxtest_parent parent{200, 100, 0x123456};
};
