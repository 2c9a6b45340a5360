// The SDL2 backend: real monotonic clock, SDL's event pump on the main thread, and the
// translation of SDL's events into raw messages of the platform layer.
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/plat_internal.h"
#include "vexa/core/platform/text.h"
#include "vexa/core/platform/window_internal.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <pthread.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace vxplat_internal;

namespace {

std::chrono::steady_clock::time_point g_start = std::chrono::steady_clock::now();
// The same, for other threads: where the millisecond clock's zero lies on the steady clock.
std::atomic<int64_t> g_origin_ns{
    std::chrono::duration_cast<std::chrono::nanoseconds>(g_start.time_since_epoch()).count()};
std::atomic<bool> g_open{false};
Uint32 g_wake_event = (Uint32)-1;
// Wakes a main thread that waits in poll() (no window open): written by sdl_wake while
// g_pollWaiting is set. Made once, kept for the process's life.
int g_wakePipe[2] = {-1, -1};
std::atomic<bool> g_pollWaiting{false};
std::thread::id g_main_thread;

int vkey_of(SDL_Keycode k)
{
    switch (k) {
    case SDLK_TAB: return vxvk_tab;
    case SDLK_RETURN: case SDLK_KP_ENTER: return vxvk_return;
    case SDLK_LSHIFT: case SDLK_RSHIFT: return vxvk_shift;
    case SDLK_LCTRL: case SDLK_RCTRL: return vxvk_control;
    case SDLK_LALT: case SDLK_RALT: return vxvk_alt;
    case SDLK_ESCAPE: return vxvk_escape;
    case SDLK_SPACE: return vxvk_space;
    case SDLK_PAGEUP: return vxvk_pageup;
    case SDLK_PAGEDOWN: return vxvk_pagedown;
    case SDLK_END: return vxvk_end;
    case SDLK_HOME: return vxvk_home;
    case SDLK_LEFT: return vxvk_left;
    case SDLK_UP: return vxvk_up;
    case SDLK_RIGHT: return vxvk_right;
    case SDLK_DOWN: return vxvk_down;
    case SDLK_INSERT: return vxvk_insert;
    case SDLK_DELETE: return vxvk_delete;
    case SDLK_BACKSPACE: return vxvk_backspace;
    default: break;
    }
    if (k >= SDLK_F1 && k <= SDLK_F12)
        return vxvk_f1 + (int)(k - SDLK_F1);
    return vxvk_other;
}

// The mouse's window: the capturing one when there is one, with the position moved
// into its client area.
int mouse_target(Uint32 sdl_id, int* x, int* y)
{
    int win = win_by_sdlid(sdl_id);
    int cap = vxplat_getcapture();
    if (cap && cap != win) {
        vxplat_rect from{}, to{};
        if (win && vxplat_window_client(win, &from) && vxplat_window_client(cap, &to)) {
            *x += from.x - to.x;
            *y += from.y - to.y;
        }
        return cap;
    }
    return win;
}

int button_of(Uint8 b)
{
    switch (b) {
    case SDL_BUTTON_LEFT: return vxbutton_left;
    case SDL_BUTTON_MIDDLE: return vxbutton_middle;
    case SDL_BUTTON_RIGHT: return vxbutton_right;
    default: return 0;
    }
}

void window_event(const SDL_WindowEvent& e)
{
    int win = win_by_sdlid(e.windowID);
    if (!win)
        return;
    switch (e.event) {
    case SDL_WINDOWEVENT_CLOSE:
        post(vxmsg_close, win);
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        win_report_focus(win, true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        win_report_focus(win, false);
        break;
    case SDL_WINDOWEVENT_MOVED:
        win_report_move(win, e.data1, e.data2);
        break;
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        win_report_client(win, e.data1, e.data2);
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        win_report_state(win, vxshow_minimized);
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        win_report_state(win, vxshow_maximized);
        break;
    case SDL_WINDOWEVENT_RESTORED:
        win_report_state(win, vxshow_normal);
        break;
    case SDL_WINDOWEVENT_EXPOSED: {
        vxplat_rect c{};
        if (vxplat_window_client(win, &c) && c.w > 0 && c.h > 0)
            post(vxmsg_paint, win, 0, 0, c.w, c.h);
        std::lock_guard<std::mutex> g(winlock());
        if (Win* w = win_find(win))
            win_touch(*w);
        break;
    }
    default:
        break;
    }
}

// The window that takes a key: the one the display sent it to (the dispatch gives it on to
// a box or a menu that has the keyboard then: a menu never gets the display's focus, and
// without a window manager a box may not either), else the one with the keyboard.
int key_target(Uint32 sdl_id)
{
    int win = win_by_sdlid(sdl_id);
    return win ? win : vxplat_getfocus();
}

void key_event(const SDL_KeyboardEvent& e)
{
    int win = key_target(e.windowID);
    int vk = vkey_of(e.keysym.sym);
    if (e.type == SDL_KEYUP) {
        // A key still held while its window lost the keyboard is marked: it is not let go.
        post(vxmsg_keyup, win, vk, sdl_x11_key_letgo() ? 0 : 1);
        return;
    }
    post(vxmsg_keydown, win, vk, sdl_x11_key_repeat(e.repeat != 0) ? 1 : 0);
    // The characters that text input does not give: control characters of the keys,
    // and Ctrl+letter as 1-26.
    SDL_Keymod mod = (SDL_Keymod)e.keysym.mod;
    SDL_Keycode k = e.keysym.sym;
    int ch = 0;
    if ((mod & KMOD_CTRL) && !(mod & KMOD_ALT) && k >= SDLK_a && k <= SDLK_z)
        ch = (int)(k - SDLK_a) + 1;
    else if (k == SDLK_BACKSPACE)
        ch = 8;
    else if (k == SDLK_TAB)
        ch = 9;
    else if (k == SDLK_RETURN || k == SDLK_KP_ENTER)
        ch = 13;
    else if (k == SDLK_ESCAPE)
        ch = 27;
    if (ch)
        post(vxmsg_char, win, ch);
}

void text_event(const SDL_TextInputEvent& e)
{
    int win = key_target(e.windowID);
    // A character Windows-1252 lacks is typed as '?', never dropped without a trace.
    std::string s = vxplat_childtext_to_cp1252(e.text, nullptr);
    for (unsigned char c : s)
        post(vxmsg_char, win, c);
}

void translate(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_QUIT:
        post(vxmsg_endsession, 0);
        break;
    case SDL_WINDOWEVENT:
        window_event(e.window);
        break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
        key_event(e.key);
        break;
    case SDL_TEXTINPUT:
        text_event(e.text);
        break;
    case SDL_MOUSEMOTION: {
        int x = e.motion.x, y = e.motion.y;
        int win = mouse_target(e.motion.windowID, &x, &y);
        if (win)
            post(vxmsg_mousemove, win, x, y);
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        int b = button_of(e.button.button);
        int x = e.button.x, y = e.button.y;
        int win = mouse_target(e.button.windowID, &x, &y);
        if (!win || !b)
            break;
        int kind = vxmsg_buttonup;
        if (e.type == SDL_MOUSEBUTTONDOWN)
            kind = vxplat_window_click(win, b, x, y, e.button.timestamp);
        post(kind, win, x, y, b);
        break;
    }
    case SDL_MOUSEWHEEL: {
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        int win = mouse_target(e.wheel.windowID, &x, &y);
        if (!win)
            break;
        vxplat_rect c{};
        vxplat_window_client(win, &c);
        int delta = e.wheel.y * 120;
        if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED)
            delta = -delta;
        if (delta != 0)
            post(vxmsg_wheel, win, c.x + x, c.y + y, delta);
        break;
    }
    case SDL_DROPFILE: {
        int win = win_by_sdlid(e.drop.windowID);
        if (e.drop.file) {
            vxplat_msg m;
            m.kind = vxmsg_dropfile;
            m.win = win;
            std::string name = vxplat_utf8_to_cp1252(e.drop.file);
            std::strncpy(m.text, name.c_str(), sizeof m.text - 1);
            SDL_free(e.drop.file);
            if (win)
                vxplat_post(m);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

bool vxplat_internal::sdl_open()
{
    if (g_open.load())
        return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    // Windows show their pixels through their own surface; without this SDL would open a
    // GL context on Linux to decide whether a texture could show them faster.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) {
        sdl_x11_errors_install();
        sdl_x11_hint_atoms_make();
        sdl_x11_keys_start();
    }
    g_wake_event = SDL_RegisterEvents(1);
    if (g_wakePipe[0] < 0 && pipe2(g_wakePipe, O_CLOEXEC | O_NONBLOCK) != 0)
        g_wakePipe[0] = g_wakePipe[1] = -1;
    g_start = std::chrono::steady_clock::now();
    g_origin_ns = std::chrono::duration_cast<std::chrono::nanoseconds>(g_start.time_since_epoch()).count();
    g_main_thread = std::this_thread::get_id();
    SDL_EventState(SDL_DROPFILE, SDL_ENABLE);
    SDL_StartTextInput();
    g_open.store(true);
    return true;
}

std::string vxplat_internal::sdl_error()
{
    return SDL_GetError();
}

void vxplat_internal::sdl_close()
{
    if (!g_open.exchange(false))
        return;
    SDL_Quit();
}

bool vxplat_internal::sdl_is_main_thread()
{
    return g_open.load() && std::this_thread::get_id() == g_main_thread;
}

uint64_t vxplat_internal::sdl_now_ms()
{
    auto d = std::chrono::steady_clock::now() - g_start;
    return (uint64_t)std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

int64_t vxplat_internal::sdl_clock_origin_ns()
{
    return g_origin_ns.load();
}

void vxplat_internal::sdl_wake()
{
    if (!g_open.load() || g_wake_event == (Uint32)-1)
        return;
    SDL_Event e{};
    e.type = g_wake_event;
    SDL_PushEvent(&e);   // thread-safe
    if (g_pollWaiting.load()) {
        char one = 1;
        (void)!write(g_wakePipe[1], &one, 1);
    }
}

namespace {

// Descriptors that end an idle wait (the pipes of child processes): SDL cannot wait on
// them, so a watcher thread polls them while the main thread waits in SDL and wakes it
// when one can be read. It lives as long as the process, blocked while nobody waits.
struct FdWatcher {
    std::mutex lock;
    std::condition_variable cv;
    std::vector<int> fds;
    bool armed = false;
    unsigned round = 0;      // one per wait, so that a late poll result wakes no later wait
    int interrupt[2] = {-1, -1};
    std::vector<pollfd> p;   // the watcher thread's own (a member, so it stays reachable)

    void run()
    {
        for (;;) {
            unsigned mine;
            {
                std::unique_lock<std::mutex> l(lock);
                cv.wait(l, [&] { return armed; });
                mine = round;
                p.assign(1, pollfd{interrupt[0], POLLIN, 0});
                for (int fd : fds)
                    p.push_back(pollfd{fd, POLLIN, 0});
            }
            int n = poll(p.data(), p.size(), -1);
            if (n > 0 && (p[0].revents & POLLIN)) {
                char drain[64];
                while (read(interrupt[0], drain, sizeof drain) > 0) {
                }
            }
            bool ready = false;
            for (size_t i = 1; n > 0 && i < p.size(); i++)
                ready = ready || p[i].revents != 0;
            std::unique_lock<std::mutex> l(lock);
            if (armed && round == mine && (ready || n < 0)) {
                armed = false;
                l.unlock();
                sdl_wake();
            }
        }
    }
};

FdWatcher* fd_watcher()
{
    // Never destroyed: the thread may still sit in poll when the process ends.
    static FdWatcher* w = [] {
        auto* f = new FdWatcher;
        if (pipe2(f->interrupt, O_CLOEXEC | O_NONBLOCK) != 0) {
            delete f;
            return (FdWatcher*)nullptr;
        }
        // A plain thread: nothing of it lives on the heap but the watcher, which stays
        // reachable (a child forked from the process finds no thread state to leak).
        pthread_t t;
        pthread_attr_t a;
        pthread_attr_init(&a);
        pthread_attr_setdetachstate(&a, PTHREAD_CREATE_DETACHED);
        int rc = pthread_create(
            &t, &a, [](void* p) -> void* {
                static_cast<FdWatcher*>(p)->run();
                return nullptr;
            },
            f);
        pthread_attr_destroy(&a);
        if (rc != 0) {
            close(f->interrupt[0]);
            close(f->interrupt[1]);
            delete f;
            return (FdWatcher*)nullptr;
        }
        return f;
    }();
    return w;
}

} // namespace

void vxplat_internal::sdl_watch_end_signal(int fd)
{
    static std::once_flag once;
    std::call_once(once, [fd] {
        // A plain detached thread, as the descriptor watcher's: it lives as long as the
        // process, blocked in poll while no signal comes.
        pthread_t t;
        pthread_attr_t a;
        pthread_attr_init(&a);
        pthread_attr_setdetachstate(&a, PTHREAD_CREATE_DETACHED);
        pthread_create(
            &t, &a,
            [](void* p) -> void* {
                int in = int(reinterpret_cast<intptr_t>(p));
                pollfd one{in, POLLIN, 0};
                for (;;) {
                    if (poll(&one, 1, -1) <= 0)
                        continue;
                    char drain[16];
                    while (read(in, drain, sizeof drain) > 0) {
                    }
                    sdl_wake();
                }
                return nullptr;
            },
            reinterpret_cast<void*>(intptr_t(fd)));
        pthread_attr_destroy(&a);
    });
}

namespace {

void drainWakePipe()
{
    char drain[64];
    while (read(g_wakePipe[0], drain, sizeof drain) > 0) {
    }
}

// A message that ends the wait is queued already (posted before a wake that the flag
// did not yet let through).
bool messageWaits()
{
    auto& q = queue();
    std::lock_guard<std::mutex> g(q.lock);
    for (auto& m : q.msgs)
        if (m.kind != vxmsg_wake)
            return true;
    return false;
}

// The wait while no window is open: SDL's own would look for events every millisecond
// (it blocks only in a window's event wait). poll() on the descriptors and the wake
// pipe sleeps until one of them stirs or the time is over.
void pollWait(int ms, const int* fds, int nfds)
{
    std::vector<pollfd> p;
    p.push_back(pollfd{g_wakePipe[0], POLLIN, 0});
    for (int i = 0; i < nfds; i++)
        p.push_back(pollfd{fds[i], POLLIN, 0});
    g_pollWaiting = true;
    drainWakePipe();
    if (!messageWaits() && !SDL_HasEvents(SDL_FIRSTEVENT, SDL_LASTEVENT))
        poll(p.data(), p.size(), ms < 0 ? -1 : ms);
    g_pollWaiting = false;
    drainWakePipe();
}

} // namespace

void vxplat_internal::sdl_wait_event(int ms, const int* fds, int nfds)
{
    if (!g_open.load())
        return;
    if (sdl_window_count() == 0 && g_wakePipe[0] >= 0 && sdl_is_main_thread()) {
        pollWait(ms, fds, nfds);
        return;
    }
    FdWatcher* w = nfds > 0 && fds ? fd_watcher() : nullptr;
    if (w) {
        {
            std::lock_guard<std::mutex> g(w->lock);
            w->fds.assign(fds, fds + nfds);
            w->armed = true;
            w->round++;
        }
        w->cv.notify_one();
    }
    SDL_WaitEventTimeout(nullptr, ms < 0 ? -1 : ms);
    if (w) {
        bool polling;
        {
            std::lock_guard<std::mutex> g(w->lock);
            polling = w->armed;
            w->armed = false;
        }
        if (polling) {
            char one = 1;
            (void)!write(w->interrupt[1], &one, 1);
        }
    }
}

// Turns SDL's events into raw messages and shows the screen buffers that changed.
// SDL is touched only from the main thread; other threads only post and wake.
void vxplat_internal::sdl_collect_events()
{
    if (!g_open.load() || std::this_thread::get_id() != g_main_thread)
        return;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        if (e.type == g_wake_event)
            continue;
        if (e.type == SDL_SYSWMEVENT) {
            sdl_x11_keys_note(e);   // the X event of the SDL events that follow
            continue;
        }
        translate(e);
        sdl_x11_keys_done();
    }
    vxplat_screen_show_dirty();
}

bool vxplat_internal::sdl_display_query(vxplat_display* d)
{
    if (!g_open.load())
        return false;
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0)
        return false;
    d->width = mode.w;
    d->height = mode.h;
    if (mode.refresh_rate > 0)
        d->refresh = mode.refresh_rate;
    SDL_Rect r;
    if (SDL_GetDisplayUsableBounds(0, &r) == 0)
        d->work = vxplat_rect{r.x, r.y, r.w, r.h};
    else
        d->work = vxplat_rect{0, 0, mode.w, mode.h};
    d->bits = 32;
    return true;
}
