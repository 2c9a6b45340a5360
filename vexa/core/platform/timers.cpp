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
// How long after a millisecond step of the platform clock a short timer's deadline lies.
constexpr int64_t kAfterStep = 150000;   // ns

// Stop request shared between a periodic timer's slot and its thread, so that a slot
// can be reused while a thread stopped from inside its own callback winds down.
struct StopFlag {
    std::mutex lock;
    std::condition_variable cv;
    bool stop = false;
    std::atomic<bool> stopping{false};   // the same, read without the lock
    std::atomic<bool> woken{false};      // a wake came since the last call began (set under the lock)
};

// The periodic callback running on this thread: its id, when it was due (headless: the
// virtual ms) and the deferral it asked for (0: none).
struct Running {
    int id = 0;
    int deferMs = 0;
};
thread_local Running t_running;

// Runs a callback with this thread's record of it; the deferral it asked for, in ms.
int run_callback(int id, vxplat_periodic_fn fn, void* data)
{
    Running outer = t_running;
    t_running = Running{id, 0};
    fn(data);
    int defer = t_running.deferMs;
    t_running = outer;
    return defer;
}

// Whole periods of a deferral of ms (at least one).
int deferred_periods(int ms, int period)
{
    return std::max(1, (ms + period - 1) / period);
}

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

timespec add_ns(timespec t, long ns)
{
    t.tv_nsec += ns % 1000000000L;
    t.tv_sec += ns / 1000000000L;
    while (t.tv_nsec >= 1000000000L) {
        t.tv_nsec -= 1000000000L;
        t.tv_sec++;
    }
    return t;
}

bool before(const timespec& a, const timespec& b)
{
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

std::chrono::steady_clock::time_point steady_at(const timespec& t)
{
    // The steady clock is the monotonic clock.
    return std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::seconds(t.tv_sec) +
                                                                        std::chrono::nanoseconds(t.tv_nsec)));
}

// A deferred timer's wait until `until`, which a wake or a stop ends early. The deadline
// of the next call: `until`, or after a wake the first period boundary from now on the
// timer's grid through `due`.
timespec deferred_wait(StopFlag& sf, const timespec& due, const timespec& until, long period)
{
    std::unique_lock<std::mutex> l(sf.lock);
    if (!sf.cv.wait_until(l, steady_at(until), [&] { return sf.stop || sf.woken.load(); }))
        return until;
    timespec now, next = due;
    clock_gettime(CLOCK_MONOTONIC, &now);
    while (before(next, now))
        next = add_ns(next, period);
    return next;
}

// A timer of 1 or 2 ms sleeps to its absolute deadlines on the monotonic clock, one call a
// tick and no lock, and looks at the stop flag after each sleep (a stop waits at most one
// period, or ends a deferral's wait).
void short_periodic_thread(int id, int period_ms, vxplat_periodic_fn fn, void* data, StopFlag& sf)
{
    const long period = long(period_ms) * 1000000L;
    timespec deadline;
    clock_gettime(CLOCK_MONOTONIC, &deadline);
    // The deadlines lie just after the platform clock's millisecond steps: a callback reads
    // the millisecond it was due in, and one that asks to come again n ms later comes n of
    // the clock's milliseconds later.
    int64_t origin = vxplat_internal::sdl_clock_origin_ns();
    int64_t now = int64_t(deadline.tv_sec) * 1000000000LL + deadline.tv_nsec;
    int64_t steps = (now - origin) / 1000000 + 1;
    int64_t first = origin + steps * 1000000 + kAfterStep + period - 1000000;
    deadline.tv_sec = time_t(first / 1000000000LL);
    deadline.tv_nsec = long(first % 1000000000LL);
    while (!sf.stopping.load(std::memory_order_acquire)) {
        while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
        }
        if (sf.stopping.load(std::memory_order_acquire))
            break;
        sf.woken.store(false);
        int defer = run_callback(id, fn, data);
        timespec due = deadline;
        deadline = add_ns(deadline, period);
        if (defer > 0) {
            int periods = deferred_periods(defer, period_ms);
            if (periods > 1)
                deadline = deferred_wait(sf, due, add_ns(due, period * periods), period);
        }
        timespec now;
        clock_gettime(CLOCK_MONOTONIC, &now);
        if (now.tv_sec > deadline.tv_sec + 1) {   // far behind (suspend, debugger): start anew
            deadline = add_ns(now, period);
        }
    }
}

void periodic_thread(int id, int period_ms, vxplat_periodic_fn fn, void* data, std::shared_ptr<StopFlag> sf)
{
    // The kernel may delay a sleeping thread's wake by its timer slack (50 us unless set):
    // a timer thread wants its deadlines kept as closely as the machine allows.
    prctl(PR_SET_TIMERSLACK, 1UL, 0, 0, 0);
    if (period_ms <= 2) {
        short_periodic_thread(id, period_ms, fn, data, *sf);
        return;
    }
    using clock = std::chrono::steady_clock;
    auto period = std::chrono::milliseconds(period_ms);
    auto deadline = clock::now() + period;
    std::unique_lock<std::mutex> l(sf->lock);
    bool deferred = false;
    while (!sf->stop) {
        if (sf->cv.wait_until(l, deadline, [&] { return sf->stop || (deferred && sf->woken.load()); })) {
            if (sf->stop)
                break;
            // Woken from a deferral: the next period boundary from now.
            auto now = clock::now();
            auto due = deadline - (deadline - now) / period * period;
            deadline = due > now ? due : due + period;
            deferred = false;
            continue;
        }
        sf->woken.store(false);
        l.unlock();
        int defer = run_callback(id, fn, data);
        l.lock();
        int periods = defer > 0 ? deferred_periods(defer, period_ms) : 1;
        deadline += period * periods;
        deferred = periods > 1;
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
        int id = int(p.serial << kSlotBits) | (i + 1);
        if (headless) {
            p.next_due = vxplat_internal::headless_now() + (uint64_t)period_ms;
        } else {
            // A process that ends while timer threads run stops them first: a running
            // thread in the table would end the process abnormally, and its callback
            // must not outlive the program's data.
            static std::once_flag stop_at_exit;
            std::call_once(stop_at_exit, [] { std::atexit(vxplat_internal::periodic_stop_all); });
            p.stop = std::make_shared<StopFlag>();
            p.thread = std::thread(periodic_thread, id, period_ms, fn, data, p.stop);
        }
        return id;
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

void vxplat_periodic_defer(int id, int ms)
{
    if (id > 0 && t_running.id == id)
        t_running.deferMs = std::max(ms, 1);
}

void vxplat_periodic_wake(int id)
{
    int slot = id & ((1 << kSlotBits) - 1);
    if (id < 1 || slot < 1 || slot > kPeriodicSlots)
        return;
    std::shared_ptr<StopFlag> sf;
    {
        std::lock_guard<std::mutex> g(g_plock);
        Periodic& p = g_periodic[slot - 1];
        if (!p.active || unsigned(id) >> kSlotBits != p.serial)
            return;
        if (!p.thread.joinable()) {
            // Headless: due at the next period from now.
            p.next_due = std::min(p.next_due, vxplat_internal::headless_now() + (uint64_t)p.period);
            return;
        }
        sf = p.stop;
    }
    if (!sf)
        return;
    {
        std::lock_guard<std::mutex> g(sf->lock);
        sf->woken.store(true);
    }
    sf->cv.notify_all();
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
            int id;
            uint64_t due;
            {
                std::lock_guard<std::mutex> g(g_plock);
                Periodic& p = g_periodic[i];
                if (!p.active || p.thread.joinable() || p.next_due > now)
                    break;
                due = p.next_due;
                p.next_due += (uint64_t)p.period;
                fn = p.fn;
                data = p.data;
                id = int(p.serial << kSlotBits) | (i + 1);
            }
            int defer = run_callback(id, fn, data);
            if (defer <= 0)
                continue;
            std::lock_guard<std::mutex> g(g_plock);
            Periodic& p = g_periodic[i];
            if (p.active && (int(p.serial << kSlotBits) | (i + 1)) == id && p.next_due == due + (uint64_t)p.period)
                p.next_due = due + (uint64_t)(deferred_periods(defer, p.period) * p.period);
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
