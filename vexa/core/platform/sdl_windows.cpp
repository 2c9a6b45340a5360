// The sdl side of platform windows: an SDL window per record, shown from the window's
// surface (which holds the screen buffer's pixels themselves where their layouts agree,
// else a copy of them); no renderer and no GL context, so a window costs its pixels and
// little more. Main thread only.
#include "vexa/core/platform/plat_internal.h"
#include "vexa/core/platform/text.h"
#include "vexa/core/platform/window_internal.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <algorithm>

using namespace vxplat_internal;

namespace {

int g_windows = 0;   // SDL windows open (main thread)

} // namespace

int vxplat_internal::sdl_window_count()
{
    return g_windows;
}

bool vxplat_internal::sdl_window_create(Win& w, const Win* owner)
{
    vxplat_rect c = win_client(w);
    SDL_Window* parent = owner ? (SDL_Window*)owner->sdl_window : nullptr;
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (w.styles & vxws_sizeframe)
        flags |= SDL_WINDOW_RESIZABLE;
    if (!(w.styles & vxws_caption))
        flags |= SDL_WINDOW_BORDERLESS;
    // A menu is a pop-up menu to the window manager: not managed, not activated. A box is
    // kept over its owner as its modal window; only a window without owner stays on top
    // of every other.
    if (w.styles & vxws_menu)
        flags |= SDL_WINDOW_POPUP_MENU | SDL_WINDOW_SKIP_TASKBAR;
    else if ((w.styles & vxws_topmost) && !parent)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (w.styles & vxws_toolwindow)
        flags |= SDL_WINDOW_SKIP_TASKBAR;
    std::string title = vxplat_cp1252_to_utf8(w.title.c_str());
    SDL_Window* sw = SDL_CreateWindow(title.c_str(), c.x, c.y, c.w > 0 ? c.w : 1, c.h > 0 ? c.h : 1, flags);
    if (!sw)
        return false;
    if (parent && !(w.styles & vxws_menu))
        SDL_SetWindowModalFor(sw, parent);
    w.sdl_window = sw;
    w.sdl_id = SDL_GetWindowID(sw);
    g_windows++;
    return true;
}

void vxplat_internal::sdl_window_destroy(Win& w)
{
    if (w.sdl_window) {
        // The keys the display sent to the window before the keyboard went elsewhere and
        // that SDL has not read yet would go with it: a round trip to the X server brings
        // them in, and they are collected while SDL still knows the window (they go to the
        // window that has the keyboard now).
        sdl_window_takein(w);
        SDL_DestroyWindow((SDL_Window*)w.sdl_window);
        g_windows--;
    }
    w.sdl_window = nullptr;
}

void vxplat_internal::sdl_window_takein(Win& w)
{
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (w.sdl_window && SDL_GetWindowWMInfo((SDL_Window*)w.sdl_window, &info) && info.subsystem == SDL_SYSWM_X11)
        XSync(info.info.x11.display, False);
    sdl_collect_events();
}

void vxplat_internal::sdl_window_setrect(Win& w)
{
    SDL_Window* sw = (SDL_Window*)w.sdl_window;
    vxplat_rect c = win_client(w);
    SDL_SetWindowPosition(sw, c.x, c.y);
    if (c.w > 0 && c.h > 0)
        SDL_SetWindowSize(sw, c.w, c.h);
}

void vxplat_internal::sdl_window_show(Win& w, int state)
{
    SDL_Window* sw = (SDL_Window*)w.sdl_window;
    switch (state) {
    case vxshow_normal:
        SDL_ShowWindow(sw);
        if (SDL_GetWindowFlags(sw) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED))
            SDL_RestoreWindow(sw);
        break;
    case vxshow_minimized:
        SDL_MinimizeWindow(sw);
        break;
    case vxshow_maximized:
        SDL_ShowWindow(sw);
        SDL_MaximizeWindow(sw);
        break;
    default:
        SDL_HideWindow(sw);
        break;
    }
}

void vxplat_internal::sdl_window_settitle(Win& w)
{
    std::string title = vxplat_cp1252_to_utf8(w.title.c_str());
    SDL_SetWindowTitle((SDL_Window*)w.sdl_window, title.c_str());
}

void vxplat_internal::sdl_window_raise(Win& w)
{
    SDL_RaiseWindow((SDL_Window*)w.sdl_window);
}

void vxplat_internal::sdl_window_focus(Win& w)
{
    // Without a window manager nobody else gives a window the keyboard, nor gives it back
    // to the owner when a box closes.
    SDL_Window* sw = (SDL_Window*)w.sdl_window;
    if (sw && !(w.styles & vxws_menu) && (SDL_GetWindowFlags(sw) & SDL_WINDOW_SHOWN))
        SDL_SetWindowInputFocus(sw);
}

void vxplat_internal::sdl_window_capture(bool on)
{
    SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

void* vxplat_internal::sdl_window_surface(void* window)
{
    return window ? SDL_GetWindowSurface((SDL_Window*)window) : nullptr;
}

bool vxplat_internal::sdl_window_upload(Win& w, void* surface, vxplat_rect* shown)
{
    SDL_Surface* s = (SDL_Surface*)surface;
    if (!s || !s->pixels || w.sw <= 0 || w.sh <= 0)
        return false;
    // The surface has the window's size as SDL last saw it, which may lag behind ours.
    int x0 = std::max(w.changed.x, 0), y0 = std::max(w.changed.y, 0);
    int x1 = std::min({w.changed.x + w.changed.w, w.sw, s->w});
    int y1 = std::min({w.changed.y + w.changed.h, w.sh, s->h});
    if (x0 >= x1 || y0 >= y1)
        return false;
    // 0x00RRGGBB: the top byte is not looked at.
    const uint32_t* src = screen_pixels(w) + (size_t)y0 * (size_t)w.sw + (size_t)x0;
    uint8_t* dst = (uint8_t*)s->pixels + (size_t)y0 * (size_t)s->pitch + (size_t)x0 * s->format->BytesPerPixel;
    if (SDL_ConvertPixels(x1 - x0, y1 - y0, SDL_PIXELFORMAT_RGB888, src, w.sw * 4, s->format->format, dst,
                          s->pitch) != 0)
        return false;
    *shown = vxplat_rect{x0, y0, x1 - x0, y1 - y0};
    return true;
}

uint32_t* vxplat_internal::sdl_surface_pixels(void* surface, int w, int h)
{
    SDL_Surface* s = (SDL_Surface*)surface;
    if (!s || !s->pixels || s->w != w || s->h != h || s->pitch != w * 4 || SDL_MUSTLOCK(s) ||
        s->format->format != SDL_PIXELFORMAT_RGB888)
        return nullptr;
    return (uint32_t*)s->pixels;
}

bool vxplat_internal::sdl_window_present(void* window, const vxplat_rect& r)
{
    SDL_Rect rect{r.x, r.y, r.w, r.h};
    return SDL_UpdateWindowSurfaceRects((SDL_Window*)window, &rect, 1) == 0;
}
