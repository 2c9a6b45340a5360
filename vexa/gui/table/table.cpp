// The table: cells, setters, layout and painting.
#include "vexa/gui/table/table.h"

#include "vexa/core/app/codes.h"
#include "vexa/core/image/target.h"
#include "vexa/core/options/cfgstr.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/element.h"
#include "vexa/gui/view/view.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/checkbox.h"
#include "vexa/gui/widgets/combobox.h"
#include "vexa/gui/widgets/lineinput.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Keeps a table's cells in one row-major array and paints them with the vxg_ drawing calls. Text
// cells are drawn directly, while the other kinds own a widget that layout opens in place. Setters
// store into a cell and, once layout has run, repaint a text cell or push the value into its
// widget. In a scrolled view, layout draws the rows in sight and registers table_painter for the
// rest. rowDrawn and rowsLeft track those rows until all are drawn and the painter is removed.
// quiet holds back per-cell screen copies while a batch is drawn and copied once.
constexpr int grey_fill = 0xE8E8E8;
constexpr int black = 0;

// Asks the current window's handler to copy the rectangle to the screen. Nothing happens for an
// empty rectangle or when there is no current window or handler.
void copy_to_screen(int x, int y, int w, int h)
{
    vxElementCallback handler = nullptr;
    void* object = nullptr;
    vxpxmap* pm = nullptr;
    int bg = 0;
    if (w > 0 && h > 0 && vxcurwin_get(&handler, &object, &pm, &bg) && handler)
        vxcall(handler, object, vxreq_copy, x, y, w, h);
}

void set_text(vxTableCell* c, const char* text)
{
    // Truncates to the size of the cell's text member and terminates it. A null text clears the
    // cell.
    std::snprintf(c->text, sizeof c->text, "%s", text ? text : "");
}

} // namespace

vxTableCell::vxTableCell() = default;
vxTableCell::~vxTableCell() = default;

bool vxTable::allocate(int c, int r)
{
    // Everything from an earlier table is dropped first, the painter included, so a failed
    // allocate leaves an empty table.
    vxview_removepainter(this);
    rowDrawn.clear();
    rowsLeft = 0;
    widgetCells = 0;
    cells.reset();
    columns = rows = 0;
    laidOut = shadowFrame = thickFrame = singleFrame = false;
    // Rejects empty sizes, more than vxtable_maxcolumns columns and more than ten million cells.
    // The 64-bit product keeps the check itself from overflowing.
    if (c <= 0 || r <= 0 || c > vxtable_maxcolumns || int64_t(c) * r > 10000000)
        return false;
    // nothrow new returns null instead of throwing, so a large size that passed the limits still
    // fails as false.
    cells.reset(new (std::nothrow) vxTableCell[size_t(c) * size_t(r)]);
    if (!cells)
        return false;
    columns = c;
    rows = r;
    // columnWidths only grows, so entries beyond c survive. The first c are reset to 60 pixels.
    if (columnWidths.size() < size_t(c))
        columnWidths.resize(size_t(c), 0);
    std::fill(columnWidths.begin(), columnWidths.begin() + c, 60);
    return true;
}

vxTableCell* vxTable::cell(int column, int row)
{
    if (!cells || column < 0 || column >= columns || row < 0 || row >= rows)
        return nullptr;
    // Row-major order: in a 5-column table, cell (2, 1) is entry 2 + 1*5 = 7.
    return &cells[size_t(column) + size_t(row) * size_t(columns)];
}

void vxTable::setColumnWidth(int column, int pixels)
{
    if (column >= 0 && column < columns)
        columnWidths[size_t(column)] = pixels;
}

void vxTable::setCellKind(int column, int row, const char* word)
{
    vxTableCell* c = cell(column, row);
    if (!c || !word)
        return;
    // 'grey' only marks the cell greyed and keeps its kind. An unknown word changes nothing.
    if (!std::strcmp(word, "grey")) {
        c->greyed = true;
        return;
    }
    int kind = !std::strcmp(word, "bool") ? vxcell_bool
             : !std::strcmp(word, "edit") ? vxcell_edit
             : !std::strcmp(word, "combobox") ? vxcell_combobox
             : !std::strcmp(word, "button") ? vxcell_button
                                            : -1;
    if (kind < 0)
        return;
    // A kind set again replaces the widget of the earlier one.
    if (c->kind == vxcell_text)
        widgetCells++;
    // widgetCells counts each cell once, when it leaves the text kind. layout skips its widget
    // scan while the count is zero.
    c->checkBox.reset();
    c->lineInput.reset();
    c->comboBox.reset();
    c->button.reset();
    c->kind = kind;
    if (kind == vxcell_bool)
        c->checkBox = std::make_unique<vxCheckBox>();
    else if (kind == vxcell_edit)
        c->lineInput = std::make_unique<vxLineInput>();
    else if (kind == vxcell_combobox)
        c->comboBox = std::make_unique<vxComboBox>();
    else if (kind == vxcell_button)
        c->button = std::make_unique<vxButton>();
}

void vxTable::setCellAlign(int column, int row, const char* word)
{
    vxTableCell* c = cell(column, row);
    if (!c || !word)
        return;
    // An unknown word leaves the alignment as it was. The values are read by paintTextCell: 0
    // left, 1 centre, 2 right.
    if (!std::strcmp(word, "center"))
        c->align = 1;
    else if (!std::strcmp(word, "right"))
        c->align = 2;
    else if (!std::strcmp(word, "left"))
        c->align = 0;
}

void vxTable::setCellBorder(int column, int row, char side)
{
    vxTableCell* c = cell(column, row);
    if (!c)
        return;
    // Only 'b', 'l', 'r' and 't' are understood. Each sets that side to 2, the black border that
    // borders draws over the grid lines.
    int* border = side == 'b' ? &c->borderBottom
                : side == 'l' ? &c->borderLeft
                : side == 'r' ? &c->borderRight
                : side == 't' ? &c->borderTop
                              : nullptr;
    if (border)
        *border = 2;
}

void vxTable::joinCellsVertically(int column, int row)
{
    vxTableCell *c = cell(column, row), *below = cell(column, row + 1);
    if (!c || !below)
        return;
    // Clears both facing sides, so neither cell draws a line there. With no row below, nothing
    // changes.
    c->borderBottom = 0;
    below->borderTop = 0;
}

void vxTable::joinCellsHorizontally(int column, int row)
{
    vxTableCell *c = cell(column, row), *right = cell(column + 1, row);
    if (!c || !right)
        return;
    c->borderRight = 0;
    right->borderLeft = 0;
    // joinedRight keeps drawRows from painting the right neighbour's text and lets a button in
    // this cell span both columns.
    c->joinedRight = true;
}

void vxTable::setCellFont(int column, int row, int font)
{
    if (vxTableCell* c = cell(column, row))
        c->fontId = font;
}

void vxTable::setAllCellsFont(int font)
{
    // With no cells, columns * rows is zero, so the loop does not run.
    for (int i = 0; i < columns * rows; i++)
        cells[size_t(i)].fontId = font;
}

void vxTable::setCellTextColor(int column, int row, int colour)
{
    if (vxTableCell* c = cell(column, row))
        c->textColor = colour;
}

void vxTable::setCellFillColor(int column, int row, int colour)
{
    if (vxTableCell* c = cell(column, row))
        c->fillColor = colour;
}

void vxTable::setCellEntries(int column, int row, const char* text)
{
    if (vxTableCell* c = cell(column, row))
        c->entries = text ? text : "";
}

void vxTable::setCellText(int column, int row, const char* fmt, ...)
{
    vxTableCell* c = cell(column, row);
    if (!c || !fmt)
        return;
    va_list ap;
    va_start(ap, fmt);
    // The text is formatted in full before set_text truncates it to the cell.
    std::string text = vxelem_vformat(fmt, ap);
    va_end(ap);
    set_text(c, text.c_str());
    // Before layout only the text is stored; layout later draws it or hands it to the widget.
    if (!laidOut)
        return;
    if (c->kind == vxcell_text)
        paintTextCell(column, row);
    else
        textIntoWidget(c);
}

void vxTable::textIntoWidget(vxTableCell* c)
{
    // A check box reads '1' as checked, and a combo box selects the entry with matching text.
    // Button cells take nothing from text.
    if (c->kind == vxcell_bool && c->checkBox)
        c->checkBox->setChecked(c->text[0] == '1');
    else if (c->kind == vxcell_edit && c->lineInput)
        c->lineInput->setText(c->text);
    else if (c->kind == vxcell_combobox && c->comboBox)
        c->comboBox->selectText(c->text);
}

void vxTable::setCellInt(int column, int row, int value)
{
    vxTableCell* c = cell(column, row);
    if (!c)
        return;
    // A combo box takes the number as its selected index rather than as text. A button is pressed
    // for any non-zero value.
    std::snprintf(c->text, sizeof c->text, "%d", value);
    if (!laidOut)
        return;
    if (c->kind == vxcell_text)
        paintTextCell(column, row);
    else if (c->kind == vxcell_bool && c->checkBox)
        c->checkBox->setChecked(value != 0);
    else if (c->kind == vxcell_edit && c->lineInput)
        c->lineInput->setText(c->text);
    else if (c->kind == vxcell_combobox && c->comboBox)
        c->comboBox->setIndex(value);
    else if (c->kind == vxcell_button && c->button)
        c->button->setPressed(value != 0);
}

int vxTable::getTotalWidth() const
{
    int w = 0;
    for (int i = 0; i < columns; i++)
        w += columnWidths[size_t(i)];
    return w;
}

void vxTable::fitColumnWidths(int minimum)
{
    for (int col = 0; col < columns; col++) {
        int b = minimum;
        for (int row = 0; row < rows; row++) {
            const vxTableCell* c = cell(col, row);
            // Only non-empty cells count, each needing its text width plus 9 pixels. A column
            // never shrinks below its current width.
            if (c->text[0]) {
                vxg_setfont(c->fontId);
                b = std::max(b, vxg_textwidth(c->text) + 9);
            }
        }
        columnWidths[size_t(col)] = std::max(columnWidths[size_t(col)], b);
    }
}

void vxTable::paintTextCell(int column, int row)
{
    vxTableCell* c = cell(column, row);
    if (!c || rowWaiting(row))
        return;   // a row that waits is drawn with its new text when it is shown
    int w = columnWidths[size_t(column)], top = originY + row * rowHeight;
    // A normal cell is filled inside its grid lines. A greyed one fills one pixel wider and,
    // without a bottom border, also covers the line it shares with the next row.
    if (!c->greyed)
        vxg_fillrect(c->x + 1, top + 1, w - 2, rowHeight - 2, c->fillColor);
    else
        vxg_fillrect(c->x + 1, top + 1, w - 1, c->borderBottom ? rowHeight - 1 : rowHeight, grey_fill);
    if (c->text[0]) {
        vxg_setfont(c->fontId);
        int tw = vxg_textwidth(c->text);
        // Centred and right-aligned text never start left of the cell. For example, with w 60 and
        // tw 20, centre gives offset 20, right gives 36, and left is always 4.
        int tx = c->align == 1 ? std::max(0, (w - tw) / 2) : c->align == 2 ? std::max(0, w - tw - 4) : 4;
        vxg_text(c->x + tx, top + (rowHeight - vxg_fontheight()) / 2, c->textColor, c->text);
    }
    // Inside layout and table_painter quiet is set, and the whole batch is copied once instead.
    if (!quiet)
        copy_to_screen(c->x + 1, top + 1, w - 1, rowHeight);
}

void vxTable::openWidget(int col, int row)
{
    vxTableCell* c = cell(col, row);
    // c is used without a check, so col and row must lie inside the table. Each widget is inset
    // one pixel from the grid lines.
    int w = columnWidths[size_t(col)], top = originY + row * rowHeight, x = c->x;
    vxg_setfont(c->fontId);
    const char* alignWord = c->align == 2 ? "align=right" : "";
    switch (c->kind) {
    case vxcell_bool:
        vxg_fillrect(x + 1, top + 1, w - 2, rowHeight - 2, c->fillColor);
        if (c->checkBox) {
            c->checkBox->open(",x=%d,y=%d,xs=%d,ys=%d,boxonly,lightframe", x + 1, top + 1, w - 2, rowHeight - 2);
            c->checkBox->setChecked(c->text[0] == '1');
        }
        break;
    case vxcell_edit:
        if (c->lineInput) {
            c->lineInput->open("x=%d,y=%d,xs=%d,ys=%d,noborder,maxlen=100,fontid=%d,%s", x + 1, top + 1, w - 2,
                               rowHeight - 2, c->fontId, alignWord);
            c->lineInput->setText(c->text);
        }
        break;
    case vxcell_combobox:
        // The entries are data: quoted, so that their commas and per cent signs stay in
        // the entries.
        if (c->comboBox) {
            c->comboBox->open("x=%d,y=%d,xs=%d,ys=%d,noborder,maxlen=40,nobutton,fontid=%d,entries=%s,%s", x + 1,
                              top + 1, w - 2, rowHeight - 2, c->fontId, vxcfgstr_quote(c->entries.c_str()).c_str(),
                              alignWord);
            c->comboBox->selectText(c->text);
        }
        break;
    case vxcell_button:
        if (c->button) {
            // A joined button spans its own column and the next one, less 3 pixels: 60 + 60 gives
            // 117. It starts at x+2.
            int bw = (c->joinedRight && col + 1 < columns ? w + columnWidths[size_t(col + 1)] : w) - 3;
            char extra[32] = {};
            // Only a non-white fill is passed on, as bgcolor with six hex digits from the low 24
            // bits.
            if (c->fillColor != 0xFFFFFF)
                std::snprintf(extra, sizeof extra, "bgcolor=%06x", unsigned(c->fillColor) & 0xFFFFFFu);
            // The label is quoted like the entries above, so its commas and per cent signs stay in
            // the label.
            c->button->open("%s,x=%d,y=%d,xs=%d,ys=%d,fontid=%d,%s", vxcfgstr_quote(c->text).c_str(), x + 2, top + 1,
                            bw, rowHeight - 2, c->fontId, extra);
        }
        break;
    default:
        break;
    }
}

// The row's borders of one kind (1 grid, 2 black) in that colour.
void vxTable::borders(int row, int colour, int kind)
{
    int top = originY + row * rowHeight, bottom = top + rowHeight;
    for (int col = 0; col < columns; col++) {
        const vxTableCell* c = cell(col, row);
        int x = c->x, w = columnWidths[size_t(col)];
        // Lines include both ends, so vertically adjacent rows share the line at bottom.
        if (c->borderLeft == kind)
            vxg_line(x, top, x, bottom, colour);
        if (c->borderRight == kind)
            vxg_line(x + w, top, x + w, bottom, colour);
        if (c->borderTop == kind)
            vxg_line(x, top, x + w, top, colour);
        if (c->borderBottom == kind)
            vxg_line(x, bottom, x + w, bottom, colour);
    }
}

void vxTable::drawFrames()
{
    // The outline lies on x0+W and y0+H, one pixel past the last cell.
    int x0 = originX, y0 = originY, W = getTotalWidth(), H = rows * rowHeight;
    auto outline = [&] {
        vxg_line(x0, y0, x0, y0 + H, black);
        vxg_line(x0 + W, y0, x0 + W, y0 + H, black);
        vxg_line(x0, y0, x0 + W, y0, black);
        vxg_line(x0, y0 + H, x0 + W, y0 + H, black);
    };
    // A shadow on a thin frame is 2 pixels wide. With a thick frame, the thick branch draws a
    // 5-pixel shadow instead.
    if (shadowFrame && !thickFrame) {
        outline();
        vxg_line(x0 + W + 1, y0 + 2, x0 + W + 1, y0 + H + 2, black);
        vxg_line(x0 + W + 2, y0 + 2, x0 + W + 2, y0 + H + 2, black);
        vxg_line(x0 + 2, y0 + H + 1, x0 + W, y0 + H + 1, black);
        vxg_line(x0 + 2, y0 + H + 2, x0 + W, y0 + H + 2, black);
    }
    // Each side is three lines, at -1, 0 and +1 around the outline.
    if (thickFrame) {
        vxg_line(x0 - 1, y0 - 1, x0 - 1, y0 + H + 1, black);
        vxg_line(x0, y0, x0, y0 + H, black);
        vxg_line(x0 + 1, y0, x0 + 1, y0 + H, black);
        vxg_line(x0 + W - 1, y0, x0 + W - 1, y0 + H, black);
        vxg_line(x0 + W, y0, x0 + W, y0 + H, black);
        vxg_line(x0 + W + 1, y0, x0 + W + 1, y0 + H + 1, black);
        vxg_line(x0, y0 - 1, x0 + W + 1, y0 - 1, black);
        vxg_line(x0, y0, x0 + W, y0, black);
        vxg_line(x0, y0 + 1, x0 + W, y0 + 1, black);
        vxg_line(x0, y0 + H - 1, x0 + W, y0 + H - 1, black);
        vxg_line(x0, y0 + H, x0 + W, y0 + H, black);
        vxg_line(x0, y0 + H + 1, x0 + W + 1, y0 + H + 1, black);
        if (shadowFrame)
            for (int j = 0; j <= 4; j++) {
                vxg_line(x0 + W + j, y0 + 5, x0 + W + j, y0 + H + j, black);
                vxg_line(x0 + 5, y0 + H + j, x0 + W + j, y0 + H + j, black);
            }
    }
    if (singleFrame)
        outline();
}

void vxTable::drawRows(int first, int last)
{
    // The range is clamped to the table: first is the first row drawn and last is one past the
    // final row.
    first = std::max(first, 0);
    last = std::min(last, rows);
    // some says whether the frames need drawing. It also starts true when there is no list, so the
    // frames are drawn even for an empty range.
    bool some = rowDrawn.empty();   // all rows wait before the first drawing
    for (int at = first; at < last;) {
        if (!rowDrawn.empty() && rowDrawn[size_t(at)]) {
            at++;
            continue;
        }
        // A run of rows that wait: text cells and grid lines column by column, then the
        // black borders over the grid lines, also of the drawn rows next to the run (the
        // run's grid lines cover their edges).
        int end = at + 1;
        while (end < last && (rowDrawn.empty() || !rowDrawn[size_t(end)]))
            end++;
        if (!rowDrawn.empty()) {
            // The run is marked drawn and counted off before it is painted.
            std::fill(rowDrawn.begin() + at, rowDrawn.begin() + end, uint8_t(1));
            rowsLeft -= end - at;
        }
        for (int row = at; row < end; row++)   // the cells' places, from the layout's columns
            for (int col = 0; col < columns; col++)
                cell(col, row)->x = columnX[size_t(col)];
        for (int col = 0; col < columns; col++)
            for (int row = at; row < end; row++) {
                const vxTableCell* c = cell(col, row);
                // A text cell to the right of a joined cell is not painted.
                if (c->kind == vxcell_text && (col == 0 || !cell(col - 1, row)->joinedRight))
                    paintTextCell(col, row);
                int x = c->x, w = columnWidths[size_t(col)], top = originY + row * rowHeight, bottom = top + rowHeight;
                if (c->borderLeft == 1)
                    vxg_line(x, top, x, bottom, gridColor);
                if (c->borderRight == 1)
                    vxg_line(x + w, top, x + w, bottom, gridColor);
                if (c->borderTop == 1)
                    vxg_line(x, top, x + w, top, gridColor);
                if (c->borderBottom == 1)
                    vxg_line(x, bottom, x + w, bottom, gridColor);
            }
        if (end < rows && !rowWaiting(end))
            borders(end, gridColor, 1);   // a grey cell of the run fills down onto its top edge
        // Clamped so the neighbouring rows at -1 and rows are never read.
        for (int row = std::max(at - 1, 0); row < std::min(end + 1, rows); row++)
            if (!rowWaiting(row))
                borders(row, black, 2);
        some = true;
        at = end;
    }
    if (some)
        drawFrames();
    // When rowsLeft reaches zero, every row is drawn: the list is emptied and the painter removed,
    // so the view stops calling it.
    if (!rowDrawn.empty() && rowsLeft == 0) {
        rowDrawn.clear();
        vxview_removepainter(this);
    }
}

namespace {

// The view shows (x, y, w, h) of its content: the table's rows in it that wait are drawn
// into the content, quietly (the view copies the rectangle to the screen itself).
void table_painter(void* object, int, int y, int, int h)
{
    auto* t = static_cast<vxTable*>(object);
    vxView* v = t->view;
    // A negative h draws every row. Otherwise the band widens by one row above and two below:
    // originY 0, rowHeight 20, y 100 and h 50 give rows 4 up to 9.
    int first = 0, last = t->rows;
    if (h >= 0 && t->rowHeight > 0) {
        first = int((int64_t(y) - t->originY) / t->rowHeight) - 1;
        last = int((int64_t(y) + h - t->originY) / t->rowHeight) + 2;
    }
    // Drawing goes into the view's content. autoRefresh is switched off and the view's font saved
    // because cell drawing selects fonts; both are put back afterwards.
    vxGraphicSave target = vxgraphic_save();
    vxgraphic_select(vxelem_eventcallback, &v->head);
    bool autoRefresh = v->autoRefresh;
    int font = v->head.fontId;
    v->autoRefresh = false;
    t->quiet = true;
    t->drawRows(first, last);   // may remove this painter
    t->quiet = false;
    v->autoRefresh = autoRefresh;
    v->head.fontId = font;
    vxgraphic_restore(target);
}

} // namespace

vxTable::~vxTable()
{
    // The view's painter holds a pointer to this table, so it is removed before the table goes.
    vxview_removepainter(this);
}

int vxTable::layout(int x0, int y0)
{
    // A second layout drops the first layout's painter before anything is redrawn.
    vxview_removepainter(this);
    originX = x0;
    originY = y0;
    // A cell's place is set when its row is drawn or its widget opened: a long table's
    // cells are not all touched.
    columnX.resize(size_t(columns));
    for (int col = 0, x = x0; col < columns; col++) {
        columnX[size_t(col)] = x;
        x += columnWidths[size_t(col)];
    }
    // Into a view, the rows in sight now; the others when the view shows them.
    rowDrawn.clear();
    rowsLeft = 0;
    // vxg_view gives the view being drawn into, if any. Without one, every row is drawn now.
    view = static_cast<vxView*>(vxg_view());
    int first = 0, last = rows;
    if (view && rowHeight > 0) {
        const vxGeometry& g = view->head.geometry;
        // bottom is the end of the visible band: scrollY 400 and ys 300 show 400 to 700.
        int64_t top = view->scrollY, bottom = top + std::max(g.ys, 0);
        if (view->content->height < g.ys)
            bottom = view->content->height;   // all of a content smaller than the view shows
        // One row of margin above and two below, clamped to the table. With y0 0 and rowHeight 20,
        // that band gives rows 19 up to 37.
        first = int(std::clamp<int64_t>((top - y0) / rowHeight - 1, 0, rows));
        last = int(std::clamp<int64_t>((bottom - y0) / rowHeight + 2, first, rows));
        // Tracking starts only when some rows lie outside the band. Otherwise rowDrawn stays empty
        // and every row is drawn now.
        if (first > 0 || last < rows) {
            rowDrawn.assign(size_t(rows), 0);
            rowsLeft = rows;
        }
    }
    // Every widget cell is opened now, in sight or not, because widgets are opened once rather
    // than painted row by row. The widgetCells test skips the scan for tables of plain text.
    for (int col = 0; col < columns && widgetCells > 0; col++)
        for (int row = 0; row < rows; row++)
            if (vxTableCell* c = cell(col, row); c->kind != vxcell_text) {
                c->x = columnX[size_t(col)];
                openWidget(col, row);
            }
    // Drawing quietly avoids a screen copy per cell; the single copy below covers the whole batch.
    quiet = true;
    drawRows(first, last);
    quiet = false;
    // The copied box starts one pixel early for the thick frame and reaches past the shadow, which
    // extends four pixels beyond W and H.
    int W = getTotalWidth(), top = y0 + first * rowHeight, bottom = y0 + last * rowHeight;
    copy_to_screen(x0 - 1, top - 1, W + 7, bottom - top + 7);   // the rows drawn and their frames
    // Rows still waiting are left to the painter.
    if (rowsLeft > 0)
        vxview_addpainter(view, table_painter, this);
    laidOut = true;
    // Returns the y just below the table, for placing what follows.
    return y0 + rows * rowHeight;
}

int vxTable::findCellColumn(int code, int row)
{
    // Matches a widget by its first code and returns the column plus one, so 0 means not found. A
    // row outside the table also gives 0.
    for (int col = 0; col < columns; col++) {
        vxTableCell* c = cell(col, row);
        if (!c)
            return 0;
        if ((c->checkBox && c->checkBox->head.codes[0] == code) || (c->lineInput && c->lineInput->head.codes[0] == code) ||
            (c->comboBox && c->comboBox->head.codes[0] == code) || (c->button && c->button->head.codes[0] == code))
            return col + 1;
    }
    return 0;
}
