// Library windows on the sdl backend with SDL's dummy video and audio drivers: events
// pushed through SDL arrive as library codes, flushes land in the screen buffer, and a
// copy from another thread is shown by the main thread's pump.
#include "vexa/core/app/codes.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/services.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/services.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/platform/window_internal.h"
#include "vexa/core/services/desktop.h"
#include "vexa/core/sound/sound.h"
#include "vexa/core/window/backing.h"
#include "vexa/core/window/llwindow.h"
#include "vexa/core/tests/support/sdl_dummy.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

namespace {

std::vector<std::vector<intptr_t>> g_events;

intptr_t record(void*, int code, intptr_t a1, intptr_t a2, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                intptr_t)
{
    g_events.push_back({code, a1, a2});
    return 0;
}

// How long a wait for an event may take before the test gives up: only a guard against
// a hang, so that load never fails it.
constexpr uint32_t patience_ms = 30000;

// Pumps until the event appears (or the patience ends); true when it did.
bool pump_until(std::vector<intptr_t> want)
{
    uint32_t start = vxplat_clock_ms();
    while (vxplat_clock_ms() - start < patience_ms) {
        vxllgui_pumpmessages();
        if (std::find(g_events.begin(), g_events.end(), want) != g_events.end())
            return true;
        vxplat_sleep_ms(1);
    }
    return false;
}

// A pixel of the window's surface as 0x00RRGGBB.
uint32_t surface_pixel(SDL_Window* w, int x, int y)
{
    SDL_Surface* s = SDL_GetWindowSurface(w);
    if (!s || x >= s->w || y >= s->h)
        return 0xFFFFFFFFu;
    uint32_t raw = 0;
    std::memcpy(&raw, (uint8_t*)s->pixels + y * s->pitch + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(raw, s->format, &r, &g, &b);
    return (uint32_t)r << 16 | (uint32_t)g << 8 | b;
}

// A 64 x 48 window opened on the dummy driver and its SDL window (null when none).
SDL_Window* open_window(vxllgui_window& win, const char* title)
{
    vxllgui_init();
    if (!vxllgui_open(&win, record, nullptr, 20, 20, 64, 48, title, vxllgui_options{}))
        return nullptr;
    return SDL_GetWindowFromID(vxplat_window_backend_id(win.hwnd));
}

void push_key(Uint32 type, Uint32 id, SDL_Keycode sym, Uint16 mod = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.windowID = id;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

void push_button(Uint32 type, Uint32 id, Uint8 button, int x, int y)
{
    SDL_Event e{};
    e.type = type;
    e.button.windowID = id;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    e.button.timestamp = SDL_GetTicks();
    SDL_PushEvent(&e);
}

} // namespace

TEST(SdlWindow, EventsArriveAsLibraryCodesAndFlushesReachTheScreen)
{
    SdlDummy sdl;
    ASSERT_EQ(sdl.backend, vxplat_sdl);
    vxllgui_init();

    vxllgui_window win;
    ASSERT_TRUE(vxllgui_open(&win, record, nullptr, 20, 20, 64, 48, "Pr\374fung", vxllgui_options{}));  // "Prüfung"
    Uint32 id = vxplat_window_backend_id(win.hwnd);
    ASSERT_NE(id, 0u);
    SDL_Window* sw = SDL_GetWindowFromID(id);
    ASSERT_NE(sw, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(sw), "Pr\xc3\xbc" "fung");   // UTF-8 at SDL's edge
    EXPECT_TRUE(pump_until({vxev_painted, 0, 0}));

    push_key(SDL_KEYDOWN, id, SDLK_LEFT);
    push_key(SDL_KEYUP, id, SDLK_LEFT);
    EXPECT_TRUE(pump_until({vxev_keydown, vxkey_left, 0}));
    EXPECT_TRUE(pump_until({vxev_keyup, vxkey_left, 0}));

    SDL_Event t{};
    t.type = SDL_TEXTINPUT;
    t.text.windowID = id;
    std::strcpy(t.text.text, "\xc3\xa4\xe2\x82\xac");   // a-umlaut and the euro sign in UTF-8
    SDL_PushEvent(&t);
    EXPECT_TRUE(pump_until({vxev_keydown, 0xE4, 0}));
    EXPECT_TRUE(pump_until({vxev_keydown, 0x80, 0}));
    // A letter Windows-1252 lacks comes as '?', never dropped without a trace.
    std::strcpy(t.text.text, "\xc5\x9f");   // s-cedilla
    SDL_PushEvent(&t);
    EXPECT_TRUE(pump_until({vxev_keydown, '?', 0}));

    push_key(SDL_KEYDOWN, id, SDLK_c, KMOD_LCTRL);
    EXPECT_TRUE(pump_until({vxev_copy, 0, 0}));
    EXPECT_TRUE(pump_until({vxev_keydown, 3, 0}));
    push_key(SDL_KEYDOWN, id, SDLK_BACKSPACE);
    EXPECT_TRUE(pump_until({vxev_keydown, 8, 0}));

    push_button(SDL_MOUSEBUTTONDOWN, id, SDL_BUTTON_LEFT, 10, 12);
    push_button(SDL_MOUSEBUTTONUP, id, SDL_BUTTON_LEFT, 10, 12);
    push_button(SDL_MOUSEBUTTONDOWN, id, SDL_BUTTON_LEFT, 11, 12);
    EXPECT_TRUE(pump_until({vxev_leftdown, 10, 12}));
    EXPECT_TRUE(pump_until({vxev_leftup, 10, 12}));
    EXPECT_TRUE(pump_until({vxev_leftdouble, 11, 12}));

    // Key repeat gives the key again.
    g_events.clear();
    SDL_Event rep{};
    rep.type = SDL_KEYDOWN;
    rep.key.windowID = id;
    rep.key.repeat = 1;
    rep.key.keysym.sym = SDLK_DOWN;
    SDL_PushEvent(&rep);
    SDL_PushEvent(&rep);
    uint32_t t0 = vxplat_clock_ms();
    while (std::count(g_events.begin(), g_events.end(), std::vector<intptr_t>{vxev_keydown, vxkey_down, 0}) < 2
           && vxplat_clock_ms() - t0 < patience_ms)
        vxllgui_pumpmessages();
    EXPECT_EQ(std::count(g_events.begin(), g_events.end(), std::vector<intptr_t>{vxev_keydown, vxkey_down, 0}), 2);

    // The window manager's doings: size, minimise, restore, focus, a dropped file, the wheel.
    auto winev = [&](Uint8 ev, int d1 = 0, int d2 = 0) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = id;
        e.window.event = ev;
        e.window.data1 = d1;
        e.window.data2 = d2;
        SDL_PushEvent(&e);
    };
    winev(SDL_WINDOWEVENT_SIZE_CHANGED, 80, 60);
    EXPECT_TRUE(pump_until({vxev_resize, 80, 60}));
    EXPECT_EQ(win.pixmap.width, 80);
    winev(SDL_WINDOWEVENT_MINIMIZED);
    EXPECT_TRUE(pump_until({vxev_minimized, 0, 0}));
    EXPECT_TRUE(pump_until({vxev_maximized, 0, 0}));
    winev(SDL_WINDOWEVENT_RESTORED);
    EXPECT_TRUE(pump_until({vxev_restored, 0, 0}));
    winev(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_TRUE(pump_until({vxev_focusout, 0, 0}));
    winev(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(pump_until({vxev_focusin, 0, 0}));
    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.windowID = id;
    drop.drop.file = SDL_strdup("/home/schule/W\xc3\xb6rter.txt");
    SDL_PushEvent(&drop);
    EXPECT_TRUE(pump_until({vxev_filedropped, 0, 0}));
    EXPECT_STREQ(vxllgui_droppedfile(), "/home/schule/W\366rter.txt");  // "/home/schule/Wörter.txt"
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = id;
    wheel.wheel.y = -1;
    SDL_PushEvent(&wheel);
    uint32_t t1 = vxplat_clock_ms();
    bool wheeled = false;
    while (!wheeled && vxplat_clock_ms() - t1 < patience_ms) {
        vxllgui_pumpmessages();
        for (auto& e : g_events)
            wheeled = wheeled || e[0] == vxev_wheeldown;
    }
    EXPECT_TRUE(wheeled);

    SDL_Event w{};
    w.type = SDL_WINDOWEVENT;
    w.window.windowID = id;
    w.window.event = SDL_WINDOWEVENT_CLOSE;
    SDL_PushEvent(&w);
    EXPECT_TRUE(pump_until({vxev_close, 0, 0}));

    // A flush lands in the screen buffer and the pump shows it.
    uint32_t* px = vxllgui_backing_pixels(&win.pixmap);
    std::fill(px, px + 80 * 60, 0x00336699u);
    vxllgui_flush(&win, 8, 4, 16, 8, 8, 4, false);
    EXPECT_EQ(vxplat_screen_pixel(win.hwnd, 8, 4), 0x00336699u);
    EXPECT_EQ(vxplat_screen_pixel(win.hwnd, 24, 4), 0u);
    vxllgui_pumpmessages();
    {
        std::lock_guard<std::mutex> g(vxplat_internal::winlock());
        vxplat_internal::Win* r = vxplat_internal::win_find(win.hwnd);
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(r->dirty);
    }
    // It went through the window's own surface: no renderer, so no GL context.
    EXPECT_EQ(SDL_GetRenderer(sw), nullptr);
    EXPECT_EQ(surface_pixel(sw, 8, 4), 0x00336699u);
    EXPECT_EQ(surface_pixel(sw, 24, 4), 0u);

    // A copy from a timer thread: it never waits for the main thread, whose pump shows it.
    std::thread th([&] {
        std::vector<uint32_t> red(80 * 60, 0x00FF0000u);
        vxplat_screen_copy(win.hwnd, 0, 0, red.data(), 80, 80, 60);
    });
    th.join();
    EXPECT_EQ(vxplat_screen_pixel(win.hwnd, 79, 59), 0x00FF0000u);
    vxllgui_pumpmessages();
    {
        std::lock_guard<std::mutex> g(vxplat_internal::winlock());
        EXPECT_FALSE(vxplat_internal::win_find(win.hwnd)->dirty);
    }
    EXPECT_EQ(surface_pixel(sw, 79, 59), 0x00FF0000u);

    // Sound on the dummy audio driver.
    static const unsigned char wav[] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ',
                                        16, 0, 0, 0, 1, 0, 1, 0, 0x40, 0x1F, 0, 0, 0x40, 0x1F, 0, 0, 1, 0, 8, 0,
                                        'd', 'a', 't', 'a', 4, 0, 0, 0, 128, 200, 128, 50};
    EXPECT_TRUE(vxllgui_soundplay(wav, sizeof wav));
    vxllgui_soundstop();

    // The clipboard converts at the desktop's edge (the dummy driver keeps it in SDL).
    vxllgui_clipboardput("Gr\374\337e");  // "Grüße"
    const char* back = vxllgui_clipboardget();
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back, "Gr\374\337e");  // "Grüße"
    // Text another program put there with a letter Windows-1252 lacks: '?' in its place.
    ASSERT_EQ(SDL_SetClipboardText("Ay\xc5\x9f" "e"), 0);
    back = vxllgui_clipboardget();
    ASSERT_NE(back, nullptr);
    EXPECT_STREQ(back, "Ay?e");

    vxllgui_close(&win);
    vxplat_stop();
}

// Once shown, the screen buffer's pixels are the window surface's: a copy from a timer
// thread lands where SDL shows it, in one pass. While the main thread's show reads the
// surface, a copy goes to the buffer instead and the next pump shows it; a window that
// changed its size gets a new surface with every pixel of its buffer.
TEST(SdlWindow, PresentsWriteTheShownSurfaceAndNeverUnderItsShow)
{
    SdlDummy sdl;
    ASSERT_EQ(sdl.backend, vxplat_sdl);
    vxllgui_window win;
    SDL_Window* sw = open_window(win, "Fl\344che");  // "Fläche"
    ASSERT_NE(sw, nullptr);
    vxllgui_pumpmessages();
    auto copyFromThread = [&](uint32_t colour, int x, int y, int w, int h) {
        std::thread th([&] {
            std::vector<uint32_t> px(size_t(w) * size_t(h), colour);
            vxplat_screen_copy(win.hwnd, x, y, px.data(), w, w, h);
        });
        th.join();
    };

    copyFromThread(0x00112233u, 0, 0, 64, 48);
    EXPECT_EQ(surface_pixel(sw, 63, 47), 0x00112233u);   // there before any pump
    vxllgui_pumpmessages();

    // The main thread's show in progress: the copy keeps off the surface.
    {
        std::lock_guard<std::mutex> g(vxplat_internal::winlock());
        vxplat_internal::win_find(win.hwnd)->sending = true;
    }
    copyFromThread(0x00445566u, 4, 4, 8, 8);
    EXPECT_EQ(surface_pixel(sw, 5, 5), 0x00112233u);
    EXPECT_EQ(vxplat_screen_pixel(win.hwnd, 5, 5), 0x00445566u);
    {
        std::lock_guard<std::mutex> g(vxplat_internal::winlock());
        vxplat_internal::win_find(win.hwnd)->sending = false;
    }
    vxllgui_pumpmessages();
    EXPECT_EQ(surface_pixel(sw, 5, 5), 0x00445566u);
    EXPECT_EQ(surface_pixel(sw, 63, 47), 0x00112233u);
    copyFromThread(0x00778899u, 0, 40, 8, 8);
    EXPECT_EQ(surface_pixel(sw, 0, 47), 0x00778899u);   // on the surface again

    // A larger window: the kept pixels and the new ones on its new surface.
    vxplat_rect r;
    ASSERT_TRUE(vxplat_window_rect(win.hwnd, &r));
    vxplat_window_setrect(win.hwnd, r.x, r.y, r.w + 16, r.h + 8);
    copyFromThread(0x00ABCDEFu, 70, 50, 8, 6);
    vxllgui_pumpmessages();
    SDL_Surface* s = SDL_GetWindowSurface(sw);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 80);
    EXPECT_EQ(surface_pixel(sw, 5, 5), 0x00445566u);
    EXPECT_EQ(surface_pixel(sw, 75, 53), 0x00ABCDEFu);
    copyFromThread(0x00FEDCBAu, 72, 0, 8, 8);
    EXPECT_EQ(surface_pixel(sw, 79, 0), 0x00FEDCBAu);

    vxllgui_close(&win);
}

// A timer thread presenting frame after frame while the main thread pumps: whatever the
// two meet, the surface ends showing the last frame. The window's opening paint, which
// shows its own content, is handled before the frames begin: handled after them, it would
// rightly cover the last one.
TEST(SdlWindow, ThePumpShowsTheLastOfManyPresentsFromAThread)
{
    SdlDummy sdl;
    ASSERT_EQ(sdl.backend, vxplat_sdl);
    vxllgui_window win;
    g_events.clear();
    SDL_Window* sw = open_window(win, "Bild");
    ASSERT_NE(sw, nullptr);
    ASSERT_TRUE(pump_until({vxev_painted, 0, 0}));
    std::atomic<bool> done{false};
    std::thread th([&] {
        std::vector<uint32_t> px(64 * 48);
        for (uint32_t frame = 1; frame <= 2000; frame++) {
            std::fill(px.begin(), px.end(), frame);
            vxplat_screen_copy(win.hwnd, 0, 0, px.data(), 64, 64, 48);
        }
        done = true;
    });
    while (!done)
        vxllgui_pumpmessages();
    th.join();
    vxllgui_pumpmessages();
    for (int y : {0, 23, 47})
        EXPECT_EQ(surface_pixel(sw, 63, y), 2000u) << y;
    vxllgui_close(&win);
}
