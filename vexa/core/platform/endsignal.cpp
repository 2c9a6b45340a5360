// The end asked from outside: SIGTERM (a logout, a shutdown, kill), SIGHUP (the terminal
// or the session went away) and SIGINT (Ctrl+C) become the session's end and the quit
// message in the pump, so that a program ends as its close box ends it.
#include "vexa/core/platform/endsignal.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/plat_internal.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <unistd.h>

namespace {

// Written by the handler, read anywhere: lock-free, so safe in a signal handler.
std::atomic<int> g_signal{0};
static_assert(std::atomic<int>::is_always_lock_free);
// The pump turned it into messages already (main thread).
std::atomic<bool> g_posted{false};
// The handler writes a byte here: a thread that waits on the read end wakes the pump.
int g_pipe[2] = {-1, -1};
std::once_flag g_once;

void onEndSignal(int signal)
{
    int saved = errno;
    int none = 0;
    g_signal.compare_exchange_strong(none, signal);
    if (g_pipe[1] >= 0) {
        char one = 1;
        (void)!write(g_pipe[1], &one, 1);
    }
    errno = saved;
}

} // namespace

void vxplat_catch_end_signals()
{
    std::call_once(g_once, [] {
        if (pipe2(g_pipe, O_CLOEXEC | O_NONBLOCK) != 0)
            g_pipe[0] = g_pipe[1] = -1;
        struct sigaction sa = {};
        sa.sa_handler = onEndSignal;
        sigemptyset(&sa.sa_mask);
        // The first signal of a kind asks for the end; a second of the same kind ends the
        // process at once (the default action), as a program stuck somewhere must still
        // be stoppable by a second Ctrl+C.
        sa.sa_flags = SA_RESTART | SA_RESETHAND;
        for (int s : {SIGTERM, SIGHUP, SIGINT})
            sigaction(s, &sa, nullptr);
        if (g_pipe[0] >= 0 && vxplat_backend() == vxplat_sdl)
            vxplat_internal::sdl_watch_end_signal(g_pipe[0]);
    });
}

int vxplat_end_signal()
{
    return g_signal.load();
}

void vxplat_internal::endsignal_collect()
{
    if (g_signal.load() == 0 || g_posted.exchange(true))
        return;
    post(vxmsg_endsession, 0);
    vxplat_post_quit(0);
}
