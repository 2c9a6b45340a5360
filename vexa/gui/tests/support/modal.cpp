// The modal-box answer helper.
#include "vexa/gui/tests/support/modal.h"

#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/window.h"
#include "vexa/gui/tests/support/input.h"

#include <gtest/gtest.h>

namespace {

// Each timer tick adds this many virtual ms to elapsed, so steps and the watchdog are checked at
// 10 ms steps.
constexpr int tick_ms = 10;
// The destructor uses this key, together with the object's address, to remove the timer.
constexpr intptr_t timer_key = 0x6d6f64;

void inject(int kind, int win, int a = 0)
{
    vxplat_msg m;
    m.kind = kind;
    m.win = win;
    m.a = a;
    vxheadless_inject_now(m);
}

// With gap 100, limit 5000 and two steps, step 0 runs once elapsed reaches 100 and step 1 at 200.
// From 5200 the watchdog sends Escape and close to the top window each tick, and from 15200 it
// stops the run.
intptr_t on_tick(void* data, int, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    auto* t = static_cast<vxtest_modal*>(data);
    if (t->busy)
        return 0;   // a step's own waits pump the timers again
    // Set before a step runs, so ticks pumped by the step's own waits neither add time nor start
    // another step.
    t->busy = true;
    t->elapsed += tick_ms;
    if (t->next < t->steps.size() && t->elapsed >= int(t->next + 1) * t->gap) {
        // The input target is saved and restored, so input sent after the step goes back to the
        // test's window.
        int before = vxtest_targetwindow();
        t->box = vxtest_topwindow();
        vxtest_target(t->box);
        t->steps[t->next++]();
        vxtest_target(before);
    } else if (t->elapsed >= int(t->steps.size()) * t->gap + t->limit) {
        // The failure is reported only on the watchdog's first tick; later ticks only keep
        // closing.
        if (!t->watchdogFired)
            ADD_FAILURE() << "the modal wait did not end " << t->limit << " ms after the last answer";
        t->watchdogFired = true;
        int top = vxtest_topwindow();
        if (t->elapsed >= int(t->steps.size()) * t->gap + 3 * t->limit) {
            vxstoprunning();   // the box ignores its window's close as well
        } else if (top) {
            inject(vxmsg_keydown, top, vxvk_escape);
            inject(vxmsg_close, top);
        }
    }
    t->busy = false;
    return 0;
}

} // namespace

vxtest_modal::vxtest_modal(std::vector<std::function<void()>> s, int g, int l) : steps(std::move(s)), gap(g), limit(l)
{
    // The timer stays registered with this object's address until the destructor, so the object
    // must outlive the modal wait.
    vxtimer_add(on_tick, this, tick_ms, timer_key);
}

vxtest_modal::~vxtest_modal()
{
    vxtimer_remove(this, timer_key);
}

int vxtest_topwindow()
{
    // At most 64 windows are read in z-order, and the first is taken as the topmost.
    int z[64];
    return vxplat_window_zorder(z, 64) > 0 ? z[0] : 0;
}
