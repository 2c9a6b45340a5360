// The rich-text editor element on a headless window: the focus by click and Tab, keys with
// Shift and Ctrl, the clipboard, read-only mode, the mouse, its bars, the change code, and
// what reaches the screen when it or its page scrolls.
#include "vexa/core/app/events.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/services/desktop.h"
#include "vexa/core/window/llwindow.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/redraw.h"
#include "vexa/gui/richtext/rtfedit.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/tests/support/fired.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/window.h"
#include "vexa/gui/widgets/lineinput.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct RTFEdit : testing::Test {
    void SetUp() override
    {
        vxplat_start();
        vxcurwin_reset();
        vxredraw_clear();
        vxllgui_clipboardput("");
    }
    void TearDown() override { vxcurwin_reset(); }
};

constexpr int change = vxrtfedit_changecode;

// A key typed while Shift or Ctrl (platform key vk) is held.
void key_with(int vk, int code)
{
    vxtest_inject(vxmsg_keydown, vk);
    vxtest_key(code);
    vxtest_inject(vxmsg_keyup, vk);
}

void double_click(int x, int y)
{
    vxtest_click(x, y);
    vxtest_inject(vxmsg_buttondouble, x, y, vxbutton_left);
    vxtest_inject(vxmsg_buttonup, x, y, vxbutton_left);
    vxtest_wait(50);
}

// Where the caret stands at an offset: the middle of its line, in client coordinates
// (the page is not scrolled).
struct Point {
    int x, y, h;
};
Point at(vxRTFEdit& e, int64_t offset)
{
    Point p{};
    e.control.pointOf(offset, &p.x, &p.y, &p.h);
    return p;
}

void type(const char* s)
{
    for (; *s; s++)
        vxtest_key((unsigned char)*s);
}

// The screen's pixels of a rectangle, row by row.
std::vector<uint32_t> block(const vxtest_window& t, int x, int y, int w, int h)
{
    std::vector<uint32_t> v;
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++)
            v.push_back(t.screen(x + i, y + j));
    return v;
}

int dark(const std::vector<uint32_t>& pixels)
{
    int n = 0;
    for (uint32_t p : pixels)
        n += (p & 0xFFFFFF) < 0x404040;
    return n;
}

std::string file_bytes(const std::string& name)
{
    std::ifstream f(name, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
}

TEST_F(RTFEdit, OpensFromItsWords)
{
    vxtest_window t("T,xs=320,ys=240");
    vxRTFEdit plain;
    ASSERT_TRUE(plain.open("x=10,y=10"));
    EXPECT_EQ(plain.head.geometry.xs, 200);
    EXPECT_EQ(plain.head.geometry.ys, 100);
    EXPECT_TRUE(plain.bar.verticalShown);
    EXPECT_TRUE(plain.bar.horizontalShown);   // long lines scroll sideways
    EXPECT_FALSE(plain.readOnly);
    EXPECT_EQ(plain.control.width, 185);
    EXPECT_EQ(plain.control.height, 85);
    EXPECT_STREQ(plain.face, "Arial");
    EXPECT_EQ(plain.points, 10);

    vxRTFEdit wrapped;
    ASSERT_TRUE(wrapped.open("x=10,y=120,xs=150,ys=60,wordbreak, read Only,lines=4"));
    EXPECT_TRUE(wrapped.wordBreak);
    EXPECT_TRUE(wrapped.readOnly);
    EXPECT_TRUE(wrapped.control.readonly());
    EXPECT_FALSE(wrapped.bar.horizontalShown);
    EXPECT_EQ(wrapped.control.height, 60);

    // The pressed frame lies 2 pixels around the rectangle.
    EXPECT_NE(t.screen(8, 8), t.screen(60, 50));
    EXPECT_EQ(t.screen(60, 50), 0xFFFFFFu);

    int handle = plain.head.parentHandle;
    plain.close();
    EXPECT_FALSE(t.win.page.isChild(handle));
    EXPECT_FALSE(plain.control.isopen);
    EXPECT_FALSE(plain.bar.head.isOpen);
}

TEST_F(RTFEdit, ClickAndTabGiveItTheKeys)
{
    vxtest_window t("T,xs=320,ys=240");
    vxLineInput li;
    li.open("x=10,y=10,xs=100");
    vxRTFEdit e;
    e.open("x=10,y=60,xs=200,ys=100");
    vxRTFEdit skipped;
    skipped.open("x=220,y=60,xs=80,ys=50,nokeyfocus");

    vxtest_click(50, 80);
    EXPECT_TRUE(e.head.focused);
    EXPECT_TRUE(e.control.focused());
    EXPECT_EQ(t.win.page.focusedChild, e.head.parentHandle);
    type("ab");
    EXPECT_EQ(e.getText(), "ab");

    vxtest_click(20, 20);   // the line input
    EXPECT_FALSE(e.head.focused);
    EXPECT_FALSE(e.control.focused());
    vxtest_key(vxkey_tab);
    EXPECT_TRUE(e.head.focused);
    EXPECT_TRUE(e.control.focused());
    type("c");
    EXPECT_EQ(e.getText(), "abc");
    EXPECT_EQ(li.getText(), "");

    // A Tab in the editor is its own: a tab character, and the focus stays.
    vxtest_key(vxkey_tab);
    EXPECT_EQ(e.getText(), "abc\t");
    EXPECT_TRUE(e.head.focused);
    EXPECT_FALSE(skipped.head.focused);

    // The program hands the focus over and takes it back.
    skipped.setFocus();
    EXPECT_TRUE(skipped.control.focused());
    EXPECT_FALSE(e.control.focused());
    skipped.releaseFocus();
    EXPECT_FALSE(skipped.control.focused());
    vxtest_key('x');
    EXPECT_EQ(skipped.getText(), "");
}

TEST_F(RTFEdit, KeysAndTheClipboard)
{
    vxtest_window t("T,xs=320,ys=240");
    vxRTFEdit e;
    e.open("x=10,y=10,xs=200,ys=100");
    vxtest_click(50, 30);
    type("a");
    vxtest_key(vxkey_return);
    type("b");
    EXPECT_EQ(e.getText(), "a\nb");
    std::string name = testing::TempDir() + "rtfedit_keys_" + std::to_string(getpid()) + ".txt";
    ASSERT_TRUE(e.saveFile(name.c_str()));
    EXPECT_EQ(file_bytes(name), "a\r\nb");
    std::remove(name.c_str());

    // Ctrl+A, Ctrl+C, then Ctrl+V at the end pastes once (the key comes as a character
    // and as the paste event).
    vxtest_key(vxkey_selectall);
    EXPECT_EQ(e.control.anchor(), 0);
    EXPECT_EQ(e.control.caret(), 3);
    vxtest_key(vxkey_copy);
    key_with(vxvk_control, vxkey_end);
    vxtest_key(vxkey_paste);
    EXPECT_EQ(e.getText(), "a\nba\nb");
    vxtest_key(vxkey_selectall);
    vxtest_key(vxkey_cut);
    EXPECT_EQ(e.getText(), "");
    vxtest_key(vxkey_paste);
    EXPECT_EQ(e.getText(), "a\nba\nb");

    // Ctrl and Shift reach the control: Ctrl+Home to the text's start (Home alone goes to
    // the line's), Shift+End selects to the line's end; Backspace and Delete edit.
    key_with(vxvk_control, vxkey_home);
    EXPECT_EQ(e.control.caret(), 0);
    key_with(vxvk_shift, vxkey_end);
    EXPECT_EQ(e.control.anchor(), 0);
    EXPECT_EQ(e.control.caret(), 1);
    vxtest_key(vxkey_delete);
    EXPECT_EQ(e.getText(), "\nba\nb");
    vxtest_key(vxkey_down);
    vxtest_key(vxkey_end);
    vxtest_key(vxkey_backspace);
    EXPECT_EQ(e.getText(), "\nb\nb");
}

TEST_F(RTFEdit, ReadOnlyTakesNoTypingButReportsMoves)
{
    vxtest_window t("T,xs=320,ys=240");
    vxRTFEdit e;
    e.open("x=10,y=10,xs=200,ys=100,readonly");
    e.insertText("Hallo");   // the program still may
    vxtest_fired fired;
    fired.listen(&e.head);
    vxtest_click(50, 30);
    vxllgui_clipboardput("neu");
    fired.codes.clear();
    for (int k : {(int)'x', (int)vxkey_return, (int)vxkey_backspace, (int)vxkey_delete, (int)vxkey_tab, (int)vxkey_paste,
                  (int)vxkey_cut})
        vxtest_key(k);
    EXPECT_EQ(e.getText(), "Hallo");
    EXPECT_EQ(fired.count(e.head.codes[change]), 0);

    vxtest_key(vxkey_home);
    vxtest_key(vxkey_right);
    EXPECT_EQ(e.control.caret(), 1);
    EXPECT_GE(fired.count(e.head.codes[change]), 1);
    vxtest_key(vxkey_selectall);
    vxtest_key(vxkey_copy);
    EXPECT_STREQ(vxllgui_clipboardget(), "Hallo");
}

TEST_F(RTFEdit, TwoInsertedTextsShowOneAfterTheOther)
{
    vxtest_window t("T,xs=320,ys=240");
    vxRTFEdit e;
    e.open("x=10,y=10,xs=200,ys=100");
    e.insertText("Erste Zeile\r\n");
    e.insertText("zweite Zeile");
    EXPECT_EQ(e.getText(), "Erste Zeile\nzweite Zeile");
    vxtest_wait(200);   // the program's changes are painted within 200 ms
    Point first = at(e, 0), second = at(e, 12);
    EXPECT_GT(second.y, first.y);
    EXPECT_GT(dark(block(t, 12, first.y, 150, first.h)), 20);
    EXPECT_GT(dark(block(t, 12, second.y, 150, second.h)), 20);
}

TEST_F(RTFEdit, TheSelectionHasTheSchemesLookAsInEveryWidget)
{
    vxtest_window t("T,xs=320,ys=240");
    vxRTFEdit e;
    e.open("x=10,y=10,xs=200,ys=100");
    e.insertText("Auswahl");
    e.selectAll();
    vxtest_wait(200);
    auto count = [&](uint32_t colour) {
        int n = 0;
        for (uint32_t p : block(t, 12, 12, 150, 20))
            n += (p & 0xFFFFFF) == colour;
        return n;
    };
    // The scheme's pale selection colour behind its selected-text colour (black), as a
    // list box or a line input shows a selection.
    int band = vxcolor_get(vxcolor_blue), ink = vxcolor_get(vxcolor_textsel);
    EXPECT_GT(count(band), 100);
    EXPECT_GT(count(ink), 20);
    EXPECT_EQ(count(0x3399FF), 0);   // no saturated band of its own
    // A scheme changed meanwhile shows at the next paint.
    int old = band;
    vxcolor_set(vxcolor_blue, 0xFFE080);
    e.requestRedraw();
    vxtest_wait(200);
    EXPECT_GT(count(0xFFE080), 100);
    vxcolor_set(vxcolor_blue, old);
}

TEST_F(RTFEdit, ScrollingThePageMovesTheEditorsPixels)
{
    vxtest_window t("T,xs=320,ys=240,pys=1000");
    vxRTFEdit e;
    e.open("x=20,y=100,xs=200,ys=80");
    e.insertText("Zeile eins\nZeile zwei\nZeile drei");
    vxtest_wait(200);
    std::vector<uint32_t> before = block(t, 17, 97, 207, 87);   // the frame included
    EXPECT_GT(dark(before), 50);
    t.win.page.scrollDown(60);
    vxtest_wait(200);
    EXPECT_EQ(t.win.page.scrollY, 60);
    EXPECT_EQ(block(t, 17, 37, 207, 87), before);
}

TEST_F(RTFEdit, ItsBarsAndTheWheelScrollTheText)
{
    vxtest_window t("T,xs=320,ys=240");
    vxRTFEdit e;
    e.open("x=10,y=10,xs=200,ys=100,wordbreak");
    std::string s;
    for (int i = 0; i < 60; i++)
        s += "Zeile " + std::to_string(i) + "\n";
    e.insertText(s.c_str());
    e.selectNone();
    vxtest_wait(200);
    EXPECT_EQ(e.control.scrollY(), 0);
    EXPECT_EQ(e.bar.vPos, 0);
    int line = at(e, 0).h;
    int top = at(e, 0).y;
    std::vector<uint32_t> second = block(t, 10, top + line, 180, 3 * line);

    vxtest_click(10 + 200 - 7, 10 + 100 - 7);   // the down arrow
    EXPECT_EQ(e.control.scrollY(), line);
    EXPECT_EQ(block(t, 10, top, 180, 3 * line), second);   // the text moved up by one line

    vxtest_click(10 + 200 - 7, 10 + 100 - 20);   // the track below the thumb: a page
    EXPECT_GT(e.control.scrollY(), 3 * line);
    EXPECT_GT(e.bar.vPos, 0);

    // The wheel needs the focus; a click puts the caret, which stays in view.
    vxtest_click(50, top + 2);
    int y = e.control.scrollY();
    vxtest_wheel(50, 50, -1);
    EXPECT_EQ(e.control.scrollY(), y + 3 * line);
    vxtest_wheel(50, 50, 1);
    EXPECT_EQ(e.control.scrollY(), y);

    // The thumb dragged below the track shows the end.
    int thumbX = e.bar.vBarX + 7, thumbY = e.bar.vThumbTop + 3;
    vxtest_drag(thumbX, thumbY, thumbX, 230);
    EXPECT_EQ(e.control.scrollY(), e.control.contentHeight() - (e.control.height - vxrtf_insety));
    EXPECT_FALSE(e.bar.vGrabbed);
    EXPECT_EQ(e.bar.vPos, 100);
}

TEST_F(RTFEdit, TheMouseSelects)
{
    vxtest_window t("T,xs=320,ys=240");
    vxRTFEdit e;
    e.open("x=10,y=10,xs=200,ys=100");
    e.insertText("eins zwei drei");
    vxtest_wait(200);
    Point start = at(e, 0), nine = at(e, 9);
    int mid = start.y + start.h / 2;

    vxtest_drag(start.x + 1, mid, nine.x, mid);
    EXPECT_EQ(e.control.anchor(), 0);
    EXPECT_EQ(e.control.caret(), 9);
    EXPECT_FALSE(e.head.captured);
    EXPECT_FALSE(e.dragging);

    // A drag that leaves the editor keeps selecting while the mouse is held, and ends
    // with the release outside.
    vxtest_wait(50);
    vxtest_move(start.x + 1, mid);
    vxtest_press(start.x + 1, mid);
    EXPECT_TRUE(e.head.captured);
    vxtest_move(300, mid);
    EXPECT_EQ(e.control.caret(), 14);
    vxtest_release(300, 230);
    EXPECT_FALSE(e.head.captured);
    EXPECT_FALSE(e.dragging);

    double_click(at(e, 6).x, mid);
    EXPECT_EQ(e.control.anchor(), 5);
    EXPECT_EQ(e.control.caret(), 9);

    // Shift and a click extend the selection.
    vxtest_click(start.x + 1, mid);
    vxtest_inject(vxmsg_keydown, vxvk_shift);
    vxtest_click(at(e, 4).x, mid);
    vxtest_inject(vxmsg_keyup, vxvk_shift);
    EXPECT_EQ(e.control.anchor(), 0);
    EXPECT_EQ(e.control.caret(), 4);
}

TEST_F(RTFEdit, TheChangeCodeAndTheFormatFollowTheSelection)
{
    vxtest_window t("T,xs=320,ys=240");
    vxRTFEdit e;
    e.open("x=10,y=10,xs=200,ys=100");
    std::string name = testing::TempDir() + "rtfedit_format_" + std::to_string(getpid()) + ".rtf";
    {
        std::ofstream f(name, std::ios::binary);
        f << "{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 normal \\b fett\\b0}";
    }
    vxtest_fired fired;
    fired.listen(&e.head);
    ASSERT_TRUE(e.loadFile(name.c_str()));
    std::remove(name.c_str());
    EXPECT_EQ(e.getText(), "normal fett");
    fired.codes.clear();
    e.control.select(7, 11);
    EXPECT_EQ(fired.count(e.head.codes[change]), 1);
    EXPECT_TRUE(e.bold);
    EXPECT_FALSE(e.italic);
    EXPECT_EQ(e.points, 12);
    EXPECT_STREQ(e.face, "Arial");
    e.selectAll();
    EXPECT_FALSE(e.bold);   // not all of it
    EXPECT_EQ(fired.count(e.head.codes[change]), 2);
    e.setFont("Courier New", 8);
    e.selectNone();
    EXPECT_EQ(e.control.caret(), 0);
    EXPECT_STREQ(e.face, "Courier New");
    EXPECT_EQ(e.points, 8);

    e.clear();
    EXPECT_EQ(e.getText(), "");
    EXPECT_FALSE(e.loadFile("/nonexistent/woerter01.txt"));
}

TEST_F(RTFEdit, FreedOrClosedInItsOwnCallback)
{
    struct Case {
        const char* name;
        std::function<void(vxRTFEdit&)> act;
    };
    const Case cases[] = {
        {"typing", [](vxRTFEdit&) { vxtest_key('x'); }},
        {"click", [](vxRTFEdit&) { vxtest_click(13, 15); }},   // the caret from the end to the start
        {"paste", [](vxRTFEdit&) { vxtest_key(vxkey_paste); }},
        {"select all", [](vxRTFEdit&) { vxtest_key(vxkey_selectall); }},
        {"insertText", [](vxRTFEdit& e) { e.insertText("mehr"); }},
    };
    for (const Case& c : cases) {
        for (bool free : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (free ? " freed" : " closed"));
            vxtest_window t("T,xs=320,ys=240");
            vxllgui_clipboardput("Text");
            auto* e = new vxRTFEdit("x=10,y=10,xs=200,ys=100");
            e->insertText("eins zwei");
            e->setFocus();
            vxtest_fired fired;
            fired.listen(&e->head);
            bool gone = false;
            fired.react = [&](int) {
                if (gone)
                    return;
                gone = true;
                if (free)
                    delete e;
                else
                    e->close();
            };
            c.act(*e);
            EXPECT_TRUE(gone);
            vxtest_wait(300);   // no redraw is left behind for it
            vxtest_click(100, 40);
            if (!free) {
                EXPECT_FALSE(e->head.isOpen);
                delete e;
            }
        }
    }
}

} // namespace
