// The pop-up menu end to end on the headless backend: opened over a window, answered by
// injected input from a library timer (the modal-answer helper).
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/font/font.h"
#include "vexa/core/image/target.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/window.h"
#include "vexa/gui/dialogs/popupmenu.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/modal.h"
#include "vexa/gui/tests/support/window.h"
#include "vexa/gui/widgets/button.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Five items, the fourth being the "-" separator; the tests click and read rows by these 1-based
// positions.
constexpr const char* five = "entries=Cut|Copy|Paste|-|Select All";

// Item tops of the five-item menu in the default font: 2, +line+8 each, 4 for "-".
int row(int item)
{
    int line = vxfont_height(vxgui_defaultfont()) + 8;
    int y = 2;
    for (int i = 1; i < item; i++)
        y += i == 4 ? 4 : line;
    // Returns the middle of the item: line/2 below its top, or 2 below it for the 4-pixel
    // separator. If line were 20, row(1) = 12, row(4) = 2 + 60 + 2 = 64 and row(5) = 2 + 60 + 4 +
    // 10 = 76.
    return y + (item == 4 ? 2 : line / 2);
}

// Each test opens its menus over a 400 by 300 page made with noquit; rect carries the menu
// window's rectangle from a step to checks made after the menu has returned.
struct Menu : testing::Test {
    vxtest_window page{"seite,x=0,y=0,xs=400,ys=300,noquit"};
    // The menu's window while a step runs.
    vxplat_rect rect{};
    void remember()
    {
        vxplat_window_rect(vxtest_targetwindow(), &rect);
    }
};

TEST_F(Menu, ReleasesChooseTheItemUnderThePointerOrNothing)
{
    struct Case {
        const char* what;
        std::vector<std::function<void()>> steps;
        int answer;
        const char* text;
    };
    // Each case lists steps run while the menu's loop waits, then the expected answer and copied
    // text. Cancelled menus answer 0 and write an empty string.
    std::vector<Case> cases = {
        {"click on the last item", {[] { vxtest_click(30, row(5)); }}, 5, "Select All"},
        {"click on the separator", {[] { vxtest_click(30, row(4)); }}, 4, "-"},
        {"click on the first item", {[] { vxtest_click(30, row(1)); }}, 1, "Cut"},
        {"pressed inside, released outside",
         {[] {
             // Moving first puts the pointer on item 2, so the press lands inside before the
             // release is made outside.
             vxtest_move(30, row(2));
             vxtest_press(30, row(2));
             vxtest_move(300, 200);
             vxtest_release(300, 200);
         }},
         0, ""},
        {"Escape", {[] { vxtest_move(30, row(2)); }, [] { vxtest_key(vxkey_escape); }}, 0, ""},
        {"a click on the border ring", {[] { vxtest_move(30, row(1)); }, [] { vxtest_click(2, row(1)); }}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // "old" seeds the buffer, so a cancelled menu is seen overwriting it with an empty string.
        char out[100] = "old";
        vxtest_modal answer(c.steps);
        EXPECT_EQ(vxpopupmenu(nullptr, nullptr, out, sizeof out, 50, 60, "%s", five), c.answer);
        EXPECT_STREQ(out, c.text);
        // finished() shows every step ran; the menu window answer.box must be gone before the next
        // case.
        EXPECT_TRUE(answer.finished());
        EXPECT_FALSE(vxplat_window_exists(answer.box));
    }
    EXPECT_TRUE(vxrunning());
}

TEST_F(Menu, TheReleaseOfTheOpeningPressIsIgnored)
{
    // The right button went down on the page and opened the menu under the pointer; its
    // release there, before any press inside, leaves the menu open. Dragging onto an item
    // and releasing there chooses it; so does the next click.
    std::vector<std::function<void()>> steps = {[] {
                                                    // Releasing the right button at y = 0 stands for the
                                                    // end of the press that opened the menu; the
                                                    // expected answer 3 shows it did not close the menu.
                                                    vxtest_move(30, 0);
                                                    vxtest_release(30, 0, vxbutton_right);
                                                },
                                                [] { vxtest_click(30, row(3)); }};
    vxtest_modal answer(steps);
    char out[100];
    EXPECT_EQ(vxpopupmenu(nullptr, nullptr, out, sizeof out, 50, 60, "%s", five), 3);
    EXPECT_STREQ(out, "Paste");
    EXPECT_TRUE(answer.finished());

    // The right button is released over item 2 with no press inside, and that release chooses it.
    vxtest_modal dragged({[] {
        vxtest_move(30, row(2));
        vxtest_release(30, row(2), vxbutton_right);
    }});
    EXPECT_EQ(vxpopupmenu(nullptr, nullptr, out, sizeof out, 50, 60, "%s", five), 2);
}

TEST_F(Menu, ClosingItsWindowChoosesNothingAndDoesNotQuit)
{
    vxtest_modal answer({[] { vxtest_move(30, row(2)); },
                         [] {
                             // A close request for the menu's own window, injected at once.
                             vxplat_msg m;
                             m.kind = vxmsg_close;
                             m.win = vxtest_targetwindow();
                             vxheadless_inject_now(m);
                         }});
    char out[100] = "old";
    EXPECT_EQ(vxpopupmenu(nullptr, nullptr, out, sizeof out, 50, 60, "%s", five), 0);
    EXPECT_STREQ(out, "");
    // The close ended only the menu: the application is still running.
    EXPECT_TRUE(vxrunning());
    EXPECT_FALSE(vxplat_window_exists(answer.box));
}

TEST_F(Menu, SizeAndPlace)
{
    // One short item: at least 80 by 15; x = -1 centres under the last press, never left of 0.
    vxgui_setlastclick(20, 100);
    // The first step records the menu's rectangle while it is still open; Escape then closes it.
    vxtest_modal one({[this] { remember(); }, [] { vxtest_key(vxkey_escape); }});
    EXPECT_EQ(vxpopupmenu(nullptr, nullptr, nullptr, 0, -1, -1, "entries=a"), 0);
    // With the last press at x 20, centring the 80-wide menu would give 20 - 40 = -20, which is
    // held to 0; y is the press's y.
    EXPECT_EQ(rect.x, 0);
    EXPECT_EQ(rect.y, 100);
    EXPECT_EQ(rect.w, 80);
    int line = vxfont_height(vxgui_defaultfont()) + 8;
    // One item is 2 + line + 2 high, but never less than 15.
    EXPECT_EQ(rect.h, std::max(2 + line + 2, 15));

    vxgui_setlastclick(300, 40);
    vxtest_modal centred({[this] { remember(); }, [] { vxtest_key(vxkey_escape); }});
    EXPECT_EQ(vxpopupmenuf("entries=a"), 0);
    EXPECT_EQ(rect.x, 300 - 40);
    vxtest_modal placed({[this] { remember(); }, [] { vxtest_key(vxkey_escape); }});
    // A given x and y place the menu exactly; the item "Max=3" contains an equals sign.
    EXPECT_EQ(vxpopupmenuf("x=%d,entries=Max=3|b,y=%d", 70, 90), 0);
    EXPECT_EQ(rect.x, 70);
    EXPECT_EQ(rect.y, 90);

    // 150 items: the first 100 are shown; the last of them answers 100.
    std::string many = "entries=";
    for (int i = 1; i <= 150; i++)
        many += (i > 1 ? "|" : "") + std::to_string(i);
    // The second step reads rect after remember has filled it, then clicks the middle of the
    // lowest shown item: line/2 above the 2-pixel bottom margin.
    vxtest_modal hundred({[this] { remember(); }, [this, line] { vxtest_click(30, rect.h - 2 - line / 2); }});
    char out[10];
    EXPECT_EQ(vxpopupmenu(nullptr, nullptr, out, sizeof out, 0, 0, "%s", many.c_str()), 100);
    EXPECT_STREQ(out, "100");
    // The height counts only 100 items, so the other 50 are not shown.
    EXPECT_EQ(rect.h, 2 + 100 * line + 2);
}

TEST_F(Menu, TheHighlightFollowsThePointer)
{
    // The menu paints when its loop takes the codes, after each step: every step reads
    // what the step before it did.
    uint32_t light = uint32_t(vxcolor_get(vxcolor_light)), grey = uint32_t(vxcolor_get(vxcolor_grey));
    uint32_t lit2 = 0, lit3 = 0, back2 = 0, sepDark = 0, sepWhite = 0, outside = 0;
    auto at = [](int x, int y) { return vxplat_screen_pixel(vxtest_targetwindow(), x, y); };
    vxtest_modal answer({[] { vxtest_move(30, row(2)); },
                         [&] {
                             // 5 pixels above the middle of item 2, at x 60: inside the
                             // highlighted row.
                             lit2 = at(60, row(2) - 5);
                             // The separator is drawn as a dark line just above a white one at the
                             // row(4) middle.
                             sepDark = at(10, row(4) - 1);
                             sepWhite = at(10, row(4));
                             vxtest_move(30, row(3));
                         },
                         [&] {
                             lit3 = at(60, row(3) - 5);
                             back2 = at(60, row(2) - 5);
                             // With the pointer left of the menu no item is lit, so item 3 goes
                             // back to grey.
                             vxtest_move(-5, row(3));   // out of the menu: no highlight
                         },
                         [&] {
                             outside = at(60, row(3) - 5);
                             vxtest_key(vxkey_escape);
                         }});
    EXPECT_EQ(vxpopupmenu(nullptr, nullptr, nullptr, 0, 50, 60, "%s", five), 0);
    EXPECT_EQ(lit2, light);
    EXPECT_EQ(lit3, light);
    EXPECT_EQ(back2, grey);
    EXPECT_EQ(outside, grey);
    EXPECT_EQ(sepDark, uint32_t(vxcolor_get(vxcolor_dark)));
    EXPECT_EQ(sepWhite, uint32_t(vxcolor_get(vxcolor_white)));
}

struct Asked {
    std::vector<std::pair<int, int>> at;
    // The callback's answer: 1 keeps the menu open, 0 closes it.
    int keepOpen = 1;
};

intptr_t ask(void* data, int code, intptr_t x, intptr_t y, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t, intptr_t)
{
    auto* a = static_cast<Asked*>(data);
    EXPECT_EQ(code, vxev_outsidepopup);
    // Positions arrive offset by the menu's place: (-10, 5) in a menu at (50, 60) reads as (40,
    // 65).
    a->at.push_back({int(x), int(y)});
    return a->keepOpen;
}

TEST_F(Menu, TheCallbackIsAskedOutsideAndMayCloseTheMenu)
{
    Asked asked;
    vxtest_modal answer({[] { vxtest_move(-10, 5); },
                         [&] {
                             // Returning 0 on the next outside move closes the menu.
                             asked.keepOpen = 0;
                             vxtest_move(30, 500);
                         },
                         [] { vxtest_key(vxkey_escape); }});   // not needed: the menu is gone
    char out[20] = "old";
    EXPECT_EQ(vxpopupmenucb(ask, &asked, out, sizeof out, 50, 60, "%s", five), 0);
    ASSERT_EQ(asked.at.size(), 2u);
    EXPECT_EQ(asked.at[0], std::make_pair(50 - 10, 60 + 5));
    EXPECT_EQ(asked.at[1], std::make_pair(50 + 30, 60 + 500));
    EXPECT_STREQ(out, "");
    // The menu closed before the Escape step could run, so the helper never finished.
    EXPECT_FALSE(answer.finished());
}

TEST_F(Menu, OutputIsBoundedAndTextIsNotFormattedTwice)
{
    // 1500 characters followed by format signs; passed as an argument, they are taken as text and
    // not formatted again.
    std::string item(1500, 'x');
    item += "%s%n";
    vxtest_modal answer({[] { vxtest_click(30, row(1)); }});
    std::vector<char> out(1200, '#');
    EXPECT_EQ(vxpopupmenu(nullptr, nullptr, out.data(), 0, 0, "font=5x7,entries=%s", item.c_str()), 1);
    // The copied text is cut to vxpopupmenu_outroom - 1 characters plus the terminator, and the
    // byte after that room is untouched.
    EXPECT_EQ(std::strlen(out.data()), vxpopupmenu_outroom - 1);
    EXPECT_EQ(out[vxpopupmenu_outroom], '#');

    vxtest_modal small({[] { vxtest_click(30, row(5)); }});
    char four[4];
    // A 4-byte buffer holds "Sel" and the terminator.
    EXPECT_EQ(vxpopupmenu(nullptr, nullptr, four, sizeof four, 0, 0, "%s", five), 5);
    EXPECT_STREQ(four, "Sel");

    std::string text;
    vxtest_modal raw({[] { vxtest_click(30, row(1)); }});
    // vxpopupmenu_text takes the option text without formatting, so "100%" keeps its sign and
    // "%s%d" is not expanded.
    EXPECT_EQ(vxpopupmenu_text(nullptr, nullptr, &text, 0, 0, "entries=100%|%s%d"), 1);
    EXPECT_EQ(text, "100%");
}

TEST_F(Menu, TheCallersParentAndTargetComeBack)
{
    // The current window and the graphic target are saved before opening, to be compared
    // afterwards.
    vxCurWinSave before = vxcurwin_save();
    void* target = vxgraphic_object();
    vxtest_modal answer({[] { vxtest_key(vxkey_escape); }});
    vxpopupmenuf("entries=a|b");
    vxCurWinSave after = vxcurwin_save();
    EXPECT_EQ(after.index, before.index);
    EXPECT_EQ(after.object, before.object);
    EXPECT_EQ(vxgraphic_object(), target);
    // A button made after the menu closes must land on the page, showing that the parent came
    // back.
    vxButton b("OK,x=10,y=10");
    EXPECT_EQ(b.head.parentData, &page.win.page.head);
}

} // namespace

namespace {

void open_unanswered()
{
    // The step list is empty, so nothing answers the menu and only the helper's watchdog can end
    // the wait.
    vxtest_modal silent({}, 100, 300);
    vxpopupmenuf("entries=a|b");
}

TEST_F(Menu, TheWatchdogFailsAWaitThatNeverEndsAndEndsIt)
{
    // The watchdog's failure must mention "did not end", and ending the wait must not quit the
    // application.
    EXPECT_NONFATAL_FAILURE(open_unanswered(), "did not end");
    EXPECT_TRUE(vxrunning());
}

} // namespace
