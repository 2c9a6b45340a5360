// The message pump, the wait step, the main loop and the timed waits.
#include "vexa/core/app/events.h"

#include "vexa/core/app/endcheck.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/services.h"
#include "vexa/core/app/timers.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/process/process.h"
#include "vexa/core/window/llwindow.h"

#include <algorithm>
#include <climits>

namespace {

void dispatch_one(const vxplat_msg& m)
{
    if (m.kind == vxmsg_quit) {
        vxstoprunning();
        return;
    }
    vxplat_dispatch(&m);
}

// Handler of a timed wait's software timer: clears the wait's own flag.
intptr_t vxwait_callback(void* data, int code, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                         intptr_t, intptr_t)
{
    if (code == vxev_timer)
        *static_cast<bool*>(data) = false;
    return 0;
}

} // namespace

void vxllgui_idlewait()
{
    // Where the kernel cannot tell a child's end, it is seen only by looking: the wait is
    // then at most half a second (a child that leaves its pipes to a process it started).
    constexpr int childlimit = 500;
    int fds[3 * vxllgui_childslots];
    int n = vxllgui_processwaitfds(fds, 3 * vxllgui_childslots);
    int ms = vxllgui_nextdue_ms();
    if (vxllgui_processcount() > 0 && !vxllgui_processendswatched())
        ms = ms < 0 ? childlimit : std::min(ms, childlimit);
    vxplat_wait(ms, fds, n);
}

void vxllgui_pumpmessages()
{
    vxllgui_batchflush();   // what an open batch kept shows before anything waits
    vxllgui_timertick();
    vxllgui_processpoll();
    vxplat_msg m;
    while (vxplat_peek(&m, true))
        dispatch_one(m);
}

void vxllgui_waitstep()
{
    vxllgui_batchflush();
    for (;;) {
        if (vxendcheck_step())
            return;
        vxllgui_timertick();
        vxllgui_processpoll();
        if (vxevent_pending())
            return;
        vxplat_msg m;
        if (vxplat_peek(&m, true)) {
            dispatch_one(m);
            return;
        }
        if (vxevent_pending())
            return;
        vxllgui_idlewait();
        if (vxevent_pending())
            return;
        if (!vxrunning())
            return;   // a quit from a timer handler ends the step too
    }
}

void vxllgui_idle()
{
    vxllgui_pumpmessages();
    vxplat_sleep_ms(10);
}

void vxllgui_usleep(int microseconds)
{
    vxplat_sleep_ms(microseconds / 1000);
}

void vxmainloop()
{
    vxevent_screenoutputstep();
    while (vxrunning()) {
        vxllgui_waitstep();
        vxevent_poll();
    }
}

bool vxwait_ms(int ms)
{
    if (ms == 0)
        return true;
    vxevent_screenoutputstep();
    // Each wait has its own flag, so that a timed wait inside a timer handler does
    // not end the one around it.
    bool waiting = true;
    if (!vxtimer_add(vxwait_callback, &waiting, ms, 0))
        return false;
    while (waiting) {
        vxllgui_pumpmessages();
        if (waiting)
            vxplat_sleep_ms(10);
    }
    vxtimer_remove(&waiting, 0);
    return true;
}

bool vxwait_seconds(double seconds)
{
    if (seconds == 0)
        return true;
    // A wait below one millisecond (or a negative one) still waits one tick; a
    // wait too long for an int is the longest one.
    double ms = seconds * 1000.0;
    int n = ms >= 1.0 ? (ms < (double)INT_MAX ? (int)ms : INT_MAX) : -1;
    return vxwait_ms(n);
}
