// The window's screen copies and its drawing operations on the page.
#include "vexa/gui/window/window_internal.h"

#include "vexa/core/app/events.h"
#include "vexa/core/draw/draw.h"
#include "vexa/core/font/font.h"
#include "vexa/core/image/image.h"
#include "vexa/core/picture/bytype.h"
#include "vexa/core/pixmap/merge.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/element/redraw.h"

void vxWindow::repaint()
{
    // Painting can run handlers that close or free the window; the guard tells whether it still
    // exists.
    vxelem_guard g(&head);
    currentPage->paint();
    if (!g.alive())
        return;
    // Zero sizes make the platform copy the whole pixel map, not just the page.
    vxllgui_flush(&platformWindow, 0, 0, 0, 0, 0, 0, false);
    vxllgui_invalidate(&platformWindow);
}

void vxWindow::redrawRect(int x, int y, int w, int h)
{
    // Nothing is copied for a closed window, before screen output begins, or when repaint_all's
    // full copy follows.
    if (!head.isOpen || !vxevent_screenoutput() || fullCopyPending)
        return;
    if (w <= 0 || h <= 0)
        return;   // for the platform a size of 0 would mean the whole map
    vxllgui_flush(&platformWindow, x, y, w, h, x, y, false);
    vxredraw_clear();
}

void vxWindow::redraw()
{
    // Copies a page-sized rectangle from the origin. The deferred repaints are dropped even when
    // redrawRect returned early.
    redrawRect(0, 0, getWidth(), getHeight());
    vxredraw_clear();
}

void vxWindow::stopRefresh()
{
    // Both flags are cleared; a vxreq_drawingoff request is answered from head.refreshOn.
    head.refreshOn = false;
    currentPage->head.refreshOn = false;
}

void vxWindow::startRefresh(bool paintNow)
{
    head.refreshOn = true;
    vxelem_guard g(&head);
    currentPage->startRefresh(paintNow);
    // The copy is made only if paintNow is set and the page's restart left the window alive.
    if (g.alive() && paintNow)
        redraw();
}

void vxWindow::restore()
{
    vxllgui_restorefromtray(&platformWindow);
}

void vxWindow::minimize()
{
    vxllgui_minimize(&platformWindow);
}

void vxWindow::setFont(const char* description)
{
    // A null description is passed on as an empty string.
    head.fontId = vxfont_system("%s", description ? description : "");
}

void vxWindow::clear(int colour)
{
    // The page's painters are dropped before its content is filled with the colour.
    vxview_droppainters(currentPage);
    vxpxmap_clear(currentPage->content, colour);
    vxview_schedule(currentPage);
}

void vxWindow::drawRect(int x, int y, int w, int h, int colour)
{
    vxdraw_rect(currentPage->content, x, y, w, h, colour);
    vxview_schedule(currentPage);
}

void vxWindow::fillRect(int x, int y, int w, int h, int colour)
{
    vxpxmap_fillrect(currentPage->content, x, y, w, h, colour);
    vxview_schedule(currentPage);
}

void vxWindow::drawText(int x, int y, int colour, const char* text)
{
    // Null text draws nothing, but a repaint is still scheduled, as with every drawing call here.
    if (text)
        vxtext_draw(currentPage->content, head.fontId, x, y, colour, false, false, -1, 0, -1, text);
    vxview_schedule(currentPage);
}

int vxWindow::drawTextBox(int x, int y, int w, int h, int colour, const char* text)
{
    // Returns 0 for null text.
    int used = text ? vxtext_drawwrapped(currentPage->content, head.fontId, x, y, w, h, colour, text, false) : 0;
    vxview_schedule(currentPage);
    return used;
}

void vxWindow::printText(int x, int y, int colour, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string text = vxelem_vformat(fmt, ap);
    va_end(ap);
    drawText(x, y, colour, text.c_str());
}

bool vxWindow::drawPictureFile(int x, int y, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    std::string name = vxelem_vformat(fmt, ap);
    va_end(ap);
    bool ok = vxgraphic_gloadintern_file(currentPage->content, x, y, 0, 0, name.c_str());
    vxview_schedule(currentPage);
    return ok;
}

void vxWindow::mergeImage(vxImage* image, int x, int y, int w, int h, int srcx, int srcy)
{
    // A null image is skipped.
    if (image)
        vxdraw_merge(currentPage->content, &image->pxmap, x, y, w, h, srcx, srcy);
    vxview_schedule(currentPage);
}
