// The combo box: entries and their bounds, keys and wheel, painting, the drop-down list at
// element level over the recording parent, then the list window end to end.
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/font/font.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/window/llwindow.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/tests/support/fired.h"
#include "vexa/gui/tests/support/fixture.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/queue.h"
#include "vexa/gui/tests/support/window.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/combobox.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using ComboBox = vxtest_fixture;

// Three entries in a box 120 pixels wide with the built-in 8x16 font; most cases below append
// further options to this string through with().
const char* const three = "x=10,y=10,xs=120,font=8x16,entries=Rot|Gr\374n|Blau";

// Appends text directly to the base options, so text without a leading comma (as in the fourth
// case below) becomes part of the last entry rather than a separate option.
std::string with(const char* more)
{
    return std::string(three) + more;
}

TEST_F(ComboBox, OpensWithItsEntriesAndAStartKeptWithinThem)
{
    struct Case {
        const char* more;
        int selected;
        bool noButton, right;
    };
    // The start is clamped into the entries: 7 becomes the last index 2 and -3 becomes 0, while 1
    // is kept as given.
    const Case cases[] = {
        {",start=1", 1, false, false},
        {",start=7", 2, false, false},
        {",start=-3", 0, false, false},
        {"|NoButtonPlease,right", 0, true, true},   // found inside an entry too
        {",align=right", 0, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.more);
        vxComboBox cb;
        ASSERT_TRUE(cb.openText(with(c.more).c_str()));
        EXPECT_EQ(cb.getIndex(), c.selected);
        EXPECT_EQ(cb.noButton, c.noButton);
        EXPECT_EQ(cb.rightAlign, c.right);
        // The head's height is the font height plus 4: with the 8x16 font, 16 + 4 = 20.
        EXPECT_EQ(cb.head.geometry.ys, vxfont_height(vxfont_builtin_8x16()) + 4);
        // The button is a square as wide as the box is high, at the right edge: buttonX = 120 - 20
        // = 100, measured from the box's left edge.
        EXPECT_EQ(cb.buttonX, 120 - cb.head.geometry.ys);
    }
    // With no entries the start of 4 is clamped to 0, the text is empty, and select(3) has nothing
    // to select, so the index stays 0.
    vxComboBox none;
    none.openText("x=1,y=1,xs=50,start=4");
    EXPECT_EQ(none.getIndex(), 0);
    EXPECT_EQ(none.getText(), "");
    none.select(3);
    EXPECT_EQ(none.getIndex(), 0);
}

TEST_F(ComboBox, EntriesAreBoundedAndFoundByText)
{
    vxComboBox cb;
    cb.openText("x=10,y=10,xs=120");
    std::string longText(80, 'x');
    // 105 adds, of which entry 3 carries 80 extra characters; adds beyond maxEntries are dropped,
    // and setIndex(500) below shows that the last valid index is 99.
    for (int i = 0; i < 105; i++)
        cb.addEntry("%d%s", i, i == 3 ? longText.c_str() : "");
    EXPECT_EQ(cb.count, vxComboBox::maxEntries);
    // Entry 3 is cut to 59 characters: its number plus 58 of the 80 x's.
    EXPECT_EQ(std::string(cb.entries[3]), "3" + std::string(58, 'x'));
    EXPECT_EQ(std::string(cb.entries[99]), "99");
    cb.selectText("42");
    EXPECT_EQ(cb.getIndex(), 42);
    // A text that matches no entry leaves the selection where it was.
    cb.selectText("nicht da");
    EXPECT_EQ(cb.getIndex(), 42);
    char out[4];
    // The 4-byte buffer holds "42" and its terminator.
    cb.getText(out, sizeof out);
    EXPECT_STREQ(out, "42");
    // An index past the end is clamped to count - 1, here 99.
    cb.setIndex(500);
    EXPECT_EQ(cb.getIndex(), 99);
    cb.clearEntries();
    EXPECT_EQ(cb.count, 0);
    EXPECT_EQ(cb.getText(), "");
    EXPECT_EQ(vxtest_queued(), std::vector<int>{});   // the program's changes fire nothing
}

TEST_F(ComboBox, WheelAndKeysChooseAtOnceAndFireEvenWithoutAChange)
{
    struct Case {
        std::vector<std::pair<int, int>> steps;   // event, key
        int selected, fires;
    };
    // Each wheel or arrow step fires the box's first code, even when the index cannot move: a
    // wheel up at 0 fires once, and Down, Up, Up goes 1, 0, 0 with three fires. A plain letter key
    // and a key-up of Down neither move the index nor fire.
    const Case cases[] = {
        {{{vxev_wheelup, 0}}, 0, 1},
        {{{vxev_wheeldown, 0}, {vxev_wheeldown, 0}, {vxev_wheeldown, 0}}, 2, 3},
        {{{vxev_keydown, vxkey_down}, {vxev_keydown, vxkey_up}, {vxev_keydown, vxkey_up}}, 0, 3},
        {{{vxev_keydown, 'a'}, {vxev_keyup, vxkey_down}}, 0, 0},
    };
    for (const Case& c : cases) {
        vxComboBox cb;
        cb.openText(three);
        // Every case focuses the box before its steps are sent.
        send(cb, vxev_focusin);
        for (auto [code, key] : c.steps)
            send(cb, code, key);
        EXPECT_EQ(cb.getIndex(), c.selected);
        EXPECT_EQ(vxtest_queued(), std::vector<int>(size_t(c.fires), cb.head.codes[0]));
    }
}

TEST_F(ComboBox, ReturnOpensTheListAndChoosesTheHighlight)
{
    vxComboBox cb;
    cb.openText(with(",start=1").c_str());
    send(cb, vxev_focusin);
    // Return opens the list with the current selection (1) highlighted.
    send(cb, vxev_keydown, vxkey_return);
    ASSERT_TRUE(cb.dropDownOpen);
    EXPECT_TRUE(cb.dropDown.head.isOpen);
    EXPECT_EQ(cb.highlighted, 1);
    // While the list is open, its platform window holds the mouse capture.
    EXPECT_EQ(vxplat_getcapture(), cb.dropDown.platformWindow.hwnd);
    send(cb, vxev_keydown, vxkey_down);
    send(cb, vxev_keydown, vxkey_down);   // stops at the last entry
    EXPECT_EQ(cb.highlighted, 2);
    send(cb, vxev_keydown, vxkey_return);   // a choice, as a click on the entry is
    EXPECT_FALSE(cb.dropDownOpen);
    EXPECT_FALSE(cb.dropDown.head.isOpen);
    EXPECT_EQ(vxplat_getcapture(), 0);
    EXPECT_EQ(cb.getIndex(), 2);
    // Closing the list sends the parent exactly one dropdownclosed request.
    EXPECT_EQ(parent.count(vxreq_dropdownclosed), 1);
    EXPECT_EQ(vxtest_queued(), std::vector<int>{cb.head.codes[0]});

    // Opened by a click, nothing highlighted: Up stays at none, Return keeps the choice
    // and chooses nothing.
    send(cb, vxev_leftdown, 20, 15);
    ASSERT_TRUE(cb.dropDownOpen);
    EXPECT_EQ(cb.highlighted, -1);
    send(cb, vxev_keydown, vxkey_up);
    EXPECT_EQ(cb.highlighted, -1);
    send(cb, vxev_keydown, vxkey_return);
    EXPECT_FALSE(cb.dropDownOpen);
    EXPECT_EQ(cb.getIndex(), 2);
    EXPECT_EQ(vxtest_queued(), std::vector<int>{});

    // Escape closes the list with nothing chosen, whatever is highlighted.
    send(cb, vxev_keydown, vxkey_return);
    send(cb, vxev_keydown, vxkey_up);
    send(cb, vxev_keydown, vxkey_escape);
    EXPECT_FALSE(cb.dropDownOpen);
    EXPECT_FALSE(cb.dropDown.head.isOpen);
    EXPECT_EQ(vxplat_getcapture(), 0);
    EXPECT_EQ(cb.getIndex(), 2);
    EXPECT_EQ(vxtest_queued(), std::vector<int>{});
    // Up stops at the first entry.
    send(cb, vxev_keydown, vxkey_return);
    // Four presses of Up from 2 clamp at the first entry rather than going to -1.
    for (int i = 0; i < 4; i++)
        send(cb, vxev_keydown, vxkey_up);
    EXPECT_EQ(cb.highlighted, 0);
    send(cb, vxev_keydown, vxkey_return);
    EXPECT_EQ(cb.getIndex(), 0);
}

TEST_F(ComboBox, TheListIsPlacedUnderTheBoxAndAsWideAsItsWidestEntry)
{
    // The list is placed in screen coordinates: the parent's origin (100, 50) plus the box's (10,
    // 10) gives 110, with the list starting right below the box.
    parent.screenX = 100;
    parent.screenY = 50;
    vxComboBox cb;
    cb.openText("x=10,y=10,xs=40,font=8x16");
    cb.addEntry("Rot");
    cb.addEntry("Sonnenblume");
    cb.addEntry("Sonnenblumen");   // one character wider: widens again
    cb.openDropDown(-1);
    EXPECT_EQ(cb.listX, 110);
    EXPECT_EQ(cb.listY, 60 + cb.head.geometry.ys);
    // The box is only 40 pixels wide, so the list's width comes from its widest entry plus 2, not
    // from the box.
    EXPECT_EQ(cb.listWidth, vxfont_textwidth(vxfont_builtin_8x16(), "Sonnenblumen") + 2);
    // Three rows of 16 pixels plus 4.
    EXPECT_EQ(cb.listHeight, 3 * 16 + 4);
    cb.closeDropDown();
    // An entry only 1 pixel wider than the one that widened the list does not widen it.
    vxComboBox narrow;
    narrow.openText("x=10,y=10,xs=40");
    int font = narrow.head.fontId;
    char thin = 0, wide = 0;
    // Searches printable ASCII for two characters whose widths in the default font differ by
    // exactly 1, so that the two entries below differ in width by exactly 1 pixel.
    for (int c1 = 33; c1 < 127 && !thin; c1++)
        for (int c2 = 33; c2 < 127; c2++)
            if (vxfont_charwidth(font, c2) == vxfont_charwidth(font, c1) + 1) {
                thin = char(c1), wide = char(c2);
                break;
            }
    ASSERT_NE(thin, 0) << "the default font has no two widths 1 pixel apart";
    std::string first = "Sonnenblume" + std::string(1, thin), second = "Sonnenblume" + std::string(1, wide);
    // The first entry must be wider than the 40-pixel box so that the list's width comes from the
    // entries.
    ASSERT_GT(vxfont_textwidth(font, first.c_str()), 40);
    narrow.addEntry("%s", first.c_str());
    narrow.addEntry("%s", second.c_str());
    narrow.openDropDown(-1);
    // The second entry is 1 pixel wider than the first, yet the list keeps the first entry's width
    // plus 2.
    EXPECT_EQ(narrow.listWidth, vxfont_textwidth(font, first.c_str()) + 2);
    narrow.closeDropDown();
}

TEST_F(ComboBox, PaintsFocusButtonAndRightAlignedText)
{
    vxComboBox cb;
    cb.openText(with(",nobutton,right").c_str());
    const vxGeometry& g = cb.head.geometry;
    int white = vxcolor_get(vxcolor_white);
    // Unfocused without a button: the text ends 2 pixels before the right edge.
    int ink = -1;
    // Finds the rightmost column that holds any non-white pixel inside the box.
    for (int x = g.x; x < g.x + g.xs; x++)
        for (int y = g.y; y < g.y + g.ys; y++)
            if (parent.pixel(x, y) != white)
                ink = std::max(ink, x);
    int w = vxfont_textwidth(cb.head.fontId, "Rot");
    // The text ends before the inner 2-pixel margin and starts no further left than its own width
    // allows, so it is right-aligned.
    EXPECT_LT(ink, g.x + g.xs - 2);
    EXPECT_GE(ink, g.x + g.xs - 2 - w);
    // Unfocused, with nobutton, the button's area stays white.
    EXPECT_EQ(parent.pixel(g.x + g.xs - 3, g.y + 1), white);
    // Focused: blue, and the button shows.
    send(cb, vxev_focusin);
    EXPECT_EQ(parent.pixel(g.x + 1, g.y + 1), vxcolor_get(vxcolor_blue));
    // Once focused, the grey button is drawn despite nobutton; losing the focus below turns that
    // area white again.
    EXPECT_EQ(parent.pixel(g.x + cb.buttonX + 3, g.y + 3), vxcolor_get(vxcolor_grey));
    send(cb, vxev_focusout);
    EXPECT_EQ(parent.pixel(g.x + cb.buttonX + 3, g.y + 3), white);
}

TEST_F(ComboBox, CloseWithTheListOpenClosesItAndReleasesTheCapture)
{
    // Covers both ways of ending the box while its list is open: the close event and destruction
    // through the unique_ptr.
    for (bool destroy : {false, true}) {
        auto cb = std::make_unique<vxComboBox>();
        cb->openText(three);
        send(*cb, vxev_leftdown, 20, 15);
        ASSERT_TRUE(cb->dropDownOpen);
        int list = cb->dropDown.platformWindow.hwnd;
        EXPECT_TRUE(vxplat_window_exists(list));
        if (destroy)
            cb.reset();
        else
            send(*cb, vxev_close);
        EXPECT_FALSE(vxplat_window_exists(list));
        EXPECT_EQ(vxplat_getcapture(), 0);
        if (!destroy) {
            EXPECT_FALSE(cb->head.isOpen);
            EXPECT_FALSE(cb->dropDownOpen);
        }
        // No child slot of the recording parent stays in use after either path.
        EXPECT_EQ(parent.children_in_use(), 0);
    }
}

TEST_F(ComboBox, FreedOrClosedInItsOwnCallback)
{
    enum { wheel, keyDown, choose };
    // Each path fires the box's code once while the callback frees or closes the box; afterwards
    // the capture must be released.
    for (int path : {wheel, keyDown, choose}) {
        for (bool del : {true, false}) {
            SCOPED_TRACE(testing::Message() << path << (del ? " freed" : " closed"));
            auto cb = std::make_unique<vxComboBox>();
            cb->openText(three);
            send(*cb, vxev_focusin);
            vxtest_fired fired;
            fired.listen(&cb->head);
            fired.react = [&](int) {
                if (del)
                    cb.reset();
                else
                    cb->close();
            };
            if (path == wheel) {
                send(*cb, vxev_wheeldown);
            } else if (path == keyDown) {
                send(*cb, vxev_keydown, vxkey_down);
            } else {
                send(*cb, vxev_keydown, vxkey_return);
                ASSERT_TRUE(cb->dropDownOpen);
                int hwnd = cb->dropDown.platformWindow.hwnd;
                // Directs the simulated press to the list window; (10, 20) falls on the second
                // row, since rows start 2 pixels down and are 16 high. Target 0 is restored after
                // the press.
                vxtest_target(hwnd);
                vxtest_press(10, 20);
                vxtest_wait(5);
                vxtest_target(0);
            }
            // Exactly one fire of the first recorded code: nothing fires again once the box is
            // gone. If nothing fired at all, count(0) fails this check.
            EXPECT_EQ(fired.count(fired.codes.empty() ? 0 : fired.codes[0]), 1);
            EXPECT_EQ(vxplat_getcapture(), 0);
        }
    }
}

// ---- end to end ---------------------------------------------------------------------------

struct ComboWindow : testing::Test {
    vxtest_window w{"test,xs=320,ys=240"};
    // Drains every code queued by the window but keeps only this box's first code, so codes from
    // other elements do not disturb the comparisons.
    std::vector<int> codesOf(const vxComboBox& cb)
    {
        std::vector<int> out;
        for (int c : w.drain())
            if (c == cb.head.codes[0])
                out.push_back(c);
        return out;
    }
};

TEST_F(ComboWindow, AClickOpensTheListAndAClickOnAnEntryChoosesIt)
{
    vxComboBox cb;
    cb.openText("x=20,y=20,xs=120,font=8x16,entries=Rot|Gr\374n|Blau|Gelb");
    // Virtual time advances 200 ms before the first click.
    vxtest_wait(200);
    vxtest_click(30, 25);
    ASSERT_TRUE(cb.dropDownOpen);
    int list = cb.dropDown.platformWindow.hwnd;
    vxplat_rect r{};
    vxplat_window_client(list, &r);
    EXPECT_EQ(r.w, cb.listWidth);
    // Four rows of 16 plus 4.
    EXPECT_EQ(r.h, 4 * 16 + 4);
    // The pointer over the third entry highlights it, on the list's screen too.
    vxtest_target(list);
    // y = 2 + 2 * 16 + 8 = 42, the middle of the third row.
    vxtest_move(10, 2 + 2 * 16 + 8);
    EXPECT_EQ(cb.highlighted, 2);
    EXPECT_EQ(int(vxplat_screen_pixel(list, 60, 2 + 2 * 16 + 8)), vxcolor_get(vxcolor_blue));
    // The row above the highlight stays white.
    EXPECT_EQ(int(vxplat_screen_pixel(list, 60, 2 + 1 * 16 + 8)), 0xFFFFFF);
    vxtest_click(10, 2 + 2 * 16 + 8);
    vxtest_target(w.hwnd());
    EXPECT_FALSE(cb.dropDownOpen);
    EXPECT_FALSE(vxplat_window_exists(list));
    EXPECT_EQ(cb.getText(), "Blau");
    EXPECT_EQ(codesOf(cb), std::vector<int>{cb.head.codes[0]});

    // A press outside the list closes it and chooses nothing: below it, and beside it at
    // the height of an entry (that entry was chosen). A release outside it leaves it open.
    for (int x : {10, cb.listWidth + 20, -20}) {
        SCOPED_TRACE(x);
        int y = x == 10 ? 200 : 2 + 16 + 8;
        vxtest_click(30, 25);
        ASSERT_TRUE(cb.dropDownOpen);
        vxtest_target(cb.dropDown.platformWindow.hwnd);
        vxtest_release(x, y);
        vxtest_wait(5);
        EXPECT_TRUE(cb.dropDownOpen);
        vxtest_press(x, y);
        vxtest_wait(5);
        vxtest_target(w.hwnd());
        vxtest_release(30, 25);
        vxtest_wait(50);
        EXPECT_FALSE(cb.dropDownOpen);
        EXPECT_EQ(cb.getText(), "Blau");
        EXPECT_EQ(codesOf(cb), std::vector<int>{});
    }
}

TEST_F(ComboWindow, KeysAndWheelThroughTheWindow)
{
    vxComboBox cb;
    cb.openText("x=20,y=20,xs=120,font=8x16,entries=Rot|Gr\374n|Blau|Gelb");
    vxtest_key(vxkey_tab);
    EXPECT_TRUE(cb.head.focused);
    // Down moves the selection from 0 to 1; a wheel step of -1 moves it on to 2 and +1 back to 1,
    // for three fires in all.
    vxtest_key(vxkey_down);
    vxtest_wheel(30, 25, -1);
    EXPECT_EQ(cb.getIndex(), 2);
    vxtest_wheel(30, 25, 1);
    EXPECT_EQ(cb.getIndex(), 1);
    EXPECT_EQ(codesOf(cb), std::vector<int>(3, cb.head.codes[0]));
    // Return opens; the list window has the keyboard now.
    vxtest_key(vxkey_return);
    ASSERT_TRUE(cb.dropDownOpen);
    vxtest_target(cb.dropDown.platformWindow.hwnd);
    vxtest_key(vxkey_down);
    vxtest_key(vxkey_down);
    vxtest_key(vxkey_return);
    vxtest_target(w.hwnd());
    EXPECT_FALSE(cb.dropDownOpen);
    EXPECT_EQ(cb.getText(), "Gelb");
    EXPECT_EQ(codesOf(cb), std::vector<int>{cb.head.codes[0]});
    // Escape in the open list closes it; the choice stays.
    vxtest_key(vxkey_return);
    ASSERT_TRUE(cb.dropDownOpen);
    int list = cb.dropDown.platformWindow.hwnd;
    vxtest_target(list);
    // Up changes only the highlight; Escape then closes the list without choosing.
    vxtest_key(vxkey_up);
    vxtest_key(vxkey_escape);
    vxtest_target(w.hwnd());
    EXPECT_FALSE(cb.dropDownOpen);
    EXPECT_FALSE(vxplat_window_exists(list));
    EXPECT_EQ(cb.getText(), "Gelb");
    EXPECT_EQ(codesOf(cb), std::vector<int>{});
    EXPECT_TRUE(cb.head.focused);   // and the combo box keeps the keyboard
    vxtest_key(vxkey_up);
    EXPECT_EQ(cb.getText(), "Blau");
}

TEST_F(ComboWindow, APageRebuiltWhileTheListIsOpenGoesOnThePage)
{
    auto cb = std::make_unique<vxComboBox>();
    cb->openText("x=20,y=20,xs=120,entries=a|b");
    vxtest_click(30, 25);
    ASSERT_TRUE(cb->dropDownOpen);
    int list = cb->dropDown.platformWindow.hwnd;
    // The program rebuilds its page: the old elements go, new ones come.
    cb.reset();
    EXPECT_FALSE(vxplat_window_exists(list));
    EXPECT_EQ(vxplat_getcapture(), 0);
    vxButton b;
    ASSERT_TRUE(b.openText("Weiter,x=20,y=20"));
    // Elements opened afterwards still attach to the window's page, not to the list window.
    EXPECT_EQ(b.head.parentData, &w.win.page.head);
    vxComboBox again;
    again.openText("x=20,y=60,xs=120,entries=c|d");
    vxtest_click(30, 65);
    ASSERT_TRUE(again.dropDownOpen);
    vxButton c;
    ASSERT_TRUE(c.openText("Noch,x=20,y=100"));   // opened while the list is open
    EXPECT_EQ(c.head.parentData, &w.win.page.head);
    again.close();
}

// The platform's close message (Alt+F4) on the list window: nothing chosen, no quit. In a
// child process, as a quit would clear the run flag for good.
TEST_F(ComboWindow, ClosingTheListWindowChoosesNothingAndDoesNotQuit)
{
    EXPECT_EXIT(
        {
            vxComboBox cb;
            cb.openText("x=20,y=20,xs=120,entries=a|b|c,start=1");
            vxtest_click(30, 25);
            int list = cb.dropDown.platformWindow.hwnd;
            bool ok = cb.dropDownOpen;
            vxplat_msg m;
            m.kind = vxmsg_close;
            m.win = list;
            vxheadless_inject_now(m);
            vxtest_wait(10);
            ok = ok && !cb.dropDownOpen && !vxplat_window_exists(list) && vxplat_getcapture() == 0;
            ok = ok && cb.getIndex() == 1 && codesOf(cb).empty() && vxrunning() && w.win.head.isOpen;
            std::exit(ok ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

} // namespace
