// The window's life: its defaults, opening from option text and closing.
#include "vexa/gui/window/window.h"

#include "vexa/core/app/events.h"
#include "vexa/core/draw/draw.h"
#include "vexa/core/llgui/ddraw.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/options/parsers.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/window/window_internal.h"

#include <algorithm>
#include <cstdio>

namespace {

// Counts windows whose platform window is open: openText adds one only after vxllgui_open succeeds
// and close takes one off only for an open window, so a failed open or a second close leaves the
// count unchanged.
int g_openwindows = 0;

// The window's element operations: its type name and vxwindow_event as its handler, with the third
// slot left null.
constexpr vxelem_ops window_ops = {"window", vxwindow_event, nullptr};

// What the option text says beyond the window's own record.
struct Extras {
    // Each flag is true when vxcfgstr_has finds its word anywhere in the whole option text, not
    // just in the word list the other parsers read.
    bool directx, noclipper, setwindowsize, depth16, ownpxmap, transparent, layered;
};

Extras extras_of(const char* text)
{
    return Extras{vxcfgstr_has(text, "directx"),     vxcfgstr_has(text, "noclipper"),
                  vxcfgstr_has(text, "setwindowsize"), vxcfgstr_has(text, "depth16bit"),
                  vxcfgstr_has(text, "ownpxmap"),    vxcfgstr_has(text, "transparent"),
                  vxcfgstr_has(text, "layered")};
}

// Formats printf-style into a std::string through vxelem_vformat; the attribute lets the compiler
// check the arguments against the format.
std::string format(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
std::string format(const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string s = vxelem_vformat(fmt, ap);
    va_end(ap);
    return s;
}

// A bar strip: a view without focus or scroll bars across the window, two lines at its
// bottom; then the window is the current parent again.
void open_bar(vxWindow* w, vxView* bar, int y, int height, int upper, int lower)
{
    int width = w->head.geometry.xs;
    // The strip is closed before it is opened again at the window's current width.
    bar->close();
    bar->openText(format("server,x=0,y=%d,xs=%d,ys=%d,bgcolor=%06x,nofocus,no vertical scrollbar,"
                         "no horizontal scrollbar,resize",
                         y, width, height, vxcolor_get(vxcolor_grey))
                      .c_str());
    // The two lines sit on the strip's last two rows: a 20-pixel strip gets rows 18 (upper colour)
    // and 19 (lower colour).
    vxdraw_line(bar->content, 0, height - 2, width - 1, height - 2, upper);
    vxdraw_line(bar->content, 0, height - 1, width - 1, height - 1, lower);
    bar->paint();
    // Opening the view made the strip the current parent. This makes the window's pixel map the
    // target again, so the next strip or the page opens inside the window.
    vxcurwin_set(w->pxmap, vxelem_eventcallback, &w->head, w->windowBg, true);
}

} // namespace

int vxwindow_opencount()
{
    return g_openwindows;
}

vxWindow::vxWindow() : head(&window_ops, this)
{
    reset();
}

// If the platform window cannot be made, the object stays in the closed state that reset left.
vxWindow::vxWindow(const char* fmt, ...) : head(&window_ops, this)
{
    reset();
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxelem_vformat(fmt, ap);
    va_end(ap);
    openText(text.c_str());
}

// Puts every field back to its closed state, and close also ends with it. Each call takes fresh
// ids for menuCode and windowCodes, so codes from an earlier opening no longer match.
void vxWindow::reset()
{
    resetElement();
    quitOnClose = closeOnClose = true;
    page.reset();
    currentPage = &page;
    menuHeight = statusHeight = toolbarHeight = 0;
    statusBar.reset();
    maxXs = maxYs = 0;
    head.refreshOn = true;
    pxmap = nullptr;
    fullCopyPending = false;
    menuCode = vxnewid();
    for (int& c : windowCodes)
        c = vxnewid();
}

VXELEM_OPEN(vxWindow)

bool vxWindow::openText(const char* text)
{
    // An open window is shut down first, with its views and its platform window.
    close();
    if (!text)
        text = "";
    vxWordList words(text);
    char** w = words.v;
    int screenW = guimetrics("screenxs"), screenH = guimetrics("screenys");

    // Geometry against the screen; a size in pixels larger than the screen stays.
    vxGeometry& g = head.geometry;
    vxgeom_init(&g);
    vxgeom_setparent(&g, screenW, screenH);
    // The result says whether x was given; without an x, the platform window is opened with x =
    // -1.
    bool xGiven = vxgeom_parse(w, 1, &g);
    int contentW = 0, contentH = 0;
    vxcfgstr_contentsize(w, 1, &contentW, &contentH);
    vxgeom_compute(&g);
    int width = g.xs, height = g.ys;
    // A width given in pixels that exceeds the computed one is kept, capped at vxpxmap_maxside.
    if (g.xsInPixels && g.givenXs > width)
        width = int(std::min(g.givenXs, double(vxpxmap_maxside)));
    if (g.ysInPixels && g.givenYs > height)
        height = int(std::min(g.givenYs, double(vxpxmap_maxside)));
    int x = xGiven ? g.x : -1, y = g.y;

    // The title is the first word, cut to fit the 99 characters before the terminator.
    std::snprintf(title, sizeof title, "%s", words.word(0));
    vxWindowAttr attr;
    vxcfgstr_window(w, 1, &attr);
    int menuH = 0, toolbarH = 0, statusH = 0;
    vxcfgstr_bars(w, 1, &menuH, &toolbarH, &statusH);
    Extras ex = extras_of(text);
    // 0, the default, means no limit.
    int limitW = vxcfgstr_getint(text, "maxxs", 0), limitH = vxcfgstr_getint(text, "maxys", 0);

    if (width == 0)
        width = 100;
    if (height == 0)
        height = 100;
    // Full screen puts the window at the origin with the screen's size, unless setwindowsize keeps
    // the computed size.
    if (attr.fullScreen) {
        x = y = 0;
        if (!ex.setwindowsize) {
            width = screenW;
            height = screenH;
        }
    }
    if (attr.maximized) {
        width = guimetrics("maxwindowxs");
        // The bars are taken off, so the page plus the bars fill the maximum height: 1000 with a
        // 20-pixel menu and a 24-pixel status bar gives a 956-pixel page.
        height = guimetrics("maxwindowys") - menuH - toolbarH - statusH;
        x = -1;
    }
    // The limits come after full screen and maximized, so they cap those sizes too.
    if (limitW)
        width = std::min(width, limitW);
    if (limitH)
        height = std::min(height, limitH);
    int bars = menuH + toolbarH + statusH;

    vxllgui_options o;
    o.sysmenu = attr.sysMenu;
    o.maxbox = attr.sysMenu && !attr.noResize;
    o.fullscreen = attr.fullScreen;
    o.keepsize = ex.setwindowsize;
    o.topmost = attr.modal;
    o.noresize = attr.noResize;
    o.popup = attr.popup;
    o.notitle = attr.noTitle;
    o.transparent = ex.transparent;
    o.layered = ex.layered;
    // The platform window's height includes the bars, while the geometry stored below keeps only
    // the page area that getWidth and getHeight report.
    if (!vxllgui_open(&platformWindow, vxelem_eventcallback, &head, x, y, width, height + bars, title, o))
        return false;   // nothing registered: the window stays closed

    g_openwindows++;
    head.isOpen = true;
    head.fontId = vxgui_defaultfont();
    g.x = x;
    g.y = y;
    g.xs = width;
    g.ys = height;
    pxmap = &platformWindow.pixmap;
    maxXs = limitW;
    maxYs = limitH;
    // A background of -1 means grey.
    windowBg = attr.bgColour == -1 ? vxcolor_get(vxcolor_grey) : attr.bgColour;
    quitOnClose = attr.quitOnClose;
    closeOnClose = attr.closeOnClose;
    head.refreshOn = attr.redraw;
    menuHeight = menuH;
    toolbarHeight = toolbarH;
    statusHeight = statusH;
    // The window's pixel map becomes the target, so the strips and the page open inside it.
    vxcurwin_set(pxmap, vxelem_eventcallback, &head, windowBg, true);

    // The tool bar goes directly under the menu strip, which starts at y = 0.
    if (toolbarHeight)
        open_bar(this, &toolbarView, menuHeight, toolbarHeight, vxcolor_get(vxcolor_black),
                 vxcolor_get(vxcolor_dark));
    if (menuHeight)
        open_bar(this, &menubarView, 0, menuHeight, vxcolor_get(vxcolor_dark), vxcolor_get(vxcolor_light));

    int cw = contentW > 0 ? contentW : width, ch = contentH > 0 ? contentH : height;
    std::string rest;
    // The words that no parser took are added to the end of the page's option text.
    vxcfgstr_rest(&rest, w, 1);
    page.close();
    // The page shares the window's pixel map only when nothing sets it apart: no ownpxmap, a
    // content size equal to the page and no menu, tool or status bar.
    page.sharesParentPxmap = !ex.ownpxmap && cw == width && ch == height && bars == 0;
    page.openText(format("server,x=0,y=%d,xs=%d,ys=%d,pxs=%d,pys=%d,bgcolor=%06x%s", menuHeight + toolbarHeight,
                         width, height, cw, ch, windowBg, rest.c_str())
                      .c_str());
    select();

    if (statusHeight) {
        // The status bar takes the bottom statusHeight rows of the platform window's pixel map.
        statusBar.setFields("*", pxmap, pxmap->height - statusHeight, statusHeight, vxcolor_get(vxcolor_grey));
        vxwindow_showstatus(this);
    }
    if (ex.directx)
        vxllgui_initdirectx(&platformWindow, !ex.noclipper, ex.setwindowsize, ex.depth16);
    // The page's mouse codes are copied into the window's header, so the program can compare
    // against win.head.codes[i] directly.
    for (int i : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13})
        head.codes[i] = page.head.codes[i];
    return true;
}

void vxWindow::close()
{
    // Closing a closed window does nothing, so the destructor can call close after an explicit
    // close.
    if (!head.isOpen)
        return;
    vxelem_guard g(&head);
    page.close();
    if (!g.alive())
        return;   // a child's close closed or freed the window meanwhile
    toolbarView.close();
    menubarView.close();
    if (!g.alive())
        return;
    // The platform window closes only after its views, then the count drops and reset takes fresh
    // codes.
    vxllgui_close(&platformWindow);
    vxcurwin_remove(&head);
    g_openwindows--;
    reset();
}

void vxWindow::setHandler(vxElementCallback callback, void* data)
{
    head.userCallback = callback;
    head.userData = data;
    // Only the current page gets the callback, besides the window itself.
    currentPage->setHandler(callback, data);
}

void vxWindow::select()
{
    page.select();
    currentPage = &page;
}

void vxWindow::resizePage(int xs, int ys, bool hScrollAllowed, bool vScrollAllowed)
{
    currentPage->resizeContent(xs, ys, hScrollAllowed, vScrollAllowed);
}

void vxwindow_showstatus(vxWindow* w)
{
    // Does nothing without a status bar or for a closed window. The strip is copied only once
    // screen output has begun and no full copy is pending, since repaint_all copies the whole map
    // anyway.
    if (!w->statusHeight || !w->head.isOpen)
        return;
    w->statusBar.paint();
    if (vxevent_screenoutput() && !w->fullCopyPending)
        vxllgui_flush(&w->platformWindow, 0, w->statusBar.y, w->statusBar.width, w->statusHeight, 0,
                      w->statusBar.y, false);
}
