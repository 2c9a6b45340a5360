// Platform window records, z-order, focus, capture and the double-click rule.
#include "vexa/core/platform/window.h"

#include "vexa/core/platform/bitmap.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/plat_internal.h"
#include "vexa/core/platform/window_internal.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <map>
#include <memory>

using namespace vxplat_internal;

namespace {

std::map<int, std::unique_ptr<Win>> g_wins;
std::vector<int> g_z;            // top first
int g_next_handle = 1;
int g_focus = 0;
int g_capture = 0;
std::mutex g_display_lock;
vxplat_display g_display;
bool g_display_queried = false;

bool sdl()
{
    return vxplat_backend() == vxplat_sdl;
}

// Takes the screen buffer's pixels back from the window's surface into `screen`
// (winlock held); the surface keeps them too.
void leave_surface(Win& w)
{
    if (!w.onsurface)
        return;
    std::copy_n(w.surfacepx, (size_t)w.sw * (size_t)w.sh, w.screen.data());
    w.onsurface = false;
    w.surfacepx = nullptr;
    w.synced = true;
}

// Resizes the screen buffer to the client size, keeping what fits (winlock held).
void fit_screen(Win& w)
{
    vxplat_rect c = win_client(w);
    if (c.w <= 0 || c.h <= 0 || (c.w == w.sw && c.h == w.sh))
        return;
    leave_surface(w);
    w.synced = false;
    std::vector<uint32_t> n((size_t)c.w * (size_t)c.h, 0);
    int cw = std::min(c.w, w.sw), ch = std::min(c.h, w.sh);
    for (int y = 0; y < ch; y++)
        std::copy_n(&w.screen[(size_t)y * (size_t)w.sw], cw, &n[(size_t)y * (size_t)c.w]);
    w.screen.swap(n);
    w.sw = c.w;
    w.sh = c.h;
    win_touch(w);
}

void raise_in_z(int handle, bool topmost)
{
    g_z.erase(std::remove(g_z.begin(), g_z.end(), handle), g_z.end());
    auto it = g_z.begin();
    if (!topmost) {
        // Below every topmost window.
        while (it != g_z.end()) {
            Win* o = win_find(*it);
            if (!o || !(o->styles & vxws_topmost))
                break;
            ++it;
        }
    }
    g_z.insert(it, handle);
}

} // namespace

std::mutex& vxplat_internal::winlock()
{
    static std::mutex m;
    return m;
}

Win* vxplat_internal::win_find(int handle)
{
    auto it = g_wins.find(handle);
    return it == g_wins.end() ? nullptr : it->second.get();
}

int vxplat_internal::win_by_sdlid(uint32_t id)
{
    std::lock_guard<std::mutex> g(winlock());
    for (auto& [h, w] : g_wins)
        if (w->sdl_window && w->sdl_id == id)
            return h;
    return 0;
}

void vxplat_internal::win_touch(Win& w, int x, int y, int width, int height)
{
    if (width <= 0 || height <= 0) {
        x = y = 0;
        width = w.sw;
        height = w.sh;
    }
    if (!w.dirty) {
        w.changed = vxplat_rect{x, y, width, height};
        w.dirty = true;
        return;
    }
    int x1 = std::max(w.changed.x + w.changed.w, x + width), y1 = std::max(w.changed.y + w.changed.h, y + height);
    w.changed.x = std::min(w.changed.x, x);
    w.changed.y = std::min(w.changed.y, y);
    w.changed.w = x1 - w.changed.x;
    w.changed.h = y1 - w.changed.y;
}

const uint32_t* vxplat_internal::screen_pixels(const Win& w)
{
    return w.onsurface ? w.surfacepx : w.screen.data();
}

uint32_t* vxplat_internal::screen_pixels_to_write(Win& w)
{
    if (w.sending)
        leave_surface(w);
    return w.onsurface ? w.surfacepx : w.screen.data();
}

vxplat_rect vxplat_internal::win_client(const Win& w)
{
    int l, t, r, b;
    vxplat_window_insets(w.styles, &l, &t, &r, &b);
    vxplat_rect c;
    c.x = w.outer.x + l;
    c.y = w.outer.y + t;
    if (w.state == vxshow_minimized)
        return c;
    c.w = std::max(0, w.outer.w - l - r);
    c.h = std::max(0, w.outer.h - t - b);
    return c;
}

void vxplat_internal::windows_reset()
{
    std::vector<int> handles;
    {
        std::lock_guard<std::mutex> g(winlock());
        for (auto& [h, w] : g_wins)
            handles.push_back(h);
    }
    for (int h : handles)
        vxplat_window_destroy(h);
    std::lock_guard<std::mutex> g(winlock());
    g_focus = 0;
    g_capture = 0;
    std::lock_guard<std::mutex> d(g_display_lock);
    g_display_queried = false;
}

void vxplat_internal::display_set(const vxplat_display& d)
{
    std::lock_guard<std::mutex> g(g_display_lock);
    g_display = d;
    g_display_queried = true;
}

void vxplat_display_get(vxplat_display* out)
{
    if (!out)
        return;
    bool want_sdl = sdl();
    std::lock_guard<std::mutex> g(g_display_lock);
    if (!g_display_queried && want_sdl) {
        vxplat_display d = g_display;
        if (sdl_display_query(&d))
            g_display = d;
        g_display_queried = true;
    }
    *out = g_display;
}

void vxplat_window_insets(unsigned styles, int* left, int* top, int* right, int* bottom)
{
    vxplat_display d;
    {
        std::lock_guard<std::mutex> g(g_display_lock);
        d = g_display;
    }
    int f = (styles & (vxws_caption | vxws_sizeframe)) ? d.frame : 0;
    int c = (styles & vxws_caption) ? d.caption : 0;
    if (left) *left = f;
    if (right) *right = f;
    if (top) *top = f + c;
    if (bottom) *bottom = f;
}

int vxplat_window_create(int x, int y, int outer_w, int outer_h, const char* title, unsigned styles, int owner)
{
    if (outer_w < 0 || outer_h < 0 || outer_w > 32767 || outer_h > 32767)
        return 0;
    auto w = std::make_unique<Win>();
    w->styles = styles;
    w->outer = vxplat_rect{x, y, outer_w, outer_h};
    w->normal = w->outer;
    w->title = title ? title : "";
    {
        std::lock_guard<std::mutex> g(winlock());
        if (owner && !win_find(owner))
            owner = 0;
        w->owner = owner;
        w->handle = g_next_handle++;
        w->state = vxshow_hidden;
        fit_screen(*w);
    }
    if (sdl() && !(styles & vxws_child)) {
        // Only the main thread makes windows, so the owner's record stays while it is read.
        Win* o = nullptr;
        {
            std::lock_guard<std::mutex> g(winlock());
            o = owner ? win_find(owner) : nullptr;
        }
        if (!sdl_window_create(*w, o))
            return 0;
    }
    std::lock_guard<std::mutex> g(winlock());
    int h = w->handle;
    g_wins[h] = std::move(w);
    if (!(styles & vxws_child))
        raise_in_z(h, styles & vxws_topmost);
    return h;
}

void vxplat_window_destroy(int win)
{
    std::unique_ptr<Win> w;
    int focus_to = 0;
    bool captured = false;
    {
        std::lock_guard<std::mutex> g(winlock());
        auto it = g_wins.find(win);
        if (it == g_wins.end())
            return;
        w = std::move(it->second);
        g_wins.erase(it);
        g_z.erase(std::remove(g_z.begin(), g_z.end(), win), g_z.end());
        if (g_focus == win) {
            // The keyboard goes back where it came from (a menu opened from a box gives it
            // to the box), else to the owner, else to the next window up the z-order.
            g_focus = 0;
            auto shown = [](int h) {
                Win* o = win_find(h);
                return o && o->state != vxshow_hidden && o->state != vxshow_minimized;
            };
            if (shown(w->focus_from))
                focus_to = w->focus_from;
            else if (win_find(w->owner))
                focus_to = w->owner;
            for (size_t i = 0; !focus_to && i < g_z.size(); i++)
                if (shown(g_z[i]) && !(win_find(g_z[i])->styles & vxws_menu))
                    focus_to = g_z[i];
        }
        if (g_capture == win) {
            g_capture = 0;
            captured = true;
        }
        for (auto& [h, o] : g_wins)
            if (o->owner == win)
                o->owner = 0;
    }
    if (captured && w->sdl_window)
        sdl_window_capture(false);
    // The owner of a closed box or menu takes the keyboard back (with no window manager
    // nobody else would give it), before the window goes: a key typed meanwhile finds a
    // window that has the keyboard.
    if (focus_to)
        vxplat_setfocus(focus_to);
    if (w->sdl_window)
        sdl_window_destroy(*w);
}

bool vxplat_window_exists(int win)
{
    std::lock_guard<std::mutex> g(winlock());
    return win_find(win) != nullptr;
}

uint32_t vxplat_window_backend_id(int win)
{
    std::lock_guard<std::mutex> g(winlock());
    Win* w = win_find(win);
    return w && w->sdl_window ? w->sdl_id : 0;
}

unsigned vxplat_window_styles(int win)
{
    std::lock_guard<std::mutex> g(winlock());
    Win* w = win_find(win);
    return w ? w->styles : 0;
}

int vxplat_window_owner(int win)
{
    std::lock_guard<std::mutex> g(winlock());
    Win* w = win_find(win);
    return w ? w->owner : 0;
}

int vxplat_internal::key_window(int win)
{
    std::lock_guard<std::mutex> g(winlock());
    Win* f = g_focus ? win_find(g_focus) : nullptr;
    if (!f || g_focus == win)
        return win;
    // Sent to a window that has closed since: to the one that has the keyboard now.
    if (!win_find(win))
        return g_focus;
    // A menu, a modal box that stays on top (one without an owner too: a box opened while
    // no main window is known) and a window owned by another (a box, a pop-up list) take
    // every key while they hold the keyboard: keys sent before they opened, or to another
    // window of the program that the display still gives the keyboard to, are typed into
    // them. Otherwise a key goes to the window it was sent to.
    if ((f->styles & (vxws_menu | vxws_topmost)) || f->owner)
        return g_focus;
    return win;
}

bool vxplat_window_rect(int win, vxplat_rect* out)
{
    std::lock_guard<std::mutex> g(winlock());
    Win* w = win_find(win);
    if (!w)
        return false;
    if (out)
        *out = w->outer;
    return true;
}

bool vxplat_window_client(int win, vxplat_rect* out)
{
    std::lock_guard<std::mutex> g(winlock());
    Win* w = win_find(win);
    if (!w)
        return false;
    if (out)
        *out = win_client(*w);
    return true;
}

void vxplat_window_setrect(int win, int x, int y, int outer_w, int outer_h)
{
    outer_w = std::clamp(outer_w, 0, 32767);
    outer_h = std::clamp(outer_h, 0, 32767);
    bool moved = false, sized = false;
    vxplat_rect c;
    int state;
    {
        std::lock_guard<std::mutex> g(winlock());
        Win* w = win_find(win);
        if (!w)
            return;
        vxplat_rect before = win_client(*w);
        moved = w->outer.x != x || w->outer.y != y;
        w->outer = vxplat_rect{x, y, outer_w, outer_h};
        if (w->state == vxshow_normal || w->state == vxshow_hidden)
            w->normal = w->outer;
        c = win_client(*w);
        sized = c.w != before.w || c.h != before.h;
        fit_screen(*w);
        state = w->state;
        if (w->sdl_window)
            sdl_window_setrect(*w);
    }
    if (moved)
        post(vxmsg_move, win, x, y);
    if (sized && state != vxshow_minimized)
        post(vxmsg_size, win, c.w, c.h, state == vxshow_maximized ? vxsize_maximized : vxsize_restored);
}

void vxplat_window_show(int win, int state)
{
    int post_size = -1;
    bool paint = false;
    vxplat_rect c;
    {
        std::lock_guard<std::mutex> g(winlock());
        Win* w = win_find(win);
        if (!w || state < vxshow_normal || state > vxshow_hidden)
            return;
        int old = w->state;
        if (state == vxshow_maximized && old != vxshow_maximized) {
            if (old == vxshow_normal || old == vxshow_hidden)
                w->normal = w->outer;
            vxplat_display d;
            {
                std::lock_guard<std::mutex> dl(g_display_lock);
                d = g_display;
            }
            int l, t, r, b;
            vxplat_window_insets(w->styles, &l, &t, &r, &b);
            // Maximised, the frame lies outside the work area and the caption inside it.
            w->outer = vxplat_rect{d.work.x - l, d.work.y - b, d.work.w + l + r, d.work.h + 2 * b};
        } else if (state == vxshow_normal && old == vxshow_maximized) {
            w->outer = w->normal;
        }
        w->state = state;
        fit_screen(*w);
        c = win_client(*w);
        if (state == vxshow_minimized && old != vxshow_minimized)
            post_size = vxsize_minimized;
        else if (state == vxshow_maximized && old != vxshow_maximized)
            post_size = vxsize_maximized;
        else if (state == vxshow_normal && (old == vxshow_minimized || old == vxshow_maximized))
            post_size = vxsize_restored;
        paint = state != vxshow_minimized && state != vxshow_hidden && old != state;
        if (w->sdl_window && old != state)
            sdl_window_show(*w, state);
        if (state != vxshow_hidden && state != vxshow_minimized)
            win_touch(*w);
    }
    if (post_size >= 0)
        post(vxmsg_size, win, c.w, c.h, post_size);
    if (paint)
        post(vxmsg_paint, win, 0, 0, c.w, c.h);
}

int vxplat_window_showstate(int win)
{
    std::lock_guard<std::mutex> g(winlock());
    Win* w = win_find(win);
    return w ? w->state : vxshow_hidden;
}

void vxplat_window_settitle(int win, const char* title)
{
    std::lock_guard<std::mutex> g(winlock());
    Win* w = win_find(win);
    if (!w)
        return;
    w->title = title ? title : "";
    if (w->sdl_window)
        sdl_window_settitle(*w);
}

std::string vxplat_window_title(int win)
{
    std::lock_guard<std::mutex> g(winlock());
    Win* w = win_find(win);
    return w ? w->title : std::string();
}

void vxplat_window_tofront(int win)
{
    {
        std::lock_guard<std::mutex> g(winlock());
        Win* w = win_find(win);
        if (!w || (w->styles & vxws_child))
            return;
        raise_in_z(win, w->styles & vxws_topmost);
        if (w->sdl_window)
            sdl_window_raise(*w);
    }
    vxplat_setfocus(win);
}

int vxplat_window_zorder(int* out, int max)
{
    std::lock_guard<std::mutex> g(winlock());
    int n = 0;
    for (int h : g_z) {
        if (out && n < max)
            out[n] = h;
        n++;
    }
    return n;
}

namespace {

// Moves the keyboard focus; tell: the display's focus follows (not when the display told).
void set_focus(int win, bool tell)
{
    int old;
    {
        std::lock_guard<std::mutex> g(winlock());
        Win* w = win ? win_find(win) : nullptr;
        if (win && !w)
            return;
        if (tell && w && w->sdl_window && sdl_is_main_thread())
            sdl_window_focus(*w);
        old = g_focus;
        if (old == win)
            return;
        g_focus = win;
        if (w)
            w->focus_from = old;
    }
    if (old) {
        post(vxmsg_killfocus, old);
        post(vxmsg_activate, old, 0);
    }
    if (win) {
        post(vxmsg_activate, win, 1);
        post(vxmsg_setfocus, win);
    }
}

} // namespace

void vxplat_setfocus(int win)
{
    set_focus(win, true);
}

int vxplat_getfocus()
{
    std::lock_guard<std::mutex> g(winlock());
    return g_focus;
}

void vxplat_setcapture(int win)
{
    bool any;
    {
        std::lock_guard<std::mutex> g(winlock());
        if (!win_find(win))
            return;
        g_capture = win;
        any = sdl();
    }
    if (any)
        sdl_window_capture(true);
}

void vxplat_releasecapture()
{
    bool had;
    {
        std::lock_guard<std::mutex> g(winlock());
        had = g_capture != 0;
        g_capture = 0;
    }
    if (had && sdl())
        sdl_window_capture(false);
}

int vxplat_getcapture()
{
    std::lock_guard<std::mutex> g(winlock());
    return g_capture;
}

int vxplat_window_click(int win, int button, int x, int y, uint32_t t)
{
    std::lock_guard<std::mutex> g(winlock());
    Win* w = win_find(win);
    if (!w)
        return vxmsg_buttondown;
    bool dbl = w->last_valid && w->last_button == button && t - w->last_time <= vxplat_doubleclick_ms
               && std::abs(x - w->last_x) <= vxplat_doubleclick_dist && std::abs(y - w->last_y) <= vxplat_doubleclick_dist;
    if (dbl) {
        w->last_valid = false;
        return vxmsg_buttondouble;
    }
    w->last_valid = true;
    w->last_button = button;
    w->last_x = x;
    w->last_y = y;
    w->last_time = t;
    return vxmsg_buttondown;
}

// ---- backend reports ----

void vxplat_internal::win_report_state(int handle, int state)
{
    vxplat_window_show(handle, state);
}

void vxplat_internal::win_report_client(int handle, int cw, int ch)
{
    int x, y, ow, oh;
    {
        std::lock_guard<std::mutex> g(winlock());
        Win* w = win_find(handle);
        if (!w || w->state == vxshow_minimized)
            return;
        vxplat_rect c = win_client(*w);
        if (c.w == cw && c.h == ch)
            return;
        x = w->outer.x;
        y = w->outer.y;
        ow = w->outer.w + (cw - c.w);
        oh = w->outer.h + (ch - c.h);
    }
    vxplat_window_setrect(handle, x, y, ow, oh);
}

void vxplat_internal::win_report_move(int handle, int client_x, int client_y)
{
    int x, y, ow, oh;
    {
        std::lock_guard<std::mutex> g(winlock());
        Win* w = win_find(handle);
        if (!w)
            return;
        vxplat_rect c = win_client(*w);
        if (c.x == client_x && c.y == client_y)
            return;
        x = w->outer.x + (client_x - c.x);
        y = w->outer.y + (client_y - c.y);
        ow = w->outer.w;
        oh = w->outer.h;
    }
    vxplat_window_setrect(handle, x, y, ow, oh);
}

void vxplat_internal::win_report_focus(int handle, bool gained)
{
    if (gained) {
        // A window whose box or menu has the keyboard keeps it there: the display gives
        // the owner the keys that the box does not take itself (no window manager).
        int f = vxplat_getfocus();
        if (f && vxplat_window_owner(f) == handle)
            return;
        set_focus(handle, false);
    } else if (vxplat_getfocus() == handle) {
        set_focus(0, false);
    }
}

// ---- the screen buffer ----

namespace {
// The headless backend's record of screen copies (under winlock).
constexpr size_t kPresentRecords = 1u << 20;
std::vector<vxheadless_present> g_presents;
} // namespace

std::vector<vxheadless_present> vxheadless_presents()
{
    std::lock_guard<std::mutex> g(winlock());
    return g_presents;
}

void vxplat_internal::presents_clear_records()
{
    std::lock_guard<std::mutex> g(winlock());
    g_presents.clear();
}

namespace {

// Under the window lock: a copy into the screen buffer's rectangle is counted and kept in
// the headless records; what it changed, if anything, is to be shown. True when the main
// thread is to be woken for it: a buffer that changed since its last show has woken it
// already (and the show takes every change up to it).
bool screen_copied(Win& wr, int win, int x, int y, int w, int h, const vxplat_rect* changed)
{
    bool wake = changed && !wr.dirty;
    if (changed)
        win_touch(wr, changed->x, changed->y, changed->w, changed->h);
    wr.copies++;
    if (!sdl() && g_presents.size() < kPresentRecords)
        g_presents.push_back(vxheadless_present{win, x, y, w, h, vxplat_clock_ms()});
    return wake;
}

} // namespace

bool vxplat_screen_copy(int win, int x, int y, const uint32_t* src, int pitch, int w, int h)
{
    if (!src || w <= 0 || h <= 0)
        return false;
    bool wake = false;
    {
        std::lock_guard<std::mutex> g(winlock());
        Win* wr = win_find(win);
        if (!wr)
            return false;
        int sx = 0, sy = 0;
        if (x < 0) { sx = -x; w += x; x = 0; }
        if (y < 0) { sy = -y; h += y; y = 0; }
        w = std::min(w, wr->sw - x);
        h = std::min(h, wr->sh - y);
        if (w <= 0 || h <= 0)
            return false;
        // Only the pixels that differ are written and shown: a frame that looks as the one
        // before shows nothing and wakes no one.
        uint32_t* px = screen_pixels_to_write(*wr);
        int left = INT32_MAX, right = -1, top = -1, bottom = -1;
        for (int r = 0; r < h; r++) {
            int lo, hi;
            if (!vxplat_row_copychanged(&px[(size_t)(y + r) * (size_t)wr->sw + (size_t)x],
                                        src + (size_t)(sy + r) * (size_t)pitch + sx, w, &lo, &hi))
                continue;
            left = std::min(left, lo);
            right = std::max(right, hi);
            if (top < 0)
                top = r;
            bottom = r + 1;
        }
        vxplat_rect c{};
        if (top >= 0)
            c = vxplat_rect{x + left, y + top, right - left, bottom - top};
        wake = screen_copied(*wr, win, x, y, w, h, top >= 0 ? &c : nullptr);
    }
    if (wake && sdl())
        sdl_wake();
    return true;
}

bool vxplat_screen_stretch(int win, int x, int y, int w, int h, const vxplat_bitmap* src, int sx, int sy, int sw,
                           int sh)
{
    if (!src || !src->px || w <= 0 || h <= 0 || sw <= 0 || sh <= 0)
        return false;
    bool wake = false;
    {
        std::lock_guard<std::mutex> g(winlock());
        Win* wr = win_find(win);
        if (!wr)
            return false;
        int64_t x0 = std::max<int64_t>(x, 0), y0 = std::max<int64_t>(y, 0);
        int64_t x1 = std::min<int64_t>(int64_t(x) + w, wr->sw), y1 = std::min<int64_t>(int64_t(y) + h, wr->sh);
        if (x0 >= x1 || y0 >= y1)
            return false;
        vxplat_bitmap screen{wr->sw, wr->sh, wr->sw, screen_pixels_to_write(*wr)};
        vxplat_rect c{};
        bool changed = vxplat_bitmap_stretchchanged(&screen, x, y, w, h, src, sx, sy, sw, sh, &c.x, &c.y, &c.w, &c.h);
        wake = screen_copied(*wr, win, int(x0), int(y0), int(x1 - x0), int(y1 - y0), changed ? &c : nullptr);
    }
    if (wake && sdl())
        sdl_wake();
    return true;
}

bool vxplat_screen_fill(int win, int x, int y, int w, int h, uint32_t color)
{
    bool wake = false;
    {
        std::lock_guard<std::mutex> g(winlock());
        Win* wr = win_find(win);
        if (!wr)
            return false;
        int x0 = std::max(x, 0), y0 = std::max(y, 0);
        int x1 = std::min(x + w, wr->sw), y1 = std::min(y + h, wr->sh);
        if (x0 >= x1 || y0 >= y1)
            return false;
        uint32_t* px = screen_pixels_to_write(*wr);
        for (int r = y0; r < y1; r++)
            std::fill_n(&px[(size_t)r * (size_t)wr->sw + (size_t)x0], x1 - x0, color);
        wake = !wr->dirty;
        win_touch(*wr, x0, y0, x1 - x0, y1 - y0);
        wr->copies++;
    }
    if (wake && sdl())
        sdl_wake();
    return true;
}

bool vxplat_screen_size(int win, int* w, int* h)
{
    std::lock_guard<std::mutex> g(winlock());
    Win* wr = win_find(win);
    if (!wr)
        return false;
    if (w) *w = wr->sw;
    if (h) *h = wr->sh;
    return true;
}

bool vxplat_screen_read(int win, int x, int y, int w, int h, uint32_t* out, int pitch)
{
    if (!out || w <= 0 || h <= 0)
        return false;
    std::lock_guard<std::mutex> g(winlock());
    Win* wr = win_find(win);
    if (!wr)
        return false;
    const uint32_t* px = screen_pixels(*wr);
    for (int r = 0; r < h; r++)
        for (int c = 0; c < w; c++) {
            int sx = x + c, sy = y + r;
            bool in = sx >= 0 && sy >= 0 && sx < wr->sw && sy < wr->sh;
            out[(size_t)r * (size_t)pitch + (size_t)c] = in ? px[(size_t)sy * (size_t)wr->sw + (size_t)sx] : 0;
        }
    return true;
}

uint32_t vxplat_screen_pixel(int win, int x, int y)
{
    uint32_t p = 0;
    vxplat_screen_read(win, x, y, 1, 1, &p, 1);
    return p;
}

int vxplat_screen_copies(int win)
{
    std::lock_guard<std::mutex> g(winlock());
    Win* wr = win_find(win);
    return wr ? wr->copies : 0;
}

bool vxplat_screen_takechanged(int win, vxplat_rect* changed)
{
    std::lock_guard<std::mutex> g(winlock());
    Win* wr = win_find(win);
    if (!wr || !wr->dirty)
        return false;
    if (changed)
        *changed = wr->changed;
    wr->dirty = false;
    return true;
}

namespace {

// Begins the show of what changed (winlock held, main thread): the changed part, in the
// window's surface, to show from there, and SDL about to read the surface; false when
// nothing is to be shown. A surface of the screen buffer's layout takes what it lacks of
// the buffer and holds its pixels from then on; another gets the changed part converted.
bool show_begin(Win& w, vxplat_rect* shown)
{
    if (!w.dirty)
        return false;
    w.dirty = false;
    if (!w.onsurface) {
        if (uint32_t* px = sdl_surface_pixels(w.surface, w.sw, w.sh)) {
            vxplat_rect c = w.synced ? w.changed : vxplat_rect{0, 0, w.sw, w.sh};
            int x0 = std::max(c.x, 0), y0 = std::max(c.y, 0);
            int x1 = std::min(c.x + c.w, w.sw), y1 = std::min(c.y + c.h, w.sh);
            for (int y = y0; y < y1 && x0 < x1; y++)
                std::copy_n(&w.screen[(size_t)y * (size_t)w.sw + (size_t)x0], x1 - x0,
                            &px[(size_t)y * (size_t)w.sw + (size_t)x0]);
            w.surfacepx = px;
            w.onsurface = true;
        }
    }
    if (w.onsurface) {
        int x0 = std::max(w.changed.x, 0), y0 = std::max(w.changed.y, 0);
        int x1 = std::min(w.changed.x + w.changed.w, w.sw), y1 = std::min(w.changed.y + w.changed.h, w.sh);
        if (x0 >= x1 || y0 >= y1)
            return false;
        *shown = vxplat_rect{x0, y0, x1 - x0, y1 - y0};
    } else if (!sdl_window_upload(w, w.surface, shown)) {
        return false;
    }
    w.sending = true;
    return true;
}

} // namespace

void vxplat_screen_show_dirty()
{
    if (!sdl() || !sdl_is_main_thread())
        return;
    struct Show {
        int handle;
        void* window;
        void* surface;
    };
    std::vector<Show> shows;
    {
        std::lock_guard<std::mutex> g(winlock());
        for (auto& [h, w] : g_wins)
            if (w->dirty && w->sdl_window && w->state != vxshow_minimized && w->state != vxshow_hidden)
                shows.push_back(Show{h, w->sdl_window, w->surface});
    }
    // Only this thread makes and destroys windows and gets their surfaces, so each window
    // is still there below, and a surface's pixels stay while it is kept.
    for (auto& s : shows) {
        for (int attempt = 0; attempt < 2; attempt++) {
            if (!s.surface) {
                // No screen buffer lives in a surface that is not kept: SDL may free the
                // old one's pixels here.
                s.surface = sdl_window_surface(s.window);
                std::lock_guard<std::mutex> g(winlock());
                Win* w = win_find(s.handle);
                if (!w)
                    break;
                w->surface = s.surface;
                w->synced = false;
            }
            vxplat_rect r;
            {
                std::lock_guard<std::mutex> g(winlock());
                Win* w = win_find(s.handle);
                if (!w || !show_begin(*w, &r))
                    break;
            }
            bool shown = sdl_window_present(s.window, r);
            std::lock_guard<std::mutex> g(winlock());
            Win* w = win_find(s.handle);
            if (!w)
                break;
            w->sending = false;
            if (shown)
                break;
            // The window's size changed: its surface is got anew and shown whole.
            leave_surface(*w);
            w->surface = s.surface = nullptr;
            w->synced = false;
            win_touch(*w);
        }
    }
}
