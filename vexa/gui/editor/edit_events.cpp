// The editor's event handler: focus, mouse, wheel, scroll bar codes, the blink timer,
// the clipboard and the context menu.
#include "vexa/gui/editor/edit_internal.h"

#include "vexa/core/services/desktop.h"
#include "vexa/gui/dialogs/language.h"

#include <algorithm>

namespace {

// Focus in: refused with "nokeyfocus"; otherwise focused, the cursor shown, the parent
// asked to show the element, painted.
intptr_t focus_in(vxEdit* e)
{
    // Returning 0 refuses the focus; 1 accepts it.
    if (e->head.noKeyFocus)
        return 0;
    if (!e->head.focused) {
        e->head.focused = true;
        vxelem_guard g(&e->head);
        // Showing the element can run parent code that frees the editor; the handler then still
        // answers 1 without touching it.
        e->scrollIntoView();
        if (!g.alive())
            return 1;
        e->paint();
        e->showCursor();   // after the paint, which covers a drawn cursor
    }
    return 1;
}

void focus_out(vxEdit* e)
{
    if (e->head.focused) {
        e->head.focused = false;
        e->mouseSelecting = false;
        e->autoScroll = vxautoscroll_none;
        vxelem_guard g(&e->head);
        // Releasing the capture can call back, hence the guard check before painting.
        if (e->head.captured)
            e->releaseMouse();
        if (!g.alive())
            return;
        e->paint();
    }
    // The cursor is hidden even when the editor was not focused.
    e->hideCursor();
}

// The first visible line or column from a bar position in per cent.
void scroll_to(vxEdit* e, bool vertical, int percent)
{
    int64_t range = vertical ? e->lineCount() - e->visibleLines : e->columns - e->visibleColumns;
    int to = (int)std::max<int64_t>(0, (int64_t)percent * range / 100);
    int& first = vertical ? e->firstLine : e->firstColumn;
    if (to == first)
        return;
    first = to;
    e->paint();
    vxedit_firescrolled(e);
}

bool mouse_event(int code)
{
    // These codes also go to the scroll bar before the editor handles them.
    return code == vxev_leftdown || code == vxev_leftup || code == vxev_leftdouble || code == vxev_mousemove;
}

} // namespace

void vxEdit::setFocus()
{
    vxelem_guard g(&head);
    if (!requestFocus() || !g.alive())
        return;
    if (head.focused && cursorEnabled)
        return;   // the parent's focus-in did it already
    head.focused = true;
    scrollIntoView();
    if (!g.alive())
        return;
    paint();
    showCursor();
}

// ---- mouse -------------------------------------------------------------------------------

void vxedit_mouse(vxEdit* e, int code, int px, int py)
{
    vxedit_op op(e);
    const vxGeometry& g = e->head.geometry;
    int x = px - g.x, y = py - g.y;
    int cw = e->cellWidth, lh = e->lineHeight;
    switch (code) {
    case vxev_leftdown:
    case vxev_leftdouble: {
        // Clicks beyond the text cells plus a 2-pixel margin, such as on a bar, are ignored.
        if (x < 0 || y < 0 || x > e->visibleColumns * cw + 2 || y > e->visibleLines * lh + 2)
            return;
        bool hadFocus = e->head.focused;
        if (!hadFocus) {
            vxelem_guard guard(&e->head);
            e->setFocus();
            if (!guard.alive())
                return;
        }
        // setFocus may have been refused, for instance with "nokeyfocus".
        if (!e->head.focused)
            return;
        // The 2-pixel border is taken off before dividing: x 50 with cellWidth 6 gives view column
        // 8, which is then offset by the scroll.
        int col = std::clamp((x - 2) / cw, 0, std::max(e->visibleColumns - 1, 0));
        int line = std::clamp((y - 2) / lh, 0, std::max(e->visibleLines - 1, 0));
        e->cursorColumn = std::min(col + e->firstColumn, e->columns - 1);
        e->cursorLine = std::min(line + e->firstLine, e->lineCount() - 1);
        e->snapToLineEnd();
        e->blink(true);
        e->mouseSelecting = true;
        e->anchorColumn = e->endColumn = e->cursorColumn;
        e->anchorLine = e->endLine = e->cursorLine;
        if (e->selectionActive) {
            e->selectionActive = false;
            e->paint();
        }
        // A double click selects a word without capturing the mouse. A single click captures it,
        // so moves outside the element keep extending the selection.
        if (code == vxev_leftdouble) {
            e->mouseSelecting = false;
            e->selectWord();
        } else {
            e->captureMouse();
        }
        if (!hadFocus) {
            // A first click below the text puts the cursor on the line after it.
            int last = e->lineCount() - 1;
            while (last >= 0 && e->textEnd(last) == 0 && e->rows[last].empty())
                last--;
            if (last < e->cursorLine) {
                e->cursorLine = last < 0 ? 0 : std::min(last + 1, e->lineCount() - 1);
                e->cursorColumn = 0;
                e->paint();
            }
        }
        return;
    }
    case vxev_mousemove: {
        e->autoScroll = vxautoscroll_none;
        if (!e->mouseSelecting)
            return;
        int col = (x - 2) / cw, line = (y - 2) / lh;
        if (y - 2 < 0)
            line = -1;
        if (x - 2 < 0)
            col = -1;
        // A pointer past an edge scrolls one step and records the direction, so the blink timer
        // keeps scrolling while the mouse rests.
        if (line >= e->visibleLines) {
            e->scrollDown(1);
            line = e->visibleLines - 1;
            e->autoScroll = vxautoscroll_down;
        } else if (line < 0) {
            e->scrollUp(1);
            line = 0;
            e->autoScroll = vxautoscroll_up;
        }
        if (col >= e->visibleColumns) {
            e->scrollRight(1);
            col = e->visibleColumns - 1;
            e->autoScroll = vxautoscroll_right;
        } else if (col < 0) {
            e->scrollLeft(1);
            col = 0;
            e->autoScroll = vxautoscroll_left;
        }
        e->cursorColumn = std::clamp(col + e->firstColumn, 0, e->columns - 1);
        e->cursorLine = std::clamp(line + e->firstLine, 0, e->lineCount() - 1);
        // Redraws only when the selection end has moved to another cell.
        if (e->cursorColumn != e->endColumn || e->cursorLine != e->endLine) {
            e->endColumn = e->cursorColumn;
            e->endLine = e->cursorLine;
            e->selectionActive = true;
            e->requestRedraw();
        }
        return;
    }
    case vxev_leftup:
        e->mouseSelecting = false;
        e->autoScroll = vxautoscroll_none;
        if (e->head.captured)
            e->releaseMouse();
        return;
    default:
        return;
    }
}

void vxedit_autoscrollstep(vxEdit* e)
{
    // Indexed in vxEditAutoScroll order; none maps to 0, and no key is sent. Each timer tick sends
    // up to ten movement keys and stops when the element is gone.
    static constexpr int keys[] = {0, vxkey_up, vxkey_down, vxkey_left, vxkey_right};
    int key = keys[std::clamp(e->autoScroll, 0, 4)];
    vxelem_guard g(&e->head);
    for (int i = 0; i < 10 && key && g.alive(); i++)
        e->handleKey(key);
}

// ---- clipboard ---------------------------------------------------------------------------

void vxEdit::copy()
{
    if (hasSelection())
        vxllgui_clipboardput(selectedText().c_str());
}

void vxEdit::cut()
{
    vxedit_op op(this);
    if (!hasSelection())
        return;
    copy();
    deleteSelection();
}

bool vxEdit::paste()
{
    const char* clip = vxllgui_clipboardget();
    if (!clip)
        return true;
    std::string text = clip;   // the clipboard's buffer lives only until the next call
    vxedit_op op(this);
    vxelem_guard g(&head);
    bool refresh = head.refreshOn, indent = autoIndent;
    // Refresh off stops paints and bar syncs while the text goes in. Auto-indent off keeps pasted
    // lines as they are. Both are restored afterwards.
    head.refreshOn = false;
    autoIndent = false;
    // Without wordbreak the text goes in at once (its lines too), then fires a change per
    // character; with wordbreak (or at the grid's column limit) character by character.
    int pasted = wordBreak ? -1 : vxedit_pastetext(this, text);
    for (int k = 0; k < pasted; k++)
        if (!fire(head.codes[vxedit_changecode]) || !g.alive())
            return false;
    auto printable = [](unsigned char ch) { return ch >= 32 && ch != 127; };
    for (size_t i = 0; pasted < 0 && i < text.size();) {
        // Text arrives as text: only a line feed and a tab act as their keys. Without
        // wordbreak a run of characters goes in at once, then fires a change per character.
        unsigned char ch = (unsigned char)text[i];
        size_t n = 1;
        if (ch == '\n') {
            newline(true);
        } else if (ch == '\t') {
            insertChar('\t', false);
        } else if (!printable(ch)) {
            i++;
            continue;
        } else if (wordBreak) {
            insertChar(ch, false);
        } else {
            // A run of printable bytes goes in at once and still fires one change per byte.
            // "abc\tde" fires 3 changes for the run, 1 for the tab, then 2.
            while (i + n < text.size() && printable((unsigned char)text[i + n]))
                n++;
            vxedit_insertrun(this, text.data() + i, n);
        }
        for (size_t k = 0; k < n; k++)
            if (!fire(head.codes[vxedit_changecode]) || !g.alive())
                return false;
        i += n;
    }
    head.refreshOn = refresh;
    autoIndent = indent;
    keepCursorVisible();
    paint();
    // Pending scrolled events fire before the main code.
    return vxedit_flush(this) && fire(0);
}

// ---- context menu ------------------------------------------------------------------------

bool vxEdit::contextMenu()
{
    bool selection = hasSelection();
    vxelem_guard g(&head);
    // In the library's language; the items keep their numbers.
    int item = vxedit_popup(selection ? vxgui_texts().editMenu : vxgui_texts().editMenuPaste);
    // The popup can run user code that frees the editor, so the guard is checked before acting on
    // the choice.
    return g.alive() && contextMenuChoice(selection, item);
}

bool vxEdit::contextMenuChoice(bool hadSelection, int item)
{
    // Item numbers depend on the menu shown. With a selection, 1, 2, 3 and 5 act and 4 does
    // nothing; without one, only 1 and 3 act.
    enum { none, doCut, doCopy, doPaste, doAll } what = none;
    if (hadSelection)
        what = item == 1 ? doCut : item == 2 ? doCopy : item == 3 ? doPaste : item == 5 ? doAll : none;
    else
        what = item == 1 ? doPaste : item == 3 ? doAll : none;
    switch (what) {
    case doCut: {
        vxedit_op op(this);
        cut();
        return true;
    }
    case doCopy:
        copy();
        return true;
    case doPaste:
        return paste();
    case doAll: {
        vxedit_op op(this);
        selectAll();
        return true;
    }
    default:
        return true;
    }
}

// ---- the handler ---------------------------------------------------------------------------

intptr_t vxedit_event(vxEdit* e, int code, const vxEventArgs& a)
{
    vxElementHeader* h = &e->head;
    if (!h->isOpen)
        return 0;
    vxedit_op op(e);
    vxelem_guard g(h);
    if (mouse_event(code) && h->enabled) {
        // The bar sees a double click as a plain press. It reports back with the scroll codes
        // handled below.
        e->scrollBar.handleEvent(code == vxev_leftdouble ? vxev_leftdown : code, a);   // reports back with 30xx
        if (!g.alive())
            return 0;
    }
    // The first argument is the key code, the timer key or the bar's per cent, depending on the
    // code.
    int p = (int)a.a1;
    switch (code) {
    case vxev_close:
        e->close();
        return 0;
    case vxev_leftdown:
    case vxev_leftdouble:
    case vxev_leftup:
    case vxev_mousemove:
        vxedit_mouse(e, code, (int)a.a1, (int)a.a2);
        return 0;
    case vxev_pointerleft:
        e->scrollBar.cancel();
        return 0;
    case vxev_rightdown:
        // A greyed editor offers no context menu, paste or cut; copying still works.
        if (!h->greyed)
            e->contextMenu();
        return 0;
    case vxev_wheelup:
        // Each wheel step scrolls three lines.
        e->scrollUp(3);
        return 0;
    case vxev_wheeldown:
        e->scrollDown(3);
        return 0;
    case vxev_keydown:
        e->handleKey(p);
        return 0;
    case vxev_focusin:
        return focus_in(e);
    case vxev_focusout:
        focus_out(e);
        return 0;
    case vxev_deferredredraw:
        e->deferredRedraw();
        return 0;
    case vxev_timer:
        // Timer events with other keys are ignored.
        if (p != vxedit_blinkkey)
            return 0;
        e->blink(false);
        if (e->mouseSelecting && e->autoScroll != vxautoscroll_none)
            vxedit_autoscrollstep(e);
        return 0;
    case vxev_paste:
        if (!h->greyed)
            e->paste();
        return 0;
    case vxev_copy:
        e->copy();
        return 0;
    case vxev_cut:
        if (!h->greyed)
            e->cut();
        return 0;
    case vxev_enable:
        e->enable(true);
        return 0;
    case vxev_disable:
        e->disable();
        return 0;
    case vxscroll_lineup:
        e->scrollUp(1);
        return 0;
    case vxscroll_linedown:
        e->scrollDown(1);
        return 0;
    case vxscroll_left:
        e->scrollLeft(1);
        return 0;
    case vxscroll_right:
        e->scrollRight(1);
        return 0;
    case vxscroll_pageup:
        // A page is the number of visible lines.
        e->scrollUp(e->visibleLines);
        return 0;
    case vxscroll_pagedown:
        e->scrollDown(e->visibleLines);
        return 0;
    case vxscroll_vpos:
    case vxscroll_hpos:
        scroll_to(e, code == vxscroll_vpos, p);
        return 0;
    default:
        return 0;
    }
}
