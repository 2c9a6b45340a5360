// The event queue as element tests read it, and a fixture for tests of one class at
// element level: a fresh current-parent registry with a recording parent selected.
//
//   struct Buttons : vxtest_elementfixture {};
//   TEST_F(Buttons, ...) { vxButton b("OK,x=10,y=10"); parent.send(b.head.parentHandle, ...);
//                          EXPECT_EQ(vxtest_queued(), std::vector<int>{b.head.codes[0]}); }
#pragma once

#include "vexa/gui/tests/support/parent.h"

#include <gtest/gtest.h>

#include <vector>

// Takes every code waiting in the event queue, in order.
std::vector<int> vxtest_queued();

struct vxtest_elementfixture : testing::Test {
    void SetUp() override;
    void TearDown() override;
    vxtest_parent parent{200, 100, 0x123456};
};
