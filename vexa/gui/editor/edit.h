// vxEdit: the multi-line text editor. Its text is a grid of character cells, lines x
// columns, drawn one cell as wide as the font's 'w', with a blinking cursor, a selection
// drawn on the selection colour, and scroll bars of its own when the grid is larger than
// the visible area. The grid grows while the user types (lines at the bottom, columns to
// the right); with "wordbreak" lines wrap at the visible width instead.
//
//   vxEdit ed;
//   ed.open("x=10,y=10,xs=300,ys=200,autoindent,tabs=4");
//   ed.setText("first line\nsecond line\n");          // fires the main code
//   ... std::string text = ed.getText(); ...
//
// Words: the element words, "lines=" N, "columns=" N (1..100000 lines, 2..100000 columns;
// 0 or less counts as not given), "tabs=" / "tabspace=" N (1..256, else 8), "autoindent",
// "wordbreak", "colored" and "showlinenumbers" (accepted, no effect).
//
// The grid is stored one string per line, logically padded with blanks to the column
// count: a line's string holds its cells up to its last one that is not a blank, so
// widening the grid costs nothing and loading a text is linear.
//
// Codes: the change code (codes[14]) after every editing key, whether or not the text
// changed; the main code after setText and after a paste; scrolledCode when the first
// visible line changes (and the first visible column through keepCursorVisible, clear
// and the horizontal bar; fired when the operation that scrolled is done). The user
// callback may close or free the editor from any of these. Before every full paint the user callback, when set, gets 2054
// with (1), before a line's paint 2054 with (2, line); it draws, it must not close the
// editor.
#pragma once

#include "vexa/gui/element/element.h"
#include "vexa/gui/element/members.h"
#include "vexa/gui/widgets/scrollbar.h"

#include <cstdint>
#include <string>
#include <vector>

constexpr int vxedit_changecode = 14;    // codes[] index fired after editing keys
constexpr int vxedit_blinkms = 250;
constexpr int vxedit_blinkkey = 0;       // library timer key of the blink
constexpr int vxedit_maxlines = 100000;  // the largest "lines=" and "columns=" taken
constexpr int vxedit_maxcolumns = 100000;
// The mark of a line break typed with Enter in wordbreak mode, drawn as a blank. A line
// feed, which no cell holds otherwise (text is split into lines at it): every byte from
// 32 up but 127 is a character, 255 (ÿ) too.
constexpr unsigned char vxedit_hardbreak = '\n';

enum vxEditAutoScroll { vxautoscroll_none, vxautoscroll_up, vxautoscroll_down, vxautoscroll_left, vxautoscroll_right };

struct vxEdit {
    vxElementHeader head;
    vxScrollBar scrollBar;
    int columns = 0;                       // the grid's column count; its line count is rows.size()
    int visibleLines = 0, visibleColumns = 0;
    bool colored = false, showLineNumbers = false;
    int cellWidth = 1, lineHeight = 1;     // at least one pixel each
    int cursorColumn = 0, cursorLine = 0;
    int drawnColumn = -1, drawnLine = 0;   // the drawn cursor; column -1: none drawn
    int drawnFirstColumn = 0, drawnFirstLine = 0;
    int firstColumn = 0, firstLine = 0;    // the scroll position
    std::vector<std::string> rows;         // one per grid line, trailing blanks left off
    bool cursorEnabled = false, blinkPhase = false;
    int tabWidth = 8;
    bool fixedLines = false, fixedColumns = false;
    int scrolledCode = 0;
    bool autoIndent = false;
    int anchorColumn = 0, anchorLine = 0, endColumn = 0, endLine = 0;
    bool selectionActive = false, mouseSelecting = false, wordSelect = false;
    int autoScroll = vxautoscroll_none;
    int selectionColor = 0;
    bool wordBreak = false;
    // Scrolled codes wait here until the operation that scrolled is done, so that a
    // callback that closes or frees the editor never returns into a half-done edit.
    int pendingScrolled = 0;
    int depth = 0;   // operations in progress
    bool barUnpainted = false;   // the bar was opened while the editor painted nothing

    vxEdit();
    ~vxEdit();
    vxEdit(const vxEdit&) = delete;
    vxEdit& operator=(const vxEdit&) = delete;

    bool open(const char* fmt, ...) __attribute__((format(printf, 2, 3)));
    bool openText(const char* text);
    void close();
    void reset();

    // ---- text ----------------------------------------------------------------------------
    // The text replaces the grid's; '\n' starts a line, a CR before it is dropped. The
    // grid grows to hold every line and column; cursor and scroll stay. Fires the main
    // code, then paints.
    void setText(const char* text);
    void setText(const std::string& text);
    // A line's cells, trailing blanks removed ("" outside the grid).
    std::string getLine(int line) const;
    // The whole text, ending in exactly one "\n". In wordbreak mode a line without a
    // hard break at its end continues the paragraph after a blank.
    std::string getText() const;
    // Empty, cursor and scroll at the start; without "lines=" / "columns=" the grid
    // shrinks to the visible area.
    void clear();
    int lineCount() const { return (int)rows.size(); }
    unsigned char cell(int line, int column) const;
    // The column after the line's last cell that is neither a blank nor a hard break.
    int textEnd(int line) const;

    // ---- display -------------------------------------------------------------------------
    void setFocus();
    void paint() { vxelem_paint(&head); }
    void paintLine(int line);
    void updateScrollBars();
    void syncScrollBars();
    void scrollDown(int n);
    void scrollUp(int n);
    void scrollRight(int n);
    void scrollLeft(int n);
    void keepCursorVisible();
    void addLine();
    void widen(int n);
    void showCursor();
    void hideCursor();
    void blink(bool forceOn);

    // ---- editing -------------------------------------------------------------------------
    // A key code as typed (movement keys also while greyed); false when the element is
    // gone (its change code's callback closed or freed it).
    bool handleKey(int key);
    void insertChar(int ch, bool repaint);
    void backspace();
    void deleteChar();
    void newline(bool hardBreak);
    void insertLine(int line);
    void deleteLine(int line);
    void setCursor(int column, int line);
    void home(bool wholeText);
    void end(bool wholeText);
    void snapToLineEnd();
    void selectAll();
    void selectWord();
    bool hasSelection() const;
    bool isSelected(int line, int column) const;
    std::string selectedText() const;
    void deleteSelection();
    void copy();
    void cut();
    // The clipboard's text at the cursor as typing it would leave it (a line feed as Enter,
    // a tab as Tab, no indent); without wordbreak it goes in at once, then the change code
    // fires once per character it took. False when the element is gone.
    bool paste();
    bool contextMenu();
    // What the context menu's item does: with a selection 1 cut, 2 copy, 3 paste, 5 select
    // all; without one 1 paste, 3 select all. False when the element is gone.
    bool contextMenuChoice(bool hadSelection, int item);
    intptr_t handleEvent(int code, intptr_t a1 = 0, intptr_t a2 = 0, intptr_t a3 = 0, intptr_t a4 = 0,
                         intptr_t a5 = 0, intptr_t a6 = 0, intptr_t a7 = 0, intptr_t a8 = 0)
    {
        return vxelem_handleevent(&head, code, vxEventArgs{a1, a2, a3, a4, a5, a6, a7, a8});
    }

    // ---- the element block ---------------------------------------------------------------
    void resetElement() { vxelem_reset(&head); }
    void attach(bool mouse, bool keyFocus, bool hover, bool ownScrollBar, bool ownTab)
    {
        vxelem_attach(&head, mouse, keyFocus, hover, ownScrollBar, ownTab);
    }
    void detach() { vxelem_detach(&head); }
    void invalidateRect(int x, int y, int w, int h) { vxelem_invalidaterect(&head, x, y, w, h); }
    void invalidate() { vxelem_invalidate(&head); }
    bool fire(int code, intptr_t a = 0, intptr_t b = 0, intptr_t c = 0) { return vxelem_fire(&head, code, a, b, c); }
    void requestRedraw() { vxelem_requestredraw(&head); }
    void deferredRedraw() { vxelem_deferredredraw(&head); }
    void disable() { vxelem_disable(&head); }
    void enable(bool repaint) { vxelem_enable(&head, repaint); }
    bool requestFocus() { return vxelem_requestfocus(&head); }
    bool grey() { return vxelem_grey(&head); }
    bool ungrey() { return vxelem_ungrey(&head); }
    void scrollIntoView() { vxelem_scrollintoview(&head); }
    int bottomEdge() { return vxelem_bottomedge(&head); }
    void captureMouse() { vxelem_capturemouse(&head); }
    void releaseMouse() { vxelem_releasemouse(&head); }
    static constexpr vxElementCallback eventCallback = vxelem_eventcallback;
};
static_assert(vxelem_has_members<vxEdit, vxrow_edit>);
