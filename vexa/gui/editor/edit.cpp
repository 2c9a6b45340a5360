// The editor's life, its text store, the grid's growth and scrolling.
#include "vexa/gui/editor/edit_internal.h"

#include "vexa/core/app/timers.h"
#include "vexa/core/font/font.h"
#include "vexa/gui/options/parsers.h"

#include <algorithm>
#include <cstring>

namespace {

// Recovers the editor from its header; the constructor's head(&edit_ops, this) stored the pointer.
vxEdit* self(vxElementHeader* h)
{
    return static_cast<vxEdit*>(h->self);
}

void edit_paint(vxElementHeader* h);
intptr_t edit_event(vxElementHeader* h, int code, const vxEventArgs& a);

// Ties the element header to this editor's event handler and painter, which forward to the
// functions in their own files.
constexpr vxelem_ops edit_ops = {"editor", edit_event, edit_paint};

// A blank grid of that many lines (at least one).
void set_lines(vxEdit* e, int lines)
{
    e->rows.assign((size_t)std::max(lines, 1), std::string());
}

// The option's count when given within its range; 0 (not given) when 0 or less.
int given_count(int value, int most)
{
    // For example, 0 or -3 gives 0 (not given), 500 gives 500, and 200000 with most 100000 gives
    // 100000.
    return value <= 0 ? 0 : std::min(value, most);
}

} // namespace

// Painting and the event handler live in their own files; these forward to them.
void vxedit_paintall(vxEdit* e);
intptr_t vxedit_event(vxEdit* e, int code, const vxEventArgs& a);

namespace {

void edit_paint(vxElementHeader* h)
{
    vxedit_paintall(self(h));
}

intptr_t edit_event(vxElementHeader* h, int code, const vxEventArgs& a)
{
    return vxedit_event(self(h), code, a);
}

} // namespace

bool vxedit_isseparator(unsigned char ch)
{
    if (ch == vxedit_hardbreak)
        return false;   // the mark stands where a character stood
    // Every byte below '0' except the double quote is a separator: control bytes, the blank, and
    // punctuation such as '!', '(', ',', '-', '.' and '/'. From '0' up, only the listed characters
    // are; letters, digits and bytes from 128 are not.
    if (ch < '0')
        return ch != '"';
    return std::strchr(":;<=>[]{|}", ch) != nullptr;
}

void vxedit_setcell(vxEdit* e, int line, int column, unsigned char ch)
{
    std::string& r = e->rows[line];
    // Cells past a row's stored end already read as blanks, so writing a blank there changes
    // nothing. Any other character pads the row with blanks up to its column: setting column 5 of
    // "ab" to 'x' gives "ab   x".
    if ((size_t)column >= r.size()) {
        if (ch == ' ')
            return;
        r.resize((size_t)column + 1, ' ');
    }
    r[column] = (char)ch;
    // Blanking the last stored cell trims the row, keeping the rule that rows carry no trailing
    // blanks.
    if (ch == ' ' && (size_t)column + 1 == r.size())
        vxedit_trim(r);
}

void vxedit_firescrolled(vxEdit* e)
{
    // Only counts the event here; vxedit_flush fires it once the operation is done.
    e->pendingScrolled++;
}

bool vxedit_flush(vxEdit* e)
{
    // The count drops before each fire, so a callback that re-enters the editor does not fire the
    // same event twice. The first false from fire returns at once, and any remaining events are
    // not fired.
    while (e->pendingScrolled > 0) {
        e->pendingScrolled--;
        if (!e->fire(e->scrolledCode))
            return false;
    }
    return true;
}

bool vxedit_beforepaint(vxEdit* e, intptr_t what, intptr_t line)
{
    if (!e->head.userCallback)
        return true;
    // The guard tells whether the element survived the user callback; a false return tells the
    // painter to stop.
    vxelem_guard g(&e->head);
    vxcall(e->head.userCallback, e->head.userData, vxev_beforepaint, what, line);
    return g.alive();
}

vxEdit::vxEdit() : head(&edit_ops, this)
{
    reset();
}

vxEdit::~vxEdit()
{
    close();
}

void vxEdit::reset()
{
    // Returns the element to the closed state: a one-line, 2-column grid on which every operation
    // still works.
    resetElement();
    head.border = 1;
    head.bgColor = 0xFFFFFF;
    head.fontId = -1;   // the built-in 6 x 13
    scrollBar.reset();
    columns = 2;   // closed: a grid of one blank line of 2 columns, so no operation fails
    visibleLines = visibleColumns = 0;
    colored = showLineNumbers = false;
    cellWidth = lineHeight = 1;
    cursorColumn = cursorLine = 0;
    drawnColumn = -1;
    drawnLine = drawnFirstColumn = drawnFirstLine = 0;
    firstColumn = firstLine = 0;
    rows.assign(1, std::string());
    rows.shrink_to_fit();
    cursorEnabled = blinkPhase = false;
    tabWidth = 8;
    fixedLines = fixedColumns = false;
    // Each reset takes a fresh id for the scrolled event.
    scrolledCode = vxnewid();
    autoIndent = wordBreak = false;
    anchorColumn = anchorLine = endColumn = endLine = 0;
    selectionActive = mouseSelecting = wordSelect = false;
    autoScroll = vxautoscroll_none;
    selectionColor = head.scheme[vxes_blue];
    pendingScrolled = depth = 0;
}

VXELEM_OPEN(vxEdit)

bool vxEdit::openText(const char* text)
{
    close();
    vxElementOpen o(text);
    int font = -1;   // the editor's own default, unless a font word names another
    vxcfgstr_font(o.words.v, 0, &font);
    if (!vxelem_openbegin(&head, &o, false))
        return false;
    head.fontId = font;
    vxEditorAttr attr;
    vxcfgstr_editor(o.words.v, o.start, &attr);
    // A result of 0 means not given; the count then follows the computed geometry below.
    int lines = given_count(attr.lines, vxedit_maxlines);
    columns = given_count(attr.columns, vxedit_maxcolumns);
    fixedLines = lines > 0;
    fixedColumns = columns > 0;
    // Tab widths outside 1..256 fall back to 8.
    tabWidth = attr.tabs >= 1 && attr.tabs <= 256 ? attr.tabs : 8;
    autoIndent = attr.autoIndent;
    wordBreak = attr.wordBreak;
    colored = attr.colored;
    showLineNumbers = attr.showLineNumbers;

    cellWidth = std::max(1, vxfont_charwidth(head.fontId, 'w'));
    lineHeight = std::max(1, vxfont_height(head.fontId));
    vxGeometry& g = head.geometry;
    // The default width holds the columns plus 24 pixels; 80 columns at cellWidth 6 give 504. The
    // product is taken in 64 bits and capped, so 100000 columns of a wide font cannot overflow
    // int.
    vxgeom_defaultxs(&g, (int)std::min<int64_t>((int64_t)columns * cellWidth + 24, INT32_MAX / 2));
    vxgeom_defaultys(&g, (int)std::min<int64_t>((int64_t)lines * lineHeight + 24, INT32_MAX / 2));
    vxgeom_compute(&g);
    // Counts that were not given fill the computed area. The height loses 4 pixels of border and
    // the width 24, so ys 200 with lineHeight 13 gives 15 lines, and xs 300 with cellWidth 6 gives
    // 46 columns.
    if (!fixedLines)
        lines = (g.ys - 4) / lineHeight;
    if (!fixedColumns)
        columns = (g.xs - 24) / cellWidth;
    // At least 1 line and 2 columns, even when the area is too small to show one.
    lines = std::clamp(lines, 1, vxedit_maxlines);
    columns = std::clamp(columns, 2, vxedit_maxcolumns);

    // Attaching can run callbacks that close or free the element, so the guard is checked before
    // any member is touched again.
    vxelem_guard guard(&head);
    attach(true, !head.noKeyFocus, true, true, true);
    if (!guard.alive())
        return false;
    set_lines(this, lines);
    updateScrollBars();
    selectionColor = head.scheme[vxes_blue];
    paint();
    // The blink timer reaches vxedit_event as a timer event with key vxedit_blinkkey, which calls
    // blink.
    vxtimer_add(vxelem_eventcallback, &head, vxedit_blinkms, vxedit_blinkkey);
    return true;
}

void vxEdit::close()
{
    if (!head.isOpen)
        return;
    // Closing the bar, removing the timer, releasing the mouse and detaching can each call back
    // into user code. The guard stops before freed members are touched.
    vxelem_guard guard(&head);
    scrollBar.close();
    vxtimer_remove(&head, vxedit_blinkkey);
    if (head.captured)
        releaseMouse();
    if (!guard.alive())
        return;
    detach();
    if (!guard.alive())
        return;
    reset();
}

// ---- text ------------------------------------------------------------------------------

unsigned char vxEdit::cell(int line, int column) const
{
    // Positions outside the grid, or beyond a row's stored string, read as blanks, so callers need
    // no bounds checks of their own.
    if (line < 0 || line >= lineCount() || column < 0)
        return ' ';
    const std::string& r = rows[line];
    return (size_t)column < r.size() ? (unsigned char)r[column] : ' ';
}

int vxEdit::textEnd(int line) const
{
    if (line < 0 || line >= lineCount())
        return 0;
    const std::string& r = rows[line];
    size_t n = r.size();
    // Hard-break marks count as blanks here, so a row holding only a break mark ends at 0.
    while (n > 0 && (r[n - 1] == ' ' || (unsigned char)r[n - 1] == vxedit_hardbreak))
        n--;
    return (int)n;
}

void vxEdit::setText(const std::string& text)
{
    if (text.size() > (size_t)INT32_MAX / 2)
        return;   // a text this large is refused whole
    // The lines after the last one with a character add nothing.
    size_t n = text.size();
    // Trailing LFs and CR LF pairs are cut off, so "a\r\n\r\n" loads as the single line "a".
    while (n > 0 && text[n - 1] == '\n') {
        n--;
        if (n > 0 && text[n - 1] == '\r')
            n--;
    }
    // One pass: each line into its row (the rows keep their memory), the longest
    // measured; rows below the text become blank, the grid never shrinks.
    const char* p = text.data();
    size_t line = 0, start = 0;
    int64_t longest = 0;
    for (;;) {
        const char* nl = static_cast<const char*>(std::memchr(p + start, '\n', n - start));
        size_t end = nl ? (size_t)(nl - p) : n;
        size_t next = end + 1;
        // Only a CR directly before an LF is dropped; a CR at the very end of the text stays in
        // its line.
        if (nl && end > start && p[end - 1] == '\r')
            end--;   // CR before LF
        if (line < rows.size())
            rows[line].assign(p + start, end - start);
        else
            rows.emplace_back(p + start, end - start);
        vxedit_trim(rows[line]);
        // The length is measured before trimming, so trailing blanks still widen the grid.
        longest = std::max<int64_t>(longest, (int64_t)(end - start));
        line++;
        if (!nl)
            break;
        start = next;
    }
    for (size_t l = line; l < rows.size(); l++)
        rows[l].clear();
    // Each line keeps 5 blank columns behind it; the grid widens 10 columns at a time.
    int64_t cols = columns;
    // The width needed rounds up to whole tens of columns, and the grid never narrows here. With
    // 46 columns and a longest line of 60, 65 is needed; (65 - 46 + 9) / 10 * 10 = 20, giving 66
    // columns.
    if (longest + 5 > cols)
        cols += (longest + 5 - cols + 9) / 10 * 10;
    columns = (int)cols;
    if (head.isOpen) {
        updateScrollBars();
        syncScrollBars();
    }
    // Pending scrolled events fire first, then the main code. If either reports the element gone,
    // it is not painted.
    if (!vxedit_flush(this) || !fire(0))
        return;
    paint();
}

void vxEdit::setText(const char* text)
{
    // A null text loads as an empty one.
    setText(std::string(text ? text : ""));
}

std::string vxEdit::getLine(int line) const
{
    if (line < 0 || line >= lineCount())
        return std::string();
    return rows[line];
}

std::string vxEdit::getText() const
{
    std::string out;
    size_t total = 0;
    // Reserves each row plus its line feed, and one more byte.
    for (const std::string& r : rows)
        total += r.size() + 1;
    out.reserve(total + 1);
    for (const std::string& r : rows) {
        if (!wordBreak) {
            out += r;
            out += '\n';
            continue;
        }
        // The next line continues the paragraph after a blank, unless a hard break ended
        // this one; an empty line adds nothing.
        for (char ch : r)
            out += (unsigned char)ch == vxedit_hardbreak ? '\n' : ch;
        if (!r.empty() && (unsigned char)r.back() != vxedit_hardbreak)
            out += ' ';
    }
    // Trailing line feeds, including those from blank rows at the bottom, collapse to exactly one:
    // rows "a", "", "" give "a\n".
    while (!out.empty() && out.back() == '\n')
        out.pop_back();
    out += '\n';
    return out;
}

void vxEdit::clear()
{
    selectionActive = false;
    drawnColumn = -1;
    cursorColumn = cursorLine = 0;
    // The scroll reset is reported before the grid is resized. A false flush means a callback
    // closed or freed the editor.
    bool scrolled = firstColumn != 0 || firstLine != 0;
    firstColumn = firstLine = 0;
    if (scrolled) {
        vxedit_firescrolled(this);
        if (!vxedit_flush(this))
            return;
    }
    int lines = lineCount();
    int cols = columns;
    // Sizes that were not given follow the visible area, with at least 1 line and 2 columns. Given
    // sizes keep their counts.
    if (!fixedLines)
        lines = std::max(visibleLines, 1);
    if (!fixedColumns)
        cols = std::max(visibleColumns, 2);
    bool resized = lines != lineCount() || cols != columns;
    rows.assign((size_t)lines, std::string());
    columns = cols;
    if (resized && head.isOpen)
        updateScrollBars();
    paint();
}

// ---- growth --------------------------------------------------------------------------

void vxEdit::addLine()
{
    int n = lineCount();
    // Grows only when the last or second-to-last row holds cells, or the cursor is on the last
    // line, so repeated calls at a blank bottom do not pile up blank lines. The grid always has at
    // least one row, so rows[n - 1] exists.
    bool grow = !rows[n - 1].empty() || (n > 1 && !rows[n - 2].empty()) || cursorLine >= n - 1;
    if (!grow)
        return;
    rows.emplace_back();
    updateScrollBars();
    syncScrollBars();
}

void vxEdit::widen(int n)
{
    if (n <= 0)
        return;
    // The sum is taken in 64 bits and capped at INT32_MAX / 2.
    columns = (int)std::min<int64_t>((int64_t)columns + n, INT32_MAX / 2);
    updateScrollBars();
    syncScrollBars();
}

void vxedit_removelines(vxEdit* e, int line, int count)
{
    int n = e->lineCount();
    // The count is clipped to the lines from `line` to the end; a count of zero or less does
    // nothing.
    count = std::min(count, n - line);
    if (count <= 0)
        return;
    e->rows.erase(e->rows.begin() + line, e->rows.begin() + line + count);
    // The grid only shrinks while it is larger than the visible area.
    int keep = std::max(std::min(n, e->visibleLines), 1);
    if (e->lineCount() < keep)
        e->rows.resize((size_t)keep);
    // When padding restored the old count, nothing moved, so the cursor, scroll and bars are left
    // alone.
    if (e->lineCount() == n)
        return;
    e->cursorLine = std::min(e->cursorLine, e->lineCount() - 1);
    // Pulls the scroll position back so that the last page stays full. With 30 lines, 20 visible
    // and firstLine 25, it becomes 10.
    int first = std::max(0, std::min(e->firstLine, e->lineCount() - e->visibleLines));
    bool moved = first != e->firstLine;
    e->firstLine = first;
    e->updateScrollBars();
    e->syncScrollBars();
    if (moved)
        vxedit_firescrolled(e);
}

// ---- scrolling ---------------------------------------------------------------------------

void vxEdit::updateScrollBars()
{
    if (!head.isOpen)
        return;   // a closed editor has no area and no bars
    const vxGeometry& g = head.geometry;
    int lines = lineCount();
    bool wasV = scrollBar.verticalShown, wasH = scrollBar.horizontalShown, wasOpen = scrollBar.head.isOpen;
    // The first pass assumes no bars, with 4 pixels of border. A vertical bar narrows the columns,
    // which can call for a horizontal bar. That bar shortens the lines, which can then call for
    // the vertical bar; the checks run in this order so each bar's room is counted.
    visibleLines = (g.ys - 4) / lineHeight;
    visibleColumns = (g.xs - 4) / cellWidth;
    bool needV = false, needH = false;
    if (visibleLines < lines) {
        needV = true;
        visibleColumns = (g.xs - scrollBar.vThickness - 4) / cellWidth;
    }
    if (visibleColumns < columns) {
        needH = true;
        visibleLines = (g.ys - scrollBar.hThickness - 4) / lineHeight;
        if (!needV && visibleLines < lines) {
            needV = true;
            visibleColumns = (g.xs - scrollBar.vThickness - 4) / cellWidth;
        }
    }
    // Visible counts never exceed the grid, so count - visible, the scroll range, stays at 0 or
    // more.
    visibleLines = std::clamp(visibleLines, 0, lines);
    visibleColumns = std::clamp(visibleColumns, 0, columns);
    if (!needV && !needH) {
        scrollBar.close();
        return;
    }
    // The bar is opened again only when the set of bars changes; else it gets its sizes.
    // While the editor paints nothing (a paste, a wrap), its next paint draws the bar.
    if (!wasOpen || wasV != needV || wasH != needH) {
        scrollBar.close();
        scrollBar.open(vxelem_eventcallback, &head, head.parentCallback, head.parentData, head.parentPxmap, g.x, g.y,
                       g.xs, g.ys, needV, needH, 0, head.refreshOn);
        barUnpainted = !head.refreshOn;
        if (needV)
            scrollBar.setVPos(0);
        if (needH)
            scrollBar.setHPos(0);
    }
    // Bar sizes are the shown share in per cent: 20 of 80 lines gives 25.
    if (needV)
        scrollBar.setVSize((int)((int64_t)visibleLines * 100 / lines));
    if (needH)
        scrollBar.setHSize((int)((int64_t)visibleColumns * 100 / columns));
}

void vxEdit::syncScrollBars()
{
    if (!head.refreshOn)
        return;
    // Positions are per cent of the scroll range: firstLine 30 of a range of 60 gives 50. Nothing
    // happens while refresh is off, as during a paste.
    int dl = lineCount() - visibleLines, dc = columns - visibleColumns;
    int v = dl > 0 ? (int)((int64_t)firstLine * 100 / dl) : 0;
    int h = dc > 0 ? (int)((int64_t)firstColumn * 100 / dc) : 0;
    if (scrollBar.verticalShown && scrollBar.vPos != v)
        scrollBar.setVPos(v);
    if (scrollBar.horizontalShown && scrollBar.hPos != h)
        scrollBar.setHPos(h);
}

namespace {

// The first visible line (vertical) or column to `to`, kept within the grid; when it
// moved: the scrolled code for lines, the bars' positions, a paint.
void scroll_to(vxEdit* e, bool vertical, int64_t to)
{
    int& first = vertical ? e->firstLine : e->firstColumn;
    int last = vertical ? e->lineCount() - e->visibleLines : e->columns - e->visibleColumns;
    // The position is clamped to 0..last; a grid smaller than the view has a negative last, so it
    // goes to 0.
    int at = (int)std::clamp<int64_t>(to, 0, std::max(last, 0));
    if (at == first)
        return;
    vxedit_op op(e);
    first = at;
    // Only vertical scrolling fires the scrolled event here; horizontal scrolling moves the bar
    // and repaints.
    if (vertical)
        vxedit_firescrolled(e);
    e->syncScrollBars();
    e->paint();
}

} // namespace

void vxEdit::scrollDown(int n)
{
    // A count of zero or less is ignored; the 64-bit sum lets huge counts clamp without
    // overflowing.
    if (n > 0)
        scroll_to(this, true, (int64_t)firstLine + n);
}

void vxEdit::scrollUp(int n)
{
    if (n > 0)
        scroll_to(this, true, (int64_t)firstLine - n);
}

void vxEdit::scrollRight(int n)
{
    if (n > 0)
        scroll_to(this, false, (int64_t)firstColumn + n);
}

void vxEdit::scrollLeft(int n)
{
    if (n > 0)
        scroll_to(this, false, (int64_t)firstColumn - n);
}

void vxEdit::keepCursorVisible()
{
    vxedit_op op(this);
    vxedit_keepvisible(this, firstLine, firstColumn);
}

void vxedit_keepvisible(vxEdit* e, int fromLine, int fromColumn)
{
    if (!e->head.refreshOn)
        return;
    int line = e->firstLine, col = e->firstColumn;
    const int cursorLine = e->cursorLine, cursorColumn = e->cursorColumn;
    const int visibleLines = e->visibleLines, visibleColumns = e->visibleColumns;
    int lastLine = std::max(0, e->lineCount() - visibleLines), lastCol = std::max(0, e->columns - visibleColumns);
    while (cursorLine < line && line > 0)
        line = std::max(line - 5, 0);
    while (cursorLine >= line + visibleLines && line < lastLine)
        line = std::min(line + 5, lastLine);
    while (cursorColumn >= col + visibleColumns && col < lastCol)
        col = std::min(col + 10, lastCol);
    while (cursorColumn < col && col > 0)
        col = std::max(col - 10, 0);
    // The comparison is against the caller's from position, not the current one. A caller that
    // moved the scroll before calling still gets the scrolled event, bar sync and paint.
    if (line == fromLine && col == fromColumn)
        return;
    e->firstLine = line;
    e->firstColumn = col;
    vxedit_firescrolled(e);
    e->syncScrollBars();
    e->paint();
}
