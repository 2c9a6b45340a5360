// Injected input on virtual time.
#include "vexa/gui/tests/support/input.h"

#include "vexa/core/app/codes.h"
#include "vexa/core/app/events.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/services/screen.h"
#include "vexa/core/window/llwindow.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The window that injected input goes to; 0 falls back to the library's main window in
// vxtest_targetwindow.
int g_target = 0;

// The platform key of a key code; vxvk_none for codes that are typed characters.
int platform_key(int code)
{
    switch (code) {
    case vxkey_tab: return vxvk_tab;
    case vxkey_return: return vxvk_return;
    case vxkey_escape: return vxvk_escape;
    case vxkey_space: return vxvk_space;
    case vxkey_left: return vxvk_left;
    case vxkey_right: return vxvk_right;
    case vxkey_up: return vxvk_up;
    case vxkey_down: return vxvk_down;
    case vxkey_insert: return vxvk_insert;
    case vxkey_ctrl: return vxvk_control;
    case vxkey_shift: return vxvk_shift;
    case vxkey_home: return vxvk_home;
    case vxkey_end: return vxvk_end;
    case vxkey_delete: return vxvk_delete;
    case vxkey_pageup: return vxvk_pageup;
    case vxkey_pagedown: return vxvk_pagedown;
    case vxkey_alt: return vxvk_alt;
    default: break;
    }
    // F1 to F12 are mapped by offset, so both code ranges must be consecutive: vxkey_f1 + 4 gives
    // vxvk_f1 + 4.
    if (code >= vxkey_f1 && code <= vxkey_f12)
        return vxvk_f1 + (code - vxkey_f1);
    return vxvk_none;
}

} // namespace

// The message is injected and pumped at once with no clock step, so its handlers have run when
// this returns.
void vxtest_inject(int kind, int a, int b, int c)
{
    vxplat_msg m;
    m.kind = kind;
    m.win = vxtest_targetwindow();
    m.a = a;
    m.b = b;
    m.c = c;
    vxheadless_inject_now(m);
    vxllgui_pumpmessages();
}

void vxtest_target(int hwnd)
{
    g_target = hwnd;
}

int vxtest_targetwindow()
{
    return g_target ? g_target : vxllgui_mainwindow();
}

void vxtest_wait(int ms)
{
    vxplat_start();
    // Advancing one millisecond per pump lets each timer fire at its own due time instead of in a
    // batch at the end: a 600 ms wait is 600 advance and pump pairs.
    for (int i = 0; i < ms; i++) {
        vxheadless_advance(1);
        vxllgui_pumpmessages();
    }
}

void vxtest_move(int x, int y)
{
    vxtest_inject(vxmsg_mousemove, x, y);
}

void vxtest_press(int x, int y, int button)
{
    vxtest_inject(vxmsg_buttondown, x, y, button);
}

void vxtest_release(int x, int y, int button)
{
    vxtest_inject(vxmsg_buttonup, x, y, button);
}

void vxtest_click(int x, int y)
{
    vxtest_wait(50);
    vxtest_move(x, y);
    vxtest_wait(50);
    vxtest_press(x, y);
    vxtest_wait(50);
    vxtest_release(x, y);
    vxtest_wait(50);
}

void vxtest_drag(int x1, int y1, int x2, int y2)
{
    vxtest_wait(50);
    vxtest_move(x1, y1);
    vxtest_press(x1, y1);
    int dx = x2 - x1, dy = y2 - y1;
    // Steps are the longer axis distance over 4, rounded up, at least 1. For dx 10 and dy 3 that
    // is (10 + 3) / 4 = 3 steps, to offsets (3, 1), (6, 2), (10, 3); the last step always lands on
    // (x2, y2).
    int steps = std::max((std::max(std::abs(dx), std::abs(dy)) + 3) / 4, 1);
    for (int i = 1; i <= steps; i++) {
        vxtest_wait(10);
        vxtest_move(x1 + dx * i / steps, y1 + dy * i / steps);
    }
    vxtest_release(x2, y2);
    vxtest_wait(50);
}

void vxtest_wheel(int x, int y, int notches)
{
    // The platform gives the wheel in screen coordinates; the window procedure takes the
    // outer position, the frame and the caption off again.
    vxplat_rect r;
    vxplat_window_rect(vxtest_targetwindow(), &r);
    int sx = x + r.x + vxllgui_getsetting("windowbordersize");
    int sy = y + r.y + vxllgui_getsetting("windowbordersize") + vxllgui_getsetting("windowcaptionheight");
    // Each notch is its own message of 120 or -120, injected and pumped one after the other.
    for (int i = 0; i < std::abs(notches); i++)
        vxtest_inject(vxmsg_wheel, sx, sy, notches > 0 ? 120 : -120);
}

void vxtest_close()
{
    vxplat_msg m;
    m.kind = vxmsg_close;
    m.win = vxtest_targetwindow();
    // The close message is not pumped here; the 20 ms wait pumps it and lets the window react.
    vxheadless_inject_now(m);
    vxtest_wait(20);
}

namespace {

// A key's press and release to the target window, each message through put.
void key_messages(int code, void (*put)(int kind, int a))
{
    // Keys with a platform key go as its down and up; every other code goes as a character of its
    // low byte, then an up of vxvk_other.
    int vk = platform_key(code);
    if (vk != vxvk_none) {
        put(vxmsg_keydown, vk);
        put(vxmsg_keyup, vk);
    } else {
        put(vxmsg_char, code & 0xFF);
        put(vxmsg_keyup, vxvk_other);
    }
}

} // namespace

void vxtest_key(int code)
{
    key_messages(code, [](int kind, int a) { vxtest_inject(kind, a); });
    vxtest_wait(50);
}

void vxtest_typeahead(const std::vector<int>& codes)
{
    // Nothing is pumped between keys, so their messages queue in order and reach the window only
    // on the program's next pump.
    for (int code : codes)
        key_messages(code, [](int kind, int a) {
            vxplat_msg m;
            m.kind = kind;
            m.win = vxtest_targetwindow();
            m.a = a;
            vxheadless_inject_now(m);
        });
}
