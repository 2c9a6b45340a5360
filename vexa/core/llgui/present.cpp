// The DirectDraw side of a window: set-up, presents into the window's screen buffer,
// fills and waits.
#include <algorithm>
#include <climits>
#include <new>
#include <vector>
#include "vexa/core/llgui/ddraw.h"
#include "vexa/core/llgui/directx.h"
#include "vexa/core/llgui/server.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/window/llwindow.h"

namespace {

// The primary surface of a window: what a present writes goes to the window's screen
// buffer. It is lost like any other surface (and then restored before the next present).
struct Primary {
    int hwnd = 0;
    vxplat_surface* lostmark = nullptr;  // a 0 x 0 surface that carries the lost state
};

struct Clipper {
    int hwnd = 0;
};

Primary* primary_of(vxllgui_window* w)
{
    return static_cast<Primary*>(w->ddprimary);
}

// The 32-bit pixels of a picture for a present: a locked surface, a server bitmap or a
// truecolor store. Unlock when done.
struct Source {
    vxplat_surface* surface = nullptr;
    const uint32_t* px = nullptr;
    int pitch = 0;  // pixels
    int w = 0, h = 0;
    bool open(vxpxmap* pm)
    {
        switch (pm->format) {
        case vxpxmap_directx: {
            vxllgui_directxrestore(pm);
            surface = vxllgui_directxsurface(pm);
            int bytes = 0;
            px = vxplat_surface_lock(surface, &bytes);
            if (!px) {
                surface = nullptr;
                return false;
            }
            pitch = bytes / 4;
            w = surface->bm.w;
            h = surface->bm.h;
            return true;
        }
        case vxpxmap_server: {
            vxllgui_serverrec* rec = vxllgui_serverof(pm);
            if (!rec || !rec->bitmap || !rec->bitmap->px) return false;
            px = rec->bitmap->px;
            pitch = rec->bitmap->stride;
            w = rec->bitmap->w;
            h = rec->bitmap->h;
            return true;
        }
        case vxpxmap_truecolor:
            if (!pm->pixels) return false;
            px = vxpxmap_ints(pm);
            pitch = w = pm->width;
            h = pm->height;
            return true;
        default:
            return false;
        }
    }
    ~Source()
    {
        if (surface) vxplat_surface_unlock(surface);
    }
};

// Restores a lost primary surface before a present.
void restore_primary(vxllgui_window* w)
{
    Primary* p = primary_of(w);
    if (p && p->lostmark && vxplat_surface_islost(p->lostmark)) {
        vxplat_surface_restore(p->lostmark);
        vxllgui_notesurfacelost();
    }
    if (w->ddbackbuffer) {
        vxplat_surface* b = static_cast<vxplat_surface*>(w->ddbackbuffer);
        if (vxplat_surface_islost(b)) {
            vxplat_surface_restore(b);
            vxllgui_notesurfacelost();
        }
    }
}

// Copies (srcx, srcy, width, height) of a source clipped to it, to (x, y) of the window's
// screen (which clips to itself).
bool copy_to_screen(vxllgui_window* w, const Source& s, int x, int y, int width, int height,
                    int srcx, int srcy)
{
    // Clipped to the picture and to the client area's left and top; the screen buffer
    // clips its own right and bottom.
    if (!vxplat_clip(INT32_MAX / 2, INT32_MAX / 2, s.w, s.h, x, y, width, height, srcx, srcy))
        return false;
    const uint32_t* from = s.px + size_t(srcy) * size_t(s.pitch) + size_t(srcx);
    if (w->ddfullscreen && w->ddbackbuffer) {
        vxplat_surface* b = static_cast<vxplat_surface*>(w->ddbackbuffer);
        vxplat_bitmap src{width, height, s.pitch, const_cast<uint32_t*>(from)};
        vxplat_surface_frombitmap(b, x, y, &src, 0, 0, width, height);
        // The flip: the back buffer becomes what the screen shows.
        int pitch = 0;
        uint32_t* px = vxplat_surface_lock(b, &pitch);
        if (!px) return false;
        bool ok = vxplat_screen_copy(w->hwnd, 0, 0, px, pitch / 4, b->bm.w, b->bm.h);
        vxplat_surface_unlock(b);
        return ok;
    }
    return vxplat_screen_copy(w->hwnd, x, y, from, s.pitch, width, height);
}

} // namespace

vxplat_surface* vxllgui_ddprimary(vxllgui_window* w)
{
    Primary* p = w ? primary_of(w) : nullptr;
    return p ? p->lostmark : nullptr;
}

void vxllgui_initdirectx(vxllgui_window* w, bool clipper, bool fullscreen, bool depth16)
{
    (void)depth16;  // the display keeps 32 bits
    if (!w || !w->isopen || w->ddsetup) return;
    vxllgui_ddrawinit();
    Primary* p = new (std::nothrow) Primary;
    if (!p) return;
    p->hwnd = w->hwnd;
    p->lostmark = vxplat_surface_create(0, 0, vxmem_system);
    if (!p->lostmark) {
        delete p;
        return;
    }
    if (fullscreen) {
        w->ddfullscreen = true;
        vxplat_surface* back = vxplat_surface_create(w->pixmap.width, w->pixmap.height, vxmem_any);
        if (!back) {
            vxplat_surface_free(p->lostmark);
            delete p;
            w->ddfullscreen = false;
            return;
        }
        w->ddbackbuffer = back;
    } else if (clipper) {
        Clipper* c = new (std::nothrow) Clipper;
        if (c) c->hwnd = w->hwnd;
        w->ddclipper = c;
    }
    w->ddprimary = p;
    w->ddsetup = true;
}

void vxllgui_releasedirectx(vxllgui_window* w)
{
    if (!w) return;
    Primary* p = primary_of(w);
    if (p) {
        vxplat_surface_free(p->lostmark);
        delete p;
    }
    vxplat_surface_free(static_cast<vxplat_surface*>(w->ddbackbuffer));
    delete static_cast<Clipper*>(w->ddclipper);
    w->ddprimary = w->ddbackbuffer = w->ddclipper = nullptr;
    w->ddsetup = false;
    w->ddfullscreen = false;
}

bool vxllgui_showimage(vxllgui_window* w, vxpxmap* image, int x, int y, int width, int height,
                       int srcx, int srcy, bool wait)
{
    if (!w || !w->isopen) return false;
    restore_primary(w);
    {
        Source s;   // unlocked at the end of this block, before the wait locks the primary
        if (image && s.open(image)) copy_to_screen(w, s, x, y, width, height, srcx, srcy);
    }
    if (wait) vxllgui_waitblit(w);
    return true;
}

bool vxllgui_blitsurface(vxllgui_window* w, vxpxmap* surface, int x, int y, int width,
                         int height, int srcx, int srcy, int dstw, int dsth, bool wait)
{
    if (!w || !w->isopen) return false;
    if (dstw == width && dsth == height)
        return vxllgui_showimage(w, surface, x, y, width, height, srcx, srcy, wait);
    restore_primary(w);
    {
        Source s;   // unlocked at the end of this block, before the wait locks the primary
        if (surface && dstw > 0 && dsth > 0 && vxplat_size_ok(dstw, dsth) && s.open(surface) &&
            !(w->ddfullscreen && w->ddbackbuffer)) {
            // Stretched straight into the window's screen, in one pass (the screen clips
            // it to itself; the mapping stays that of the whole rectangle).
            vxplat_bitmap from{s.w, s.h, s.pitch, const_cast<uint32_t*>(s.px)};
            vxplat_screen_stretch(w->hwnd, x, y, dstw, dsth, &from, srcx, srcy, width, height);
        } else if (surface && dstw > 0 && dsth > 0 && vxplat_size_ok(dstw, dsth) && s.px) {
            // The full-screen back buffer: stretched into a buffer of the destination
            // size, then copied and flipped.
            thread_local std::vector<uint32_t> buf;
            buf.assign(size_t(dstw) * size_t(dsth), 0);
            vxplat_bitmap to{dstw, dsth, dstw, buf.data()};
            vxplat_bitmap from{s.w, s.h, s.pitch, const_cast<uint32_t*>(s.px)};
            vxplat_bitmap_stretch(&to, 0, 0, dstw, dsth, &from, srcx, srcy, width, height, false);
            Source t;
            t.px = buf.data();
            t.pitch = t.w = dstw;
            t.h = dsth;
            copy_to_screen(w, t, x, y, dstw, dsth, 0, 0);
        }
    }
    if (wait) vxllgui_waitblit(w);
    return true;
}

void vxllgui_ddfillrect(vxllgui_window* w, int x, int y, int width, int height, int colour)
{
    if (!w || !w->isopen) return;
    restore_primary(w);
    // Clipped at the left and top first, so that the screen's own clipping never adds
    // past the int range; the screen clips its right and bottom.
    if (!vxplat_cliprect(INT32_MAX / 2, INT32_MAX / 2, x, y, width, height)) return;
    vxplat_screen_fill(w->hwnd, x, y, width, height, uint32_t(colour) & 0xFFFFFFu);
}

void vxllgui_waitblit(vxllgui_window* w)
{
    // Presents copy before they return: a lock and unlock of the primary is all there is.
    Primary* p = w && w->isopen ? primary_of(w) : nullptr;
    if (p && vxplat_surface_lock(p->lostmark, nullptr)) vxplat_surface_unlock(p->lostmark);
}

void vxllgui_screenorigin(vxllgui_window* w, int* x, int* y)
{
    vxplat_rect c;
    if (w && vxplat_window_client(w->hwnd, &c)) {
        if (x) *x = c.x;
        if (y) *y = c.y;
        return;
    }
    if (x) *x = 0;
    if (y) *y = 0;
}
