// Opening, closing, flushing and the dispatcher of platform windows.
#include "vexa/core/window/llwindow.h"

#include "vexa/core/platform/window.h"
#include "vexa/core/services/screen.h"
#include "vexa/core/window/backing.h"
#include "vexa/core/llgui/ddraw.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Read by vxllgui_flush, which skips every copy while this is set unless its caller passes force;
// atomic, so any thread may set it.
std::atomic<bool> g_frozen{false};
// Handle of the last opened window that is neither a popup nor topmost; close resets it to 0 only
// while it still holds that window's handle.
std::atomic<int> g_mainwindow{0};

// The copies of this thread's open batch: per rectangle its window, its place on the
// screen and its offset from the backing map's place (dx = x - srcx).
struct BatchRect {
    vxllgui_window* w;
    int x, y, width, height, dx, dy;
};
constexpr size_t kBatchRects = 16;
// Nesting depth of this thread's batch; flushes are kept in g_batch only while it is above 0.
thread_local int g_batchdepth = 0;
thread_local std::vector<BatchRect> g_batch;

// Products are taken in 64 bits so that two large int sides cannot overflow.
int64_t area(int64_t w, int64_t h)
{
    return w * h;
}

// A rectangle joins one of its window's with the same offset when the two together cover
// at most twice what they cover apart, so that a batch of neighbours (the children of a
// page) becomes one copy; with the table full it joins the first of its window anyway.
void batch_add(vxllgui_window* w, int x, int y, int width, int height, int srcx, int srcy)
{
    // Only rectangles with the same offset may join, so one source origin (x - dx) serves the
    // whole joined rectangle.
    int dx = x - srcx, dy = y - srcy;
    for (size_t pass = 0; pass < 2; pass++)
        for (BatchRect& r : g_batch) {
            if (r.w != w || r.dx != dx || r.dy != dy)
                continue;
            int x0 = std::min(r.x, x), y0 = std::min(r.y, y);
            int x1 = std::max(r.x + r.width, x + width), y1 = std::max(r.y + r.height, y + height);
            // Example: kept (0,0,10,10) and new (12,0,10,10) make a 22x10 union of 220, within
            // 2*(100+100) = 400, so they join as (0,0,22,10); a new (100,100,10,10) makes 110x110
            // = 12100 and is skipped on this pass.
            if (pass == 0 && g_batch.size() < kBatchRects &&
                area(x1 - x0, y1 - y0) > 2 * (area(r.width, r.height) + area(width, height)))
                continue;
            // The joined rectangle can cover screen area that neither part asked for; that area is
            // copied from the map at the same offset.
            r = BatchRect{w, x0, y0, x1 - x0, y1 - y0, dx, dy};
            return;
        }
    g_batch.push_back(BatchRect{w, x, y, width, height, dx, dy});
}

// One rectangle of the backing map to the screen, clipped to the map as it is now.
void screen_copy(vxllgui_window* w, int x, int y, int width, int height, int srcx, int srcy)
{
    // The map may have been resized since the rectangle was batched, so the clip uses its current
    // size.
    const vxpxmap& pm = w->pixmap;
    width = std::min(width, pm.width - srcx);
    height = std::min(height, pm.height - srcy);
    uint32_t* px = vxllgui_backing_pixels(&pm);
    if (!px || width <= 0 || height <= 0 || srcx < 0 || srcy < 0)
        return;
    // Rows are pm.width pixels apart: srcx 5, srcy 2 in a 100-wide map start at pixel 205; the
    // size_t casts keep the product from overflowing int.
    vxplat_screen_copy(w->hwnd, x, y, px + (size_t)srcy * (size_t)pm.width + (size_t)srcx, pm.width, width,
                       height);
}

} // namespace

vxllgui_window::vxllgui_window()
{
    clear();
}

vxllgui_window::~vxllgui_window()
{
    // Close does nothing on a record that is not open, so destroying one that never opened is
    // harmless.
    vxllgui_close(this);
}

void vxllgui_window::clear()
{
    hwnd = 0;
    isopen = false;
    title[0] = 0;
    handler = nullptr;
    object = nullptr;
    // The map is reset without being freed; each call here comes after the map was freed or never
    // allocated.
    pixmap = vxpxmap{};
    x = y = width = height = 0;
    ddsetup = false;
    ddprimary = ddbackbuffer = ddclipper = nullptr;
    ddfullscreen = false;
}

int vxllgui_mainwindow()
{
    return g_mainwindow.load();
}

void vxllgui_setfreeze(bool on)
{
    g_frozen.store(on);
}

bool vxllgui_frozen()
{
    return g_frozen.load();
}

bool vxllgui_open(vxllgui_window* w, vxElementCallback handler, void* object, int x, int y, int width,
                  int height, const char* title, const vxllgui_options& opt)
{
    // An open record is refused so that its map and table entry are not overwritten.
    if (!w || w->isopen || width < 0 || height < 0)
        return false;
    // 1. Handler, class, title (bounded).
    w->ddsetup = false;
    w->handler = handler;
    w->object = object;
    vxllgui_registerclass();
    // The title is cut to vxllgui_titlemax characters and always terminated.
    std::snprintf(w->title, sizeof w->title, "%s", title ? title : "");
    bool hastitle = w->title[0] != 0;

    // 2. Styles and position.
    unsigned styles = vxws_popup | vxws_acceptfiles;
    bool caption = hastitle && !opt.popup && !opt.notitle;
    bool frame = !opt.noresize && !opt.popup && !opt.notitle;
    if (opt.fullscreen)
        caption = frame = false;
    if (caption)
        styles |= vxws_caption;
    if (frame)
        styles |= vxws_sizeframe;
    if (opt.sysmenu)
        styles |= vxws_sysmenu;
    if (opt.sysmenu && opt.maxbox)
        styles |= vxws_maximizebox;
    if (opt.topmost)
        styles |= vxws_topmost;
    if (opt.notitle)
        styles |= vxws_toolwindow;
    if (opt.popup)
        styles |= vxws_menu;
    if (opt.transparent)
        styles |= vxws_transparent;
    if (opt.layered)
        styles |= vxws_layered;
    // The backing map below is allocated at the size chosen here, so a full-screen map takes the
    // screen's size unless keepsize is set.
    if (opt.fullscreen) {
        x = y = 0;
        if (!opt.keepsize) {
            width = vxllgui_getsetting("screenxs");
            height = vxllgui_getsetting("screenys");
        }
    } else if (x == -1) {
        vxplat_display d;
        vxplat_display_get(&d);
        x = d.work.x;
        y = d.work.y;
    }

    // 3. The backing map.
    if (!vxllgui_backing_alloc(&w->pixmap, width, height)) {
        w->clear();
        return false;
    }

    // 4. Outer size and owner.
    int ow = width, oh = height;
    if (!opt.fullscreen) {
        int f = vxllgui_getsetting("windowbordersize");
        int c = vxllgui_getsetting("windowcaptionheight");
        if (caption || frame)
            ow += 2 * f;
        if (hastitle)
            oh += 2 * f + c;
        if (hastitle && (opt.noresize || opt.popup)) {
            ow -= 2;
            oh -= 2;
        }
    }
    // Pop-ups and modal windows (boxes) belong to the main window: a box stays over it
    // and gives it the keyboard back when it closes.
    int owner = 0;
    if ((opt.popup || opt.topmost) && !opt.notitle)
        owner = g_mainwindow.load();
    // An owner handle whose window no longer exists is dropped, and the window is created without
    // an owner.
    if (owner && !vxplat_window_exists(owner))
        owner = 0;

    // 5. The window and its table entry.
    int hwnd = vxplat_window_create(x, y, std::max(ow, 0), std::max(oh, 0), w->title, styles, owner);
    if (!hwnd) {
        vxllgui_backing_free(&w->pixmap);
        w->clear();
        return false;
    }
    // The window procedure finds this entry by handle; on failure everything made so far is undone
    // in reverse order.
    if (!vxllgui_addhandler(vxllgui_eventcallback, w, hwnd)) {
        vxplat_window_destroy(hwnd);
        vxllgui_backing_free(&w->pixmap);
        w->clear();
        return false;
    }
    w->hwnd = hwnd;
    w->x = x;
    w->y = y;
    w->width = ow;
    w->height = oh;

    // 6. Make the client area the map's size, keeping the position.
    if (!opt.fullscreen) {
        vxplat_rect c, r;
        vxplat_window_client(hwnd, &c);
        vxplat_window_rect(hwnd, &r);
        // Example: a client of 296x196 for a 300x200 map grows the outer rectangle by 4 in each
        // direction, keeping its corner.
        if (c.w != width || c.h != height)
            vxplat_window_setrect(hwnd, r.x, r.y, r.w + (width - c.w), r.h + (height - c.h));
    }

    // 7. Show.
    vxplat_window_show(hwnd, vxshow_normal);
    vxplat_setfocus(hwnd);
    if (opt.popup)
        vxplat_setcapture(hwnd);
    // Until this point, vxllgui_dispatch answers 0 to any message that reaches it for this record.
    w->isopen = true;
    if (!opt.popup && !opt.topmost)
        g_mainwindow.store(hwnd);
    return true;
}

void vxllgui_close(vxllgui_window* w)
{
    if (!w || !w->isopen)
        return;
    // Kept copies of this window are dropped so that a later batch flush never reads a closed
    // record.
    std::erase_if(g_batch, [&](const BatchRect& r) { return r.w == w; });
    vxllgui_backing_free(&w->pixmap);
    // The table entry goes before the platform window, so messages sent while it is destroyed find
    // no handler.
    vxllgui_removehandler(vxllgui_eventcallback, w);
    vxllgui_releasedirectx(w);
    vxplat_window_destroy(w->hwnd);
    int h = w->hwnd;
    // Compare-and-swap clears the main window only while it is still this one.
    g_mainwindow.compare_exchange_strong(h, 0);
    w->clear();
}

void vxllgui_flush(vxllgui_window* w, int x, int y, int width, int height, int srcx, int srcy, bool force)
{
    if (!w || !w->isopen || w->ddsetup)
        return;
    if (vxllgui_frozen() && !force)
        return;
    const vxpxmap& pm = w->pixmap;
    // Zero width means the whole width from the left edge: width 0 on a 640-wide map copies x 0,
    // srcx 0, width 640.
    if (width == 0) {
        x = 0;
        srcx = 0;
        width = pm.width;
    }
    if (height == 0) {
        y = 0;
        srcy = 0;
        height = pm.height;
    }
    // A negative screen position moves the source instead: x -10, width 50, srcx 0 becomes x 0,
    // width 40, srcx 10.
    if (x < 0) {
        width += x;
        srcx -= x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        srcy -= y;
        y = 0;
    }
    // The source is read only inside the map; the screen clips the rest.
    if (srcx < 0) {
        width += srcx;
        x -= srcx;
        srcx = 0;
    }
    if (srcy < 0) {
        height += srcy;
        y -= srcy;
        srcy = 0;
    }
    // After the shifts the rectangle is cut to the map; nothing is copied when it ends up empty.
    width = std::min(width, pm.width - srcx);
    height = std::min(height, pm.height - srcy);
    if (width <= 0 || height <= 0)
        return;
    if (g_batchdepth > 0) {
        batch_add(w, x, y, width, height, srcx, srcy);
        return;
    }
    screen_copy(w, x, y, width, height, srcx, srcy);
}

void vxllgui_batchbegin()
{
    g_batchdepth++;
}

void vxllgui_batchend()
{
    // An end without a begin is ignored, so the depth never goes below 0.
    if (g_batchdepth > 0 && --g_batchdepth == 0)
        vxllgui_batchflush();
}

void vxllgui_batchflush()
{
    std::vector<BatchRect> rects;
    // The list is taken out before copying, so g_batch is empty afterwards and each kept rectangle
    // is copied once.
    rects.swap(g_batch);
    for (const BatchRect& r : rects)
        screen_copy(r.w, r.x, r.y, r.width, r.height, r.x - r.dx, r.y - r.dy);
}

void vxllgui_invalidate(vxllgui_window* w)
{
    if (!w || !w->isopen)
        return;
    vxplat_rect c;
    // With no client rectangle or an empty one, no paint is posted.
    if (!vxplat_window_client(w->hwnd, &c) || c.w <= 0 || c.h <= 0)
        return;
    vxplat_msg m;
    m.kind = vxmsg_paint;
    m.win = w->hwnd;
    m.c = c.w;
    m.d = c.h;
    vxplat_post(m);
}

intptr_t vxllgui_dispatch(vxllgui_window* w, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                          intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8)
{
    if (!w || !w->isopen)
        return 0;
    switch (code) {
    case vxev_paint:
        // Zero sizes flush the whole map before the handler is told that the paint is done.
        vxllgui_flush(w, 0, 0, 0, 0, 0, 0, false);
        return vxcall(w->handler, w->object, vxev_painted, a1, a2, a3, a4, a5, a6, a7, a8);
    case vxev_resize:
        // Sizes of 0 or less are ignored: the map keeps its size and no repaint is asked for.
        if (a1 > 0 && a2 > 0) {
            // The handler may close and free its window on the resize; the repaint then
            // goes to nobody.
            int hwnd = w->hwnd;
            vxElementCallback handler = w->handler;
            void* object = w->object;
            // A failed resize keeps the old map, and the owner then gets no resize event.
            if (a1 != w->pixmap.width || a2 != w->pixmap.height) {
                if (vxllgui_backing_resize(&w->pixmap, (int)a1, (int)a2))
                    vxcall(handler, object, vxev_resize, a1, a2, a3, a4, a5, a6, a7, a8);
            }
            // Changed or not, the owner redraws its content.
            if (vxllgui_isregistered(w, hwnd))
                vxcall(handler, object, vxev_paint);
        }
        return 0;
    default:
        return vxcall(w->handler, w->object, code, a1, a2, a3, a4, a5, a6, a7, a8);
    }
}

intptr_t vxllgui_eventcallback(void* object, int code, intptr_t a1, intptr_t a2, intptr_t a3, intptr_t a4,
                               intptr_t a5, intptr_t a6, intptr_t a7, intptr_t a8)
{
    // The object is the window record registered with this callback by vxllgui_open.
    return vxllgui_dispatch(static_cast<vxllgui_window*>(object), code, a1, a2, a3, a4, a5, a6, a7, a8);
}

int vxllgui_clientx(vxllgui_window* w)
{
    vxplat_rect r;
    // The client offset assumes a border and a caption whatever styles the window was opened with.
    if (!w || !vxplat_window_rect(w->hwnd, &r))
        return 0;
    return r.x + vxllgui_getsetting("windowbordersize");
}

int vxllgui_clienty(vxllgui_window* w)
{
    vxplat_rect r;
    if (!w || !vxplat_window_rect(w->hwnd, &r))
        return 0;
    return r.y + vxllgui_getsetting("windowbordersize") + vxllgui_getsetting("windowcaptionheight");
}

void vxllgui_capture(vxllgui_window* w)
{
    // Capture is released first, so a closed or null window leaves no window capturing.
    vxplat_releasecapture();
    if (w && w->isopen)
        vxplat_setcapture(w->hwnd);
}

void vxllgui_releasecapture()
{
    vxplat_releasecapture();
}

void vxllgui_tofront(vxllgui_window* w)
{
    if (w && w->isopen)
        vxplat_window_tofront(w->hwnd);
}

void vxllgui_minimize(vxllgui_window* w)
{
    if (w && w->isopen)
        vxplat_window_show(w->hwnd, vxshow_minimized);
}

void vxllgui_restorefromtray(vxllgui_window* w)
{
    if (w && w->isopen)
        vxplat_window_show(w->hwnd, vxshow_normal);
}

void vxllgui_setopenglarea(vxllgui_window*, int, int, int, int) {}

void vxllgui_dropdownclosed() {}
