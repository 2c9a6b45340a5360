// The main thread's message queue: post, peek, get and dispatch.
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat_internal.h"

#include <algorithm>
#include <atomic>
#include <climits>

static std::atomic<vxplat_winproc> g_winproc{nullptr};

vxplat_internal::MsgQueue& vxplat_internal::queue()
{
    static MsgQueue q;
    return q;
}

void vxplat_post(const vxplat_msg& msg)
{
    vxplat_msg m = msg;
    m.time = (uint32_t)vxplat_internal::now_ms();
    // The last byte of text is zeroed, so the queued text is always terminated, whatever the
    // caller left in it.
    m.text[sizeof m.text - 1] = 0;
    {
        auto& q = vxplat_internal::queue();
        std::lock_guard<std::mutex> g(q.lock);
        q.msgs.push_back(m);
    }
    if (vxplat_backend() == vxplat_sdl)
        vxplat_internal::sdl_wake();
}

void vxplat_internal::post(int kind, int win, int a, int b, int c, int d)
{
    vxplat_msg m;
    m.kind = kind;
    m.win = win;
    m.a = a;
    m.b = b;
    m.c = c;
    m.d = d;
    vxplat_post(m);
}

void vxplat_post_quit(int code)
{
    vxplat_msg m;
    m.kind = vxmsg_quit;
    m.a = code;
    vxplat_post(m);
}

bool vxplat_peek(vxplat_msg* out, bool remove)
{
    // Events, end signals and due timers and messages are moved into the queue first, so the peek
    // sees all that has arrived by now.
    if (vxplat_backend() == vxplat_sdl)
        vxplat_internal::sdl_collect_events();
    vxplat_internal::endsignal_collect();
    vxplat_internal::collect_due();
    auto& q = vxplat_internal::queue();
    std::lock_guard<std::mutex> g(q.lock);
    // Wake messages only interrupt a wait; they are never handed out.
    while (!q.msgs.empty() && q.msgs.front().kind == vxmsg_wake)
        q.msgs.pop_front();
    if (q.msgs.empty())
        return false;
    if (out)
        *out = q.msgs.front();
    if (remove)
        q.msgs.pop_front();
    return true;
}

bool vxplat_get(vxplat_msg* out)
{
    vxplat_msg m;
    for (;;) {
        if (vxplat_peek(&m, true))
            break;
        if (vxplat_is_headless()) {
            // Nothing waits: let virtual time run to the next thing that falls due.
            uint64_t next = std::min(vxplat_internal::periodic_next_due(), vxplat_internal::wtimers_next_due());
            if (next == UINT64_MAX) {
                // A zeroed quit message is handed out and the call returns false, so a loop on
                // vxplat_get ends instead of spinning.
                m = vxplat_msg{};
                m.kind = vxmsg_quit;   // nothing can ever arrive
                break;
            }
            uint64_t now = vxplat_internal::headless_now();
            // When the earliest deadline is at or behind the clock, the clock still advances one
            // millisecond: with next = now = 500 it goes to 501.
            vxheadless_advance(next > now ? (uint32_t)(next - now) : 1);
        } else {
            vxplat_wait(-1, nullptr, 0);
        }
    }
    if (out)
        *out = m;
    return m.kind != vxmsg_quit;
}

void vxplat_wait(int ms, const int* fds, int nfds)
{
    if (vxplat_is_headless()) {
        // Headless waits ignore ms and fds. Each one moves the virtual clock by one millisecond,
        // which also runs whatever falls due then.
        vxplat_internal::count_wakeup();
        vxheadless_advance(1);
        return;
    }
    uint64_t due = vxplat_internal::wtimers_next_due();
    if (due != UINT64_MAX) {
        uint64_t now = vxplat_internal::now_ms();
        // The wait is cut short at the next window timer. With a timer due in 30 ms, ms = -1 (for
        // ever) waits 30, ms = 100 also waits 30, and a timer already past gives 0, which skips
        // the wait.
        int left = due > now ? (int)std::min<uint64_t>(due - now, INT_MAX) : 0;
        ms = ms < 0 ? left : std::min(ms, left);
    }
    {
        auto& q = vxplat_internal::queue();
        std::lock_guard<std::mutex> g(q.lock);
        for (auto& m : q.msgs)
            if (m.kind != vxmsg_wake)
                return;   // something waits already
    }
    if (ms != 0) {
        vxplat_internal::count_wakeup();
        vxplat_internal::sdl_wait_event(ms, fds, nfds);
    }
}

void vxplat_set_winproc(vxplat_winproc proc)
{
    g_winproc.store(proc);
}

void vxplat_dispatch(const vxplat_msg* msg)
{
    if (!msg)
        return;
    if (msg->kind == vxmsg_timer) {
        // Timer messages are handled even when no window procedure is set, with a passed to
        // wtimers_dispatch.
        vxplat_internal::wtimers_dispatch(msg->a);
        return;
    }
    vxplat_winproc proc = g_winproc.load();
    // Quit and wake messages never reach the window procedure.
    if (!proc || msg->kind == vxmsg_quit || msg->kind == vxmsg_wake)
        return;
    if (msg->kind == vxmsg_keydown || msg->kind == vxmsg_keyup || msg->kind == vxmsg_char) {
        // Keys follow the keyboard as it is now, not as it was when they were typed.
        vxplat_msg m = *msg;
        // Only a copy is changed, so the caller's message keeps its window.
        m.win = vxplat_internal::key_window(m.win);
        proc(&m);
        return;
    }
    proc(msg);
}
