// Drawing the terminal: the picture layer, the cells over it, the frame and the cursor.
#include "vexa/gui/terminal/terminal.h"

#include "vexa/core/pixmap/merge.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/scheme/decor.h"

namespace {

// One blink phase for every terminal of the program.
bool g_blinkPhase = false;

void copy_rect(vxTerminal* t, int x, int y, int w, int h)
{
    if (w > 0 && h > 0)
        vxelem_request(&t->head, vxreq_copy, x, y, w, h);
}

int cell_x(const vxTerminal* t, int column)
{
    return t->head.geometry.x + column * t->charW + 2;
}

int cell_y(const vxTerminal* t, int row)
{
    return t->head.geometry.y + row * t->charH + 2;
}

void paint_cells(vxTerminal* t)
{
    for (int row = 0; row < t->shownLines && t->top + row < t->lines; row++)
        for (int col = 0; col < t->columns; col++)
            t->paintCell(col, t->top + row, false, false);
}

// The cursor at its cell in the current phase (the previous one erased already).
void draw_cursor(vxTerminal* t)
{
    t->cursorDrawnX = t->cursorDrawnY = -1;
    int row = t->cursorY - t->top;
    if (!t->cursorOn || t->cursorY >= t->lines || row < 0 || row >= t->shownLines)
        return;
    int x = cell_x(t, t->cursorX), y = cell_y(t, row);
    vxpxmap* pm = t->head.parentPxmap;
    if (!t->head.focused) {
        // An outline inside the cell, from one pixel below its top.
        if (t->charH < 3)
            return;
        vxdecor_plainframe(pm, x, y + 1, t->charW, t->charH - 1, t->head.textColor);
    } else if (g_blinkPhase) {
        vxpxmap_fillrect(pm, x, y + t->charH - 2, t->charW, 2, t->head.textColor);
    } else {
        return;
    }
    t->cursorDrawnX = t->cursorX;
    t->cursorDrawnY = t->cursorY;
    copy_rect(t, x, y, t->charW, t->charH);
}

} // namespace

void vxterm_paint(vxElementHeader* h)
{
    auto* t = static_cast<vxTerminal*>(h->self);
    if (!h->refreshOn || !t->cells)
        return;
    const vxGeometry& g = h->geometry;
    vxpxmap_merge4(h->parentPxmap, &t->pxmap, g.x, g.y, 0, 0, t->pxmap.width, t->pxmap.height, vxpc_remap);
    if (h->border)
        vxdecor_buttonframe(h->parentPxmap, true, g.x - 2, g.y - 2, g.xs + 4, g.ys + 4, h->scheme[vxes_black],
                            h->scheme[vxes_white], h->scheme[vxes_dark], h->scheme[vxes_light]);
    paint_cells(t);
    draw_cursor(t);   // the layer covered it
    if (t->scrollback)
        t->scrollBar.paint();
    t->invalidate();
}

void vxTerminal::paintCell(int column, int line, bool copy, bool restore)
{
    if (!head.isOpen || !head.refreshOn || !cells)
        return;
    int row = line - top;
    if (row < 0 || row >= shownLines || line >= lines || column < 0 || column >= columns)
        return;
    int x = cell_x(this, column), y = cell_y(this, row);
    if (restore)
        vxpxmap_merge4(head.parentPxmap, &pxmap, x, y, x - head.geometry.x, y - head.geometry.y, charW, charH,
                       vxpc_remap);
    const vxTermCell& c = this->line(line)[column];
    int fg = c.fg ? palette[c.fg & 15] : head.textColor;
    int bg = c.bg ? palette[c.bg & 15] : -1;
    if (c.ch != ' ' || c.bg)   // a blank without background leaves the layer as it is
        vxtext_drawcharplain(head.parentPxmap, head.fontId, x, y, fg, false, false, bg, c.ch);
    if (copy)
        copy_rect(this, x, y, charW, charH);
}

void vxTerminal::paintRect(int x, int y, int w, int h)
{
    if (!head.isOpen || w <= 0 || h <= 0)
        return;
    int px = head.geometry.x + x, py = head.geometry.y + y;
    vxpxmap_merge4(head.parentPxmap, &pxmap, px, py, x, y, w, h, vxpc_remap);
    paint_cells(this);
    copy_rect(this, px, py, w, h);
}

void vxTerminal::blinkCursor(bool force)
{
    if (!cursorOn || !head.isOpen || !head.refreshOn)
        return;
    g_blinkPhase = force ? true : !g_blinkPhase;
    if (cursorDrawnX >= 0)
        paintCell(cursorDrawnX, cursorDrawnY, true, true);
    draw_cursor(this);
}

void vxTerminal::cursorOff()
{
    if (cursorDrawnX >= 0)
        paintCell(cursorDrawnX, cursorDrawnY, true, true);
    cursorDrawnX = cursorDrawnY = -1;
    cursorOn = false;
}
