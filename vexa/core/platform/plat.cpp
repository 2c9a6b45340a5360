// Backend choice, start and stop.
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/plat_internal.h"
#include "vexa/core/platform/window_internal.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>

static std::atomic<int> g_backend{vxplat_none};
static std::atomic<unsigned> g_starts{0};
static std::mutex g_start_lock;

static bool named(const char* var)
{
    const char* v = std::getenv(var);
    return v && *v;
}

// SDL opened a display: a driver that shows windows on one (x11, wayland), or the one that
// SDL_VIDEODRIVER names. With DISPLAY naming a server that does not answer, SDL takes a
// driver that shows nothing ("offscreen"): no display opened then.
static bool shows_windows()
{
    std::string driver = vxplat_internal::sdl_driver();
    const char* named_driver = std::getenv("SDL_VIDEODRIVER");
    if (driver == "x11" || driver == "wayland" || (named_driver && driver == named_driver))
        return true;
    vxplat_internal::sdl_close();
    return false;
}

// A display that takes the connection and never answers holds SDL's start for ever. The
// wait for it is bounded: generous, so that a slow display on a busy machine still
// answers in time, and when it has not answered by then the program ends with one line
// and code 1 from a watching thread (the start itself cannot be called off).
class DisplayWatch {
public:
    explicit DisplayWatch(int seconds) : thread_([this, seconds] { watch(seconds); }) {}
    ~DisplayWatch()
    {
        {
            std::lock_guard<std::mutex> g(lock_);
            done_ = true;
        }
        wake_.notify_all();
        thread_.join();
    }
    DisplayWatch(const DisplayWatch&) = delete;
    DisplayWatch& operator=(const DisplayWatch&) = delete;

private:
    void watch(int seconds)
    {
        std::unique_lock<std::mutex> g(lock_);
        if (wake_.wait_for(g, std::chrono::seconds(seconds), [this] { return done_; }))
            return;
        const char* name = std::getenv("DISPLAY");
        const char* wayland = std::getenv("WAYLAND_DISPLAY");
        std::fprintf(stderr, "%s: no display: %s=%s does not answer (no answer within %d s)\n",
                     program_invocation_short_name, name && *name ? "DISPLAY" : "WAYLAND_DISPLAY",
                     name && *name ? name : wayland ? wayland : "", seconds);
        std::fflush(stderr);
        _exit(1);
    }

    std::mutex lock_;
    std::condition_variable wake_;
    bool done_ = false;
    std::thread thread_;
};

// The backend VEXA_BACKEND asks for; without it sdl where a display can open, else headless.
// When sdl is asked for and cannot start, or VEXA_BACKEND names no backend, *why says what is
// wrong and none is returned.
static int choose_backend(std::string* why)
{
    const char* want = std::getenv("VEXA_BACKEND");
    if (want && !*want)
        want = nullptr;
    if (want && std::strcmp(want, "headless") == 0)
        return vxplat_headless;
    if (want && std::strcmp(want, "sdl") != 0) {
        *why = std::string("VEXA_BACKEND=") + want + " names no backend (sdl or headless)";
        return vxplat_none;
    }
    // SDL_VIDEODRIVER names a driver that needs no display (the tests' dummy driver).
    bool display = named("DISPLAY") || named("WAYLAND_DISPLAY") || named("SDL_VIDEODRIVER");
    if (!display) {
        *why = "no display: DISPLAY and WAYLAND_DISPLAY are not set";
        return want ? vxplat_none : vxplat_headless;
    }
    // A display was named: one that does not open or answer ends the program, asked for
    // or not (a desktop's program would run on unseen).
    vxplat_internal::sdl_driver_for_display();
    bool open;
    {
        DisplayWatch watch(vxplat_display_answer_seconds);
        open = vxplat_internal::sdl_open();
    }
    if (!open) {
        *why = "no display: the display does not open: " + vxplat_internal::sdl_error();
        return vxplat_none;
    }
    std::string driver = vxplat_internal::sdl_driver();
    if (!shows_windows()) {
        const char* name = std::getenv("DISPLAY");
        *why = std::string("no display: DISPLAY=") + (name ? name : "") + " does not answer (SDL took \"" + driver +
               "\")";
        return vxplat_none;
    }
    return vxplat_sdl;
}

int vxplat_start()
{
    std::unique_lock<std::mutex> g(g_start_lock);
    int b = g_backend.load();
    if (b != vxplat_none)
        return b;
    std::string why;
    b = choose_backend(&why);
    if (b == vxplat_none) {
        g.unlock();
        const char* want = std::getenv("VEXA_BACKEND");
        std::fprintf(stderr, "%s: %s%s\n", program_invocation_short_name,
                     want && std::strcmp(want, "sdl") == 0 ? "VEXA_BACKEND=sdl, but " : "", why.c_str());
        std::exit(1);
    }
    if (b == vxplat_headless)
        vxplat_internal::headless_reset();
    g_starts.fetch_add(1);
    g_backend.store(b);
    return b;
}

unsigned vxplat_starts()
{
    return g_starts.load();
}

int vxplat_backend()
{
    int b = g_backend.load();
    return b != vxplat_none ? b : vxplat_start();
}

bool vxplat_is_headless()
{
    return vxplat_backend() == vxplat_headless;
}

void vxplat_stop()
{
    std::lock_guard<std::mutex> g(g_start_lock);
    int b = g_backend.load();
    if (b == vxplat_none)
        return;
    vxplat_internal::periodic_stop_all();
    vxplat_internal::wtimers_reset();
    vxplat_internal::windows_reset();
    {
        auto& q = vxplat_internal::queue();
        std::lock_guard<std::mutex> ql(q.lock);
        q.msgs.clear();
    }
    if (b == vxplat_sdl) {
        vxplat_internal::sound_close();
        vxplat_internal::sdl_close();
    }
    g_backend.store(vxplat_none);
}

uint64_t vxplat_internal::now_ms()
{
    return vxplat_backend() == vxplat_sdl ? sdl_now_ms() : headless_now();
}
