// The colour chooser end to end on the headless backend, answered by injected keys and
// clicks from a library timer (the modal-answer helper).
#include "vexa/core/app/codes.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/font/font.h"
#include "vexa/core/image/target.h"
#include "vexa/core/platform/headless.h"
#include "vexa/core/platform/window.h"
#include "vexa/gui/dialogs/colorchooser.h"
#include "vexa/gui/dialogs/colorchooser_internal.h"
#include "vexa/gui/element/curwin.h"
#include "vexa/gui/element/globals.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/modal.h"
#include "vexa/gui/tests/support/window.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

namespace {

using Steps = std::vector<std::function<void()>>;

struct ColorChooser : testing::Test {
    // Each test opens a 400 x 300 page window with noquit.
    vxtest_window page{"seite,x=0,y=0,xs=400,ys=300,noquit"};
};

void type(const std::string& text)
{
    // Going through unsigned char keeps bytes above 127 from becoming negative key codes.
    for (unsigned char ch : text)
        vxtest_key(ch);
}

void click_swatch(int gridx, int gridy, int index)
{
    // The index runs row by row: column index % columns and row index / columns, then the click
    // lands at the swatch's centre.
    vxtest_click(gridx + index % vxcolorchooser_columns * vxcolorchooser_cellw + vxcolorchooser_swatchw / 2,
                 gridy + index / vxcolorchooser_columns * vxcolorchooser_cellh + vxcolorchooser_swatchh / 2);
}

void click_basic(int index)
{
    click_swatch(vxcolorchooser_basicx, vxcolorchooser_basicy, index);
}

void click_custom(int index)
{
    click_swatch(vxcolorchooser_customx, vxcolorchooser_customy, index);
}

int field_y(int field)
{
    // Fields 0 to 2 are the red, green and blue up-downs and field 3 is the hex line, spaced
    // fieldstep apart.
    return vxcolorchooser_fieldy + field * vxcolorchooser_fieldstep;
}

// A click on the upper or lower arrow of the red (0), green (1) or blue (2) up-down.
void arrow(int field, bool up)
{
    int height = vxfont_height(vxgui_defaultfont()) + 8;
    // An up-down is one font height plus 8 tall. The arrows sit 5 pixels in from its right edge,
    // with the upper one 3 below the top and the lower one 4 above the bottom.
    vxtest_click(vxcolorchooser_fieldx + vxcolorchooser_fieldw - 5, field_y(field) + (up ? 3 : height - 4));
}

// Clicks into the text of an up-down or (field 3) the hex line, empties it and types.
void type_into(int field, const char* text)
{
    vxtest_click(vxcolorchooser_fieldx + 10, field_y(field) + 8);
    vxtest_key(vxkey_end);
    // Seven backspaces after End clear up to "#RRGGBB", the longest text the fields hold.
    for (int i = 0; i < 7; i++)
        vxtest_key(vxkey_backspace);
    type(text);
}

void type_hex(const char* text)
{
    type_into(3, text);
}

void click_button(int x, int y)
{
    vxtest_click(x + vxcolorchooser_buttonw / 2, y + vxcolorchooser_buttonh / 2);
}

void ok()
{
    click_button(vxcolorchooser_okx, vxcolorchooser_buttony);
}

void cancel()
{
    click_button(vxcolorchooser_cancelx, vxcolorchooser_buttony);
}

void add()
{
    // Clicks the centre of the add button's width, 10 pixels below its top.
    vxtest_click(vxcolorchooser_addx + vxcolorchooser_addw / 2, vxcolorchooser_addy + 10);
}

// The user closes the chooser's window (its close box).
void close_box()
{
    vxtest_inject(vxmsg_close);
}

// The new colour's preview as it reached the screen (deferred repaints come within 200 ms).
uint32_t preview()
{
    vxtest_wait(250);
    // Reads the real screen pixel 5 pixels inside the preview's corner.
    return vxplat_screen_pixel(vxtest_targetwindow(), vxcolorchooser_previewx + 5, vxcolorchooser_previewy + 5);
}

TEST(ColorChooserText, HexIsSixDigitsWithAnOptionalHash)
{
    struct Case {
        const char* text;
        int colour;   // -1: refused
    };
    // Surrounding spaces are accepted, but inner spaces, a "0x" prefix, a sign, a doubled '#' and
    // any length other than six digits are refused. A refused text leaves colour at its preset -1.
    const Case cases[] = {
        {"FF8000", 0xFF8000}, {"#ff8000", 0xFF8000}, {" 00aB0c ", 0x00AB0C}, {"000000", 0},
        {"", -1},             {"#", -1},             {"12345", -1},          {"1234567", -1},
        {"GG0000", -1},       {"-12345", -1},        {"0x1234", -1},         {"12 345", -1},
        {"##123456", -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        int colour = -1;
        EXPECT_EQ(vxcolorchooser_parsehex(c.text, &colour), c.colour != -1);
        EXPECT_EQ(colour, c.colour);
    }
    EXPECT_EQ(vxcolorchooser_hex(0xFF8000), "FF8000");
    // The output is six upper-case digits; the top byte is dropped.
    EXPECT_EQ(vxcolorchooser_hex(0x7F00000A), "00000A");
}

TEST_F(ColorChooser, AnswersTheChosenOrTheStartColour)
{
    // Red 0x10, green 0x20 and blue 0x30. In the "arrows" row, two ups on red, one down on green
    // and one up on blue give 0x12, 0x1F and 0x31, that is 0x121F31.
    constexpr int start = 0x102030;
    struct Case {
        const char* what;
        Steps steps;
        int result;
    };
    // Typing without a click reaches the hex line, so the tab counts below start from it: two tabs
    // reach OK and three reach Cancel. Only the last hex text that was valid counts.
    const Case cases[] = {
        {"typed hex, Return", {[] { type("FF8000"); }, [] { vxtest_key(vxkey_return); }}, 0xFF8000},
        {"typed hex with '#', OK", {[] { type("#12ab34"); }, ok}, 0x12AB34},
        {"bad hex is ignored", {[] { type("12345G"); }, ok}, start},
        {"five digits are ignored", {[] { type("#12345"); }, ok}, start},
        {"good hex, then made bad", {[] { type("ABCDEF"); vxtest_key(vxkey_backspace); type("X"); }, ok}, 0xABCDEF},
        {"bad hex, editing ended, then OK", {[] { type("ZZ"); vxtest_key(vxkey_tab); }, ok}, start},
        {"arrows", {[] { arrow(0, true); arrow(0, true); arrow(1, false); arrow(2, true); }, ok}, 0x121F31},
        {"numbers typed into the up-downs", {[] { type_into(0, "255"); type_into(2, "7"); }, ok}, 0xFF2007},
        {"a number above 255 is 255", {[] { type_into(1, "300"); }, ok}, 0x10FF30},
        {"a swatch", {[] { click_basic(9); }, ok}, vxcolorchooser_basic[9]},
        {"a swatch, then an arrow", {[] { click_basic(25); arrow(0, true); }, ok}, vxcolorchooser_basic[25] + 0x010000},
        {"a click between swatches", {[] { type("FF8000"); click_basic(9); vxtest_click(vxcolorchooser_basicx + 22, 60); }, ok},
         vxcolorchooser_basic[9]},
        {"the start colour's preview takes it back",
         {[] { type("FFFFFF"); vxtest_click(vxcolorchooser_startx + 10, vxcolorchooser_previewy + 10); }, ok},
         start},
        {"Cancel", {[] { type("FF8000"); }, cancel}, start},
        {"closed", {[] { type("FF8000"); }, close_box}, start},
        {"Escape", {[] { type("FF8000"); vxtest_key(vxkey_escape); }}, start},
        {"Tab to Cancel, Return",
         {[] {
             type("FF8000");
             for (int i = 0; i < 3; i++)
                 vxtest_key(vxkey_tab);
             vxtest_key(vxkey_return);
         }},
         start},
        {"Tab to OK, Return",
         {[] {
             type("FF8000");
             vxtest_key(vxkey_tab);
             vxtest_key(vxkey_tab);
             vxtest_key(vxkey_return);
         }},
         0xFF8000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The helper runs each step inside the modal loop; it must finish them all before its
        // watchdog fires, and the chooser's window must be gone.
        vxtest_modal answer(c.steps);
        EXPECT_EQ(vxchoosecolor(start, "Farbe"), c.result);
        EXPECT_TRUE(answer.finished());
        EXPECT_FALSE(answer.watchdogFired);
        EXPECT_FALSE(vxplat_window_exists(answer.box));
    }
    // Cancelling, closing or escaping a chooser must not end the application's run.
    EXPECT_TRUE(vxrunning());
}

// The form that reports OK: the start colour taken with OK is told from a cancel.
TEST_F(ColorChooser, TheOkFormTellsOkFromCancel)
{
    constexpr int start = 0x102030;
    struct Case {
        const char* what;
        Steps steps;
        bool ok;
        int result;
    };
    const Case cases[] = {
        {"OK on the start colour", {ok}, true, start},
        {"typed hex, Return", {[] { type("FF8000"); }, [] { vxtest_key(vxkey_return); }}, true, 0xFF8000},
        {"Cancel", {[] { type("FF8000"); }, cancel}, false, start},
        {"closed", {[] { type("FF8000"); }, close_box}, false, start},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vxtest_modal answer(c.steps);
        // Preset to -1, so every row, including the cancels, must write the start colour back.
        int colour = -1;
        EXPECT_EQ(vxchoosecolor_ok(start, "Farbe", &colour), c.ok);
        EXPECT_EQ(colour, c.result);
        EXPECT_TRUE(answer.finished());
    }
}

TEST_F(ColorChooser, ThePreviewShowsTheColourAndTheStartColour)
{
    uint32_t shown = 0, typed = 0, swatch = 0, old = 0;
    // The captures are by reference because they are read after vxchoosecolor returns.
    vxtest_modal answer({[&] {
                             shown = preview();
                             old = vxplat_screen_pixel(vxtest_targetwindow(), vxcolorchooser_startx + 5,
                                                       vxcolorchooser_previewy + 5);
                             type("00FF00");
                             typed = preview();
                             click_basic(13);
                             swatch = preview();
                         },
                         cancel});
    // The start colour's top byte is not shown, and it comes back as given.
    EXPECT_EQ(vxchoosecolor(0x7F405060, nullptr), 0x7F405060);
    EXPECT_EQ(shown, 0x405060u);
    EXPECT_EQ(old, 0x405060u);
    EXPECT_EQ(typed, 0x00FF00u);
    EXPECT_EQ(swatch, uint32_t(vxcolorchooser_basic[13]));
}

TEST_F(ColorChooser, ThePreviewShowsEveryTypedColour)
{
    // Typed at every phase against the hex line's blinking cursor and the repaint timer:
    // the line's own repaints never make the preview's waiting repaint forgotten.
    std::vector<uint32_t> seen, want;
    vxtest_modal answer({[&] {
                             for (int i = 0; i < 25; i++) {
                                 // The colours cycle through 0x102030 times 1 to 7, for example i
                                 // = 2 gives 0x306090; even times 7 gives 0x70E150, which still
                                 // fits in six digits, so hex[7] holds it with its terminator.
                                 uint32_t colour = 0x102030u * uint32_t(i % 7 + 1);
                                 char hex[7];
                                 std::snprintf(hex, sizeof hex, "%06X", colour);
                                 type_hex(hex);
                                 seen.push_back(preview());
                                 want.push_back(colour);
                                 // The growing waits shift each typing to a different point of the
                                 // cursor blink and the repaint timer.
                                 vxtest_wait(20 * i + 10);
                             }
                         },
                         cancel});
    vxchoosecolor(0, nullptr);
    EXPECT_EQ(seen, want);
}

TEST_F(ColorChooser, CustomColoursAreKeptBetweenCalls)
{
    // Custom slots live outside any single call, so they persist across the three calls below.
    vxColorCustoms& customs = vxcolorchooser_customs();
    // A click on a custom slot marks it; "add" fills it and marks the next one, even when
    // the call is cancelled afterwards.
    vxtest_modal first({[] { click_custom(5); type_hex("13579B"); add(); }, cancel});
    EXPECT_EQ(vxchoosecolor(0, "Farbe"), 0);
    EXPECT_EQ(customs.colours[5], 0x13579B);
    EXPECT_EQ(customs.next, 6);

    vxtest_modal second({[] { click_custom(5); }, ok});
    // Clicking a filled custom slot picks its colour.
    EXPECT_EQ(vxchoosecolor(0, "Farbe"), 0x13579B);

    // After the last slot the first is next; a second "add" goes there.
    vxtest_modal third({[] { click_custom(15); type_hex("0000AA"); add(); type_hex("0000BB"); add(); }, ok});
    EXPECT_EQ(vxchoosecolor(0, "Farbe"), 0x0000BB);
    EXPECT_EQ(customs.colours[15], 0x0000AA);
    EXPECT_EQ(customs.colours[0], 0x0000BB);
    EXPECT_EQ(customs.colours[5], 0x13579B);
    EXPECT_EQ(customs.next, 1);
}

TEST_F(ColorChooser, TheCallersParentAndTargetComeBack)
{
    // Captures the caller's current window and graphic target, which each way of ending the
    // chooser must restore.
    vxCurWinSave before = vxcurwin_save();
    void* target = vxgraphic_object();
    vxCurWinSave inside{};
    void* insideTarget = nullptr;
    for (auto end : std::vector<std::function<void()>>{ok, cancel, close_box}) {
        vxtest_modal answer({[&] {
                                 inside = vxcurwin_save();
                                 insideTarget = vxgraphic_object();
                             },
                             end});
        // The title contains a comma and a percent sign.
        vxchoosecolor(0xFF, "Farbe, neu: 100%");
        EXPECT_TRUE(answer.finished());
        EXPECT_NE(inside.object, before.object);
        EXPECT_NE(insideTarget, target);
        vxCurWinSave now = vxcurwin_save();
        EXPECT_EQ(now.index, before.index);
        EXPECT_EQ(now.object, before.object);
        EXPECT_EQ(vxgraphic_object(), target);
    }
}

TEST_F(ColorChooser, TheEndOfTheRunAnswersTheStartColour)
{
    // Quitting ends the run, so this body runs in EXPECT_EXIT's own process. It exits with 0 only
    // if the start colour came back, every step ran and the run has stopped.
    auto quit_during = [] {
        vxtest_modal answer({[] { type("FF8000"); }, [] { vxquit(); }});
        int colour = vxchoosecolor(0x123456, "Farbe");
        std::exit(colour == 0x123456 && answer.finished() && !vxrunning() ? 0 : 1);
    };
    EXPECT_EXIT(quit_during(), testing::ExitedWithCode(0), "");
}

} // namespace
