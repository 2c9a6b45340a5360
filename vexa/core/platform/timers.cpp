// Periodic timers (callback on a timer thread; headless: inline as the clock moves)
// and window timers (delivered as messages in the pump).
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/plat_internal.h"

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <sys/prctl.h>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

namespace {

constexpr int kPeriodicSlots = 16;
// An id is the slot's number plus a serial of the slot's starts above it, so that the id
// of an ended timer does not stop the next one in its slot.
constexpr int kSlotBits = 5;
constexpr unsigned kSerials = 1u << (30 - kSlotBits);

// Stop request shared between a periodic timer's slot and its thread, so that a slot
// can be reused while a thread stopped from inside its own callback winds down.
struct StopFlag {
    std::mutex lock;
    std::condition_variable cv;
    bool stop = false;
    std::atomic<bool> stopping{false};   // the same, read without the lock
};

struct Periodic {
    bool active = false;
    unsigned serial = 0;
    int period = 0;
    vxplat_periodic_fn fn = nullptr;
    void* data = nullptr;
    uint64_t next_due = 0;                 // headless
    std::thread thread;                    // sdl
    std::shared_ptr<StopFlag> stop;        // sdl
};

std::mutex g_plock;
Periodic g_periodic[kPeriodicSlots];
std::atomic<int> g_minperiod{1};

// A timer of 1 or 2 ms sleeps to its absolute deadlines on the monotonic clock, one call a
// tick and no lock, and looks at the stop flag after each sleep (a stop waits at most one
// period).
void short_periodic_thread(int period_ms, vxplat_periodic_fn fn, void* data, const StopFlag& sf)
{
    const long period = long(period_ms) * 1000000L;
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    auto advance = [&](timespec& t) {
        t.tv_nsec += period;
        while (t.tv_nsec >= 1000000000L) {
            t.tv_nsec -= 1000000000L;
            t.tv_sec++;
        }
    };
    advance(deadline);
    while (!sf.stopping.load(std::memory_order_acquire)) {
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
        }
        if (sf.stopping.load(std::memory_order_acquire))
            break;
        fn(data);
        advance(deadline);
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec > deadline.tv_sec + 1) {   // far behind (suspend, debugger): start anew
            deadline = now;
            advance(deadline);
        }
    }
}

void periodic_thread(int period_ms, vxplat_periodic_fn fn, void* data, std::shared_ptr<StopFlag> sf)
{
    // The kernel may delay a sleeping thread's wake by its timer slack (50 us unless set):
    // a timer thread wants its deadlines kept as closely as the machine allows.
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    if (period_ms <= 2) {
        short_periodic_thread(period_ms, fn, data, *sf);
        return;
    }
    using clock = std::chrono::steady_clock;
    auto period = std::chrono::milliseconds(period_ms);
    auto deadline = clock::now() + period;
    std::unique_lock<std::mutex> l(sf->lock);
    while (!sf->stop) {
        if (sf->cv.wait_until(l, deadline, [&] { return sf->stop; }))
            break;
        l.unlock();
        fn(data);
        l.lock();
        deadline += period;
        auto now = clock::now();
        if (deadline + std::chrono::seconds(1) < now)
            deadline = now + period;   // far behind (suspend, debugger): start anew
    }
}

struct WTimer {
    int id = 0;
    int ms = 0;
    vxplat_wtimer_fn fn = nullptr;
    uint64_t next_due = 0;
    bool pending = false;
};

constexpr int kWTimers = 64;
std::mutex g_wlock;
WTimer g_wtimers[kWTimers];
int g_next_wid = 1;

} // namespace

int vxplat_timer_minperiod()
{
    return g_minperiod.load();
}

void vxplat_set_timer_minperiod(int ms)
{
    g_minperiod.store(std::clamp(ms, 1, 1000));
}

int vxplat_periodic_start(int period_ms, vxplat_periodic_fn fn, void* data)
{
    if (!fn || period_ms < 1 || period_ms > 50)
        return 0;
    bool headless = vxplat_is_headless();
    std::lock_guard<std::mutex> g(g_plock);
    for (int i = 0; i < kPeriodicSlots; i++) {
        Periodic& p = g_periodic[i];
        if (p.active)
            continue;
        p.active = true;
        p.serial = (p.serial + 1) % kSerials;
        p.period = period_ms;
        p.fn = fn;
        p.data = data;
        if (headless) {
            p.next_due = vxplat_internal::headless_now() + (uint64_t)period_ms;
        } else {
            // A process that ends while timer threads run stops them first: a running
            // thread in the table would end the process abnormally, and its callback
            // must not outlive the program's data.
            static std::once_flag stop_at_exit;
            std::call_once(stop_at_exit, [] { std::atexit(vxplat_internal::periodic_stop_all); });
            p.stop = std::make_shared<StopFlag>();
            p.thread = std::thread(periodic_thread, period_ms, fn, data, p.stop);
        }
        return int(p.serial << kSlotBits) | (i + 1);
    }
    return 0;
}

void vxplat_periodic_stop(int id)
{
    int slot = id & ((1 << kSlotBits) - 1);
    if (id < 1 || slot < 1 || slot > kPeriodicSlots)
        return;
    Periodic& p = g_periodic[slot - 1];
    std::thread t;
    std::shared_ptr<StopFlag> sf;
    {
        std::lock_guard<std::mutex> g(g_plock);
        if (!p.active || unsigned(id) >> kSlotBits != p.serial)
            return;
        p.active = false;
        t = std::move(p.thread);
        sf = std::move(p.stop);
    }
    if (sf) {
        {
            std::lock_guard<std::mutex> g(sf->lock);
            sf->stop = true;
            sf->stopping.store(true, std::memory_order_release);
        }
        sf->cv.notify_all();
    }
    if (t.joinable()) {
        if (t.get_id() == std::this_thread::get_id())
            t.detach();   // stopped from inside its own callback
        else
            t.join();
    }
}

void vxplat_internal::periodic_stop_all()
{
    for (int i = 0; i < kPeriodicSlots; i++) {
        int id;
        {
            std::lock_guard<std::mutex> g(g_plock);
            id = int(g_periodic[i].serial << kSlotBits) | (i + 1);
        }
        vxplat_periodic_stop(id);
    }
}

uint64_t vxplat_internal::periodic_next_due()
{
    std::lock_guard<std::mutex> g(g_plock);
    uint64_t best = UINT64_MAX;
    for (auto& p : g_periodic)
        if (p.active && !p.thread.joinable())
            best = std::min(best, p.next_due);
    return best;
}

void vxplat_internal::periodic_run_due(uint64_t now)
{
    for (int i = 0; i < kPeriodicSlots; i++) {
        for (;;) {
            vxplat_periodic_fn fn;
            void* data;
            {
                std::lock_guard<std::mutex> g(g_plock);
                Periodic& p = g_periodic[i];
                if (!p.active || p.thread.joinable() || p.next_due > now)
                    break;
                p.next_due += (uint64_t)p.period;
                fn = p.fn;
                data = p.data;
            }
            fn(data);
        }
    }
}

// ---- window timers ----

int vxplat_wtimer_set(int ms, vxplat_wtimer_fn fn)
{
    if (!fn)
        return 0;
    if (ms < 10)
        ms = 10;
    uint64_t now = vxplat_internal::now_ms();
    std::lock_guard<std::mutex> g(g_wlock);
    for (auto& t : g_wtimers) {
        if (t.id != 0)
            continue;
        t.id = g_next_wid++;
        t.ms = ms;
        t.fn = fn;
        t.next_due = now + (uint64_t)ms;
        t.pending = false;
        return t.id;
    }
    return 0;
}

void vxplat_wtimer_kill(int id)
{
    std::lock_guard<std::mutex> g(g_wlock);
    for (auto& t : g_wtimers)
        if (id != 0 && t.id == id)
            t = WTimer{};
}

void vxplat_internal::wtimers_reset()
{
    std::lock_guard<std::mutex> g(g_wlock);
    for (auto& t : g_wtimers)
        t = WTimer{};
}

uint64_t vxplat_internal::wtimers_next_due()
{
    std::lock_guard<std::mutex> g(g_wlock);
    uint64_t best = UINT64_MAX;
    for (auto& t : g_wtimers)
        if (t.id != 0)
            best = std::min(best, t.next_due);
    return best;
}

void vxplat_internal::wtimers_collect(uint64_t now)
{
    int due[kWTimers];
    int n = 0;
    {
        std::lock_guard<std::mutex> g(g_wlock);
        for (auto& t : g_wtimers) {
            if (t.id == 0 || t.next_due > now)
                continue;
            // Like the platform's own timers, a timer that is already waiting in the
            // queue is not queued twice.
            if (!t.pending) {
                t.pending = true;
                due[n++] = t.id;
            }
            t.next_due += (uint64_t)t.ms;
            if (t.next_due <= now)
                t.next_due = now + (uint64_t)t.ms;
        }
    }
    for (int i = 0; i < n; i++) {
        vxplat_msg m;
        m.kind = vxmsg_timer;
        m.a = due[i];
        vxplat_post(m);
    }
}

void vxplat_internal::wtimers_dispatch(int id)
{
    vxplat_wtimer_fn fn = nullptr;
    {
        std::lock_guard<std::mutex> g(g_wlock);
        for (auto& t : g_wtimers)
            if (t.id == id && id != 0) {
                t.pending = false;
                fn = t.fn;
            }
    }
    if (fn)
        fn(id);
}
