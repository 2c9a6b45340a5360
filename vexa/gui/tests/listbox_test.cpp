// The list box: lines, scroll bar, bulk update, sort, clicks, keys and check boxes at
// element level over the recording parent, then end to end through a headless window.
#include "vexa/core/app/events.h"
#include "vexa/core/font/font.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/tests/support/fired.h"
#include "vexa/gui/tests/support/fixture.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/queue.h"
#include "vexa/gui/tests/support/window.h"
#include "vexa/gui/widgets/listbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

struct ListBox : vxtest_fixture {
    void SetUp() override
    {
        vxtest_fixture::SetUp();
        lh = vxfont_height(vxfont_builtin_8x16());
    }
    // A list at (10, 10), 150 wide, with room for five lines.
    std::string five(const char* more = "") const
    {
        return "x=10,y=10,xs=150,ys=" + std::to_string(8 + 5 * lh) + ",font=8x16" + more;
    }
    // The parent position of line i of the visible window, x pixels into the list.
    int lineY(int i) const { return 10 + 4 + i * lh + lh / 2; }
    void click(vxListBox& l, int rx, int ry, int code = vxev_leftdown) { send(l, code, 10 + rx, 10 + ry); }
    std::vector<int> lastOwnScrollBar()
    {
        auto r = parent.of(vxreq_ownscrollbar);
        if (r.empty())
            return {};
        return {int(r.back().a[0]), int(r.back().a[1])};
    }
    int lh = 16;
};

TEST_F(ListBox, TheBarAppearsWhenTheLinesNoLongerFit)
{
    vxListBox l;
    l.openText(five(",entries=a|b|c|d|e").c_str());
    ASSERT_TRUE(l.head.isOpen);
    EXPECT_EQ(l.count, 5);
    EXPECT_EQ(l.visible, 5);
    EXPECT_FALSE(l.barShown);
    EXPECT_EQ(lastOwnScrollBar(), (std::vector<int>{l.head.parentHandle, 0}));

    l.addLine("f%d", 6);
    EXPECT_TRUE(l.barShown);
    EXPECT_TRUE(l.bar.head.isOpen);
    EXPECT_EQ(lastOwnScrollBar(), (std::vector<int>{l.head.parentHandle, 1}));
    EXPECT_EQ(l.bar.vPos, 0);
    EXPECT_EQ(l.bar.vSize, 5 * 100 / 6);
    EXPECT_EQ(l.lines.back(), "f6");

    l.clear();
    EXPECT_FALSE(l.barShown);
    EXPECT_FALSE(l.bar.head.isOpen);
    EXPECT_EQ(l.getSelection(), -1);
    l.close();
    EXPECT_EQ(parent.children_in_use(), 0);   // the bar left with the list
}

TEST_F(ListBox, AnEmptyListPaintsBackgroundAndFrameAndSelectsNothing)
{
    vxListBox l;
    l.openText(five().c_str());
    EXPECT_EQ(l.selected, 0);
    EXPECT_EQ(l.getSelection(), -1);
    char out[8] = "keep";
    EXPECT_EQ(l.getSelectedText(out, sizeof out), 0);
    EXPECT_STREQ(out, "keep");
    EXPECT_EQ(parent.pixel(20, 16), vxcolor_get(vxcolor_white));
    EXPECT_EQ(parent.pixel(8, 40), vxcolor_get(vxcolor_dark));   // the sunken frame, outside
    EXPECT_EQ(parent.pixel(9, 40), vxcolor_get(vxcolor_black));
    EXPECT_EQ(parent.pixel(10, 40), vxcolor_get(vxcolor_white));
}

TEST_F(ListBox, ClicksSelectToggleAndFire)
{
    struct Case {
        const char* name;
        const char* words;
        int code, rx, line;   // the press, x in the list, the visible line (-1: above all)
        int selectedAfter;
        std::vector<int> fired;   // indexes of head.codes
        int checkedLine;          // -1: none
    };
    const int change = vxlistcode_change, right = vxlistcode_right, check = vxlistcode_check;
    const Case cases[] = {
        {"a click selects and fires the change", "", vxev_leftdown, 40, 2, 2, {change}, -1},
        {"on the selected line nothing fires", "", vxev_leftdown, 40, 0, 0, {}, -1},
        {"a double click also fires the main code", "", vxev_leftdouble, 40, 1, 1, {change, 0}, -1},
        {"the right button fires code 5 after the change", "", vxev_rightdown, 40, 2, 2, {change, right}, -1},
        {"below the last line of a short list: the last line", "", vxev_leftdown, 40, 4, 2, {change}, -1},
        {"a box is toggled left of 28 pixels, nothing selected", ",choosebox", vxev_leftdown, 27, 1, 0, {check}, 1},
        {"a double click on a box only toggles", ",choosebox", vxev_leftdouble, 5, 2, 0, {check}, 2},
        {"at 28 pixels the line is selected", ",choosebox", vxev_leftdown, 28, 1, 1, {change}, -1},
        {"read-only ignores clicks", ",readonly", vxev_leftdown, 40, 2, 0, {}, -1},
        {"read-only ignores a double click", ",readonly,choosebox", vxev_leftdouble, 5, 2, 0, {}, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        vxListBox l;
        l.openText(five((std::string(",entries=a|b|c") + c.words).c_str()).c_str());
        vxtest_queued();
        click(l, c.rx, lineY(c.line) - 10, c.code);
        std::vector<int> want;
        for (int i : c.fired)
            want.push_back(l.head.codes[i]);
        EXPECT_EQ(vxtest_queued(), want);
        EXPECT_EQ(l.selected, c.selectedAfter);
        for (int i = 0; i < l.count; i++)
            EXPECT_EQ(l.isChecked(i), i == c.checkedLine) << i;
    }
}

TEST_F(ListBox, ClicksWithNoLineUnderThemDoNothing)
{
    // An empty list that once had lines, with check boxes: no line to toggle.
    vxListBox emptied;
    emptied.openText(five(",entries=a|b,choosebox").c_str());
    emptied.clear();
    click(emptied, 5, 20);
    click(emptied, 40, 20, vxev_leftdouble);
    EXPECT_EQ(vxtest_queued(), std::vector<int>{});

    // A list too low for one line: nothing shown, nothing to click; keys still move
    // the selection without scrolling for ever.
    vxListBox low;
    low.openText("x=10,y=10,xs=150,ys=6,font=8x16,entries=a|b|c,choosebox");
    EXPECT_EQ(low.visible, 0);
    click(low, 5, 3);
    click(low, 40, 3);
    EXPECT_EQ(low.selected, 0);
    EXPECT_FALSE(low.isChecked(0));
    send(low, vxev_keydown, vxkey_down);
    EXPECT_EQ(low.selected, 1);

    // A font with no height lays out lines one pixel high.
    vxListBox flat;
    flat.openText(five(",entries=a|b").c_str());
    flat.head.fontId = 12345;
    flat.clear();
    flat.addLine("x");
    EXPECT_EQ(flat.lineHeight, 1);
    click(flat, 40, 1);
    click(flat, 5, 1);
    EXPECT_EQ(flat.selected, 0);
    vxtest_queued();

    // On the bar's column the click is the bar's.
    vxListBox full;
    full.openText(five(",entries=a|b|c|d|e|f|g").c_str());
    click(full, 150 - 5, lineY(2) - 10);
    EXPECT_EQ(full.selected, 0);
}

TEST_F(ListBox, KeysMoveTheSelectionAlsoReadOnlyAndKeepItInView)
{
    for (const char* words : {"", ",readonly"}) {
        SCOPED_TRACE(words);
        vxListBox l;
        l.openText(five((std::string(",entries=0|1|2|3|4|5|6|7") + words).c_str()).c_str());
        vxtest_queued();
        send(l, vxev_keydown, vxkey_up);   // at the top: nothing
        for (int i = 0; i < 9; i++)
            send(l, vxev_keydown, vxkey_down);
        send(l, vxev_keydown, vxkey_return);
        EXPECT_EQ(l.selected, 7);
        EXPECT_EQ(l.first, 3);
        EXPECT_EQ(l.bar.vPos, 100);
        std::vector<int> want(7, l.head.codes[vxlistcode_change]);
        want.push_back(l.head.codes[0]);
        EXPECT_EQ(vxtest_queued(), want);
        for (int i = 0; i < 7; i++)
            send(l, vxev_keydown, vxkey_up);
        EXPECT_EQ(l.first, 0);
        // The band: drawn on the selected line unless read-only.
        int band = parent.pixel(100, lineY(0));
        EXPECT_EQ(band, *words ? vxcolor_get(vxcolor_white) : vxcolor_get(vxcolor_blue));
    }
}

TEST_F(ListBox, ScrollingByWheelBarCodesAndPages)
{
    vxListBox l;
    l.openText(five().c_str());
    for (int i = 0; i < 12; i++)
        l.addLine("Zeile %d", i);
    send(l, vxev_wheelup);
    EXPECT_EQ(l.first, 0);
    send(l, vxev_wheeldown);
    EXPECT_EQ(l.first, 1);
    l.handleEvent(vxscroll_pagedown);
    EXPECT_EQ(l.first, 6);
    l.handleEvent(vxscroll_pagedown);   // near the end: the last line at the bottom
    EXPECT_EQ(l.first, 7);
    l.handleEvent(vxscroll_linedown);
    EXPECT_EQ(l.first, 7);
    l.handleEvent(vxscroll_pageup);
    EXPECT_EQ(l.first, 2);
    l.handleEvent(vxscroll_pageup);
    EXPECT_EQ(l.first, 0);
    l.handleEvent(vxscroll_vpos, {50});
    EXPECT_EQ(l.first, 3);
    // The text of line first + i is shown on visible line i.
    click(l, 40, lineY(1) - 10);
    EXPECT_EQ(l.getSelectedText(), "Zeile 4");
    l.select(99);
    EXPECT_EQ(l.selected, 11);
    EXPECT_EQ(l.first, 7);
    l.select(-5);
    EXPECT_EQ(l.selected, 0);
    EXPECT_EQ(l.first, 0);
}

TEST_F(ListBox, BulkUpdatePaintsOnlyAtItsEnd)
{
    vxListBox l;
    l.openText(five(",entries=x").c_str());
    int copies = parent.count(vxreq_copy);
    l.beginUpdate();
    for (int i = 0; i < 2500; i++)
        l.addLine("%d", i);
    EXPECT_EQ(parent.count(vxreq_copy), copies);
    EXPECT_FALSE(l.barShown);
    EXPECT_EQ(l.count, 2500);
    EXPECT_EQ(l.capacity, 3000);
    l.endUpdate();
    EXPECT_GT(parent.count(vxreq_copy), copies);
    EXPECT_TRUE(l.barShown);
    EXPECT_EQ(l.selected, -1);   // no focus
    EXPECT_EQ(l.getSelectedText(), "");

    send(l, vxev_focusin);
    l.beginUpdate();
    l.addLine("a");
    l.endUpdate();
    EXPECT_EQ(l.selected, 0);
}

TEST_F(ListBox, AScrollReportDuringABulkUpdateKeepsTheLinesInside)
{
    // The bar reports a position while the list is refilled: fewer lines than it shows.
    for (const char* more : {"", ",choosebox"}) {
        SCOPED_TRACE(more);
        vxListBox l;
        l.openText(five(more).c_str());
        for (int i = 0; i < 12; i++)
            l.addLine("Zeile %d", i);
        l.handleEvent(vxscroll_pagedown);
        ASSERT_EQ(l.first, 5);
        l.beginUpdate();
        l.addLine("a");
        l.addLine("b");
        l.handleEvent(vxscroll_vpos, {50});
        EXPECT_EQ(l.first, 0);
        click(l, 10, lineY(0) - 10);   // the first line, where a check box would be
        if (*more)
            EXPECT_EQ(l.checks[0], 1);
        else
            EXPECT_EQ(l.selected, 0);
        click(l, 40, lineY(4) - 10);   // no line there
        EXPECT_LE(l.selected, 1);
        l.endUpdate();
        EXPECT_EQ(l.count, 2);
    }
}

TEST_F(ListBox, AClosedListTakesLinesWithoutBarOrPaint)
{
    // Never opened, and closed: lines are kept, nothing is painted and no bar is made.
    vxListBox never;
    for (int i = 0; i < 12; i++)
        never.addLine("Zeile %d", i);
    EXPECT_EQ(never.count, 12);
    EXPECT_FALSE(never.barShown);

    vxListBox l;
    l.openText(five().c_str());
    l.close();
    int copies = parent.count(vxreq_copy);
    for (int i = 0; i < 12; i++)
        l.addLine("Zeile %d", i);
    l.select(7);
    l.clear();
    l.beginUpdate();
    l.addLine("x");
    l.endUpdate();
    EXPECT_FALSE(l.barShown);
    EXPECT_FALSE(l.bar.head.isOpen);
    EXPECT_EQ(parent.count(vxreq_copy), copies);
    EXPECT_EQ(parent.children_in_use(), 0);
}

TEST_F(ListBox, SortIsStableAndCaseBlindAndMovesTheChecks)
{
    vxListBox l;
    l.openText(five(",entries=b|A|a,choosebox").c_str());
    click(l, 5, lineY(0) - 10);   // checks "b"
    click(l, 5, lineY(2) - 10);   // checks "a"
    l.sort();
    EXPECT_EQ(l.lines, (std::vector<std::string>{"A", "a", "b"}));
    EXPECT_FALSE(l.isChecked(0));
    EXPECT_TRUE(l.isChecked(1));
    EXPECT_TRUE(l.isChecked(2));

    vxListBox m;
    m.openText(five(",entries=Bar|bar|BAR|ab|\304pfel|Zebra|b").c_str());  // ",entries=Bar|bar|BAR|ab|Äpfel|Zebra|b"
    m.sort();
    EXPECT_EQ(m.lines, (std::vector<std::string>{"ab", "b", "Bar", "bar", "BAR", "Zebra", "\304pfel"}));  // "Äpfel"

    vxListBox big;
    big.openText(five().c_str());
    big.beginUpdate();
    for (int i = 0; i < 100000; i++)
        big.addLine("%c%05d", 'a' + (i * 7) % 26 - ((i % 2) ? 32 : 0), i);
    big.endUpdate();
    big.sort();
    for (int i = 1; i < big.count; i++) {
        std::string a = big.lines[size_t(i - 1)], b = big.lines[size_t(i)];
        int ca = std::tolower(a[0]), cb = std::tolower(b[0]);
        ASSERT_TRUE(ca < cb || (ca == cb && a.substr(1) < b.substr(1))) << a << " " << b;
    }
}

TEST_F(ListBox, PaintsShadingBandsBoxesAndTheGreyLook)
{
    vxListBox l;
    l.openText(five(",entries=a|b|c,markedlines,choosebox").c_str());
    click(l, 5, lineY(1) - 10);
    send(l, vxev_keydown, vxkey_down);   // selects line 1
    int s1 = lineY(1) - lh / 2;           // the top of line 1
    EXPECT_EQ(parent.pixel(100, lineY(0)), 0xEDF3FE);   // even line shaded
    EXPECT_EQ(parent.pixel(100, lineY(1)), 0x3D80DF);   // the strong band
    EXPECT_EQ(parent.pixel(100, lineY(2)), 0xEDF3FE);
    EXPECT_EQ(parent.pixel(11, lineY(1)), vxcolor_get(vxcolor_white));   // the band starts at x + 2
    // The box of line 1 with its tick: 13 x 13 at (x + 3, centred), the tick 2 pixels in.
    int by = s1 + (lh - 13) / 2;
    EXPECT_EQ(parent.pixel(13, by), vxcolor_get(vxcolor_dark));
    EXPECT_EQ(parent.pixel(15 + 6, by + 2 + 3), 0x000000);   // a pixel of the tick
    EXPECT_EQ(parent.pixel(15 + 1, by + 2 + 1), vxcolor_get(vxcolor_white));
    l.grey();
    EXPECT_EQ(parent.pixel(15 + 1, by + 2 + 1), vxcolor_get(vxcolor_grey));
    EXPECT_EQ(parent.pixel(15 + 6, by + 2 + 3), vxcolor_get(vxcolor_textgrey));
}

TEST_F(ListBox, AStepRepaintsTwoLinesWithTheSamePixelsAsAFullPaint)
{
    for (const char* words : {"", ",markedlines,choosebox", ",readonly", ",grey"}) {
        SCOPED_TRACE(words);
        vxListBox l;
        l.openText(five((std::string(",entries=Ahorn|Birke|Esche|Linde|Ulme|Zeder|Kiefer") + words).c_str()).c_str());
        auto snapshot = [&] {
            std::vector<int> px;
            for (int y = 6; y < 16 + 5 * lh; y++)
                for (int x = 6; x < 164; x++)
                    px.push_back(parent.pixel(x, y));
            return px;
        };
        const std::pair<int, int> steps[] = {
            {vxev_keydown, vxkey_down}, {vxev_keydown, vxkey_down}, {vxev_keydown, vxkey_up}, {vxev_leftdown, 4}};
        for (auto [code, a1] : steps) {
            if (code == vxev_leftdown)
                click(l, 40, lineY(a1) - 10);
            else
                send(l, code, a1);
            std::vector<int> stepped = snapshot();
            l.paint();
            EXPECT_EQ(stepped, snapshot()) << "after " << code << " " << a1;
        }
    }
}

TEST_F(ListBox, FreedOrClosedInItsOwnCallback)
{
    struct Path {
        const char* name;
        const char* words;
        int code, a1, rx, line;
    };
    const Path paths[] = {
        {"change by click", "", vxev_leftdown, 0, 40, 1},
        {"double click", "", vxev_leftdouble, 0, 40, 0},
        {"right click", "", vxev_rightdown, 0, 40, 0},
        {"check box", ",choosebox", vxev_leftdown, 0, 5, 1},
        {"key down", "", vxev_keydown, vxkey_down, 0, 0},
        {"Enter", "", vxev_keydown, vxkey_return, 0, 0},
    };
    for (const Path& p : paths) {
        for (bool del : {true, false}) {
            SCOPED_TRACE(testing::Message() << p.name << (del ? " freed" : " closed"));
            auto l = std::make_unique<vxListBox>();
            l->openText(five((std::string(",entries=a|b|c") + p.words).c_str()).c_str());
            vxtest_fired fired;
            fired.listen(&l->head);
            fired.react = [&](int) {
                if (del)
                    l.reset();
                else
                    l->close();
            };
            int handle = l->head.parentHandle;
            parent.send(handle, p.code, p.code == vxev_keydown ? p.a1 : 10 + p.rx, lineY(p.line));
            EXPECT_EQ(fired.codes.size(), 1u);
            if (!del) {
                EXPECT_FALSE(l->head.isOpen);
            }
        }
    }
}

// ---- end to end ---------------------------------------------------------------------------

std::vector<int> only(const std::vector<int>& codes, const vxListBox& l)
{
    std::vector<int> out;
    for (int c : codes)
        if (std::find(std::begin(l.head.codes), std::end(l.head.codes), c) != std::end(l.head.codes))
            out.push_back(c);
    return out;
}

TEST(ListBoxWindow, TabDownThirtyTimesAndEnterChooseLineThirty)
{
    vxtest_window w("test,xs=320,ys=240");
    vxListBox l;
    l.openText("x=20,y=20,xs=200,ys=180,font=8x16");
    for (int i = 0; i < 100; i++)
        l.addLine("Eintrag %d", i);
    vxtest_wait(200);
    w.drain();
    std::vector<int> fired;   // taken after every key: the queue holds only so many codes
    auto key = [&](int code) {
        vxtest_key(code);
        for (int c : only(w.drain(), l))
            fired.push_back(c);
    };
    key(vxkey_tab);
    for (int i = 0; i < 30; i++)
        key(vxkey_down);
    key(vxkey_return);
    vxtest_wait(200);
    EXPECT_EQ(l.getSelection(), 30);
    std::vector<int> want(30, l.head.codes[vxlistcode_change]);
    want.push_back(l.head.codes[0]);
    EXPECT_EQ(fired, want);
    // The band on the screen: the selected line is the last visible one.
    int lh = l.lineHeight, row = 30 - l.first;
    EXPECT_EQ(row, l.visible - 1);
    int blue = vxcolor_get(vxcolor_blue);
    EXPECT_EQ(int(w.screen(190, 20 + 4 + row * lh + lh / 2)), blue);
    EXPECT_NE(int(w.screen(190, 20 + 4 + (row - 1) * lh + lh / 2)), blue);
    EXPECT_NE(int(w.screen(190, 20 + 4 + 0 * lh + lh / 2)), blue);
}

TEST(ListBoxWindow, LinesAddedAfterTheWindowOpenedReachTheScreen)
{
    // Filled before the first wait: the window's first full repaint shows the lines, and a
    // list filled later shows them too although other repaints came between.
    for (bool shown : {false, true}) {
        SCOPED_TRACE(shown);
        vxtest_window w("test,xs=320,ys=240", shown);
        vxListBox l;
        l.openText("x=20,y=20,xs=200,ys=120,font=8x16");
        for (int i = 0; i < 3; i++)
            l.addLine("Eintrag %d", i);
        vxtest_wait(1);
        if (shown)
            w.win.redraw();   // another copy of the window before the list's repaint
        vxtest_wait(300);
        int ink = 0;
        for (int y = 20 + 4; y < 20 + 4 + l.lineHeight; y++)
            for (int x = 24; x < 120; x++)
                ink += int(w.screen(x, y)) == vxcolor_get(vxcolor_text);
        EXPECT_GT(ink, 20) << "the first line's text";
    }
}

TEST(ListBoxWindow, TheBarShowsOnScreenWhenTheListGrowsPastFullAndScrolls)
{
    vxtest_window w("test,xs=320,ys=240");
    vxListBox l;
    l.openText("x=20,y=20,xs=200,ys=72,font=8x16,entries=0|1|2|3");
    vxtest_wait(250);
    int barX = 20 + 200 - 8;
    uint32_t before = w.screen(barX, 50);
    EXPECT_EQ(int(before), vxcolor_get(vxcolor_white));
    l.addLine("4");
    vxtest_wait(250);
    EXPECT_NE(w.screen(barX, 50), before);   // the track or thumb is there now
    EXPECT_EQ(l.first, 0);
    // The bar's down arrow scrolls one line; the wheel needs the focus.
    vxtest_click(barX, 20 + 72 - 5);
    EXPECT_EQ(l.first, 1);
    vxtest_click(40, 30);
    vxtest_wheel(40, 30, 1);
    EXPECT_EQ(l.first, 0);
}

} // namespace
