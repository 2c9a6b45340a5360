// Drawing the terminal: the picture layer, the cells over it, the frame and the cursor.
#include "vexa/gui/terminal/terminal.h"

#include "vexa/core/pixmap/merge.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/scheme/decor.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>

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

void paint_cells(vxTerminal* t, bool restore)
{
    for (int row = 0; row < t->shownLines && t->top + row < t->lines; row++)
        for (int col = 0; col < t->columns; col++)
            t->paintCell(col, t->top + row, false, restore);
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
    if (t->shown.cells)
        t->shown.cells[size_t(row) * size_t(t->columns) + size_t(t->cursorX)].unused = 1;   // drawn again next time
    copy_rect(t, x, y, t->charW, t->charH);
}

// True when the parent still shows what the last paint recorded, drawn the same way.
bool shown_current(const vxTerminal* t)
{
    const vxTermShown& s = t->shown;
    const vxElementHeader& h = t->head;
    return s.valid && s.cells && s.parent == h.parentPxmap && s.x == h.geometry.x && s.y == h.geometry.y &&
           s.font == h.fontId && s.textColor == h.textColor && s.border == h.border &&
           std::equal(t->palette, t->palette + 16, s.palette) && std::equal(h.scheme, h.scheme + vxes_count, s.scheme);
}

void record_state(vxTerminal* t)
{
    vxTermShown& s = t->shown;
    const vxElementHeader& h = t->head;
    s.valid = s.cells != nullptr;
    s.parent = h.parentPxmap;
    s.x = h.geometry.x;
    s.y = h.geometry.y;
    s.font = h.fontId;
    s.textColor = h.textColor;
    s.border = h.border;
    std::copy(t->palette, t->palette + 16, s.palette);
    std::copy(h.scheme, h.scheme + vxes_count, s.scheme);
    s.bar = t->scrollBar.vPos;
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
    // The layer was just merged: restoring it again under each cell changes no pixel and
    // lets a cell be drawn in one pass, unless glyphs reach into their neighbours.
    vxterm_learn(t);
    paint_cells(t, !t->fast.overflow);
    draw_cursor(t);   // the layer covered it
    if (t->scrollback)
        t->scrollBar.paint();
    record_state(t);
    t->invalidate();
}

void vxTerminal::paintChanges()
{
    if (!head.isOpen || !head.enabled || !head.refreshOn || !cells)
        return;
    if (!shown_current(this) || fast.overflow) {   // glyphs over their neighbours: drawn whole, in order
        paint();
        return;
    }
    int col0 = INT_MAX, col1 = -1, row0 = INT_MAX, row1 = -1;   // the cells drawn
    bool fast = vxterm_composeready(this);
    for (int row = 0; row < shownLines && top + row < lines; row++) {
        const vxTermCell* now = line(top + row);
        vxTermCell* was = shown.cells + size_t(row) * size_t(columns);
        if (std::memcmp(now, was, size_t(columns) * sizeof(vxTermCell)) == 0)
            continue;
        int queued = 0;   // cells do not overlap: the order they are drawn in does not matter
        for (int col = 0; col < columns; col++) {
            if (std::memcmp(&now[col], &was[col], sizeof(vxTermCell)) == 0)
                continue;
            if (fast && vxterm_queuefast(this, row, col, now[col], &queued))
                was[col] = vxTermCell{now[col].ch, now[col].fg, now[col].bg, 0};
            else
                paintCell(col, top + row, false, true);
            col0 = std::min(col0, col);
            col1 = std::max(col1, col);
            row0 = std::min(row0, row);
            row1 = row;
        }
        if (queued)
            vxterm_drawqueued(this, row, queued);
    }
    bool bar = scrollback && scrollBar.vPos != shown.bar;
    if (bar) {
        scrollBar.paint();
        shown.bar = scrollBar.vPos;
    }
    draw_cursor(this);   // its old cell was marked, so it is gone already
    if (bar)
        invalidate();
    else if (row1 >= 0)
        copy_rect(this, cell_x(this, col0), cell_y(this, row0), (col1 - col0 + 1) * charW, (row1 - row0 + 1) * charH);
}

void vxTerminal::paintCell(int column, int line, bool copy, bool restore)
{
    if (!head.isOpen || !head.refreshOn || !cells)
        return;
    int row = line - top;
    if (row < 0 || row >= shownLines || line >= lines || column < 0 || column >= columns)
        return;
    int x = cell_x(this, column), y = cell_y(this, row);
    const vxTermCell& c = this->line(line)[column];
    int fg = c.fg ? palette[c.fg & 15] : head.textColor;
    int bg = c.bg ? palette[c.bg & 15] : -1;
    bool draw = c.ch != ' ' || c.bg;   // a blank without background leaves the layer as it is
    if (restore && vxterm_composeready(this) && vxterm_composefast(this, row, column, c)) {
        // drawn over one colour of the layer
    } else if (!vxterm_composecell(this, x, y, fg, bg, c.ch, restore, draw)) {
        if (restore)
            vxpxmap_merge4(head.parentPxmap, &pxmap, x, y, x - head.geometry.x, y - head.geometry.y, charW, charH,
                           vxpc_remap);
        if (draw)
            vxtext_drawcharplain(head.parentPxmap, head.fontId, x, y, fg, false, false, bg, c.ch);
    }
    if (shown.cells)
        shown.cells[size_t(row) * size_t(columns) + size_t(column)] = vxTermCell{c.ch, c.fg, c.bg, 0};
    if (copy)
        copy_rect(this, x, y, charW, charH);
}

void vxTerminal::paintRect(int x, int y, int w, int h)
{
    if (!head.isOpen || w <= 0 || h <= 0)
        return;
    // Only the rectangle's part on the picture layer is copied (its ends taken in 64 bits,
    // so any coordinates are sound); a rectangle beside the layer copies nothing.
    int64_t left = std::max<int64_t>(x, 0), top = std::max<int64_t>(y, 0);
    int64_t right = std::min<int64_t>(int64_t(x) + w, pxmap.width);
    int64_t bottom = std::min<int64_t>(int64_t(y) + h, pxmap.height);
    if (left >= right || top >= bottom)
        return;
    x = int(left);
    y = int(top);
    w = int(right - left);
    h = int(bottom - top);
    int px = head.geometry.x + x, py = head.geometry.y + y;
    vxpxmap_merge4(head.parentPxmap, &pxmap, px, py, x, y, w, h, vxpc_remap);
    paint_cells(this, false);
    shown.valid = false;   // cells outside the rectangle were drawn over what they showed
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
