// Platform windows of the library and the window procedure's translation, headless:
// raw messages are injected and the events that reach the window's handler are read.
#include "vexa/core/app/codes.h"
#include "vexa/core/app/events.h"
#include "vexa/core/app/services.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/window/backing.h"
#include "vexa/core/window/llwindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

struct Ev {
    int code;
    intptr_t a1, a2, a3, a4;
    bool operator==(const Ev& o) const
    {
        return code == o.code && a1 == o.a1 && a2 == o.a2 && a3 == o.a3 && a4 == o.a4;
    }
};

std::ostream& operator<<(std::ostream& os, const Ev& e)
{
    return os << "{" << e.code << " " << e.a1 << " " << e.a2 << " " << e.a3 << " " << e.a4 << "}";
}

std::vector<Ev> g_events;

intptr_t record(void*, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t, intptr_t, intptr_t,
                intptr_t)
{
    g_events.push_back(Ev{code, a1, a2, a3, a4});
    return 0;
}

vxplat_msg raw(int kind, int a = 0, int b = 0, int c = 0, int d = 0)
{
    vxplat_msg m;
    m.kind = kind;
    m.a = a;
    m.b = b;
    m.c = c;
    m.d = d;
    return m;
}

class LlWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        vxplat_start();
        ASSERT_TRUE(vxplat_is_headless());
        vxllgui_init();
        ASSERT_TRUE(vxllgui_open(&win, record, nullptr, 100, 50, 100, 50, "Fenster", vxllgui_options{}));
        vxllgui_pumpmessages();
        g_events.clear();
    }
    void TearDown() override
    {
        vxllgui_close(&win);
        vxplat_stop();
    }
    // Sends raw messages to the window and returns the events its handler got.
    std::vector<Ev> send(const std::vector<vxplat_msg>& msgs)
    {
        g_events.clear();
        for (auto m : msgs) {
            m.win = win.hwnd;
            vxheadless_inject_now(m);
        }
        vxllgui_pumpmessages();
        std::vector<Ev> got = g_events;
        // Forget the modifier keys between cases.
        vxplat_msg k = raw(vxmsg_killfocus);
        k.win = win.hwnd;
        vxheadless_inject_now(k);
        vxllgui_pumpmessages();
        g_events.clear();
        return got;
    }
    vxllgui_window win;
};

} // namespace

TEST_F(LlWindow, OpenSizesTheClientAreaToTheMap)
{
    vxplat_rect c;
    ASSERT_TRUE(vxplat_window_client(win.hwnd, &c));
    EXPECT_EQ(c.w, 100);
    EXPECT_EQ(c.h, 50);
    EXPECT_EQ(win.pixmap.width, 100);
    EXPECT_EQ(win.pixmap.height, 50);
    EXPECT_EQ(vxllgui_clientx(&win), c.x);
    EXPECT_EQ(vxllgui_clienty(&win), c.y);
    EXPECT_EQ(vxllgui_mainwindow(), win.hwnd);
    EXPECT_STREQ(win.title, "Fenster");

    // A long title is cut to the record's room.
    std::string longtitle(300, 'T');
    vxllgui_window w2;
    ASSERT_TRUE(vxllgui_open(&w2, record, nullptr, 0, 0, 10, 10, longtitle.c_str(), vxllgui_options{}));
    EXPECT_EQ(std::string(w2.title), longtitle.substr(0, vxllgui_titlemax));
}

TEST_F(LlWindow, TranslationTable)
{
    int f = 4, cap = 20;
    vxplat_rect r;
    ASSERT_TRUE(vxplat_window_rect(win.hwnd, &r));
    uint32_t* px = vxllgui_backing_pixels(&win.pixmap);
    for (int y = 0; y < 50; y++)
        for (int x = 0; x < 100; x++)
            px[y * 100 + x] = (uint32_t)(y * 1000 + x + 1);
    struct Case {
        const char* name;
        std::vector<vxplat_msg> msgs;
        std::vector<Ev> want;
        std::function<void()> check;
    } cases[] = {
        {"minimise", {raw(vxmsg_size, 0, 0, vxsize_minimized)}, {{2055, 0, 0, 0, 0}, {2060, 0, 0, 0, 0}}, nullptr},
        {"Shift+Insert",
         {raw(vxmsg_keydown, vxvk_shift), raw(vxmsg_keydown, vxvk_insert)},
         {{2016, 319, 0, 0, 0}, {2016, 317, 0, 0, 0}, {2033, 0, 0, 0, 0}},
         nullptr},
        {"Shift+Delete",
         {raw(vxmsg_keydown, vxvk_shift), raw(vxmsg_keydown, vxvk_delete)},
         {{2016, 319, 0, 0, 0}, {2035, 0, 0, 0, 0}},
         nullptr},
        {"Ctrl+Insert",
         {raw(vxmsg_keydown, vxvk_control), raw(vxmsg_keydown, vxvk_insert)},
         {{2016, 318, 0, 0, 0}, {2016, 317, 0, 0, 0}, {2034, 0, 0, 0, 0}},
         nullptr},
        {"Ctrl+Shift+Insert",
         {raw(vxmsg_keydown, vxvk_control), raw(vxmsg_keydown, vxvk_shift), raw(vxmsg_keydown, vxvk_insert)},
         {{2016, 318, 0, 0, 0}, {2016, 319, 0, 0, 0}, {2016, 317, 0, 0, 0}},
         nullptr},
        {"Alt+F4",
         {raw(vxmsg_keydown, vxvk_alt), raw(vxmsg_keydown, vxvk_f4), raw(vxmsg_keyup, vxvk_f4)},
         {{2016, 325, 0, 0, 0}, {2001, 0, 0, 0, 0}, {2016, 308, 0, 0, 0}, {2001, 0, 0, 0, 0}, {2017, 308, 0, 0, 0}},
         nullptr},
        {"F4 after Alt was released",
         {raw(vxmsg_keydown, vxvk_alt), raw(vxmsg_keyup, vxvk_alt), raw(vxmsg_keydown, vxvk_f4)},
         {{2016, 325, 0, 0, 0}, {2017, 325, 0, 0, 0}, {2016, 308, 0, 0, 0}},
         nullptr},
        {"typed letter", {raw(vxmsg_keydown, vxvk_other), raw(vxmsg_char, 'a')}, {{2016, 97, 0, 0, 0}}, nullptr},
        {"Return",
         {raw(vxmsg_keydown, vxvk_return), raw(vxmsg_char, 13), raw(vxmsg_keyup, vxvk_return)},
         {{2016, 10, 0, 0, 0}, {2017, 10, 0, 0, 0}},
         nullptr},
        {"Ctrl+V typed", {raw(vxmsg_char, 22)}, {{2033, 0, 0, 0, 0}, {2016, 22, 0, 0, 0}}, nullptr},
        {"Ctrl+C typed", {raw(vxmsg_char, 3)}, {{2034, 0, 0, 0, 0}, {2016, 3, 0, 0, 0}}, nullptr},
        {"tab, escape and space characters", {raw(vxmsg_char, 9), raw(vxmsg_char, 27), raw(vxmsg_char, 32)}, {},
         nullptr},
        {"character above 127", {raw(vxmsg_char, 0xE4)}, {{2016, 0xE4, 0, 0, 0}}, nullptr},
        {"paint rectangle",
         {raw(vxmsg_paint, 5, 5, 10, 10)},
         {{2066, 5, 5, 10, 10}},
         [&] {
             // The whole map was copied, not only the rectangle.
             EXPECT_EQ(vxplat_screen_pixel(win.hwnd, 0, 0), 1u);
             EXPECT_EQ(vxplat_screen_pixel(win.hwnd, 99, 49), 49u * 1000 + 100);
         }},
        {"resize to the same size",
         {raw(vxmsg_size, 100, 50, vxsize_restored)},
         {{2002, 0, 0, 0, 0}, {2065, 0, 0, 0, 0}},
         [&] { EXPECT_EQ(vxllgui_backing_pixels(&win.pixmap), px); }},
        {"resize",
         {raw(vxmsg_size, 120, 40, vxsize_restored)},
         {{2003, 120, 40, 0, 0}, {2002, 0, 0, 0, 0}, {2065, 0, 0, 0, 0}},
         [&] {
             EXPECT_EQ(win.pixmap.width, 120);
             EXPECT_EQ(win.pixmap.height, 40);
         }},
        {"wheel away from the user",
         {raw(vxmsg_wheel, r.x + 30, r.y + 40, 120)},
         {{2013, 30 - f, 40 - f - cap, 0, 0}},
         nullptr},
        {"wheel towards the user", {raw(vxmsg_wheel, r.x + 30, r.y + 40, -120)}, {{2014, 30 - f, 40 - f - cap, 0, 0}},
         nullptr},
        {"mouse with negative client coordinates",
         {raw(vxmsg_buttondown, -3, 5, vxbutton_left), raw(vxmsg_buttonup, 7, -2, vxbutton_right),
          raw(vxmsg_buttondouble, 1, 2, vxbutton_middle), raw(vxmsg_mousemove, 0x1FFFF, 4)},
         {{2004, -3, 5, 0, 0}, {2011, 7, -2, 0, 0}, {2009, 1, 2, 0, 0}, {2015, -1, 4, 0, 0}},
         nullptr},
        {"focus, activation and move",
         {raw(vxmsg_setfocus), raw(vxmsg_activate, 0), raw(vxmsg_move, 3, 4)},
         {{2018, 0, 0, 0, 0}, {2064, 0, 0, 0, 0}, {2062, 0, 0, 0, 0}},
         nullptr},
        {"power", {raw(vxmsg_power, 0), raw(vxmsg_power, 7), raw(vxmsg_power, 4)},
         {{2067, 0, 0, 0, 0}, {2068, 0, 0, 0, 0}}, nullptr},
        {"session lock and unlock",
         {raw(vxmsg_session, 7), raw(vxmsg_session, 8), raw(vxmsg_session, 3)},
         {{2071, 7, 0, 0, 0}, {2069, 0, 0, 0, 0}, {2071, 8, 0, 0, 0}, {2070, 0, 0, 0, 0}, {2071, 3, 0, 0, 0}},
         nullptr},
        {"close", {raw(vxmsg_close)}, {{2001, 0, 0, 0, 0}}, nullptr},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(send(c.msgs), c.want);
        if (c.check)
            c.check();
    }
}

TEST_F(LlWindow, FlushWithNegativeXShrinksTheCopy)
{
    uint32_t* px = vxllgui_backing_pixels(&win.pixmap);
    for (int x = 0; x < 100; x++)
        px[x] = 0x1000 + (uint32_t)x;
    vxllgui_flush(&win, -10, 0, 50, 1, 3, 0, false);
    // 40 columns from source column 3 + 10 to column 0.
    EXPECT_EQ(vxplat_screen_pixel(win.hwnd, 0, 0), 0x1000u + 13);
    EXPECT_EQ(vxplat_screen_pixel(win.hwnd, 39, 0), 0x1000u + 52);
    EXPECT_EQ(vxplat_screen_pixel(win.hwnd, 40, 0), 0u);

    // A source rectangle past the map's edge reads nothing outside it.
    int before = vxplat_screen_copies(win.hwnd);
    vxllgui_flush(&win, 0, 0, 500, 500, 90, 45, false);
    EXPECT_EQ(vxplat_screen_pixel(win.hwnd, 9, 4), px[49 * 100 + 99]);
    vxllgui_flush(&win, 0, 0, 10, 10, 200, 200, false);
    EXPECT_EQ(vxplat_screen_copies(win.hwnd), before + 1);

    // Frozen copies only when forced; a DirectDraw window never.
    vxllgui_setfreeze(true);
    vxllgui_flush(&win, 0, 0, 0, 0, 0, 0, false);
    EXPECT_EQ(vxplat_screen_copies(win.hwnd), before + 1);
    vxllgui_flush(&win, 0, 0, 0, 0, 0, 0, true);
    EXPECT_EQ(vxplat_screen_copies(win.hwnd), before + 2);
    vxllgui_setfreeze(false);
    win.ddsetup = true;
    vxllgui_flush(&win, 0, 0, 0, 0, 0, 0, true);
    EXPECT_EQ(vxplat_screen_copies(win.hwnd), before + 2);
    win.ddsetup = false;
}

TEST_F(LlWindow, EndOfSessionPostsToTheQueueAndClosesTheWindow)
{
    while (vxevent_pending())
        vxevent_poll();
    vxplat_msg m = raw(vxmsg_endsession);
    EXPECT_EQ(send({m}), (std::vector<Ev>{{2001, 0, 0, 0, 0}}));
    // Without a window (the desktop's own end of session) only the queue hears of it.
    vxheadless_inject_now(m);
    vxllgui_pumpmessages();
    ASSERT_EQ(vxevent_count(), 2);
    EXPECT_EQ(vxevent_poll(), vxev_sessionend);
}

TEST_F(LlWindow, MinimiseRestoreAndEventsToAClosedWindow)
{
    vxllgui_minimize(&win);
    vxllgui_pumpmessages();
    EXPECT_EQ(g_events, (std::vector<Ev>{{2055, 0, 0, 0, 0}, {2060, 0, 0, 0, 0}}));
    g_events.clear();
    vxllgui_restorefromtray(&win);
    vxllgui_pumpmessages();
    EXPECT_EQ(g_events, (std::vector<Ev>{{2002, 0, 0, 0, 0}, {2065, 0, 0, 0, 0}, {2066, 0, 0, 100, 50}}));

    int hwnd = win.hwnd;
    vxllgui_close(&win);
    EXPECT_FALSE(vxplat_window_exists(hwnd));
    EXPECT_FALSE(win.isopen);
    EXPECT_EQ(vxllgui_dispatch(&win, vxev_keydown, 'a'), 0);
    g_events.clear();
    vxplat_msg m = raw(vxmsg_char, 'a');
    m.win = hwnd;
    vxheadless_inject_now(m);
    vxllgui_pumpmessages();
    EXPECT_TRUE(g_events.empty());
}

namespace {

// The owner of a window it frees itself on one event code.
struct FreeingOwner {
    vxllgui_window* w = nullptr;
    int freeon = 0;
    std::vector<int> codes;
};

intptr_t freeing_handler(void* data, int code, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                         intptr_t, intptr_t)
{
    FreeingOwner* o = static_cast<FreeingOwner*>(data);
    o->codes.push_back(code);
    if (code == o->freeon) {
        delete o->w;
        o->w = nullptr;
    }
    return 0;
}

} // namespace

TEST_F(LlWindow, AWindowFreedByItsHandlerHearsNoMoreOfTheMessage)
{
    // Alt+F4 gives 2001 and then the key; a handler that frees its window on 2001 must
    // not be called again for that window.
    static FreeingOwner owner;
    owner = FreeingOwner{new vxllgui_window, vxev_close, {}};
    ASSERT_TRUE(vxllgui_open(owner.w, freeing_handler, &owner, 0, 0, 40, 30, "Dialog", vxllgui_options{}));
    int hwnd = owner.w->hwnd;
    vxllgui_pumpmessages();
    owner.codes.clear();
    for (int vk : {vxvk_alt, vxvk_f4}) {
        vxplat_msg m = raw(vxmsg_keydown, vk);
        m.win = hwnd;
        vxheadless_inject_now(m);
    }
    vxllgui_pumpmessages();
    EXPECT_EQ(owner.w, nullptr);
    EXPECT_EQ(owner.codes, (std::vector<int>{vxev_keydown, vxev_close}));
}

TEST_F(LlWindow, AWindowFreedOnItsResizeGetsNoRepaint)
{
    static FreeingOwner owner;
    owner = FreeingOwner{new vxllgui_window, vxev_resize, {}};
    ASSERT_TRUE(vxllgui_open(owner.w, freeing_handler, &owner, 0, 0, 40, 30, "Dialog", vxllgui_options{}));
    vxllgui_window* w = owner.w;
    owner.codes.clear();
    vxllgui_dispatch(w, vxev_resize, 60, 50);
    EXPECT_EQ(owner.w, nullptr);
    EXPECT_EQ(owner.codes, std::vector<int>{vxev_resize});
}

TEST_F(LlWindow, OpenFailsWhenTheTableIsFull)
{
    static int dummy[vxllgui_windowtable_size];
    int added = 0;
    while (vxllgui_addhandler(record, &dummy[added], 0))
        added++;
    EXPECT_EQ(added, vxllgui_windowtable_size - 1);
    int zorder_before = vxplat_window_zorder(nullptr, 0);
    vxllgui_window w2;
    EXPECT_FALSE(vxllgui_open(&w2, record, nullptr, 0, 0, 10, 10, "x", vxllgui_options{}));
    EXPECT_FALSE(w2.isopen);
    EXPECT_EQ(w2.hwnd, 0);
    EXPECT_EQ(vxplat_window_zorder(nullptr, 0), zorder_before);   // the platform window went again
    for (int i = 0; i < added; i++)
        vxllgui_removehandler(record, &dummy[i]);
    EXPECT_TRUE(vxllgui_open(&w2, record, nullptr, 0, 0, 10, 10, "x", vxllgui_options{}));
}

TEST_F(LlWindow, PopupIsOwnedByTheMainWindowAndCapturesTheMouse)
{
    vxllgui_options o;
    o.popup = true;
    vxllgui_window p;
    ASSERT_TRUE(vxllgui_open(&p, record, nullptr, -1, 0, 30, 20, "Pop", o));
    EXPECT_EQ(vxplat_window_owner(p.hwnd), win.hwnd);
    EXPECT_EQ(vxplat_getcapture(), p.hwnd);
    EXPECT_EQ(vxllgui_mainwindow(), win.hwnd);   // a popup does not become the main window
    vxplat_rect c;
    vxplat_window_client(p.hwnd, &c);
    EXPECT_EQ(c.w, 30);
    EXPECT_EQ(c.h, 20);
    vxplat_display d;
    vxplat_display_get(&d);
    vxplat_rect r;
    vxplat_window_rect(p.hwnd, &r);
    EXPECT_EQ(r.x, d.work.x);
    vxllgui_releasecapture();
    EXPECT_EQ(vxplat_getcapture(), 0);
    // It is a menu to the display (no frame, its owner keeps the keyboard).
    EXPECT_TRUE(vxplat_window_styles(p.hwnd) & vxws_menu);
}

TEST_F(LlWindow, AModalWindowIsOwnedByTheMainWindowAndGivesTheKeyboardBack)
{
    vxllgui_options o;
    o.topmost = true;
    {
        vxllgui_window box;
        ASSERT_TRUE(vxllgui_open(&box, record, nullptr, 10, 10, 60, 40, "Frage", o));
        EXPECT_EQ(vxplat_window_owner(box.hwnd), win.hwnd);
        EXPECT_FALSE(vxplat_window_styles(box.hwnd) & vxws_menu);
        EXPECT_EQ(vxllgui_mainwindow(), win.hwnd);
        EXPECT_EQ(vxplat_getfocus(), box.hwnd);
    }
    EXPECT_EQ(vxplat_getfocus(), win.hwnd);
    // A window without title stays without owner.
    o.notitle = true;
    vxllgui_window tool;
    ASSERT_TRUE(vxllgui_open(&tool, record, nullptr, 10, 10, 60, 40, "Werkzeug", o));
    EXPECT_EQ(vxplat_window_owner(tool.hwnd), 0);
}

namespace {

// A handler that posts what the program sees of keys (a press's code, a release's with
// 0x200 added) and, for a press of Return, a second code as a default button does.
intptr_t postKeys(void*, int code, intptr_t a1, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t)
{
    if (code == vxev_keydown) {
        vxevent_post(int(a1));
        if (a1 == vxkey_return)
            vxevent_post(9000);
    } else if (code == vxev_keyup) {
        vxevent_post(int(a1) + vxkey_release);
    } else if (code == vxev_leftdown || code == vxev_leftup) {
        vxevent_post(code);
    }
    return 0;
}

std::vector<int> queued()
{
    std::vector<int> codes;
    while (vxevent_pending())
        codes.push_back(vxevent_poll());
    return codes;
}

} // namespace

// The press that closed a box has acted: what is left of it (its other codes, its repeats
// and its release, queued or still to come) is dropped; everything typed after it stays,
// in order, also a press of the same key again.
TEST_F(LlWindow, WhatIsLeftOfTheInputABoxClosedOnIsDropped)
{
    vxllgui_close(&win);
    ASSERT_TRUE(vxllgui_open(&win, postKeys, nullptr, 100, 50, 100, 50, "Fenster", vxllgui_options{}));
    queued();
    auto inject = [&](int kind, int a, int b = 0, int c = 0) {
        vxplat_msg m = raw(kind, a, b, c);
        m.win = win.hwnd;
        vxheadless_inject_now(m);
    };
    inject(vxmsg_keydown, vxvk_return);
    inject(vxmsg_keydown, vxvk_return, 1);   // its repeat
    inject(vxmsg_char, 'a');
    inject(vxmsg_keyup, vxvk_return);
    inject(vxmsg_keydown, vxvk_f10);
    vxllgui_pumpmessages();
    ASSERT_EQ(vxevent_poll(), vxkey_return);   // the box's end
    vxevent_dropactedinput();
    EXPECT_EQ(queued(), (std::vector<int>{'a', vxkey_f10}));

    // Still held when the box ends: its repeats and its release do not come; the next
    // press does.
    inject(vxmsg_keydown, vxvk_escape);
    vxllgui_pumpmessages();
    ASSERT_EQ(vxevent_poll(), vxkey_escape);
    vxevent_dropactedinput();
    inject(vxmsg_keydown, vxvk_escape, 1);
    inject(vxmsg_keyup, vxvk_escape);
    inject(vxmsg_keydown, vxvk_escape);
    inject(vxmsg_keyup, vxvk_escape);
    vxllgui_pumpmessages();
    EXPECT_EQ(queued(), (std::vector<int>{vxkey_escape, vxkey_escape + vxkey_release}));

    // A box closed by a click: only what came of the click goes; the key after it stays.
    inject(vxmsg_buttondown, 5, 5, vxbutton_left);
    inject(vxmsg_buttonup, 5, 5, vxbutton_left);
    inject(vxmsg_keydown, vxvk_return);
    vxllgui_pumpmessages();
    ASSERT_EQ(vxevent_poll(), vxev_leftdown);
    ASSERT_EQ(vxevent_poll(), vxev_leftup);
    vxevent_dropactedinput();
    EXPECT_EQ(queued(), (std::vector<int>{vxkey_return, 9000}));
    inject(vxmsg_keyup, vxvk_return);
    vxllgui_pumpmessages();
    EXPECT_EQ(queued(), (std::vector<int>{vxkey_return + vxkey_release}));
}

// A key sent to the main window while a box of it holds the keyboard is typed into the
// box: the display sent it before the box opened, or still gives the keyboard to the
// main window. One sent to the box after it closed goes to the main window.
TEST_F(LlWindow, KeysForTheMainWindowGoToTheBoxThatHoldsTheKeyboard)
{
    static std::vector<Ev> boxEvents;
    boxEvents.clear();
    auto recordBox = [](void*, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4, intptr_t, intptr_t,
                        intptr_t, intptr_t) -> intptr_t {
        boxEvents.push_back(Ev{code, a1, a2, a3, a4});
        return 0;
    };
    vxllgui_options o;
    o.topmost = true;
    vxllgui_window box;
    ASSERT_TRUE(vxllgui_open(&box, recordBox, nullptr, 10, 10, 60, 40, "Name", o));
    vxllgui_pumpmessages();
    boxEvents.clear();
    std::vector<Ev> main = send({raw(vxmsg_char, 'B'), raw(vxmsg_keydown, vxvk_return), raw(vxmsg_mousemove, 3, 4)});
    EXPECT_EQ(main, (std::vector<Ev>{{vxev_mousemove, 3, 4, 0, 0}}));
    std::vector<int> keys;
    for (const Ev& e : boxEvents)
        if (e.code == vxev_keydown)
            keys.push_back(int(e.a1));
    EXPECT_EQ(keys, (std::vector<int>{'B', vxkey_return}));
    // Closed, the box hands the keyboard back: a key still on its way to it goes to the
    // main window.
    int closed = box.hwnd;
    vxllgui_close(&box);
    vxllgui_pumpmessages();
    g_events.clear();
    vxplat_msg late = raw(vxmsg_char, 'x');
    late.win = closed;
    vxheadless_inject_now(late);
    vxllgui_pumpmessages();
    EXPECT_EQ(g_events, (std::vector<Ev>{{vxev_keydown, 'x', 0, 0, 0}}));
}
