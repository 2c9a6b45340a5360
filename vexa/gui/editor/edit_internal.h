// What the editor's files share: the row helpers and the steps around a change.
#pragma once

#include "vexa/gui/editor/edit.h"

#include <string>

// A separator ends a word: every character below '0' except '"', and : ; < = > [ ] { | }.
bool vxedit_isseparator(unsigned char ch);

// Drops the row's trailing blanks (rows are kept without them).
inline void vxedit_trim(std::string& row)
{
    size_t n = row.size();
    while (n > 0 && row[n - 1] == ' ')
        n--;
    row.resize(n);
}

// Without wordbreak: inserts n characters (each from 32 up, not 127) at the cursor as
// typing them in turn would, in one step; the cursor ends behind them.
void vxedit_insertrun(vxEdit* e, const char* run, size_t n);
// Without wordbreak: the text pasted at the cursor as typing it would (a line feed as
// Enter without indent, a tab as Tab, other bytes below 32 and 127 dropped), in one step
// that moves the lines below the cursor's line once; fires nothing. The characters taken
// (each owes the change code), or -1 near the grid's column limit (nothing pasted then
// but a selection deleted: type the text in turn).
int vxedit_pastetext(vxEdit* e, const std::string& text);
// Sets the cell (line within the grid, column >= 0), padding the row with blanks.
void vxedit_setcell(vxEdit* e, int line, int column, unsigned char ch);
// The column after the row's last cell that is not a blank (a hard break counts).
inline int vxedit_used(const vxEdit* e, int line)
{
    return (int)e->rows[line].size();
}
// Removes count lines from line on: the grid keeps at least min(its line count, the
// visible lines), padding with blank lines at the bottom; the first visible line comes
// down so that the visible lines fit (the scrolled code when it moved); bars laid out
// again.
void vxedit_removelines(vxEdit* e, int line, int count);
// Brings the cursor into view; when the scroll position then differs from (fromLine,
// fromColumn): the scrolled code, the bars' positions and a paint.
void vxedit_keepvisible(vxEdit* e, int fromLine, int fromColumn);
// The scrolled code is due: fired when the outermost operation ends (vxedit_op), or
// earlier by vxedit_flush.
void vxedit_firescrolled(vxEdit* e);
// Fires the scrolled codes that are due; false when the element is gone.
bool vxedit_flush(vxEdit* e);

// Marks an operation of the editor in progress; when the outermost one ends, the due
// scrolled codes are fired (unless the element was closed or freed meanwhile).
struct vxedit_op {
    explicit vxedit_op(vxEdit* e) : e(e), g(&e->head) { e->depth++; }
    ~vxedit_op()
    {
        if (g.alive() && --e->depth == 0)
            vxedit_flush(e);
    }
    vxedit_op(const vxedit_op&) = delete;
    vxedit_op& operator=(const vxedit_op&) = delete;
    vxEdit* e;
    vxelem_guard g;
};
// The user callback's 2054 before a paint: (1) or (2, line). False when it is gone.
bool vxedit_beforepaint(vxEdit* e, intptr_t what, intptr_t line);
// Mouse and timer events of the text area (editor file of the mouse).
void vxedit_mouse(vxEdit* e, int code, int x, int y);
void vxedit_autoscrollstep(vxEdit* e);
// The pop-up menu under the mouse with these option words (a modal wait); the chosen
// item, 0 for none.
int vxedit_popup(const char* options);
