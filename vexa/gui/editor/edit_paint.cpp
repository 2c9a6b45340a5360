// Painting the editor: the whole area, one line, and the blinking cursor.
#include "vexa/gui/editor/edit_internal.h"

#include "vexa/core/draw/draw.h"
#include "vexa/core/text/text.h"
#include "vexa/gui/scheme/decor.h"

#include <algorithm>

namespace {

// One cell at its place for the scroll position (first line, first column); box: its
// background is drawn too (the selection colour or the background), else only the
// characters of unselected cells.
void draw_cell(vxEdit* e, int line, int column, int fromLine, int fromColumn, bool box)
{
    const vxElementHeader& h = e->head;
    unsigned char ch = e->cell(line, column);
    // A hard break is drawn as a blank.
    if (ch == vxedit_hardbreak)
        ch = ' ';
    bool selected = e->isSelected(line, column);
    // Without box, the area's fill already shows an unselected blank, so it is skipped.
    if (!box && !selected && ch == ' ')
        return;
    int bg = selected ? e->selectionColor : box ? h.bgColor : -1;
    // Cells start 2 pixels inside the geometry, one cellWidth per column right of the scroll
    // position.
    int x = h.geometry.x + 2 + (column - fromColumn) * e->cellWidth;
    int y = h.geometry.y + 2 + (line - fromLine) * e->lineHeight;
    vxtext_drawchar(h.parentPxmap, h.fontId, x, y, h.textColor, false, false, bg, ch);   // the glyph's ink rows only
}

void draw_line_cells(vxEdit* e, int line)
{
    // The drawn columns are capped by those left of the grid right of firstColumn: with 90
    // columns, firstColumn 85 and 20 visible columns, 5 are drawn.
    int to = std::min(e->visibleColumns, std::max(0, e->columns - e->firstColumn));
    for (int j = 0; j < to; j++)
        draw_cell(e, line, e->firstColumn + j, e->firstLine, e->firstColumn, false);
}

// The scroll position is passed in, so restore_cursor can test the one that was current when the
// cursor was drawn.
bool cursor_on_screen(const vxEdit* e, int column, int line, int fromColumn, int fromLine)
{
    return column >= fromColumn && column < fromColumn + e->visibleColumns && line >= fromLine &&
           line < fromLine + e->visibleLines;
}

// The cells under the drawn cursor come back; it is forgotten.
void restore_cursor(vxEdit* e)
{
    // drawnColumn is -1 when no cursor is drawn.
    if (e->drawnColumn < 0)
        return;
    int col = e->drawnColumn, line = e->drawnLine, fc = e->drawnFirstColumn, fl = e->drawnFirstLine;
    // The cursor is forgotten before the checks, so even one that is now off screen is dropped.
    e->drawnColumn = -1;
    if (!e->head.parentPxmap || !cursor_on_screen(e, col, line, fc, fl))
        return;
    const vxGeometry& g = e->head.geometry;
    int x = g.x + 2 + (col - fc) * e->cellWidth, y = g.y + 2 + (line - fl) * e->lineHeight;
    // The cursor's cell and the cell left of it are redrawn with their backgrounds, and the two
    // cells' width is invalidated from the leftmost one.
    draw_cell(e, line, col, fl, fc, true);
    if (col > fc) {
        draw_cell(e, line, col - 1, fl, fc, true);
        x -= e->cellWidth;
    }
    vxelem_invalidaterect(&e->head, x, y, 2 * e->cellWidth, e->lineHeight);
}

void draw_cursor(vxEdit* e)
{
    if (!e->head.parentPxmap || !cursor_on_screen(e, e->cursorColumn, e->cursorLine, e->firstColumn, e->firstLine))
        return;
    const vxGeometry& g = e->head.geometry;
    int x = g.x + 2 + (e->cursorColumn - e->firstColumn) * e->cellWidth;
    int y = g.y + 2 + (e->cursorLine - e->firstLine) * e->lineHeight;
    // The cursor is a vertical line of the text colour, lineHeight tall, at the left edge of its
    // cell.
    vxdraw_line(e->head.parentPxmap, x, y, x, y + e->lineHeight - 1, e->head.textColor);
    vxelem_invalidaterect(&e->head, x, y, 1, e->lineHeight);
    // The cell and scroll position are kept so that restore_cursor redraws what lay underneath.
    e->drawnColumn = e->cursorColumn;
    e->drawnLine = e->cursorLine;
    e->drawnFirstColumn = e->firstColumn;
    e->drawnFirstLine = e->firstLine;
}

} // namespace

void vxedit_paintall(vxEdit* e)
{
    vxElementHeader* h = &e->head;
    // Negative positions are clamped even when nothing is painted.
    e->cursorColumn = std::max(e->cursorColumn, 0);
    e->cursorLine = std::max(e->cursorLine, 0);
    e->firstColumn = std::max(e->firstColumn, 0);
    e->firstLine = std::max(e->firstLine, 0);
    if (!h->refreshOn || !h->parentPxmap)
        return;
    // The user callback comes first; when the element is gone after it, nothing is drawn.
    if (!vxedit_beforepaint(e, 1, 0))
        return;
    const vxGeometry& g = h->geometry;
    vxdraw_fillrect(h->parentPxmap, g.x, g.y, g.xs, g.ys, h->bgColor);
    if (h->border)
        vxdecor_frame(h->parentPxmap, 1, true, g.x - 2, g.y - 2, g.xs + 4, g.ys + 4, -1, -1, -1, -1);
    int to = std::min(e->visibleLines, std::max(0, e->lineCount() - e->firstLine));
    for (int i = 0; i < to; i++)
        draw_line_cells(e, e->firstLine + i);
    e->scrollBar.paint();
    e->barUnpainted = false;
    vxelem_invalidate(h);
    // The fill covered any drawn cursor, so it is forgotten rather than restored.
    e->drawnColumn = -1;
}

void vxEdit::paintLine(int line)
{
    int r = (line - firstLine) * lineHeight;
    // A line above the first visible one, or one not fitting wholly inside the height with its
    // 2-pixel inset, is not painted.
    if (r < 0 || r + lineHeight + 2 > head.geometry.ys)
        return;
    if (!head.isOpen || !head.enabled || !head.refreshOn || !head.parentPxmap)
        return;
    if (!vxedit_beforepaint(this, 2, line))
        return;
    const vxGeometry& g = head.geometry;
    vxdraw_fillrect(head.parentPxmap, g.x + 2, g.y + 2 + r, visibleColumns * cellWidth, lineHeight, head.bgColor);
    if (line < lineCount())
        draw_line_cells(this, line);
    invalidateRect(g.x + 2, g.y + 2 + r, visibleColumns * cellWidth, lineHeight);
    // drawnColumn is reset whichever line the cursor was drawn on.
    drawnColumn = -1;
}

void vxEdit::showCursor()
{
    cursorEnabled = true;
    blink(true);
}

void vxEdit::hideCursor()
{
    // The cells under the cursor come back before blinking stops.
    restore_cursor(this);
    cursorEnabled = false;
}

void vxEdit::blink(bool forceOn)
{
    if (!cursorEnabled || !head.focused || !head.isOpen || !head.enabled)
        return;
    // forceOn shows the cursor at once, as after each key; otherwise the phase flips, and the old
    // cursor is always restored before one is drawn.
    blinkPhase = forceOn ? true : !blinkPhase;
    restore_cursor(this);
    if (blinkPhase)
        draw_cursor(this);
}
