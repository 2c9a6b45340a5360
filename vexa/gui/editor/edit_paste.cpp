// A paste without wordbreak in one step: the text lands as typing it would, but the
// lines below the cursor's line move once, however many lines come.
#include "vexa/gui/editor/edit_internal.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <iterator>
#include <vector>

namespace {

bool printable(unsigned char ch)
{
    return ch >= 32 && ch != 127;
}

// The grid as the paste changes it, before anything is written back: the rows above the
// cursor's first line as they are, the finished lines (done), the cursor's line (cur),
// then the rows that were below it (still in place in the editor) and the blank rows
// the growth added at the bottom (extra; below zero: blank rows taken off the bottom).
struct PasteGrid {
    const vxEdit* e;
    int first;                        // the cursor's line when the paste began
    int below;                        // the rows below it then
    std::vector<std::string> done;
    std::string cur;
    int64_t column;
    int64_t columns;
    int64_t extra = 0;

    int64_t cursorLine() const { return first + (int64_t)done.size(); }
    int64_t lineCount() const { return cursorLine() + 1 + below + extra; }
    bool blank(int64_t line) const
    {
        int64_t at = cursorLine();
        if (line < first)
            return e->rows[(size_t)line].empty();
        if (line < at)
            return done[(size_t)(line - first)].empty();
        if (line == at)
            return cur.empty();
        int64_t k = line - at - 1;
        return k >= below || e->rows[(size_t)(first + 1 + k)].empty();
    }
};

// Characters typed at the cursor (vxedit_insertrun's rule).
void type_run(PasteGrid& g, const char* run, size_t n)
{
    int64_t used = (int64_t)g.cur.size(), cursor = g.column;
    for (size_t i = 0; i < n; i++) {
        if (g.columns - used < 5 || cursor + 5 > g.columns)
            g.columns += 10;
        if (std::max(used, cursor) >= g.columns - 1)
            g.columns += 10;
        if (cursor < used)
            used++;
        else if (run[i] != ' ')
            used = cursor + 1;
        cursor++;
    }
    if ((size_t)g.column < g.cur.size()) {
        g.cur.insert((size_t)g.column, run, n);
    } else {
        g.cur.resize((size_t)g.column, ' ');
        g.cur.append(run, n);
        vxedit_trim(g.cur);
    }
    g.column = cursor;
}

// Enter without wordbreak or indent (vxEdit::newline): the grid grows at the bottom as
// addLine decides, the line is split at the cursor, the cursor starts the next line.
void type_enter(PasteGrid& g)
{
    int64_t n = g.lineCount();
    bool grow = !g.blank(n - 1) || (n > 1 && !g.blank(n - 2)) || g.cursorLine() >= n - 1;
    // Grown: a blank row below the last; else the new line takes the last (blank) row's place.
    g.extra += grow ? 1 : -1;
    std::string rest;
    if ((size_t)g.column < g.cur.size()) {
        rest = g.cur.substr((size_t)g.column);
        g.cur.resize((size_t)g.column);
        vxedit_trim(g.cur);
    }
    g.done.push_back(std::move(g.cur));
    g.cur = std::move(rest);
    g.column = 0;
}

} // namespace

int vxedit_pastetext(vxEdit* e, const std::string& text)
{
    // Each character widens the grid by at most 20 columns, a tab by its blanks' worth.
    int64_t taken = 0, widening = 0;
    for (unsigned char ch : text) {
        bool tab = ch == '\t';
        taken += ch == '\n' || tab || printable(ch);
        widening += tab ? 20 * (int64_t)e->tabWidth : printable(ch) ? 20 : 0;
    }
    if (taken == 0)
        return 0;
    vxedit_op op(e);
    if (e->selectionActive)
        e->deleteSelection();
    if (e->columns + widening > INT32_MAX / 2 || taken > INT_MAX)
        return -1;   // near the grid's limit: typed character by character
    int first = e->cursorLine;
    PasteGrid g{e, first, e->lineCount() - 1 - first, {}, std::move(e->rows[(size_t)first]), e->cursorColumn,
                e->columns};
    bool keys = false;   // Enter or Tab came: each draws the cursor
    for (size_t i = 0; i < text.size();) {
        unsigned char ch = (unsigned char)text[i];
        size_t n = 1;
        if (ch == '\n') {
            type_enter(g);
            keys = true;
        } else if (ch == '\t') {
            int64_t blanks = e->tabWidth * ((g.column + e->tabWidth) / e->tabWidth) - g.column;
            type_run(g, std::string((size_t)blanks, ' ').c_str(), (size_t)blanks);
            keys = true;
        } else if (printable(ch)) {
            while (i + n < text.size() && printable((unsigned char)text[i + n]))
                n++;
            type_run(g, text.data() + i, n);
        }
        i += n;
    }

    // Written back: the cursor's first line, the new lines behind it in one insert, the
    // bottom grown or taken off.
    int lines = e->lineCount(), columns = e->columns;
    int cursorLine = (int)g.cursorLine();
    if (g.done.empty()) {
        e->rows[(size_t)first] = std::move(g.cur);
    } else {
        e->rows[(size_t)first] = std::move(g.done[0]);
        g.done.push_back(std::move(g.cur));
        e->rows.insert(e->rows.begin() + first + 1, std::make_move_iterator(g.done.begin() + 1),
                       std::make_move_iterator(g.done.end()));
    }
    e->rows.resize((size_t)((int64_t)e->rows.size() + g.extra));
    e->columns = (int)g.columns;
    e->cursorLine = cursorLine;
    e->cursorColumn = (int)g.column;
    if (e->lineCount() != lines || e->columns != columns) {
        e->updateScrollBars();
        e->syncScrollBars();
    }
    if (keys)
        e->blink(true);
    return (int)taken;
}
