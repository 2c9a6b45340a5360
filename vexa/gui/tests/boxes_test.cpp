// The message, info, input and question boxes end to end on the headless backend, answered
// by injected input from a library timer (the modal-answer helper).
#include "vexa/core/app/codes.h"
#include "vexa/core/app/endcheck.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/app/events.h"
#include "vexa/core/font/font.h"
#include "vexa/core/image/image.h"
#include "vexa/core/image/target.h"
#include "vexa/core/pixmap/pxmap.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/text/text.h"
#include "vexa/core/window/llwindow.h"
#include "vexa/gui/dialogs/boxes.h"
#include "vexa/gui/dialogs/colorchooser.h"
#include "vexa/gui/dialogs/popupmenu.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/modal.h"
#include "vexa/gui/tests/support/queue.h"
#include "vexa/gui/tests/support/window.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/lineinput.h"
#include "vexa/gui/window/window.h"

#include <gtest/gtest.h>

#include <cstring>
#include <cstdlib>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using Steps = std::vector<std::function<void()>>;

struct Boxes : testing::Test {
    vxtest_window page{"seite,x=0,y=0,xs=400,ys=300,noquit"};
    void TearDown() override
    {
        vxinfo_close();
        vxgui_setdefaultfont(-2);
    }
};

// The box's client size, read while it waits.
struct Size {
    int w = 0, h = 0;
    void read()
    {
        vxplat_rect r{};
        vxplat_window_client(vxtest_targetwindow(), &r);
        w = r.w;
        h = r.h;
    }
};

// The black pixels of a rectangle of a window's screen, as offsets from its corner.
std::set<std::pair<int, int>> ink(int win, int x, int y, int w, int h)
{
    std::set<std::pair<int, int>> s;
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++)
            if (vxplat_screen_pixel(win, x + i, y + j) == 0)
                s.insert({i, j});
    return s;
}

// The same for the text drawn wrapped by itself in font, column w.
std::set<std::pair<int, int>> ink_of(const char* text, int font, int w, int h)
{
    vxpxmap pm;
    vxpxmap_init(&pm);
    pm.width = w;
    pm.height = h;
    pm.format = 3;
    vxpxmap_allocate(&pm);
    vxpxmap_clear(&pm, 0xFFFFFF);
    vxtext_drawwrapped(&pm, font, 0, 0, w, h, 0, text, false);
    std::set<std::pair<int, int>> s;
    for (int j = 0; j < h; j++)
        for (int i = 0; i < w; i++)
            if (vxpxmap_getpixel(&pm, i, j) == 0)
                s.insert({i, j});
    vxpxmap_free(&pm);
    return s;
}

TEST_F(Boxes, QuestionsAnswerByButtonReturnAndClose)
{
    // The buttons sit centred at 25 % and 75 % of the 250-pixel box, 40 pixels above its
    // bottom: Yes/Ja around x 62, No/Nein around x 187.
    struct Case {
        const char* what;
        std::function<void()> answer;
        bool result;
    };
    Size s;
    std::vector<Case> cases = {
        {"Return", [] { vxtest_key(vxkey_return); }, true},
        {"Tab to No, then Return", [] { vxtest_key(vxkey_tab); vxtest_key(vxkey_return); }, false},
        {"Tab to No and back, then Return",
         [] {
             vxtest_key(vxkey_tab);
             vxtest_key(vxkey_tab);
             vxtest_key(vxkey_return);
         },
         true},
        {"Tab to No, then Space", [] { vxtest_key(vxkey_tab); vxtest_key(vxkey_space); }, false},
        {"Escape", [] { vxtest_key(vxkey_escape); }, false},
        {"click on No", [&] { vxtest_click(187, s.h - 30); }, false},
        {"click on Yes", [&] { vxtest_click(62, s.h - 30); }, true},
        {"closed", vxtest_close, false},
        {"other keys are swallowed, then Yes",
         [&] {
             vxtest_key('n');
             vxtest_key(vxkey_f2);
             vxtest_click(62, s.h - 30);
         },
         true},
    };
    for (bool german : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (german ? " (Ja/Nein)" : " (Yes/No)"));
            vxtest_modal answer({[&] { s.read(); }, c.answer});
            bool yes = german ? vxaskjanein("Datei %s l\366schen?", "a.txt") : vxaskyesno("Delete %s?", "a.txt");
            EXPECT_EQ(yes, c.result);
            EXPECT_TRUE(answer.finished());
            EXPECT_FALSE(vxplat_window_exists(answer.box));
            EXPECT_EQ(s.w, 250);
            EXPECT_EQ(s.h, 100);   // one short line: the least height
        }
    }
    EXPECT_TRUE(vxrunning());
}

TEST_F(Boxes, AQuestionWithNoAsItsDefaultAnswersNoToReturn)
{
    struct Case {
        const char* what;
        std::function<void()> answer;
        bool result;
    };
    const Case cases[] = {
        {"Return", [] { vxtest_key(vxkey_return); }, false},
        {"Tab to Ja, then Return", [] { vxtest_key(vxkey_tab); vxtest_key(vxkey_return); }, true},
        {"Escape", [] { vxtest_key(vxkey_escape); }, false},
        {"click on Ja", [] { vxtest_click(62, 70); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vxtest_modal answer({c.answer});
        EXPECT_EQ(vxask_text("Soll der Spieler \"Bernd\" gel\366scht werden?", true, true), c.result);
        EXPECT_TRUE(answer.finished());
    }
    // "Nein" carries the default frame, a black line left of the button; "Ja" does not.
    auto framed = [](int box, int from) {
        for (int x = from; x < from + 15; x++)
            if (vxplat_screen_pixel(box, x, 70) == 0)
                return true;
        return false;
    };
    bool ja = true, nein = false;
    vxtest_modal look({[&] {
        ja = framed(vxtest_targetwindow(), 0);
        nein = framed(vxtest_targetwindow(), 125);
        vxtest_key(vxkey_escape);
    }});
    EXPECT_FALSE(vxask_text("L\366schen?", true, true));
    EXPECT_FALSE(ja);
    EXPECT_TRUE(nein);
}

TEST_F(Boxes, KeysTypedAsABoxOpensReachTheBox)
{
    // 'f' asks a question, the keys behind it were typed before the box was there. The
    // watchdog fails the test, and ends the box, should they miss it.
    struct Case {
        std::vector<int> keys;
        bool result;
    };
    const Case cases[] = {
        {{'f', vxkey_tab, vxkey_return}, false},
        {{'f', vxkey_return}, true},
        {{'f', vxkey_escape}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys.size());
        vxtest_typeahead(c.keys);
        ASSERT_EQ(vxevent_wait(), 'f');
        vxtest_modal watchdog({}, 100, 1000);
        EXPECT_EQ(vxaskyesno("Weiter?"), c.result);
        EXPECT_FALSE(watchdog.watchdogFired);
        vxtest_wait(20);   // the release of the key that ended the box reaches the window
        vxtest_queued();
    }
    // Letters typed behind the key that opens the input box are the box's.
    vxtest_typeahead({'n', 'B', 'e', 'r', 'n', 'd', vxkey_return});
    ASSERT_EQ(vxevent_wait(), 'n');
    vxtest_modal watchdog({}, 100, 1000);
    char name[20] = "";
    EXPECT_TRUE(vxinputbox(name, sizeof name, "Name:"));
    EXPECT_STREQ(name, "Bernd");
    vxtest_wait(20);
    vxtest_queued();
    // Keys typed right behind the one that ends a box reach the window's field again.
    vxLineInput field("x=10,y=10,xs=200");
    field.setFocus();
    vxtest_typeahead({'f', vxkey_return, 'x', 'y'});
    ASSERT_EQ(vxevent_wait(), 'f');
    EXPECT_TRUE(vxaskyesno("Weiter?"));
    vxtest_wait(50);
    EXPECT_EQ(field.getText(), "fxy");
    vxtest_queued();
}

// A held key acts once with a box. Return whose press opened a question answers nothing
// with its repeats and its release; Escape, still held when it answered, reaches no
// window after the box with its repeats or its release, also when the box's window lost
// the keyboard with the key still held (the display says so when a box closes). The next
// press of the key acts again.
TEST_F(Boxes, AHeldKeyActsOnceWithABox)
{
    auto keysQueued = [] {
        std::vector<int> keys;
        for (int code : vxtest_queued())
            if ((code & ~vxkey_release) == vxkey_return || (code & ~vxkey_release) == vxkey_escape)
                keys.push_back(code);
        return keys;
    };
    vxtest_inject(vxmsg_keydown, vxvk_return);
    ASSERT_EQ(vxevent_wait(), vxkey_return);
    vxtest_modal answer({[] { vxtest_inject(vxmsg_keydown, vxvk_return, 1); },
                         [] { vxtest_inject(vxmsg_keydown, vxvk_return, 1); },
                         [] { vxtest_inject(vxmsg_keyup, vxvk_return); },
                         [] { vxtest_inject(vxmsg_keydown, vxvk_escape); }});
    EXPECT_FALSE(vxaskyesno("Weiter?"));   // Escape's answer: Return's would have been "Yes"
    EXPECT_TRUE(answer.finished());
    vxtest_target(0);
    vxtest_inject(vxmsg_keyup, vxvk_escape, 1);
    vxtest_inject(vxmsg_keydown, vxvk_escape, 1);
    vxtest_inject(vxmsg_keydown, vxvk_escape, 1);
    vxtest_inject(vxmsg_keyup, vxvk_escape);
    EXPECT_EQ(keysQueued(), std::vector<int>{});
    vxtest_inject(vxmsg_keydown, vxvk_escape);
    vxtest_inject(vxmsg_keyup, vxvk_escape);
    EXPECT_EQ(keysQueued(), (std::vector<int>{vxkey_escape, vxkey_escape + vxkey_release}));
}

TEST_F(Boxes, TheMessageBoxEndsOnOkReturnAndClose)
{
    Size s;
    for (auto end : std::vector<std::function<void()>>{[] { vxtest_key(vxkey_return); },
                                                       [] { vxtest_key(vxkey_escape); },
                                                       [&] { vxtest_click(s.w / 2, s.h - 30); },
                                                       vxtest_close}) {
        vxtest_modal answer({[&] { s.read(); }, end});
        vxmessage("%d files copied.", 3);
        EXPECT_TRUE(answer.finished());
        EXPECT_FALSE(vxplat_window_exists(answer.box));
        EXPECT_EQ(s.w, 250);
        EXPECT_EQ(s.h, vxfont_height(vxgui_defaultfont()) + 80);   // no least height
    }
    EXPECT_TRUE(vxrunning());
}

TEST_F(Boxes, ABoxOpensOverTheMainWindowAndIsItsModalWindow)
{
    // The main window moved off the screen's middle; each box is centred over it.
    int main = vxllgui_mainwindow();
    vxplat_rect m;
    ASSERT_TRUE(vxplat_window_rect(main, &m));
    vxplat_window_setrect(main, 500, 400, m.w, m.h);
    ASSERT_TRUE(vxplat_window_rect(main, &m));
    auto over = [&](int box) {
        vxplat_rect b{};
        vxplat_window_rect(box, &b);
        int dx = (b.x + b.w / 2) - (m.x + m.w / 2), dy = (b.y + b.h / 2) - (m.y + m.h / 2);
        EXPECT_LE(std::abs(dx), 2) << b.x << "," << b.y;
        EXPECT_LE(std::abs(dy), 2) << b.x << "," << b.y;
        EXPECT_EQ(vxplat_window_owner(box), main);
    };
    for (auto open : std::vector<std::function<void()>>{[] { vxmessage("Gespeichert."); },
                                                        [] { vxaskyesno("Weiter?"); },
                                                        [] { char out[20]; vxinputbox(out, "Name?"); },
                                                        [] { vxchoosecolor(0xFF8000, "Farbe"); }}) {
        vxtest_modal answer({[&] { over(vxtest_targetwindow()); }, vxtest_close});
        open();
        EXPECT_TRUE(answer.finished());
    }
    // Kept on the work area when the main window lies at its edge.
    vxplat_window_setrect(main, -300, -200, m.w, m.h);
    vxtest_modal answer({[&] {
                             vxplat_rect b{};
                             vxplat_window_rect(vxtest_targetwindow(), &b);
                             vxplat_display d;
                             vxplat_display_get(&d);
                             EXPECT_EQ(b.x, d.work.x);
                             EXPECT_EQ(b.y, d.work.y);
                         },
                         vxtest_close});
    vxmessage("Am Rand.");
    EXPECT_TRUE(answer.finished());
}

TEST_F(Boxes, ATextHigherThan220PixelsGetsTheWideBox)
{
    // The built-in proportional font is 13 pixels high: 17 lines are 221 pixels.
    ASSERT_EQ(vxfont_height(-2), 13);
    std::string lines17, lines16;
    for (int i = 0; i < 17; i++)
        lines17 += "Zeile\n";
    lines17.pop_back();
    lines16 = lines17.substr(0, lines17.rfind('\n'));
    Size s;
    vxtest_modal tall({[&] { s.read(); }, [] { vxtest_key(vxkey_return); }});
    vxmessage("%s", lines17.c_str());
    EXPECT_EQ(s.w, 560);
    EXPECT_EQ(s.h, 221 + 80);
    vxtest_modal fits({[&] { s.read(); }, [] { vxtest_key(vxkey_return); }});
    vxmessage("%s", lines16.c_str());
    EXPECT_EQ(s.w, 250);
    EXPECT_EQ(s.h, 208 + 80);

    // Exactly 220 pixels stays narrow: a font 20 pixels high, 11 lines.
    int font20 = -1;
    for (int f : {vxfont_arial14(), vxfont_arial16(), vxfont_arial18(), vxfont_arial20(), vxfont_arial22(),
                  vxfont_builtin_9x15(), vxfont_builtin_8x16(), vxfont_builtin_8x8()})
        if (vxfont_height(f) > 0 && 220 % vxfont_height(f) == 0 && font20 == -1)
            font20 = f;
    ASSERT_NE(font20, -1);
    vxgui_setdefaultfont(font20);
    std::string exact;
    for (int i = 0; i < 220 / vxfont_height(font20); i++)
        exact += "Zeile\n";
    exact.pop_back();
    vxtest_modal edge({[&] { s.read(); }, [] { vxtest_key(vxkey_return); }});
    vxmessage("%s", exact.c_str());
    EXPECT_EQ(s.w, 250);
    EXPECT_EQ(s.h, 300);
}

TEST_F(Boxes, TheMessageIsDrawnInTheFontItWasMeasuredIn)
{
    // A tall text in a default font other than the proportional one: the wide box measures
    // in the proportional font, and draws in it too, so the last line is inside the box.
    vxgui_setdefaultfont(vxfont_builtin_9x15());
    std::string text;
    for (int i = 1; i <= 20; i++)
        text += "Zeile " + std::to_string(i) + (i < 20 ? "\n" : "");
    std::set<std::pair<int, int>> shown;
    vxtest_modal answer({[&] { shown = ink(vxtest_targetwindow(), 50, 10, 500, 20 * 13); },
                         [] { vxtest_key(vxkey_return); }});
    vxmessage("%s", text.c_str());
    EXPECT_EQ(shown, ink_of(text.c_str(), -2, 500, 20 * 13));
}

TEST_F(Boxes, APercentSignIsShownAsItStands)
{
    for (int kind = 0; kind < 3; kind++) {
        SCOPED_TRACE(kind);
        std::set<std::pair<int, int>> shown;
        vxtest_modal answer({[&] { shown = ink(vxtest_targetwindow(), 50, 10, 190, 13); },
                             [] { vxtest_key(vxkey_return); }});
        if (kind == 0)
            vxmessagef("100%%");
        else if (kind == 1)
            vxmessagef2("%s", "100%");
        else
            vxmessage_text("100%");
        EXPECT_EQ(shown, ink_of("100%", -2, 190, 13));
        EXPECT_NE(shown, ink_of("100", -2, 190, 13));
    }
}

TEST_F(Boxes, TheInputBoxTakesTypedText)
{
    struct Case {
        const char* what;
        Steps steps;
        bool result;
        const char* text;
    };
    // "Müller" typed: the ü is byte 0xFC.
    auto type = [] {
        for (char ch : std::string("M\xFCller"))
            vxtest_key((unsigned char)ch);
    };
    std::vector<Case> cases = {
        {"typed, Return", {type, [] { vxtest_key(vxkey_return); }}, true, "M\xFCller"},
        {"typed, OK clicked", {type, [] { vxtest_click(62, 120); }}, true, "M\xFCller"},
        {"nothing typed, Return", {[] { vxtest_key(vxkey_return); }}, true, ""},
        {"typed, Cancel clicked", {type, [] { vxtest_click(187, 120); }}, false, ""},
        {"typed, closed", {type, vxtest_close}, false, ""},
        {"typed, Tab to OK, Space", {type, [] { vxtest_key(vxkey_tab); vxtest_key(vxkey_space); }}, true, "M\xFCller"},
        {"typed, Escape", {type, [] { vxtest_key(vxkey_escape); }}, false, ""},
        {"typed, Tab to Cancel, Return",
         {type,
          [] {
              vxtest_key(vxkey_tab);
              vxtest_key(vxkey_tab);
              vxtest_key(vxkey_return);
          }},
         false, ""},
        {"typed, Tab to OK, Return", {type, [] { vxtest_key(vxkey_tab); vxtest_key(vxkey_return); }}, true, "M\xFCller"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Size s;
        Steps steps = c.steps;
        steps.insert(steps.begin(), [&] { s.read(); });
        vxtest_modal answer(steps);
        char out[100] = "old";
        EXPECT_EQ(vxinputbox(out, sizeof out, "Ihr Name (%d Zeichen):", 20), c.result);
        EXPECT_STREQ(out, c.text);
        EXPECT_TRUE(answer.finished());
        EXPECT_EQ(s.w, 250);
        EXPECT_EQ(s.h, 150);
    }

    // Bounded: four bytes take "Mül".
    vxtest_modal four({type, [] { vxtest_key(vxkey_return); }});
    char small[4];
    EXPECT_TRUE(vxinputbox(small, sizeof small, "Name:"));
    EXPECT_STREQ(small, "M\xFCl");
    // The form without a size (the line input's 1023 characters always fit its 1024 bytes).
    vxtest_modal old({type, [] { vxtest_key(vxkey_return); }});
    char room[vxinputbox_outroom];
    EXPECT_TRUE(vxinputbox(room, "Name:"));
    EXPECT_STREQ(room, "M\xFCller");
}

TEST_F(Boxes, TheEndOfTheRunEndsEveryBoxWithItsCancelAnswer)
{
    // The run flag cannot be set again once cleared: each box runs in a process of its own.
    auto quit_during = [](int kind) {
        vxtest_modal answer({[] { vxtest_key('x'); }, [] { vxquit(); }});
        bool result = true;
        if (kind == 0) {
            result = vxaskyesno("Weiter?");
        } else if (kind == 1) {
            char out[20] = "old";
            result = vxinputbox(out, sizeof out, "Name:") || out[0] != 0;
        } else {
            vxmessage("Hallo");
            result = false;
        }
        std::exit(!result && answer.finished() && !vxrunning() ? 0 : 1);
    };
    for (int kind = 0; kind < 3; kind++) {
        SCOPED_TRACE(kind);
        EXPECT_EXIT(quit_during(kind), testing::ExitedWithCode(0), "");
    }
}

// The program's end check (its stop file) ends a box as the end of the run does; a wait
// outside a box does not run it, the program's own loop looks itself.
TEST_F(Boxes, TheProgramsEndCheckEndsABoxAndOnlyABox)
{
    auto run = [] {
        static int calls = 0;
        vxendcheck_set([] {
            calls++;
            return true;
        });
        vxevent_post(77);
        int code = vxevent_wait();
        int before = calls;
        bool yes = vxaskyesno("Weiter?");
        std::exit(code == 77 && before == 0 && calls == 1 && !yes && !vxrunning() ? 0 : 1);
    };
    EXPECT_EXIT(run(), testing::ExitedWithCode(0), "");
}

TEST_F(Boxes, TheInfoBoxStaysUntilClosedOrReplaced)
{
    vxinfo_close();   // nothing shown: nothing happens
    int before = vxwindow_opencount();
    vxinfo("Kopiere %d Dateien ...", 3);
    EXPECT_EQ(vxwindow_opencount(), before + 1);
    int box = vxtest_topwindow();
    vxplat_rect r{};
    vxplat_window_client(box, &r);
    EXPECT_EQ(r.w, 250);
    EXPECT_EQ(r.h, 100);
    EXPECT_NE(vxplat_screen_copies(box), 0);   // it reached the screen before the return
    std::set<std::pair<int, int>> shown = ink(box, 50, 10, 190, 13);
    EXPECT_EQ(shown, ink_of("Kopiere 3 Dateien ...", -2, 190, 13));
    // The caller's page is current again while the box stays.
    vxButton b("OK,x=10,y=10");
    EXPECT_EQ(b.head.parentData, &page.win.page.head);

    vxinfo("100%% fertig");
    EXPECT_EQ(vxwindow_opencount(), before + 1);
    EXPECT_EQ(ink(vxtest_topwindow(), 50, 10, 190, 13), ink_of("100% fertig", -2, 190, 13));
    vxinfo_close();
    EXPECT_EQ(vxwindow_opencount(), before);
    vxinfo_close();
    EXPECT_EQ(vxwindow_opencount(), before);

    // A box still shown at the end is closed by the library's exit functions.
    auto shown_at_exit = [before] {
        vxinfo("Fertig");
        bool shown = vxwindow_opencount() == before + 1;
        vxrunexitfunctions();
        std::exit(shown && vxwindow_opencount() == before ? 0 : 1);
    };
    EXPECT_EXIT(shown_at_exit(), testing::ExitedWithCode(0), "");
}

TEST_F(Boxes, NestedBoxesBringBackTheirOwnParents)
{
    // F12 five times while a question waits opens the about box inside it; each box puts
    // back the parent and graphic target it found.
    vxCurWinSave outer = vxcurwin_save();
    void* outerTarget = vxgraphic_object();
    vxCurWinSave inQuestion{}, afterAbout{};
    void *questionTarget = nullptr, *targetAfterAbout = nullptr;
    std::unique_ptr<vxtest_modal> aboutAnswer;
    int aboutBox = 0;
    vxtest_modal answer({[&] {
                             inQuestion = vxcurwin_save();
                             questionTarget = vxgraphic_object();
                             aboutAnswer = std::make_unique<vxtest_modal>(
                                 Steps{[&] { aboutBox = vxtest_targetwindow(); }, [] { vxtest_key(vxkey_return); }},
                                 400);   // after the five presses
                             for (int i = 0; i < 5; i++)
                                 vxtest_key(vxkey_f12);
                             afterAbout = vxcurwin_save();
                             targetAfterAbout = vxgraphic_object();
                         },
                         [] { vxtest_key(vxkey_return); }});
    EXPECT_TRUE(vxaskyesno("Weiter?"));
    EXPECT_TRUE(aboutAnswer && aboutAnswer->finished());
    EXPECT_NE(aboutBox, 0);
    EXPECT_NE(aboutBox, answer.box);
    EXPECT_NE(inQuestion.object, outer.object);
    EXPECT_EQ(afterAbout.index, inQuestion.index);
    EXPECT_EQ(afterAbout.object, inQuestion.object);
    EXPECT_EQ(targetAfterAbout, questionTarget);
    vxCurWinSave now = vxcurwin_save();
    EXPECT_EQ(now.index, outer.index);
    EXPECT_EQ(now.object, outer.object);
    EXPECT_EQ(vxgraphic_object(), outerTarget);
}

TEST_F(Boxes, ATargetThatEndsDuringTheWaitIsNotBroughtBack)
{
    // A second window's page is the target; a step of the wait deletes that window. After
    // the box no target is current, and drawing through the target functions goes nowhere.
    using Box = std::function<void()>;
    const std::vector<std::pair<const char*, Box>> boxes = {
        {"message", [] { vxmessage("Hallo"); }},
        {"ask", [] { (void)vxaskyesno("Weiter?"); }},
        {"janein", [] { (void)vxaskjanein("Weiter?"); }},
        {"input", [] { char out[20]; (void)vxinputbox(out, sizeof out, "Name:"); }},
        {"menu", [] { vxpopupmenuf("entries=a|b"); }},
    };
    for (const auto& [name, box] : boxes) {
        SCOPED_TRACE(name);
        auto* other = new vxtest_window("andere,x=0,y=0,xs=200,ys=100,noquit");
        ASSERT_EQ(vxgraphic_object(), &other->win.page.head);
        vxtest_modal answer({[&] {
                                 delete other;
                                 other = nullptr;
                             },
                             [] { vxtest_close(); }});
        box();
        EXPECT_TRUE(answer.finished());
        EXPECT_EQ(other, nullptr);
        EXPECT_EQ(vxgraphic_object(), nullptr);
        vxg_setpixel(1, 1, 0);   // was a use after free
        // A target still there is brought back as before.
        vxImage keep("xs=4,ys=4");
        vxtest_modal again({[] { vxtest_close(); }});
        box();
        EXPECT_EQ(vxgraphic_object(), &keep);
    }
}

struct BeforeAnyWait : testing::Test {
    vxtest_window page{"seite,x=0,y=0,xs=400,ys=300,noquit", false};
};

TEST_F(BeforeAnyWait, AMessageBoxIsShownAndAnswered)
{
    // A program that shows a message before it ever waited: the box reaches the screen.
    uint32_t icon = 1;
    int copies = 0;
    vxtest_modal answer({[&] {
                             icon = vxplat_screen_pixel(vxtest_targetwindow(), 10 + 14, 10 + 1);
                             copies = vxplat_screen_copies(vxtest_targetwindow());
                         },
                         [] { vxtest_key(vxkey_return); }});
    vxmessage("Willkommen");
    EXPECT_TRUE(answer.finished());
    EXPECT_GT(copies, 0);
    EXPECT_EQ(icon, 0u);   // the black outline at the top of the icon
}

} // namespace
