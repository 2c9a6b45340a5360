// Editing: the keys, inserting and deleting, splitting and joining lines, the selection.
#include "vexa/gui/editor/edit_internal.h"

#include "vexa/core/files/strings.h"
#include "vexa/core/window/llwindow.h"

#include <algorithm>

namespace {

// A position in the grid, compared line first and then column by before(); the selection's anchor
// and end and the cursor are all held this way.
struct Pos {
    int line, column;
};

// A strict order, so equal positions are not before each other and ordered() then leaves the
// anchor first.
bool before(Pos a, Pos b)
{
    return a.line < b.line || (a.line == b.line && a.column < b.column);
}

// The selection's ends, the earlier first.
void ordered(const vxEdit* e, Pos* a, Pos* b)
{
    *a = {e->anchorLine, e->anchorColumn};
    *b = {e->endLine, e->endColumn};
    // The ends swap only when the end lies strictly before the anchor, as after selecting
    // leftwards or upwards.
    if (before(*b, *a))
        std::swap(*a, *b);
}

// At the start of every cursor key: with Shift (or while selecting words or by the
// mouse's auto-scroll) a selection starts at the cursor; else a shown one is dropped.
void begin_selection(vxEdit* e)
{
    // Shift is taken from the modifier state at the time of the call.
    bool shift = (vxllgui_modifiers() & vxmod_shift) != 0;
    // An active selection keeps its anchor; only a new one is anchored at the cursor before the
    // key moves it, so extend_selection afterwards spans from the old position to the new one.
    if (shift || e->wordSelect || e->autoScroll != vxautoscroll_none) {
        if (!e->selectionActive) {
            e->selectionActive = true;
            e->anchorColumn = e->endColumn = e->cursorColumn;
            e->anchorLine = e->endLine = e->cursorLine;
        }
    } else if (e->selectionActive) {
        // Dropping a shown selection repaints the whole area to take its colour off every selected
        // line.
        e->selectionActive = false;
        e->paint();
    }
}

// After a cursor key has moved the cursor, the selection's moving end follows it; with no active
// selection nothing changes and nothing is painted.
void extend_selection(vxEdit* e)
{
    if (!e->selectionActive)
        return;
    e->endColumn = e->cursorColumn;
    e->endLine = e->cursorLine;
    e->paint();
}

// Keeps a blank cell behind the row, so that its text end (where End, Up, Down and the
// joins put the cursor) lies inside the grid: the grid widens 10 columns at a time.
void fit(vxEdit* e, int line)
{
    // For example, with 80 columns and 95 cells used the grid widens by (15 / 10) * 10 + 10 = 20,
    // to 100, which leaves 5 blank columns behind the row.
    int used = vxedit_used(e, line);
    if (used >= e->columns)
        e->widen((used - e->columns) / 10 * 10 + 10);
}

// A line counts as having text when its text end lies past column 0.
bool has_text(const vxEdit* e, int line)
{
    return e->textEnd(line) > 0;
}

void insert_tab(vxEdit* e)
{
    if (e->selectionActive)
        e->deleteSelection();
    // The blanks up to the next tab stop strictly right of the cursor: with tabWidth 4, cursor 5
    // gives 8 - 5 = 3 blanks, and cursor 8, already on a stop, gives a full 4.
    int n = e->tabWidth * ((e->cursorColumn + e->tabWidth) / e->tabWidth) - e->cursorColumn;
    int line = e->cursorLine;
    bool refresh = e->head.refreshOn;
    // Refresh is off while the blanks go in one by one, so no single insertion paints on its own;
    // the single paint below follows.
    e->head.refreshOn = false;
    for (int i = 0; i < n; i++)
        e->insertChar(' ', false);
    e->head.refreshOn = refresh;
    e->keepCursorVisible();
    if (e->barUnpainted)
        e->paint();   // the tab widened the grid and brought a bar
    else
        e->paintLine(line);
    e->blink(true);
}

// Word wrap after an insertion into line: the line's last word moves to a new line
// below; the cursor stays with its character.
void break_line(vxEdit* e, int line)
{
    int used = vxedit_used(e, line);
    bool refresh = e->head.refreshOn;
    e->head.refreshOn = false;
    int oldLine = e->cursorLine, oldColumn = e->cursorColumn;
    // The cursor is at or behind the wrapped line's text end, as after typing at its end.
    bool atEnd = oldLine == line && oldColumn >= used;
    // The backward search for a separator starts just before the cursor when it is at the end,
    // else at the row's last used cell.
    int s = (atEnd ? oldColumn : used) - 1;
    while (s >= 0 && !vxedit_isseparator(e->cell(line, s)))
        s--;
    // The cursor is no longer on the wrapped line when insertChar carried it on to the next line
    // at the grid's right edge; the split then goes at the cursor too.
    if (s < 0 || oldLine != line) {
        e->newline(false);   // no separator: split at the cursor
    } else {
        // The cursor goes just behind the separator so newline moves the last word to the new
        // line: for "hello world" with the cursor at 11, s stops at the blank in column 5 and
        // "world" moves.
        e->cursorColumn = s + 1;
        e->newline(false);
        int indent = e->cursorColumn;   // with autoindent the new line starts indented
        if (oldColumn > s) {
            // For the example above, oldColumn 11 and s 5 put the cursor at indent + 5, just
            // behind "world".
            e->cursorColumn = indent + oldColumn - s - 1;   // behind the moved characters
        } else {
            // The moved word joins the paragraph's next line, one blank between.
            int next = line + 2;
            const std::string& moved = e->rows[line + 1];
            // A moved word that ends in a hard break closes its paragraph and is not joined to the
            // line below.
            bool hard = !moved.empty() && (unsigned char)moved.back() == vxedit_hardbreak;
            if (next < e->lineCount() && !hard && has_text(e, next)) {
                e->rows[line + 1] += ' ';
                e->rows[line + 1] += e->rows[next];
                fit(e, line + 1);
                vxedit_removelines(e, next, 1);
            }
            // newline moved the cursor to the new line; it goes back to where it was, ahead of the
            // separator.
            e->cursorLine = oldLine;
            e->cursorColumn = oldColumn;
        }
    }
    e->head.refreshOn = refresh;
    // The line count changed, so the bars take the new count.
    e->syncScrollBars();
    e->keepCursorVisible();
    e->paint();
}

} // namespace

// ---- the selection ---------------------------------------------------------------------

bool vxEdit::hasSelection() const
{
    // An active selection can still be empty, as when begin_selection has just anchored it at the
    // cursor; that counts as no selection here.
    return selectionActive && (anchorLine != endLine || anchorColumn != endColumn);
}

bool vxEdit::isSelected(int line, int column) const
{
    if (!selectionActive)
        return false;
    Pos a, b;
    ordered(this, &a, &b);
    if (line < a.line || line > b.line)
        return false;
    if (a.line == b.line)
        return column >= a.column && column < b.column;
    if (line == a.line)
        return column >= a.column;
    if (line == b.line)
        return column < b.column;
    return true;
}

std::string vxEdit::selectedText() const
{
    std::string out;
    if (!hasSelection())
        return out;
    Pos a, b;
    ordered(this, &a, &b);
    auto cells = [&](int line, int from, int to) {   // as they are, hard breaks as "\n"
        for (int c = from; c < to; c++) {
            unsigned char ch = cell(line, c);
            out += ch == vxedit_hardbreak ? '\n' : (char)ch;
        }
    };
    if (a.line == b.line) {
        cells(a.line, a.column, b.column);
        return out;
    }
    // Every line before the last is taken up to its used cells (rows hold no trailing blanks) and
    // closed by a line feed; the last line is taken up to the later end's column.
    for (int l = a.line; l < b.line; l++) {
        cells(l, l == a.line ? a.column : 0, vxedit_used(this, l));
        out += '\n';
    }
    cells(b.line, 0, b.column);
    return out;
}

void vxEdit::deleteSelection()
{
    // The operation makes the scrolled codes of the line removal fire once, when the outermost
    // operation ends.
    vxedit_op op(this);
    Pos a, b;
    ordered(this, &a, &b);
    int last = lineCount() - 1;
    // The ends' lines are clamped into the grid; their columns are not.
    a.line = std::clamp(a.line, 0, last);
    b.line = std::clamp(b.line, 0, last);
    std::string& r = rows[a.line];
    if (a.line == b.line) {
        // A start past the row's end leaves nothing to erase, and std::string::erase stops at the
        // row's end.
        if ((size_t)a.column < r.size())
            r.erase((size_t)a.column, (size_t)std::max(0, b.column - a.column));
        vxedit_trim(r);
    } else {
        const std::string& e = rows[b.line];
        std::string tail = (size_t)b.column < e.size() ? e.substr((size_t)b.column) : std::string();
        // The first row is padded with blanks up to the start column only when a tail must join
        // there, and cut back when it is longer; otherwise it stays as it is.
        if (!tail.empty() || (size_t)a.column < r.size())
            r.resize((size_t)a.column, ' ');
        r += tail;
        vxedit_trim(r);
        // The joined row keeps a blank cell behind it before lines a.line + 1 to b.line are
        // removed.
        fit(this, a.line);
        vxedit_removelines(this, a.line + 1, b.line - a.line);
    }
    selectionActive = false;
    cursorColumn = a.column;
    cursorLine = a.line;
    keepCursorVisible();
    paint();
}

void vxEdit::selectAll()
{
    vxedit_op op(this);
    selectionActive = true;
    // The anchor is the grid's first cell, and the cursor, which is the selection's end, goes to
    // the last line's text end.
    anchorColumn = anchorLine = 0;
    cursorLine = lineCount() - 1;
    cursorColumn = textEnd(cursorLine);
    keepCursorVisible();
    endColumn = cursorColumn;
    endLine = cursorLine;
    paint();
}

void vxEdit::selectWord()
{
    // With refresh off, none of the key steps below paints; one paint follows at the end.
    vxedit_op op(this);
    bool refresh = head.refreshOn;
    head.refreshOn = false;
    // wordSelect makes vxkey_left jump to the word's start and makes begin_selection open a
    // selection without Shift.
    wordSelect = true;
    handleKey(vxkey_left);
    // The anchor is moved to the word's start, so the selection no longer starts at the old
    // cursor.
    anchorColumn = cursorColumn;
    anchorLine = cursorLine;
    // vxkey_right extends the selection one cell at a time until a separator or the grid's
    // second-to-last column.
    while (cursorColumn < columns - 1 && !vxedit_isseparator(cell(cursorLine, cursorColumn)))
        handleKey(vxkey_right);
    wordSelect = false;
    head.refreshOn = refresh;
    keepCursorVisible();
    paint();
}

// ---- cursor ------------------------------------------------------------------------------

void vxEdit::setCursor(int column, int line)
{
    // Both coordinates are clamped into the grid before the cursor is brought into view.
    cursorColumn = std::clamp(column, 0, columns - 1);
    cursorLine = std::clamp(line, 0, lineCount() - 1);
    keepCursorVisible();
}

// Only the cursor moves here; the selection and the scroll position are left to handleKey.
void vxEdit::home(bool wholeText)
{
    cursorColumn = 0;
    if (wholeText)
        cursorLine = 0;
}

void vxEdit::end(bool wholeText)
{
    if (wholeText)
        cursorLine = lineCount() - 1;
    cursorColumn = textEnd(cursorLine);
}

void vxEdit::snapToLineEnd()
{
    // A cursor behind the line's text end is pulled back to it, so Up, Down and the page keys land
    // on text; a cursor inside the text keeps its column.
    int end = textEnd(cursorLine);
    if (cursorColumn >= end)
        cursorColumn = end;
}

// ---- editing -----------------------------------------------------------------------------

void vxEdit::insertChar(int ch, bool repaint)
{
    vxedit_op op(this);
    if (selectionActive)
        deleteSelection();
    // A tab is handled by insert_tab only after any selection has been deleted.
    if (ch == '\t') {
        insert_tab(this);
        return;
    }
    int line = cursorLine;
    // Without wordbreak the line keeps 5 blank columns behind its text and the cursor.
    if (!wordBreak && (columns - vxedit_used(this, line) < 5 || (int64_t)cursorColumn + 5 > columns))
        widen(10);
    // For example, with 80 columns and 79 cells used, 79 >= 79, so the grid becomes 90 columns
    // before the character goes in.
    if (std::max(vxedit_used(this, line), cursorColumn) >= columns - 1)
        widen(10);   // the last cell stays blank: no character is pushed out of the grid
    std::string& r = rows[line];
    // Inside the row the character shifts the rest right; past the row's end the row is padded
    // with blanks up to the cursor and the character appended, except that a blank there adds
    // nothing, so the row stays trimmed.
    if ((size_t)cursorColumn < r.size())
        r.insert(r.begin() + cursorColumn, (char)ch);
    else if (ch != ' ') {
        r.resize((size_t)cursorColumn, ' ');
        r += (char)ch;
    }
    cursorColumn++;
    // At the grid's right edge the cursor moves to the start of the next line when there is one.
    if (cursorColumn >= columns) {
        if (line < lineCount() - 1) {
            cursorColumn = 0;
            cursorLine++;
        } else {
            widen(10);   // on the grid's last cell the grid widens, so the cursor moves on
        }
    }
    // With wordbreak, a row that reaches two columns short of the visible width is wrapped;
    // break_line then brings the cursor into view and paints, so this returns.
    if (wordBreak && vxedit_used(this, line) >= visibleColumns - 2) {
        break_line(this, line);
        return;
    }
    keepCursorVisible();
    // Callers passing false paint and blink themselves.
    if (repaint) {
        paintLine(line);
        blink(true);
    }
}

void vxedit_insertrun(vxEdit* e, const char* run, size_t n)
{
    if (n == 0)
        return;
    vxedit_op op(e);
    if (e->selectionActive)
        e->deleteSelection();
    // The grid grows as it would for each character typed in turn.
    int line = e->cursorLine;
    std::string& r = e->rows[line];
    // The growth rules of insertChar are replayed in 64 bits, so the final width and cursor are
    // known before the grid is touched.
    int64_t columns = e->columns, used = (int64_t)r.size(), cursor = e->cursorColumn;
    for (size_t i = 0; i < n; i++) {
        if (columns - used < 5 || cursor + 5 > columns)
            columns += 10;
        if (std::max(used, cursor) >= columns - 1)
            columns += 10;
        // Inside the row each character lengthens it by one; past its end only a non-blank extends
        // it, to the cursor plus one, and a blank leaves it as it was.
        if (cursor < used)
            used++;
        else if (run[i] != ' ')
            used = cursor + 1;
        cursor++;
    }
    // Past half of INT32_MAX the grid's width is not taken in one step; each character is inserted
    // singly.
    if (columns > INT32_MAX / 2) {   // the grid's limit: character by character
        for (size_t i = 0; i < n; i++)
            e->insertChar((unsigned char)run[i], false);
        return;
    }
    if ((size_t)e->cursorColumn < r.size()) {
        // Inserted inside the row, the run lands ahead of existing text, so no trailing blanks can
        // arise and no trim is needed.
        r.insert((size_t)e->cursorColumn, run, n);
    } else {
        r.resize((size_t)e->cursorColumn, ' ');
        r.append(run, n);
        vxedit_trim(r);
    }
    // The grid widens once by the total that the replay found.
    e->widen((int)(columns - e->columns));
    e->cursorColumn = (int)cursor;
    e->keepCursorVisible();
}

void vxEdit::insertLine(int line)
{
    vxedit_op op(this);
    int n = lineCount();
    addLine();
    // addLine may leave the line count unchanged.
    bool grown = lineCount() > n;
    // A blank row goes in below the given line, capped at the grid's end.
    rows.insert(rows.begin() + std::min(line + 1, lineCount()), std::string());
    if (!grown) {
        rows.pop_back();   // the grid's last line was blank
        return;
    }
    // addLine laid the bars out before this line came: again for the lines there are.
    updateScrollBars();
    syncScrollBars();
}

void vxEdit::deleteLine(int line)
{
    vxedit_op op(this);
    vxedit_removelines(this, line, 1);
}

void vxEdit::newline(bool hardBreak)
{
    vxedit_op op(this);
    if (selectionActive)
        deleteSelection();
    // The split position is taken before insertLine changes the rows.
    int line = cursorLine, column = cursorColumn;
    insertLine(line);
    std::string& r = rows[line];
    // The row's part from the cursor on moves to the new line; with the cursor past the row's end
    // the new line stays empty.
    if ((size_t)column < r.size()) {
        rows[line + 1] = r.substr((size_t)column);
        r.resize((size_t)column);
        vxedit_trim(r);
    }
    if (hardBreak && wordBreak) {
        // The hard break is written at the split column, marking the paragraph's end for word
        // wrap; fit keeps a blank cell behind it.
        vxedit_setcell(this, line, column, vxedit_hardbreak);
        fit(this, line);
    }
    // The cursor moves to the new line only when that line lies within the grid.
    if (line + 1 < lineCount()) {
        cursorLine = line + 1;
        cursorColumn = 0;
    }
    if (autoIndent && column != 0) {
        int t = line;
        while (t > 0 && !has_text(this, t))
            t--;
        const std::string& above = rows[t];
        // The indent is the count of leading blanks: a line "    foo" gives 4; an all-blank row
        // holds nothing after trimming and gives 0.
        int indent = (int)(std::find_if(above.begin(), above.end(), [](char c) { return c != ' '; }) - above.begin());
        indent = std::min(indent, columns - 4);
        if (indent > 0) {
            std::string& next = rows[line + 1];
            // An empty new line gets no blanks, since rows hold no trailing blanks, but the cursor
            // still goes to the indent.
            if (!next.empty())
                next.insert(0, (size_t)indent, ' ');
            fit(this, line + 1);
            cursorColumn = indent;
        }
    }
    keepCursorVisible();
    paint();
    blink(true);
}

void vxEdit::backspace()
{
    vxedit_op op(this);
    if (selectionActive) {
        // An empty selection is only dropped, and the key then deletes as usual; a non-empty one
        // is the whole deletion.
        bool any = hasSelection();
        deleteSelection();
        if (any) {
            blink(true);
            return;
        }
    }
    int line = cursorLine;
    if (cursorColumn > 0) {
        std::string& r = rows[line];
        size_t before = std::min(r.size(), (size_t)cursorColumn);
        bool blanks = std::all_of(r.begin(), r.begin() + (long)before, [](char c) { return c == ' '; });
        // After only blanks, the cursor goes back to the previous tab stop: with tabWidth 4,
        // cursor 6 removes (5 % 4) + 1 = 2 cells, and cursor 4 removes all 4.
        int n = blanks ? (cursorColumn - 1) % tabWidth + 1 : 1;
        for (int i = 0; i < n; i++) {
            cursorColumn--;
            // Cells past the row's end are not stored, so there the cursor only moves.
            if ((size_t)cursorColumn < r.size())
                r.erase((size_t)cursorColumn, 1);
        }
        vxedit_trim(r);
        keepCursorVisible();
        paintLine(line);
    } else if (line > 0) {
        int prev = line - 1;
        int used = vxedit_used(this, prev), next = vxedit_used(this, line);
        // The join must fit with a blank cell behind it: used 70, next 15 and 80 columns widen the
        // grid by 6, to 86.
        if ((int64_t)used + next >= columns)
            widen(used + next - columns + 1);
        rows[prev] += rows[line];
        cursorLine = prev;
        cursorColumn = used;
        keepCursorVisible();
        // The emptied line is removed after the cursor has moved to the join point on the line
        // above.
        deleteLine(line);
        paint();
    }
    blink(true);
}

void vxEdit::deleteChar()
{
    vxedit_op op(this);
    if (hasSelection()) {
        backspace();
        return;
    }
    // Deleting forward steps the cursor right and backspaces; behind the text or on the last
    // column, it steps to the next line's start instead, so backspace joins that line to this one.
    bool textAfter = (size_t)cursorColumn < rows[cursorLine].size();
    if (textAfter && cursorColumn < columns - 1) {
        cursorColumn++;
    } else if (cursorLine < lineCount() - 1) {
        cursorLine++;
        cursorColumn = 0;
    } else {
        // On the last line with nothing behind the cursor there is nothing to delete.
        return;
    }
    backspace();
}

// ---- keys --------------------------------------------------------------------------------

bool vxEdit::handleKey(int key)
{
    vxedit_op op(this);
    int mods = vxllgui_modifiers();
    bool ctrl = (mods & vxmod_ctrl) != 0;
    // The scroll position before the key, so vxedit_keepvisible reports the scrolled code only
    // when the position changes.
    int fromLine = firstLine, fromColumn = firstColumn;
    int lastLine = lineCount() - 1, lastColumn = columns - 1;
    bool moved = true;
    switch (key) {
    case vxkey_right:
        begin_selection(this);
        if (ctrl) {
            // Ctrl+Right skips the rest of the word, then the separators after it.
            while (cursorColumn < lastColumn && !vxedit_isseparator(cell(cursorLine, cursorColumn)))
                cursorColumn++;
            while (cursorColumn < lastColumn && vxedit_isseparator(cell(cursorLine, cursorColumn)))
                cursorColumn++;
            if (cursorColumn >= lastColumn)
                cursorColumn = std::max(textEnd(cursorLine), 1);
        } else if (cursorLine < lastLine || cursorColumn < lastColumn) {
            // Plain Right on the last column wraps to the next line's start and scrolls back to
            // the first column.
            if (cursorColumn >= lastColumn) {
                cursorColumn = 0;
                cursorLine++;
                firstColumn = 0;
            } else {
                cursorColumn++;
            }
        }
        break;
    case vxkey_left:
        begin_selection(this);
        if (ctrl || wordSelect) {
            while (cursorColumn > 0 && vxedit_isseparator(cell(cursorLine, cursorColumn - 1)))
                cursorColumn--;
            while (cursorColumn > 0 && !vxedit_isseparator(cell(cursorLine, cursorColumn - 1)))
                cursorColumn--;
        } else if (cursorColumn > 0) {
            cursorColumn--;
        } else if (cursorLine > 0) {
            // Left at column 0 goes to the previous line's text end and scrolls to the rightmost
            // position.
            cursorLine--;
            cursorColumn = textEnd(cursorLine);
            firstColumn = std::max(0, columns - visibleColumns);
        }
        break;
    case vxkey_up:
    case vxkey_down:
        begin_selection(this);
        if (key == vxkey_up && cursorLine > 0)
            cursorLine--;
        else if (key == vxkey_down && cursorLine < lastLine)
            cursorLine++;
        snapToLineEnd();
        break;
    case vxkey_pageup:
        begin_selection(this);
        scrollUp(visibleLines);
        cursorLine = std::max(cursorLine - visibleLines, 0);
        snapToLineEnd();
        // fromLine takes the position scrollUp left, so vxedit_keepvisible reports only the
        // further scrolling it does itself.
        fromLine = firstLine;
        break;
    case vxkey_pagedown:
        begin_selection(this);
        scrollDown(visibleLines);
        cursorLine = std::min(cursorLine + visibleLines, lastLine);
        snapToLineEnd();
        fromLine = firstLine;
        break;
    case vxkey_home:
        begin_selection(this);
        home(ctrl);
        break;
    case vxkey_end:
        begin_selection(this);
        end(ctrl);
        break;
    case vxkey_selectall:
        // selectAll sets and paints the selection itself, so the moved path below is skipped.
        selectAll();
        return true;
    default:
        moved = false;
        break;
    }
    if (moved) {
        extend_selection(this);
        vxedit_keepvisible(this, fromLine, fromColumn);
        blink(true);
        return true;
    }

    // Editing keys: not while greyed; each fires the change code.
    if (head.greyed)
        return true;
    // A greyed editor still takes the editing keys, but it does nothing with them.
    if (key >= 0 && key < 256 && vxchar_isprintable(key))
        insertChar(key, true);
    else if (key == vxkey_backspace)
        backspace();
    else if (key == vxkey_delete)
        deleteChar();
    else if (key == vxkey_return)
        newline(true);
    else if (key == vxkey_tab)
        insert_tab(this);
    else
        return true;
    // The due scrolled codes fire before the change code, and the change code fires only while the
    // element still exists.
    return vxedit_flush(this) && fire(head.codes[vxedit_changecode]);
}
