// The window table and the window procedure: raw platform messages become library
// events and key codes for the handler registered for the window.
#include "vexa/core/window/llwindow.h"

#include "vexa/core/app/events.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/services/screen.h"

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <mutex>

namespace {

struct Entry {
    bool inuse = false;
    vxElementCallback handler = nullptr;
    void* object = nullptr;
    int hwnd = 0;
};

Entry g_table[vxllgui_windowtable_size];
std::atomic<int> g_modifiers{0};

// The named keys held now, each with the number of its press (main thread). A spent one
// pressed for a box that has closed: its repeats and its release are not handed on.
struct HeldKey {
    int code = 0;
    uint64_t press = 0;
    bool spent = false;
};
HeldKey g_held[16];

HeldKey* heldKey(int code)
{
    for (HeldKey& h : g_held)
        if (h.code == code)
            return &h;
    return nullptr;
}

// Notes a press, a repeat or a release of the key; false when the message is not to be
// handed on (a spent press's repeat or release). A release that only says that the window
// lost the keyboard (lost) leaves a spent key spent: it is still held, and its repeats
// reach the window that has the keyboard now.
bool noteKey(int code, bool down, bool repeat, bool lost, uint64_t serial)
{
    HeldKey* h = heldKey(code);
    if (down && !repeat) {
        if (!h)
            h = heldKey(0);
        if (h)
            *h = HeldKey{code, serial, false};
        return true;
    }
    bool spent = h && h->spent;
    if (h && !down && !(lost && spent))
        *h = HeldKey{};
    return !spent;
}
bool g_inpaint = false;
char g_dropped[261];
std::once_flag g_registered;

Entry* lookup(int hwnd)
{
    if (hwnd == 0)
        return nullptr;
    for (auto& e : g_table)
        if (e.inuse && e.hwnd == hwnd)
            return &e;
    return nullptr;
}

// Sends an event to an entry while it is still registered: one message may give several
// events, and a handler may close (or free) its window on the first of them.
intptr_t send(const Entry* e, int code, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0, intptr_t a4 = 0)
{
    const Entry* now = lookup(e->hwnd);
    if (!now || now->handler != e->handler || now->object != e->object)
        return 0;
    return vxcall(e->handler, e->object, code, a1, a2, a3, a4);
}

// Platform virtual key to key code; 0 for keys that send nothing.
int keycode_of(int vk)
{
    switch (vk) {
    case vxvk_tab: return vxkey_tab;
    case vxvk_return: return vxkey_return;
    case vxvk_shift: return vxkey_shift;
    case vxvk_control: return vxkey_ctrl;
    case vxvk_alt: return vxkey_alt;
    case vxvk_escape: return vxkey_escape;
    case vxvk_space: return vxkey_space;
    case vxvk_pageup: return vxkey_pageup;
    case vxvk_pagedown: return vxkey_pagedown;
    case vxvk_end: return vxkey_end;
    case vxvk_home: return vxkey_home;
    case vxvk_left: return vxkey_left;
    case vxvk_up: return vxkey_up;
    case vxvk_right: return vxkey_right;
    case vxvk_down: return vxkey_down;
    case vxvk_insert: return vxkey_insert;
    case vxvk_delete: return vxkey_delete;
    default: break;
    }
    if (vk >= vxvk_f1 && vk <= vxvk_f12)
        return vxkey_f1 + (vk - vxvk_f1);
    return 0;
}

// repeat: a key down that repeats; lost: a key up of a key still held (its window lost the
// keyboard).
void key(const Entry* e, int event, int vk, bool repeat, bool lost, uint64_t serial)
{
    int code = keycode_of(vk);
    if (code == 0)
        return;   // its character comes through the character message
    vxllgui_keystate(event, code);
    bool down = event == vxev_keydown;
    if (!noteKey(code, down, repeat, lost, serial))
        return;
    vxevent_setinput(serial, code, !down ? vxinput_release : repeat ? vxinput_repeat : vxinput_press);
    int mods = g_modifiers.load();
    if (code == vxkey_f4 && (mods & vxmod_alt))
        send(e, vxev_close);
    if (code == vxkey_delete && down && mods == vxmod_shift) {
        send(e, vxev_cut);
        return;
    }
    send(e, event, code);
    if (code == vxkey_insert && down) {
        if (mods == vxmod_shift)
            send(e, vxev_paste);
        else if (mods == vxmod_ctrl)
            send(e, vxev_copy);
    }
}

void character(const Entry* e, int ch)
{
    ch &= 0xFF;
    if (ch == 9 || ch == 13 || ch == 27 || ch == 32)
        return;   // these come from their keys
    if (ch == vxkey_paste)
        send(e, vxev_paste);
    else if (ch == vxkey_cut)
        send(e, vxev_cut);
    else if (ch == vxkey_copy)
        send(e, vxev_copy);
    send(e, vxev_keydown, ch);
}

int mouse_code(int kind, int button)
{
    int base = button == vxbutton_middle ? vxev_middledown : button == vxbutton_right ? vxev_rightdown : vxev_leftdown;
    if (kind == vxmsg_buttonup)
        return base + 1;
    if (kind == vxmsg_buttondouble)
        return base + 2;
    return base;
}

intptr_t s16(int v)
{
    return (int16_t)(uint16_t)(v & 0xFFFF);
}

// The messages of the user's input: keys, characters and the pointer.
bool isInput(int kind)
{
    switch (kind) {
    case vxmsg_keydown:
    case vxmsg_keyup:
    case vxmsg_char:
    case vxmsg_mousemove:
    case vxmsg_buttondown:
    case vxmsg_buttonup:
    case vxmsg_buttondouble:
    case vxmsg_wheel:
        return true;
    default:
        return false;
    }
}

void dispatch(const Entry* e, const vxplat_msg* m, uint64_t serial);

} // namespace

void vxllgui_spendkey(int key, uint64_t press)
{
    HeldKey* h = heldKey(key);
    if (h && h->press == press)
        h->spent = true;
}

bool vxllgui_isregistered(void* object, int hwnd)
{
    const Entry* e = lookup(hwnd);
    return e && e->object == object;
}

bool vxllgui_addhandler(vxElementCallback handler, void* object, int hwnd)
{
    for (auto& e : g_table) {
        if (e.inuse)
            continue;
        e.inuse = true;
        e.handler = handler;
        e.object = object;
        e.hwnd = hwnd;
        return true;
    }
    return false;
}

void vxllgui_removehandler(vxElementCallback handler, void* object)
{
    for (auto& e : g_table)
        if (e.inuse && e.handler == handler && e.object == object) {
            e = Entry{};
            return;
        }
}

void vxllgui_registerclass()
{
    std::call_once(g_registered, [] { vxplat_set_winproc(vxllgui_windowproc); });
}

void vxllgui_keystate(int event, int key)
{
    int bit = key == vxkey_shift ? vxmod_shift : key == vxkey_ctrl ? vxmod_ctrl : key == vxkey_alt ? vxmod_alt : 0;
    if (!bit)
        return;
    if (event == vxev_keydown)
        g_modifiers.fetch_or(bit);
    else if (event == vxev_keyup)
        g_modifiers.fetch_and(~bit);
}

int vxllgui_modifiers()
{
    return g_modifiers.load();
}

const char* vxllgui_droppedfile()
{
    return g_dropped;
}

bool vxllgui_inpaint()
{
    return g_inpaint;
}

void vxllgui_windowproc(const vxplat_msg* m)
{
    if (!m)
        return;
    if (m->kind == vxmsg_endsession)
        vxevent_post(vxev_sessionend);
    // A key's window was decided by the platform's dispatch (it follows the keyboard).
    const Entry* e = lookup(m->win);
    if (!e)
        return;
    // Handlers may close windows and so change the table: work on a copy.
    const Entry entry = *e;
    e = &entry;
    uint64_t serial = 0;
    if (isInput(m->kind)) {
        serial = vxevent_newinput();
        vxevent_setinput(serial);
    }
    dispatch(e, m, serial);
    vxevent_setinput(0);
}

namespace {

void dispatch(const Entry* e, const vxplat_msg* m, uint64_t serial)
{
    switch (m->kind) {
    case vxmsg_move:
        send(e, vxev_moved);
        break;
    case vxmsg_size: {
        bool zero = m->a == 0 && m->b == 0;
        if (m->a != 0 && m->b != 0)
            send(e, vxev_resize, m->a, m->b);
        if (m->c == vxsize_minimized || zero)
            send(e, vxev_minimized);
        if (m->c == vxsize_maximized || zero)
            send(e, vxev_maximized);
        if (m->c == vxsize_restored)
            send(e, vxev_restored);
        break;
    }
    case vxmsg_activate:
        send(e, m->a ? vxev_activated : vxev_deactivated);
        break;
    case vxmsg_setfocus:
        g_modifiers.store(0);
        send(e, vxev_focusin);
        break;
    case vxmsg_killfocus:
        g_modifiers.store(0);
        send(e, vxev_focusout);
        break;
    case vxmsg_paint:
        g_inpaint = true;
        send(e, vxev_paint, m->a, m->b, m->c, m->d);
        g_inpaint = false;
        break;
    case vxmsg_close:
    case vxmsg_endsession:
        send(e, vxev_close);
        break;
    case vxmsg_notify: {
        const Entry* c = lookup(m->a);
        if (c && m->b == vxnotice_selchange)
            send(c, vxev_selchange);
        break;
    }
    case vxmsg_command: {
        const Entry* c = lookup(m->a);
        if (c && m->b == vxnotice_editfocus)
            send(c, vxev_focusin);
        break;
    }
    case vxmsg_keydown:
        key(e, vxev_keydown, m->a, m->b != 0, false, serial);
        break;
    case vxmsg_keyup:
        key(e, vxev_keyup, m->a, false, m->b != 0, serial);
        break;
    case vxmsg_char:
        character(e, m->a);
        break;
    case vxmsg_mousemove:
        send(e, vxev_mousemove, s16(m->a), s16(m->b));
        break;
    case vxmsg_buttondown:
    case vxmsg_buttonup:
    case vxmsg_buttondouble:
        send(e, mouse_code(m->kind, m->c), s16(m->a), s16(m->b));
        break;
    case vxmsg_wheel: {
        // Client coordinates from the outer rectangle, the frame and the caption.
        vxplat_rect r;
        vxplat_window_rect(m->win, &r);
        int f = vxllgui_getsetting("windowbordersize");
        int c = vxllgui_getsetting("windowcaptionheight");
        send(e, m->c >= 0 ? vxev_wheelup : vxev_wheeldown, m->a - r.x - f, m->b - r.y - f - c);
        break;
    }
    case vxmsg_power:
        if (m->a == 0 || m->a == 1)
            send(e, vxev_suspending);
        else if (m->a >= 6 && m->a <= 8)
            send(e, vxev_resumed);
        break;
    case vxmsg_dropfile:
        if (m->text[0]) {
            std::snprintf(g_dropped, sizeof g_dropped, "%.260s", m->text);
            send(e, vxev_filedropped);
        }
        break;
    case vxmsg_session: {
        int c = m->a;
        send(e, vxev_sessionchange, c);
        if (c == 7 || c == 2 || c == 6)
            send(e, vxev_sessionaway);
        else if (c == 8 || c == 1 || c == 5)
            send(e, vxev_sessionback);
        break;
    }
    default:
        break;
    }
}

} // namespace
