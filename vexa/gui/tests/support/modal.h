// Answers a modal box or a pop-up menu while its wait runs. The steps run one after the
// other from a library timer, gap ms of virtual time apart, with the injected input
// (input.h) aimed at the newest window, the box. A watchdog fails the test when the wait
// still runs limit ms after the last step, and then closes the newest window (its close
// message and Escape) until the wait ends, so a box that never ends cannot spin virtual
// time for ever.
//
//   vxtest_modal answer({[] { vxtest_key(vxkey_tab); }, [] { vxtest_key(vxkey_return); }});
//   EXPECT_FALSE(vxaskyesno("Weiter?"));      // Tab to "No", Return
//   EXPECT_TRUE(answer.finished());
#pragma once

#include <functional>
#include <vector>

struct vxtest_modal {
    explicit vxtest_modal(std::vector<std::function<void()>> steps, int gap = 100, int limit = 5000);
    ~vxtest_modal();
    vxtest_modal(const vxtest_modal&) = delete;
    vxtest_modal& operator=(const vxtest_modal&) = delete;

    // Every step has run.
    bool finished() const { return next == steps.size(); }
    // The window the last step ran against (0 before the first).
    int box = 0;
    bool watchdogFired = false;

    std::vector<std::function<void()>> steps;
    size_t next = 0;
    int gap, limit;
    int elapsed = 0;
    bool busy = false;
};

// The topmost platform window (0 when none is open).
int vxtest_topwindow();
