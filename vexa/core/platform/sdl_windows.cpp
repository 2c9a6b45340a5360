// The sdl side of platform windows: an SDL window per record, its screen buffer shown
// through a streaming texture. Main thread only.
#include "vexa/core/platform/text.h"
#include "vexa/core/platform/window_internal.h"

#include <SDL.h>

using namespace vxplat_internal;

bool vxplat_internal::sdl_window_create(Win& w)
{
    vxplat_rect c = win_client(w);
    Uint32 flags = SDL_WINDOW_HIDDEN;
    if (w.styles & vxws_sizeframe)
        flags |= SDL_WINDOW_RESIZABLE;
    if (!(w.styles & vxws_caption))
        flags |= SDL_WINDOW_BORDERLESS;
    if (w.styles & vxws_topmost)
        flags |= SDL_WINDOW_ALWAYS_ON_TOP;
    if (w.styles & vxws_toolwindow)
        flags |= SDL_WINDOW_SKIP_TASKBAR;
    std::string title = vxplat_cp1252_to_utf8(w.title.c_str());
    SDL_Window* sw = SDL_CreateWindow(title.c_str(), c.x, c.y, c.w > 0 ? c.w : 1, c.h > 0 ? c.h : 1, flags);
    if (!sw)
        return false;
    SDL_Renderer* r = SDL_CreateRenderer(sw, -1, SDL_RENDERER_ACCELERATED);
    if (!r)
        r = SDL_CreateRenderer(sw, -1, SDL_RENDERER_SOFTWARE);
    if (!r) {
        SDL_DestroyWindow(sw);
        return false;
    }
    w.sdl_window = sw;
    w.sdl_renderer = r;
    w.sdl_id = SDL_GetWindowID(sw);
    return true;
}

void vxplat_internal::sdl_window_destroy(Win& w)
{
    if (w.sdl_texture)
        SDL_DestroyTexture((SDL_Texture*)w.sdl_texture);
    if (w.sdl_renderer)
        SDL_DestroyRenderer((SDL_Renderer*)w.sdl_renderer);
    if (w.sdl_window)
        SDL_DestroyWindow((SDL_Window*)w.sdl_window);
    w.sdl_texture = w.sdl_renderer = w.sdl_window = nullptr;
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

void vxplat_internal::sdl_window_capture(bool on)
{
    SDL_CaptureMouse(on ? SDL_TRUE : SDL_FALSE);
}

void vxplat_internal::sdl_window_upload(Win& w)
{
    if (w.sw <= 0 || w.sh <= 0)
        return;
    SDL_Renderer* r = (SDL_Renderer*)w.sdl_renderer;
    if (!w.sdl_texture || w.tex_w != w.sw || w.tex_h != w.sh) {
        if (w.sdl_texture)
            SDL_DestroyTexture((SDL_Texture*)w.sdl_texture);
        // 0x00RRGGBB: the top byte is not looked at.
        w.sdl_texture = SDL_CreateTexture(r, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_STREAMING, w.sw, w.sh);
        w.tex_w = w.sw;
        w.tex_h = w.sh;
        if (!w.sdl_texture)
            return;
        SDL_SetTextureBlendMode((SDL_Texture*)w.sdl_texture, SDL_BLENDMODE_NONE);
    }
    SDL_UpdateTexture((SDL_Texture*)w.sdl_texture, nullptr, w.screen.data(), w.sw * 4);
}

void vxplat_internal::sdl_window_present(void* renderer, void* texture)
{
    if (!renderer || !texture)
        return;
    SDL_Renderer* r = (SDL_Renderer*)renderer;
    SDL_RenderClear(r);
    SDL_RenderCopy(r, (SDL_Texture*)texture, nullptr, nullptr);
    SDL_RenderPresent(r);
}
