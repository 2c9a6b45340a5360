// The multi-line editor: sizes and scroll bars, the text store, editing keys, mouse
// selection, the clipboard, codes fired, and a differential test against a model of the
// text rules.
#include "vexa/gui/editor/edit.h"

#include "vexa/core/app/events.h"
#include "vexa/core/font/font.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/services/desktop.h"
#include "vexa/core/window/llwindow.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/element/redraw.h"
#include "vexa/gui/tests/support/edit_model.h"
#include "vexa/gui/tests/support/fired.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/modal.h"
#include "vexa/gui/tests/support/parent.h"
#include "vexa/gui/tests/support/queue.h"
#include "vexa/gui/tests/support/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

struct Editor : testing::Test {
    void SetUp() override
    {
        vxplat_start();
        vxheadless_clear_records();
        vxcurwin_reset();
        parent.select();
        setModifiers(0);
    }
    void TearDown() override
    {
        setModifiers(0);
        while (vxevent_pending())
            vxevent_poll();
        vxcurwin_reset();
    }
    // Shift and Ctrl as the window procedure records them.
    static void setModifiers(int mods)
    {
        vxllgui_keystate(mods & vxmod_shift ? vxev_keydown : vxev_keyup, vxkey_shift);
        vxllgui_keystate(mods & vxmod_ctrl ? vxev_keydown : vxev_keyup, vxkey_ctrl);
    }
    intptr_t send(vxEdit& e, int code, intptr_t a1 = 0, intptr_t a2 = 0)
    {
        return parent.send(e.head.parentHandle, code, a1, a2);
    }
    void key(vxEdit& e, int code, int mods = 0)
    {
        setModifiers(mods);
        send(e, vxev_keydown, code);
        setModifiers(0);
    }
    void type(vxEdit& e, const std::string& s)
    {
        for (unsigned char ch : s)
            key(e, ch == '\n' ? (int)vxkey_return : (int)ch);
    }
    // The middle of a cell, in the parent's coordinates.
    int cellX(const vxEdit& e, int column) { return e.head.geometry.x + 2 + column * e.cellWidth + 1; }
    int cellY(const vxEdit& e, int line) { return e.head.geometry.y + 2 + line * e.lineHeight + 1; }

    vxtest_parent parent{640, 480, 0x123456};
};

std::string lines(const vxEdit& e)
{
    std::string out;
    for (int l = 0; l < e.lineCount(); l++)
        out += e.getLine(l) + "|";
    while (out.size() >= 2 && out.compare(out.size() - 2, 2, "||") == 0)
        out.pop_back();
    return out;
}

} // namespace

// ---- sizes ---------------------------------------------------------------------------------

TEST_F(Editor, SizesFromTheWordsAndTheArea)
{
    struct Case {
        const char* options;
        int xs, ys, lines, columns, tabs;
    };
    const Case cases[] = {
        // no size: from lines and columns of the 6 x 13 font, plus 24
        {"lines=5,columns=20", 144, 89, 5, 20, 8},
        // no lines: what fits in the height less 4
        {"xs=200,ys=100", 200, 100, 7, 29, 8},
        // counts of 0 or less count as not given
        {"xs=200,ys=100,lines=-5,columns=0", 200, 100, 7, 29, 8},
        // huge counts are clamped
        {"xs=200,ys=100,lines=2147483647,columns=99999999999", 200, 100, 100000, 100000, 8},
        // an element smaller than a cell still has a grid of 1 x 2
        {"xs=3,ys=3", 3, 3, 1, 2, 8},
        {"xs=200,ys=100,tabs=4", 200, 100, 7, 29, 4},
        {"xs=200,ys=100,tabspace=256", 200, 100, 7, 29, 256},
        {"xs=200,ys=100,tabs=0", 200, 100, 7, 29, 8},
        {"xs=200,ys=100,tabs=257", 200, 100, 7, 29, 8},
        {"xs=200,ys=100,tabs=-3", 200, 100, 7, 29, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        vxEdit e;
        ASSERT_TRUE(e.openText(c.options));
        EXPECT_EQ(e.head.geometry.xs, c.xs);
        EXPECT_EQ(e.head.geometry.ys, c.ys);
        EXPECT_EQ(e.lineCount(), c.lines);
        EXPECT_EQ(e.columns, c.columns);
        EXPECT_EQ(e.tabWidth, c.tabs);
        type(e, "ab\n\tc");   // typing works at any size
        EXPECT_EQ(e.getText(), "ab\n" + std::string(c.tabs, ' ') + "c\n");
    }
}

TEST_F(Editor, AFontWithoutMetricsHasCellsOfOnePixel)
{
    static int id = [] {
        vxfont_entry f;   // no glyphs, no widths, no height
        vxfont_clearentry(&f);
        std::strcpy(f.key, "edit-test-empty");
        std::strcpy(f.family, "EditTestEmpty");
        return vxfont_install(&f);
    }();
    ASSERT_NE(id, 0);
    vxEdit e;
    ASSERT_TRUE(e.openText("xs=100,ys=60,font=EditTestEmpty"));
    ASSERT_EQ(e.head.fontId, id);
    EXPECT_EQ(e.cellWidth, 1);
    EXPECT_EQ(e.lineHeight, 1);
    e.setText("text");
    send(e, vxev_focusin);
    send(e, vxev_leftdown, 50, 30);
    key(e, vxkey_pagedown);
    EXPECT_EQ(e.getText(), "text\n");
}

TEST_F(Editor, ClearKeepsGivenCountsAndShrinksTheOthersToTheArea)
{
    vxEdit fixed;
    ASSERT_TRUE(fixed.openText("lines=5,columns=20"));
    fixed.setText(std::string(30, 'x') + "\n1\n2\n3\n4\n5\n6");
    EXPECT_EQ(fixed.lineCount(), 7);
    fixed.clear();
    EXPECT_EQ(fixed.lineCount(), 7);   // fixed: the grid keeps its lines
    EXPECT_EQ(fixed.getText(), "\n");

    vxEdit free;
    ASSERT_TRUE(free.openText("x=200,xs=200,ys=100"));
    vxtest_fired fired;
    fired.listen(&free.head);
    free.setText(std::string(300, 'x') + "\n1\n2\n3\n4\n5\n6\n7\n8\n9");
    free.setCursor(250, 9);
    ASSERT_GT(free.firstLine, 0);
    fired.codes.clear();
    free.clear();
    EXPECT_EQ(fired.count(free.scrolledCode), 1);
    EXPECT_EQ(free.lineCount(), free.visibleLines);
    EXPECT_EQ(free.columns, free.visibleColumns);
    EXPECT_EQ(free.firstLine, 0);
    EXPECT_EQ(free.firstColumn, 0);
    EXPECT_FALSE(free.scrollBar.head.isOpen);
}

TEST_F(Editor, ScrollBarsAppearWhenTheGridIsLarger)
{
    vxEdit tall;
    ASSERT_TRUE(tall.openText("xs=200,ys=69,lines=20,columns=10"));
    EXPECT_TRUE(tall.scrollBar.verticalShown);
    EXPECT_FALSE(tall.scrollBar.horizontalShown);
    EXPECT_EQ(tall.scrollBar.vPos, 0);
    EXPECT_EQ(tall.visibleLines, 5);
    EXPECT_EQ(tall.scrollBar.vSize, 5 * 100 / 20);

    // 5 lines fit without a horizontal bar; the bar takes 15 pixels, so then 3 fit and
    // the vertical bar is needed after all.
    vxEdit wide;
    ASSERT_TRUE(wide.openText("xs=100,ys=69,lines=5,columns=50"));
    EXPECT_TRUE(wide.scrollBar.horizontalShown);
    EXPECT_TRUE(wide.scrollBar.verticalShown);
    EXPECT_EQ(wide.visibleLines, 3);
    EXPECT_EQ(wide.visibleColumns, (100 - 15 - 4) / 6);

    vxEdit fits;
    ASSERT_TRUE(fits.openText("xs=200,ys=100"));
    EXPECT_FALSE(fits.scrollBar.head.isOpen);
}

// A bar that an edit brings while the editor paints nothing (a paste, the blanks of a Tab)
// is drawn by the editor's paint at the end of the edit.
TEST_F(Editor, ABarBroughtWhilePaintingIsHeldIsDrawnAfterTheEdit)
{
    enum Edit { paste, tab };
    for (int edit : {paste, tab}) {
        SCOPED_TRACE(edit);
        vxEdit e;
        ASSERT_TRUE(e.openText("x=10,y=10,xs=200,ys=69"));
        e.setText(edit == paste ? "a" : std::string(20, 'w'));
        e.setCursor(edit == paste ? 1 : 24, 0);
        ASSERT_FALSE(e.scrollBar.head.isOpen);
        const vxGeometry& g = e.head.geometry;
        // Where the bar comes: the right edge (vertical), the bottom edge (horizontal).
        int x = edit == paste ? g.x + g.xs - 7 : g.x + g.xs / 2, y = edit == paste ? g.y + g.ys / 2 : g.y + g.ys - 7;
        int before = parent.pixel(x, y);
        if (edit == paste) {
            vxllgui_clipboardput("1\n2\n3\n4\n5\n6\n7\n8");
            send(e, vxev_paste);
        } else {
            key(e, vxkey_tab);
        }
        ASSERT_TRUE(e.scrollBar.head.isOpen);
        EXPECT_TRUE(edit == paste ? e.scrollBar.verticalShown : e.scrollBar.horizontalShown);
        EXPECT_NE(parent.pixel(x, y), before);
        EXPECT_FALSE(e.barUnpainted);
    }
}

// ---- the text store ------------------------------------------------------------------------

TEST_F(Editor, TextReadsBackAsItWasSet)
{
    struct Case {
        const char* options;
        std::string text, expected;
    };
    const Case cases[] = {
        {"", "a\nb", "a\nb\n"},
        {"", "", "\n"},
        {"", "a\n\n\n", "a\n"},
        {"", "a\r\nb\r\n", "a\nb\n"},   // CR before LF is dropped
        {"", "  a  \n\n b", "  a\n\n b\n"},
        // wordbreak: a line without a hard break continues after a blank
        {"wordbreak", "Hallo\nWelt", "Hallo Welt \n"},
        {"wordbreak", "Hallo\xFF\nWelt", "Hallo\xFF Welt \n"},   // ÿ is a letter, no break
        {"", "\xFF\xFF", "\xFF\xFF\n"},
        {"wordbreak", "\nHallo", "Hallo \n"},   // nothing before the first line: no blank
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options + std::string(" / ") + c.text);
        vxEdit e;
        ASSERT_TRUE(e.open("xs=300,ys=100,%s", c.options));
        e.setText(c.text);
        EXPECT_EQ(e.getText(), c.expected);
    }
}

TEST_F(Editor, SetTextGrowsTheGridAndLosesNothing)
{
    vxEdit e;
    ASSERT_TRUE(e.openText("lines=3,columns=10"));
    vxtest_fired fired;
    fired.listen(&e.head);
    std::string text;
    for (int i = 0; i < 50; i++)
        text += "line " + std::to_string(i) + "\n";
    std::string longLine(20000, 'q');
    longLine[19999] = 'z';
    text += longLine + "\n";
    e.setCursor(3, 1);
    e.setText(text);
    EXPECT_EQ(e.getText(), text);
    EXPECT_EQ(e.lineCount(), 51);
    EXPECT_EQ(e.getLine(50), longLine);
    EXPECT_GE(e.columns, 20005);
    EXPECT_EQ(fired.count(e.head.codes[0]), 1);   // the main code, once
    EXPECT_EQ(e.cursorColumn, 3);                 // cursor and scroll stay
    EXPECT_EQ(e.cursorLine, 1);
    EXPECT_EQ(e.firstLine, 0);
    EXPECT_TRUE(e.scrollBar.verticalShown);
    EXPECT_TRUE(e.scrollBar.horizontalShown);
    EXPECT_EQ(e.getLine(51), "");
    EXPECT_EQ(e.getLine(-1), "");
}

// ---- editing keys ----------------------------------------------------------------------------

TEST_F(Editor, EditingKeys)
{
    struct Step {
        int key, mods;
    };
    struct Case {
        const char* name;
        const char* options;
        std::string text;
        int column, line;
        std::vector<Step> keys;
        std::string expected;   // the lines, '|' after each, blank lines at the end left off
        int endColumn, endLine;
    };
    constexpr int S = vxmod_shift, C = vxmod_ctrl;
    const Case cases[] = {
        {"backspace over blanks at 4 goes to the tab stop", "", "        abc", 4, 0, {{8, 0}}, "    abc|", 0, 0},
        {"backspace over blanks at 11 deletes 3", "", "           x", 11, 0, {{8, 0}}, "        x|", 8, 0},
        {"backspace after text deletes one", "", "ab  cd", 5, 0, {{8, 0}}, "ab  d|", 4, 0},
        {"backspace at column 0 joins", "", "ab\ncd", 0, 1, {{8, 0}}, "abcd|", 2, 0},
        {"tab at 3 inserts 5", "", "abc", 3, 0, {{9, 0}, {'x', 0}}, "abc     x|", 9, 0},
        {"tab at 8 inserts 8", "", "abcdefgh", 8, 0, {{9, 0}, {'x', 0}}, "abcdefgh        x|", 17, 0},
        {"tab width 4", "tabs=4", "a", 1, 0, {{9, 0}, {'x', 0}}, "a   x|", 5, 0},
        {"enter splits", "", "abcdef", 3, 0, {{10, 0}}, "abc|def|", 0, 1},
        {"enter with autoindent", "autoindent", "    abcdef", 7, 0, {{10, 0}}, "    abc|    def|", 4, 1},
        {"autoindent from the nearest line with text", "autoindent", "  ab\n\nx", 3, 1, {{10, 0}}, "  ab|||x|", 2,
         2},
        {"enter at column 0 does not indent", "autoindent", "    ab", 0, 0, {{10, 0}}, "|    ab|", 0, 1},
        {"up to a shorter line", "", "ab\nabcdef", 5, 1, {{303, 0}}, "ab|abcdef|", 2, 0},
        {"down keeps the column over text", "", "abcdef\nabcdef", 3, 0, {{304, 0}}, "abcdef|abcdef|", 3, 1},
        {"down to an empty line", "", "abcdef\n\nx", 3, 0, {{304, 0}}, "abcdef||x|", 0, 1},
        {"shift end selects, a key replaces it", "", "abc def", 3, 0, {{321, S}, {'X', 0}}, "abcX|", 4, 0},
        {"delete at the text end joins", "", "ab  \ncd", 2, 0, {{322, 0}}, "abcd|", 2, 0},
        {"delete in the text", "", "abcd", 1, 0, {{322, 0}}, "acd|", 1, 0},
        {"delete at the end of the last line", "lines=1", "ab", 2, 0, {{322, 0}}, "ab|", 2, 0},
        {"delete right of the text joins at the text end", "", "ab\ncd", 5, 0, {{322, 0}}, "abcd|", 2, 0},
        {"left at column 0 to the previous text end", "", "abc\nd", 0, 1, {{301, 0}}, "abc|d|", 3, 0},
        {"right at the end passes on", "", "abc", 2, 0, {{302, 0}, {302, 0}, {'x', 0}}, "abc x|", 5, 0},
        {"ctrl right to the next word", "", "abc, def", 1, 0, {{302, C}}, "abc, def|", 5, 0},
        {"ctrl left to the word start", "", "abc def", 6, 0, {{301, C}}, "abc def|", 4, 0},
        {"ctrl left over blanks to the word before", "", "abc def", 4, 0, {{301, C}}, "abc def|", 0, 0},
        {"home and ctrl end", "", "ab\ncdef", 1, 0, {{320, 0}, {321, C}}, "ab|cdef|", 0, 14},
        {"shift down selects across lines", "", "abc\ndef", 1, 0, {{304, S}, {8, 0}}, "aef|", 1, 0},
        {"select all and type", "", "abc\ndef", 1, 1, {{1, 0}, {'z', 0}}, "z|", 1, 0},
        {"carriage return and other keys do nothing", "", "ab", 1, 0, {{13, 0}, {27, 0}, {305, 0}}, "ab|", 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxEdit e;
        ASSERT_TRUE(e.open("xs=400,ys=200,%s", c.options));
        e.setText(c.text);
        e.setCursor(c.column, c.line);
        for (const Step& s : c.keys)
            key(e, s.key, s.mods);
        EXPECT_EQ(lines(e), c.expected);
        EXPECT_EQ(e.cursorColumn, c.endColumn);
        EXPECT_EQ(e.cursorLine, c.endLine);
    }
}

TEST_F(Editor, EditingKeysFireTheChangeCodeAndGreyedEditorsOnlyMove)
{
    vxEdit e;
    ASSERT_TRUE(e.openText("xs=300,ys=100"));
    e.setText("abc");
    e.setCursor(3, 0);
    vxtest_fired fired;
    fired.listen(&e.head);
    const int change = e.head.codes[vxedit_changecode];
    type(e, "x");
    key(e, vxkey_backspace);
    key(e, vxkey_delete);   // at the end of the last line: nothing changes, still fired
    key(e, vxkey_left);
    key(e, 13);
    EXPECT_EQ(fired.count(change), 3);
    EXPECT_EQ(e.getText(), "abc\n");

    e.grey();
    fired.codes.clear();
    e.setCursor(0, 0);
    type(e, "zz");
    key(e, vxkey_delete);
    key(e, vxkey_right);
    EXPECT_EQ(fired.count(change), 0);
    EXPECT_EQ(e.getText(), "abc\n");
    EXPECT_EQ(e.cursorColumn, 1);
}

TEST_F(Editor, WordBreakMovesTheTypedWordToTheNextLine)
{
    vxEdit e;
    ASSERT_TRUE(e.openText("xs=88,ys=100,columns=14,wordbreak"));   // lines break at 14 - 2
    ASSERT_EQ(e.visibleColumns, 14);
    type(e, "Hallo schoen");
    EXPECT_EQ(e.getLine(0), "Hallo");
    EXPECT_EQ(e.getLine(1), "schoen");
    EXPECT_EQ(e.cursorLine, 1);
    EXPECT_EQ(e.cursorColumn, 6);
    type(e, "e Welt");
    EXPECT_EQ(e.getLine(1), "schoene");
    EXPECT_EQ(e.getLine(2), "Welt");
    EXPECT_EQ(e.cursorColumn, 4);
    key(e, vxkey_return);
    type(e, "x");
    EXPECT_EQ(e.getText(), "Hallo schoene Welt\nx \n");
}

TEST_F(Editor, TheLastCellKeepsItsCharacter)
{
    vxEdit e;
    ASSERT_TRUE(e.openText("xs=400,ys=100,lines=2,columns=10"));
    e.setCursor(9, 1);   // the grid's last cell
    type(e, "ab");
    EXPECT_EQ(e.getLine(1), "         ab");
    EXPECT_EQ(e.cursorColumn, 11);

    // A selection from the middle of one line to the last cell of the next.
    e.setText("0123456789\nabcdefghij\nXY");
    const int last = e.columns - 1;
    e.setCursor(2, 0);
    e.anchorColumn = 2;
    e.anchorLine = 0;
    e.selectionActive = true;
    e.endColumn = last;
    e.endLine = 1;
    key(e, vxkey_delete);
    EXPECT_EQ(lines(e), "01|XY|");
    EXPECT_EQ(e.cursorColumn, 2);
}

// ---- mouse -----------------------------------------------------------------------------------

TEST_F(Editor, DoubleClickSelectsAWord)
{
    struct Case {
        int column;
        const char* selected;
    };
    const Case cases[] = {
        {5, "word"},     // an inner letter
        {4, "abc"},      // the first letter after a blank: the word before
        {0, "abc"},
        {11, "x_y"},     // '_' is no separator
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.column);
        vxEdit e;
        ASSERT_TRUE(e.openText("x=20,y=10,xs=300,ys=100"));
        e.setText("abc word; x_y");
        send(e, vxev_leftdouble, cellX(e, c.column), cellY(e, 0));
        EXPECT_EQ(e.selectedText(), c.selected);
        EXPECT_TRUE(e.head.focused);
        send(e, vxev_leftdown, cellX(e, 1), cellY(e, 0));
        send(e, vxev_leftup, cellX(e, 1), cellY(e, 0));
        EXPECT_FALSE(e.hasSelection());
    }
}

TEST_F(Editor, DraggingSelectsAndAFirstClickBelowTheTextGoesToItsEnd)
{
    vxEdit e;
    ASSERT_TRUE(e.openText("x=20,y=10,xs=300,ys=100"));
    e.setText("first\nsecond");
    send(e, vxev_leftdown, cellX(e, 3), cellY(e, 5));   // no focus yet, below the text
    EXPECT_EQ(e.cursorLine, 2);
    EXPECT_EQ(e.cursorColumn, 0);
    send(e, vxev_leftup, cellX(e, 3), cellY(e, 5));

    send(e, vxev_leftdown, cellX(e, 2), cellY(e, 0));
    EXPECT_EQ(parent.count(vxreq_capture), 2);
    send(e, vxev_mousemove, cellX(e, 3), cellY(e, 1));
    send(e, vxev_leftup, cellX(e, 3), cellY(e, 1));
    EXPECT_EQ(e.selectedText(), "rst\nsec");
    EXPECT_EQ(parent.count(vxreq_release), 2);
    key(e, vxkey_backspace);
    EXPECT_EQ(e.getText(), "fiond\n");
}

TEST_F(Editor, TheWheelScrollsThreeLinesAndStopsAtTheBottom)
{
    vxEdit e;
    ASSERT_TRUE(e.openText("xs=300,ys=69"));   // 5 visible lines
    std::string text;
    for (int i = 0; i < 12; i++)
        text += std::to_string(i) + "\n";
    e.setText(text);
    ASSERT_EQ(e.lineCount(), 12);
    vxtest_fired fired;
    fired.listen(&e.head);
    std::vector<int> firsts;
    for (int i = 0; i < 4; i++) {
        send(e, vxev_wheeldown);
        firsts.push_back(e.firstLine);
    }
    EXPECT_EQ(firsts, (std::vector<int>{3, 6, 7, 7}));
    EXPECT_EQ(fired.count(e.scrolledCode), 3);   // only when it moved
    EXPECT_EQ(e.scrollBar.vPos, 100);
    send(e, vxev_wheelup);
    EXPECT_EQ(e.firstLine, 4);
    send(e, vxscroll_vpos, 0);
    EXPECT_EQ(e.firstLine, 0);
    EXPECT_EQ(fired.count(e.scrolledCode), 5);

    // Page keys scroll by the visible lines and take the cursor along, within the grid.
    std::vector<std::pair<int, int>> pages;   // (first line, cursor line)
    for (int k : {vxkey_pagedown, vxkey_pagedown, vxkey_pagedown, vxkey_pageup}) {
        key(e, k);
        pages.emplace_back(e.firstLine, e.cursorLine);
    }
    EXPECT_EQ(pages, (std::vector<std::pair<int, int>>{{5, 5}, {7, 10}, {7, 11}, {2, 6}}));
}

// ---- clipboard ---------------------------------------------------------------------------------

TEST_F(Editor, PasteInsertsTextAsTextNeverAsKeys)
{
    vxEdit e;
    ASSERT_TRUE(e.openText("xs=300,ys=100,autoindent"));
    e.setText("  x");
    e.setCursor(3, 0);
    vxtest_fired fired;
    fired.listen(&e.head);
    // ’ ” « » © arrive; CR before LF and other control bytes are dropped; 0x01 is no
    // select-all; a tab goes to the next tab stop; no indent from autoindent.
    vxllgui_clipboardput("a\x92\x94\xAB\xBB\xA9\x01\x7F\r\nb\tc");
    send(e, vxev_paste);
    EXPECT_EQ(e.getText(), "  xa\x92\x94\xAB\xBB\xA9\nb       c\n");
    EXPECT_FALSE(e.hasSelection());
    EXPECT_TRUE(e.autoIndent);
    EXPECT_EQ(fired.count(e.head.codes[vxedit_changecode]), 10);   // 6 + Enter + b + Tab + c
    EXPECT_EQ(fired.codes.back(), e.head.codes[0]);
}

TEST_F(Editor, ByteFFIsALetterTypedAndPasted)
{
    // ÿ typed and pasted, with and without word break: a character of its line, never a
    // line break or a blank. Enter's break with word break is still one.
    for (const char* options : {"", ",wordbreak"}) {
        SCOPED_TRACE(options);
        vxEdit e;
        ASSERT_TRUE(e.open("x=20,y=10,xs=300,ys=100%s", options));
        const bool wb = *options != 0;
        type(e, "a\xFF");
        vxllgui_clipboardput("\xFF" "b");
        send(e, vxev_paste);
        EXPECT_EQ(e.getLine(0), "a\xFF\xFF" "b");
        EXPECT_EQ(e.cell(0, 1), 0xFF);
        type(e, "\nc");
        EXPECT_EQ(e.getText(), wb ? "a\xFF\xFF" "b\nc \n" : "a\xFF\xFF" "b\nc\n");
    }
}

// A paste goes in at once (its lines too), and leaves the grid, the cursor, the scroll
// position, the bars and the codes as typing its characters one by one does; a long line
// takes a long paste.
TEST_F(Editor, APasteLandsAsTypingItWould)
{
    struct Case {
        std::string text;
        int column, line;
        std::string clip;
        const char* options = "xs=300,ys=100";
    };
    std::string thousand;
    for (int i = 0; i < 1000; i++)
        thousand += "line " + std::to_string(i) + "\n";
    const Case cases[] = {
        {"abcdef", 3, 0, "XYZ  Q"},
        {"ab", 10, 0, "  x  "},                       // behind the line's end: blanks before it
        {"ab", 2, 0, "   "},                          // blanks at the end are no cells
        {"", 0, 0, std::string(300, 'k')},            // the grid widens many times
        {std::string(5000, 'w'), 2500, 0, std::string(3000, 'p') + " q"},
        {"line one\nline two", 4, 0, "1 2\n3 4\t5"},  // line feeds and tabs act as keys between runs
        {thousand, 2, 0, "a\nb\r\n\n\tc\nd"},          // at the top of a long text: the rest moves down
        {thousand, 0, 500, thousand},                 // a long paste in the middle
        {thousand, 3, 999, "x\ny\nz"},                // on the text's last line
        {"a\nb", 1, 1, "1\n2\n3\n4\n5\n6\n7\n8\n9\n10\n11"},  // blank rows below are taken first
        {"a", 0, 0, "\n\n\n", "xs=300,ys=100,lines=3"},  // a fixed grid still grows as typing grows it
        {"", 0, 2, "p\nq", "xs=300,ys=200"},          // below the text, in the blank rows
        {"ab\ncd", 1, 0, "\x01\x7F\r"},                // nothing taken
        {"tabs", 4, 0, "\t\t\n\t", "xs=300,ys=100,tabs=3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.clip.substr(0, 12) + " at " + std::to_string(c.line));
        vxEdit pasted, typed;
        ASSERT_TRUE(pasted.openText(c.options));
        ASSERT_TRUE(typed.openText(c.options));
        for (vxEdit* e : {&pasted, &typed}) {
            e->setText(c.text);
            e->setCursor(c.column, c.line);
        }
        vxtest_fired fired;
        fired.listen(&pasted.head);
        vxllgui_clipboardput(c.clip.c_str());
        send(pasted, vxev_paste);
        typed.head.refreshOn = false;
        int keys = 0;
        for (unsigned char ch : c.clip) {
            if (ch == '\n')
                typed.newline(true);
            else if (ch == '\t' || (ch >= 32 && ch != 127))
                typed.insertChar(ch, false);
            keys += ch == '\n' || ch == '\t' || (ch >= 32 && ch != 127);
        }
        typed.head.refreshOn = true;
        typed.keepCursorVisible();
        EXPECT_EQ(pasted.rows, typed.rows);
        EXPECT_EQ(pasted.columns, typed.columns);
        EXPECT_EQ(pasted.cursorColumn, typed.cursorColumn);
        EXPECT_EQ(pasted.cursorLine, typed.cursorLine);
        EXPECT_EQ(pasted.firstLine, typed.firstLine);
        EXPECT_EQ(pasted.firstColumn, typed.firstColumn);
        EXPECT_EQ(pasted.visibleLines, typed.visibleLines);
        EXPECT_EQ(pasted.visibleColumns, typed.visibleColumns);
        EXPECT_EQ(pasted.scrollBar.verticalShown, typed.scrollBar.verticalShown);
        EXPECT_EQ(pasted.scrollBar.horizontalShown, typed.scrollBar.horizontalShown);
        EXPECT_EQ(fired.count(pasted.head.codes[vxedit_changecode]), keys);
    }
}

// Enter that grows the grid leaves the bars laid out for the lines there are (they were
// laid out one line short, the new last line counted as hidden).
TEST_F(Editor, EnterThatGrowsTheGridLaysTheBarsOutForIt)
{
    vxEdit e;
    ASSERT_TRUE(e.openText("xs=300,ys=100,lines=3"));
    for (int i = 0; i < 12; i++) {
        SCOPED_TRACE(i);
        key(e, vxkey_return);
        int lines = e.visibleLines;
        bool bar = e.scrollBar.verticalShown;
        e.updateScrollBars();
        EXPECT_EQ(lines, e.visibleLines) << e.lineCount();
        EXPECT_EQ(bar, e.scrollBar.verticalShown);
        EXPECT_LT(e.cursorLine, e.firstLine + e.visibleLines);
    }
}

// Pastes of random lines, tabs and control bytes into random grids land as typing them
// does (the growth at the bottom depends on the blank rows there and on the cursor).
TEST_F(Editor, RandomPastesLandAsTypingThemWould)
{
    std::mt19937 rng(5917);
    auto pick = [&](int n) { return (int)(rng() % (unsigned)n); };
    const char pieces[] = {'a', 'b', ' ', ' ', '\n', '\n', '\n', '\t', '\r', '\x01'};
    for (int round = 0; round < 300; round++) {
        SCOPED_TRACE(round);
        std::string text;
        for (int i = pick(40); i > 0; i--)
            text += pieces[pick(sizeof pieces)];
        std::string clip;
        for (int i = pick(60); i > 0; i--)
            clip += pieces[pick(sizeof pieces)];
        std::string options = "xs=" + std::to_string(60 + pick(200)) + ",ys=" + std::to_string(30 + pick(150));
        if (pick(4) == 0)
            options += ",lines=" + std::to_string(1 + pick(12));
        vxEdit pasted, typed;
        ASSERT_TRUE(pasted.openText(options.c_str()));
        ASSERT_TRUE(typed.openText(options.c_str()));
        int line = pick(20), column = pick(15);
        for (vxEdit* e : {&pasted, &typed}) {
            e->setText(text);
            e->setCursor(column, line);
        }
        vxllgui_clipboardput(clip.c_str());
        send(pasted, vxev_paste);
        typed.head.refreshOn = false;
        for (unsigned char ch : clip) {
            if (ch == '\n')
                typed.newline(true);
            else if (ch == '\t' || (ch >= 32 && ch != 127))
                typed.insertChar(ch, false);
        }
        typed.head.refreshOn = true;
        typed.keepCursorVisible();
        ASSERT_EQ(pasted.rows, typed.rows) << options;
        ASSERT_EQ(pasted.columns, typed.columns);
        ASSERT_EQ(pasted.cursorColumn, typed.cursorColumn);
        ASSERT_EQ(pasted.cursorLine, typed.cursorLine);
        ASSERT_EQ(pasted.firstLine, typed.firstLine);
        ASSERT_EQ(pasted.scrollBar.verticalShown, typed.scrollBar.verticalShown);
    }
}

TEST_F(Editor, CopyCutAndTheContextMenusChoices)
{
    vxEdit e;
    ASSERT_TRUE(e.openText("xs=300,ys=100"));
    e.setText("one two\nthree  \nfour");
    e.setCursor(4, 0);
    key(e, vxkey_down, vxmod_shift);
    key(e, vxkey_down, vxmod_shift);
    key(e, vxkey_left, vxmod_shift);
    send(e, vxev_copy);
    EXPECT_STREQ(vxllgui_clipboardget(), "two\r\nthree\r\nfou");

    EXPECT_TRUE(e.contextMenuChoice(true, 1));   // cut
    EXPECT_EQ(e.getText(), "one r\n");
    EXPECT_TRUE(e.contextMenuChoice(false, 1));   // paste
    EXPECT_EQ(e.getText(), "one two\nthree\nfour\n");
    EXPECT_TRUE(e.contextMenuChoice(false, 3));   // select all
    EXPECT_TRUE(e.hasSelection());
    EXPECT_TRUE(e.contextMenuChoice(true, 4));    // the separator: nothing
    EXPECT_TRUE(e.hasSelection());

    vxheadless_clear_records();   // an empty clipboard pastes nothing
    send(e, vxev_paste);
    EXPECT_EQ(e.getText(), "one two\nthree\nfour\n");
}

// ---- painting and the cursor -------------------------------------------------------------------

TEST_F(Editor, PaintsCellsSelectionAndABlinkingCursor)
{
    vxEdit e;
    ASSERT_TRUE(e.openText("x=20,y=10,xs=300,ys=100"));
    e.setText("WWW");
    const int x0 = 22, y0 = 12;
    auto inked = [&](int column, int line) {
        for (int y = 0; y < e.lineHeight; y++)
            for (int x = 0; x < e.cellWidth; x++)
                if (parent.pixel(x0 + column * e.cellWidth + x, y0 + line * e.lineHeight + y) == e.head.textColor)
                    return true;
        return false;
    };
    EXPECT_TRUE(inked(0, 0));
    EXPECT_FALSE(inked(3, 0));
    EXPECT_EQ(parent.pixel(x0 + 20 * 6, y0 + 30), 0xFFFFFF);

    e.setCursor(1, 0);
    key(e, vxkey_right, vxmod_shift);
    EXPECT_EQ(parent.pixel(x0 + 6, y0), e.selectionColor);
    EXPECT_EQ(parent.pixel(x0 + 12, y0), 0xFFFFFF);

    key(e, vxkey_end);   // drops the selection; the cursor behind the text
    EXPECT_EQ(parent.pixel(x0 + 6, y0), 0xFFFFFF);
    send(e, vxev_focusin);
    EXPECT_TRUE(e.cursorEnabled);
    EXPECT_EQ(e.drawnColumn, 3);
    EXPECT_EQ(parent.pixel(x0 + 18, y0 + 5), e.head.textColor);   // the cursor line
    send(e, vxev_timer, vxedit_blinkkey);
    EXPECT_EQ(e.drawnColumn, -1);
    EXPECT_EQ(parent.pixel(x0 + 18, y0 + 5), 0xFFFFFF);
    send(e, vxev_timer, vxedit_blinkkey);
    EXPECT_EQ(e.drawnColumn, 3);
    send(e, vxev_focusout);
    EXPECT_FALSE(e.cursorEnabled);
    EXPECT_EQ(parent.pixel(x0 + 18, y0 + 5), 0xFFFFFF);
}

// ---- callbacks that free the editor --------------------------------------------------------------

TEST_F(Editor, ACallbackMayFreeTheEditorFromAnyCode)
{
    enum Path { typing, setting, pasting, wheel, enterScrolls, select };
    for (int path : {typing, setting, pasting, wheel, enterScrolls, select}) {
        SCOPED_TRACE(path);
        auto* e = new vxEdit;
        ASSERT_TRUE(e->openText("xs=300,ys=69"));
        e->setText("a\nb\nc\nd\ne\nf\ng\nh\n");
        e->setCursor(0, 4);
        vxllgui_clipboardput("xy\nz");
        vxtest_fired fired;
        fired.react = [&](int code) {
            if (code == vxev_beforepaint)
                return;   // the call before a paint draws; it is no fired code
            delete e;
            e = nullptr;
        };
        fired.listen(&e->head);
        int handle = e->head.parentHandle;
        switch (path) {
        case typing: parent.send(handle, vxev_keydown, 'q'); break;
        case setting: e->setText("new"); break;
        case pasting: parent.send(handle, vxev_paste); break;
        case wheel: parent.send(handle, vxev_wheeldown); break;
        case enterScrolls: parent.send(handle, vxev_keydown, vxkey_return); break;
        case select: parent.send(handle, vxev_keydown, vxkey_selectall); break;
        }
        EXPECT_EQ(e, nullptr);
        delete e;
    }
}

// ---- the text rules against a model ------------------------------------------------------------

TEST_F(Editor, RandomEditsMatchTheModel)
{
    std::mt19937 rng(20261214);
    int widened = 0;
    for (int round = 0; round < 40; round++) {
        SCOPED_TRACE(round);
        vxEdit e;
        ASSERT_TRUE(e.openText("xs=120,ys=120"));   // 19 columns, 8 lines
        e.widen(10);   // the horizontal bar from the start: the visible lines stay as they are
        EditModel m;
        m.visible = e.visibleLines;
        m.columns = e.columns;
        const int start = e.columns;
        m.lines.assign((size_t)e.lineCount(), std::string());
        std::string log;
        for (int step = 0; step < 300; step++) {
            int r = (int)(rng() % 100);
            if (r < 45) {
                static const char chars[] = "abc xyz  ,.;";
                char ch = chars[rng() % (sizeof chars - 1)];
                m.type(ch);
                key(e, (unsigned char)ch);
                log += ch;
            } else if (r < 55) {
                m.enter();
                key(e, vxkey_return);
                log += "<ret>";
            } else if (r < 70) {
                m.backspace();
                key(e, vxkey_backspace);
                log += "<bs>";
            } else if (r < 82) {
                m.del();
                key(e, vxkey_delete);
                log += "<del>";
            } else if (r < 88) {
                m.up();
                key(e, vxkey_up);
                log += "<up>";
            } else if (r < 94) {
                m.down();
                key(e, vxkey_down);
                log += "<down>";
            } else {
                if (m.col >= m.textEnd(m.line) + 3)
                    continue;
                m.right();
                key(e, vxkey_right);
                log += "<right>";
            }
            std::vector<std::string> got;
            for (int l = 0; l < e.lineCount(); l++)
                got.push_back(e.getLine(l));
            ASSERT_EQ(got, m.lines) << log;
            ASSERT_EQ(e.cursorLine, m.line) << log;
            ASSERT_EQ(e.cursorColumn, m.col) << log;
            ASSERT_EQ(e.columns, m.columns) << log;   // the grid grows as the rules say
        }
        widened += e.columns > start;
    }
    EXPECT_GT(widened, 5) << "rounds whose grid grew";
}

// ---- focus, disabling and the auto-scroll of a drag ----------------------------------------------

TEST_F(Editor, FocusComesAndGoesAndADisabledEditorTakesNoInput)
{
    vxEdit refusing;
    ASSERT_TRUE(refusing.openText("xs=100,ys=50,nokeyfocus"));
    EXPECT_EQ(send(refusing, vxev_focusin), 0);
    EXPECT_FALSE(refusing.head.focused);

    vxEdit e;
    ASSERT_TRUE(e.openText("y=100,xs=300,ys=100"));
    e.setText("abc");
    parent.requests.clear();
    EXPECT_EQ(send(e, vxev_focusin), 1);
    EXPECT_EQ(send(e, vxev_focusin), 1);
    EXPECT_TRUE(e.head.focused);
    EXPECT_EQ(parent.count(vxreq_show), 1);   // shown once, when the focus came

    send(e, vxev_leftdown, cellX(e, 1), cellY(e, 0));
    EXPECT_TRUE(e.mouseSelecting);
    send(e, vxev_focusout);
    EXPECT_FALSE(e.head.focused);
    EXPECT_FALSE(e.mouseSelecting);
    EXPECT_FALSE(e.head.captured);
    EXPECT_EQ(e.drawnColumn, -1);

    send(e, vxev_disable);
    type(e, "x");
    send(e, vxev_wheeldown);
    EXPECT_EQ(e.getText(), "abc\n");
    send(e, vxev_enable);
    type(e, "x");
    EXPECT_EQ(e.getText(), "axbc\n");
}

TEST_F(Editor, ADragBelowTheAreaScrollsAndTheTimerExtendsTheSelection)
{
    vxEdit e;
    ASSERT_TRUE(e.openText("x=20,y=10,xs=300,ys=69"));   // 5 visible lines
    std::string text;
    for (int i = 0; i < 30; i++)
        text += "line " + std::to_string(i) + "\n";
    e.setText(text);
    send(e, vxev_leftdown, cellX(e, 0), cellY(e, 0));
    send(e, vxev_mousemove, cellX(e, 2), cellY(e, 7));   // below the visible lines
    EXPECT_EQ(e.autoScroll, vxautoscroll_down);
    EXPECT_EQ(e.firstLine, 1);
    EXPECT_EQ(e.cursorLine, 5);
    send(e, vxev_timer, vxedit_blinkkey);   // ten lines further
    EXPECT_EQ(e.cursorLine, 15);
    EXPECT_EQ(e.endLine, 15);
    EXPECT_EQ(e.anchorLine, 0);
    EXPECT_GE(e.firstLine, 11);
    send(e, vxev_leftup, cellX(e, 2), cellY(e, 7));
    EXPECT_EQ(e.autoScroll, vxautoscroll_none);
    send(e, vxev_timer, vxedit_blinkkey);
    EXPECT_EQ(e.cursorLine, 15);
    EXPECT_EQ(e.selectedText().substr(0, 14), "line 0\nline 1\n");
}

TEST_F(Editor, AClosedEditorTakesEveryOperationAndOpensBlank)
{
    vxEdit e;
    e.handleKey('a');
    e.setCursor(5, 5);
    e.newline(true);
    e.backspace();
    e.deleteChar();
    e.selectAll();
    e.deleteSelection();
    vxllgui_clipboardput("p\nq");
    e.paste();
    e.scrollDown(3);
    e.setText("x\ny");
    EXPECT_EQ(e.getText(), "x\ny\n");
    ASSERT_TRUE(e.openText("xs=100,ys=50"));
    EXPECT_EQ(e.getText(), "\n");
    e.close();
    EXPECT_EQ(e.getText(), "\n");
}

TEST_F(Editor, TheUserCallbackHearsOfEveryPaint)
{
    vxEdit e;
    ASSERT_TRUE(e.openText("xs=300,ys=100"));
    vxtest_fired fired;
    fired.listen(&e.head);
    e.paint();
    EXPECT_EQ(fired.count(vxev_beforepaint), 1);
    type(e, "x");   // one line painted
    EXPECT_EQ(fired.count(vxev_beforepaint), 2);
    e.head.refreshOn = false;
    e.paint();
    EXPECT_EQ(fired.count(vxev_beforepaint), 2);
}

// ---- through a window on virtual time --------------------------------------------------------------

TEST(EditorInAWindow, ClicksKeysTabAndTheBlinkArriveThroughTheWindow)
{
    vxplat_start();
    vxcurwin_reset();
    vxredraw_clear();
    {
        vxtest_window w("T,xs=320,ys=240");
        vxEdit e;
        ASSERT_TRUE(e.openText("x=10,y=10,xs=300,ys=200"));
        e.setText("first\nsecond");
        vxtest_click(10 + 2 + 3 * 6 + 1, 10 + 2 + 13 + 1);   // line 1, column 3
        EXPECT_TRUE(e.head.focused);
        EXPECT_EQ(e.cursorLine, 1);
        EXPECT_EQ(e.cursorColumn, 3);
        for (int k : {(int)'X', (int)vxkey_tab, (int)'Y', (int)vxkey_return})
            vxtest_key(k);
        EXPECT_EQ(e.getText(), "first\nsecX    Y\nond\n");   // Tab stays in the editor
        EXPECT_TRUE(e.head.focused);
        // The cursor blinks every 250 ms of virtual time.
        int drawn = 0;
        for (int i = 0; i < 8; i++) {
            vxtest_wait(250);
            drawn += e.drawnColumn >= 0;
        }
        EXPECT_EQ(drawn, 4);
    }
    vxcurwin_reset();
}

TEST(EditorInAWindow, TheRightButtonOpensTheContextMenu)
{
    vxplat_start();
    vxcurwin_reset();
    vxredraw_clear();
    {
        vxtest_window w("T,xs=320,ys=240,noquit");
        vxEdit e;
        ASSERT_TRUE(e.openText("x=10,y=10,xs=300,ys=200"));
        e.setText("abc def");
        // Item centres in the menu's window: 2 + (line + 8) per item, 4 for a separator.
        const int line = vxfont_height(vxgui_defaultfont()) + 8;
        auto right_click = [] {
            vxtest_press(60, 40, vxbutton_right);
            vxtest_release(60, 40, vxbutton_right);
            vxtest_wait(50);
        };
        {
            // Without a selection: Paste | - | Select All.
            vxtest_modal answer({[line] { vxtest_click(30, 2 + line + 4 + line / 2); }});
            right_click();
            EXPECT_TRUE(answer.finished());
        }
        EXPECT_TRUE(e.hasSelection());
        {
            // With one: Cut | Copy | Paste | - | Select All.
            vxtest_modal answer({[line] { vxtest_click(30, 2 + line + line / 2); }});
            right_click();
            EXPECT_TRUE(answer.finished());
        }
        // Select all reaches the grid's last line: every blank line below is copied too.
        const char* clip = vxllgui_clipboardget();
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(std::string(clip).substr(0, 11), "abc def\r\n\r\n");
        e.grey();   // a greyed editor opens no menu
        vxtest_modal none({});
        right_click();
        EXPECT_EQ(vxtest_topwindow(), w.hwnd());
    }
    vxcurwin_reset();
}
