// The line input, through the recording parent: typing, keys, mouse, clipboard, the
// blink on virtual time, and the faults of the old text store.
#include "vexa/gui/widgets/lineinput.h"

#include "vexa/core/font/font.h"
#include "vexa/core/services/desktop.h"
#include "vexa/gui/scheme/color.h"
#include "vexa/gui/tests/support/fired.h"
#include "vexa/gui/tests/support/fixture.h"
#include "vexa/gui/tests/support/input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int shift_up = -vxkey_shift;   // in key lists: the release of Shift

struct LineInput : vxtest_fixture {
    void keys(vxLineInput& li, const std::vector<int>& list)
    {
        for (int k : list) {
            if (k == shift_up)
                send(li, vxev_keyup, vxkey_shift);
            else
                send(li, vxev_keydown, k);
        }
    }
};

// 8 pixels a character, 16 high: the field is 24 high and its text starts 4 pixels in.
constexpr const char* field = "x=10,y=20,xs=100,font=8x16";

TEST_F(LineInput, OpensFromItsWordsAndResetsToItsDefaults)
{
    vxLineInput li("%s,maxlen=5,default=Max Mustermann,password,keepfocus,alignright,nokeyfocus", field);
    ASSERT_TRUE(li.head.isOpen);
    EXPECT_EQ(li.getText(), "Max Mustermann");   // the limit is the keyboard's only
    EXPECT_EQ(li.line.maxLength, 5);
    EXPECT_TRUE(li.line.password && li.line.keepFocus && li.line.rightAlign);
    EXPECT_EQ(li.head.geometry.ys, vxfont_height(vxfont_builtin_8x16()) + 8);
    EXPECT_EQ(li.line.textTop, 4);
    EXPECT_EQ(li.head.border, 1);
    EXPECT_EQ(li.head.bgColor, vxcolor_get(vxcolor_white));
    // A line input always takes the key focus.
    ASSERT_EQ(parent.count(vxreq_register), 1);
    EXPECT_EQ(parent.of(vxreq_register)[0].a[6], vxattach_mouse | vxattach_keyfocus | vxattach_hover);
    // Sunken frame (dark outer top), white inside.
    EXPECT_EQ(parent.pixel(50, 20), vxcolor_get(vxcolor_dark));
    EXPECT_EQ(parent.pixel(12, 30), vxcolor_get(vxcolor_white));

    int code = li.head.codes[0];
    li.close();
    EXPECT_FALSE(li.head.isOpen);
    EXPECT_EQ(parent.children_in_use(), 0);
    EXPECT_NE(li.head.codes[0], code);
    EXPECT_EQ(li.getText(), "");
    EXPECT_EQ(li.line.maxLength, 1000);
    EXPECT_FALSE(li.line.password || li.line.keepFocus || li.line.rightAlign);

    // Reopened with nothing but a position: still one line high, bounded default text.
    ASSERT_TRUE(li.open("x=1,default=%s", std::string(2000, 'a').c_str()));
    EXPECT_EQ(li.getText(), std::string(vxline_maxtext, 'a'));
}

TEST_F(LineInput, TypedWindows1252BytesArriveAsTheyAre)
{
    vxLineInput li(field);
    vxtest_fired fired;
    fired.listen(&li.head);
    EXPECT_EQ(send(li, vxev_focusin), 1);
    type(li, "Gr\xF6\xDF" "e");
    EXPECT_EQ(li.getText(), "Gr\xF6\xDF" "e");
    EXPECT_EQ(li.getText(), "Gr\366\337e");   // the source's literal is Windows-1252 as well
    EXPECT_EQ(fired.count(li.head.codes[vxline_changecode]), 5);
    char out[4];
    li.getText(out, sizeof out);
    EXPECT_STREQ(out, "Gr\xF6");
}

TEST_F(LineInput, EditingKeys)
{
    struct Case {
        const char* what;
        const char* text;
        std::vector<int> keys;   // after the focus came in: everything marked, cursor at the end
        const char* want;
        int cursor;
        const char* marked;
    };
    const int L = vxkey_left, R = vxkey_right, S = vxkey_shift, H = vxkey_home, E = vxkey_end;
    const int BS = vxkey_backspace, DEL = vxkey_delete;
    const Case cases[] = {
        {"the first key replaces the whole text", "alt", {'n', 'e', 'u'}, "neu", 3, ""},
        {"Left collapses a selection to its start", "abcdef", {E, L, L, S, L, L, shift_up, L}, "abcdef", 2, ""},
        {"Right collapses it to its end", "abcdef", {E, L, L, S, L, L, shift_up, R}, "abcdef", 4, ""},
        {"Shift+Left marks from the anchor", "abcdef", {E, L, S, L, L}, "abcdef", 3, "de"},
        {"Shift+Home marks to the start", "abcdef", {E, L, S, H}, "abcdef", 0, "abcde"},
        {"Shift+End marks to the end", "abcdef", {H, R, S, E}, "abcdef", 6, "bcdef"},
        {"Shift at either end goes no further", "ab", {H, S, L, E, R}, "ab", 2, "ab"},
        {"a new Shift extends the selection there is", "abcdef", {E, S, L, shift_up, S, L, shift_up, DEL}, "abcd", 4,
         ""},
        {"or shrinks it from the cursor's end", "abcdef", {H, S, R, R, shift_up, S, L}, "abcdef", 1, "a"},
        {"the whole text marked as the focus came: Shift+Left shrinks it", "abcdef", {S, L}, "abcdef", 5, "abcde"},
        {"Backspace takes a selection", "abcdef", {E, L, S, L, L, shift_up, BS}, "abcf", 3, ""},
        {"Backspace takes the character before", "abcdef", {E, BS, BS}, "abcd", 4, ""},
        {"Backspace at the start", "abcdef", {H, BS}, "abcdef", 0, ""},
        {"Delete takes the character behind", "abcdef", {H, DEL}, "bcdef", 0, ""},
        {"Delete at the end", "abcdef", {E, DEL}, "abcdef", 6, ""},
        {"Delete of a selection leaves the cursor where it began", "abcdef", {H, R, S, R, R, shift_up, DEL},
         "adef", 1, ""},
        {"and the next letter goes there", "abcdef", {H, R, S, R, R, shift_up, DEL, 'X'}, "aXdef", 2, ""},
        {"typing in the middle", "abcdef", {H, R, 'X'}, "aXbcdef", 2, ""},
        {"select all, then type", "abcdef", {E, vxkey_selectall, 'x'}, "x", 1, ""},
        {"keys that are no characters", "abc", {E, vxkey_tab, vxkey_escape, 127, vxkey_paste, vxkey_f2}, "abc", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vxLineInput li("%s,default=%s", field, c.text);
        send(li, vxev_focusin);
        keys(li, c.keys);
        EXPECT_EQ(li.getText(), c.want);
        EXPECT_EQ(li.line.cursor, c.cursor);
        EXPECT_EQ(li.selectedText(), c.marked);
    }
}

TEST_F(LineInput, ChangeAndMainCodes)
{
    vxLineInput li(field);
    vxtest_fired fired;
    fired.listen(&li.head);
    const int change = li.head.codes[vxline_changecode], main = li.head.codes[0];
    send(li, vxev_focusin);
    type(li, "ab");
    keys(li, {vxkey_left, vxkey_right, vxkey_home, vxkey_end, vxkey_shift, shift_up});
    keys(li, {vxkey_delete, vxkey_backspace});   // Delete changes nothing here and still fires
    send(li, vxev_paste);   // pasting and cutting edit as typing does
    send(li, vxev_copy);
    send(li, vxev_cut);
    EXPECT_EQ(fired.codes, std::vector<int>(6, change));

    // Enter moves the focus on through the parent (which ends the editing); nothing fires here.
    fired.codes.clear();
    send(li, vxev_keydown, vxkey_return);
    send(li, vxev_keydown, 13);
    EXPECT_EQ(parent.count(vxreq_focusnext), 2);
    EXPECT_TRUE(fired.codes.empty());
    // The end of editing fires the main code once; ending again does nothing.
    send(li, vxev_focusout);
    send(li, vxev_focusout);
    send(li, vxev_endedit);
    EXPECT_EQ(fired.codes, std::vector<int>{main});
    EXPECT_FALSE(li.line.editing || li.head.focused);

    // With keepfocus Enter fires the main code itself and the field keeps editing.
    vxLineInput keep("%s,keepfocus", field);
    fired.codes.clear();
    fired.listen(&keep.head);
    send(keep, vxev_focusin);
    send(keep, vxev_keydown, vxkey_return);
    EXPECT_EQ(fired.codes, std::vector<int>{keep.head.codes[0]});
    EXPECT_TRUE(keep.line.editing);
    EXPECT_EQ(parent.count(vxreq_focusnext), 2);
}

TEST_F(LineInput, TheMaximumLengthHoldsForTheKeyboardOnly)
{
    vxLineInput li("%s,maxlen=3", field);
    vxtest_fired fired;
    fired.listen(&li.head);
    send(li, vxev_focusin);
    type(li, "abcde");
    EXPECT_EQ(li.getText(), "abc");
    EXPECT_EQ(fired.count(li.head.codes[vxline_changecode]), 5);   // a full field still fires

    // A limit beyond the store ends at 1023 characters, from the keyboard, the program and
    // the clipboard alike.
    vxLineInput big("%s,maxlen=5000", field);
    send(big, vxev_focusin);
    type(big, std::string(1100, 'k'));
    EXPECT_EQ(big.getText(), std::string(vxline_maxtext, 'k'));
    big.setText(std::string(3000, 's').c_str());
    EXPECT_EQ(big.getText().size(), (size_t)vxline_maxtext);
    vxllgui_clipboardput(std::string(2000, 'p').c_str());
    big.clear();
    send(big, vxev_paste);
    EXPECT_EQ(big.getText(), std::string(vxline_maxtext, 'p'));
    EXPECT_EQ(big.line.cursor, vxline_maxtext);

    // A paste keeps to the field's own limit as typing does: what fits goes in.
    li.setText("a");
    li.clearSelection();
    li.line.cursor = 0;
    vxllgui_clipboardput("xyz");
    send(li, vxev_paste);
    EXPECT_EQ(li.getText(), "xya");
    send(li, vxev_paste);
    EXPECT_EQ(li.getText(), "xya");
}

TEST_F(LineInput, Clipboard)
{
    vxLineInput li("%s,default=Haus", field);
    send(li, vxev_focusin);
    keys(li, {vxkey_home, vxkey_right, vxkey_shift, vxkey_right, vxkey_right, shift_up});   // "au"
    vxllgui_clipboardput("\xE4" "ume");
    send(li, vxev_paste);   // replaces the selection; the cursor goes behind what came in
    EXPECT_EQ(li.getText(), "H\xE4umes");
    EXPECT_EQ(li.line.cursor, 5);
    EXPECT_EQ(li.selectedText(), "");
    type(li, "!");
    EXPECT_EQ(li.getText(), "H\xE4ume!s");

    // A full field takes nothing more: its own text keeps its end.
    li.setText(std::string(1000, 'x').c_str());
    li.line.cursor = 10;
    vxllgui_clipboardput(std::string(100, 'y').c_str());
    send(li, vxev_paste);
    EXPECT_EQ(li.getText(), std::string(1000, 'x'));

    // The clipboard's lines become one: a line break or a tab is a blank, the breaks at
    // the end go, what cannot be typed is left out.
    const std::pair<const char*, const char*> lines[] = {
        {"Bernd\n", "Bernd"},
        {"Bernd\r\n\r\n", "Bernd"},
        {"Max\r\nMuster\rmann\nKind", "Max Muster mann Kind"},
        {"Vor\tName", "Vor Name"},
        {"a\x01\x1B" "b\x7F" "c", "abc"},
        {"\nvorne", " vorne"},
    };
    for (const auto& [clip, want] : lines) {
        li.setText("");
        vxllgui_clipboardput(clip);
        send(li, vxev_paste);
        EXPECT_EQ(li.getText(), want) << clip;
    }

    // An empty clipboard inserts nothing.
    vxheadless_clear_records();
    li.setText("abc");
    send(li, vxev_paste);
    EXPECT_EQ(li.getText(), "abc");

    // Copy puts the marked characters there.
    li.selectRange(2, 0);
    send(li, vxev_copy);
    EXPECT_STREQ(vxllgui_clipboardget(), "ab");

    // Cut takes the marked part only; with nothing marked, copy and cut leave the
    // clipboard alone.
    li.setText("Apfelbaum");
    li.selectRange(5, 9);
    send(li, vxev_cut);
    EXPECT_STREQ(vxllgui_clipboardget(), "baum");
    EXPECT_EQ(li.getText(), "Apfel");
    EXPECT_EQ(li.line.cursor, 5);
    EXPECT_FALSE(li.line.marks[0]);
    send(li, vxev_cut);
    send(li, vxev_copy);
    EXPECT_STREQ(vxllgui_clipboardget(), "baum");
    EXPECT_EQ(li.getText(), "Apfel");
}

TEST_F(LineInput, PasswordFieldsShowStarsMeasureStarsAndCopyTheRealText)
{
    vxLineInput secret("x=10,y=10,xs=100,password,default=iW");
    vxLineInput stars("x=10,y=50,xs=100,default=**");
    for (int dx = 0; dx < 100; dx++)
        for (int dy = 0; dy < secret.head.geometry.ys; dy++)
            ASSERT_EQ(parent.pixel(10 + dx, 10 + dy), parent.pixel(10 + dx, 50 + dy)) << dx << "," << dy;
    // The cursor stands where the stars are, whatever the hidden characters' widths.
    send(secret, vxev_focusin);
    send(stars, vxev_focusin);
    EXPECT_EQ(secret.line.cursorX, stars.line.cursorX);
    send(secret, vxev_copy);
    EXPECT_STREQ(vxllgui_clipboardget(), "iW");
}

TEST_F(LineInput, ScrollingFollowsTheCursorInSteps)
{
    // 100 wide with a border: 84 pixels for text less one 'W' = 84; steps of (84/8+1)/2 = 5.
    vxLineInput li("%s,default=%s", field, std::string(30, 'a').c_str());
    send(li, vxev_focusin);
    EXPECT_EQ(li.line.first, 20);
    EXPECT_EQ(li.line.cursorX, 4 + 10 * 8);
    keys(li, {vxkey_home});
    EXPECT_EQ(li.line.first, 0);
    EXPECT_EQ(li.line.cursorX, 4);
    // Moving within the shown part does not scroll.
    keys(li, {vxkey_right, vxkey_right});
    EXPECT_EQ(li.line.first, 0);

    // Right alignment holds while the text fits in width - 8, from the right edge.
    vxLineInput right("x=10,y=50,xs=100,font=8x16,alignright,default=abc");
    send(right, vxev_focusin);
    EXPECT_EQ(right.line.cursorX, 100 - 2);
    right.setText(std::string(11, 'b').c_str());   // 88 pixels: still from the right
    keys(right, {vxkey_home});
    EXPECT_EQ(right.line.cursorX, 100 - 88 - 2);
    right.setText(std::string(12, 'b').c_str());   // 96, not below 92: drawn from the left
    keys(right, {vxkey_home});
    EXPECT_EQ(right.line.cursorX, 4);
}

TEST_F(LineInput, ScrollingEndsInFieldsNarrowerThanACharacter)
{
    // No width word: 0 pixels wide. With no font at all every metric is 0.
    const char* const opens[] = {"x=1,y=1,font=8x16", "x=1,y=1,xs=3,font=8x16", "x=1,y=1,xs=50,fontid=999999"};
    for (const char* o : opens) {
        SCOPED_TRACE(o);
        vxLineInput li;
        ASSERT_TRUE(li.openText(o));
        li.setText(std::string(40, 'w').c_str());
        send(li, vxev_focusin);
        keys(li, {vxkey_end, 'x', vxkey_left, vxkey_home, vxkey_end});
        EXPECT_EQ(li.line.cursor, 41);
        EXPECT_LE(li.line.first, li.line.cursor);
        send(li, vxev_leftdown, 2, 2);
        send(li, vxev_mousemove, 40, 2);
        EXPECT_LE(li.line.first, li.line.cursor);
    }
}

TEST_F(LineInput, CursorAndFirstShownStayInTheTextAfterEveryEdit)
{
    // Select all in a scrolled field, Delete, type.
    vxLineInput li("%s,default=%s", field, std::string(60, 'a').c_str());
    send(li, vxev_focusin);
    ASSERT_GT(li.line.first, 0);
    keys(li, {vxkey_delete, 'x', 'y'});
    EXPECT_EQ(li.getText(), "xy");
    EXPECT_EQ(li.line.cursor, 2);
    EXPECT_EQ(li.line.first, 0);

    // A shorter text from the program while the cursor stood far behind.
    li.setText(std::string(60, 'b').c_str());
    keys(li, {vxkey_end});
    li.setText("c");
    EXPECT_EQ(li.line.cursor, 1);
    EXPECT_EQ(li.line.first, 0);
    type(li, "d");
    keys(li, {vxkey_shift, vxkey_left, vxkey_left, vxkey_left});
    EXPECT_EQ(li.getText(), "cd");
    EXPECT_EQ(li.selectedText(), "cd");
    li.setText("e");   // marks within the new text stay, none behind its end
    EXPECT_EQ(li.selectedText(), "e");
    EXPECT_FALSE(li.line.marks[1]);
    li.clear();
    type(li, "f");
    EXPECT_EQ(li.getText(), "f");
}

TEST_F(LineInput, Mouse)
{
    vxLineInput li("%s,default=abcdefgh", field);
    vxtest_fired fired;
    fired.listen(&li.head);
    // A press takes the focus and puts the cursor at the nearest gap; x - 4 is measured.
    send(li, vxev_leftdown, 10 + 4 + 3 * 8 + 1, 30);
    EXPECT_TRUE(li.line.editing && li.head.focused);
    EXPECT_EQ(li.line.cursor, 3);
    EXPECT_EQ(li.selectedText(), "");
    EXPECT_EQ(parent.count(vxreq_focus), 1);
    // A drag marks from the press, measured at x - 4 as well; the cursor behind the marks.
    send(li, vxev_mousemove, 10 + 4 + 6 * 8 + 3, 30);
    EXPECT_EQ(li.selectedText(), "def");
    EXPECT_EQ(li.line.cursor, 6);
    send(li, vxev_mousemove, 10 + 4 + 1 * 8, 30);
    EXPECT_EQ(li.selectedText(), "bc");
    EXPECT_EQ(li.line.cursor, 3);
    send(li, vxev_leftup, 0, 0);
    send(li, vxev_mousemove, 10 + 90, 30);
    EXPECT_EQ(li.selectedText(), "bc");   // no longer dragging
    // A double click marks everything, cursor at the end.
    send(li, vxev_leftdouble, 20, 30);
    EXPECT_EQ(li.selectedText(), "abcdefgh");
    EXPECT_EQ(li.line.cursor, 8);
    EXPECT_TRUE(fired.codes.empty());

    // Refused focus, or greyed: a press does nothing.
    vxLineInput other("x=10,y=60,xs=100,font=8x16,default=abc");
    parent.grantFocus = false;
    send(other, vxev_leftdown, 20, 65);
    EXPECT_FALSE(other.line.editing);
    parent.grantFocus = true;
    other.grey();
    send(other, vxev_leftdown, 20, 65);
    send(other, vxev_leftdouble, 20, 65);
    EXPECT_FALSE(other.line.editing);
    EXPECT_EQ(send(other, vxev_focusin), 0);   // a greyed field refuses the focus
    EXPECT_FALSE(other.line.editing);
}

TEST_F(LineInput, TheCursorBlinksOnVirtualTime)
{
    vxLineInput li("%s,default=ab", field);
    const int x = 10 + 4 + 2 * 8, y = 20 + 12, white = vxcolor_get(vxcolor_white);
    send(li, vxev_focusin);
    EXPECT_EQ(li.line.cursorX, 4 + 16);
    EXPECT_EQ(parent.pixel(x, y), white);
    vxtest_wait(vxline_blinkms + 10);
    EXPECT_EQ(li.line.cursorPhase, 1);
    EXPECT_EQ(parent.pixel(x, y), li.head.textColor);
    EXPECT_EQ(parent.pixel(x, 20 + 2), white);        // from 3 below the top
    EXPECT_EQ(parent.pixel(x, 20 + 24 - 3), white);   // to 4 above the bottom
    vxtest_wait(vxline_blinkms);
    EXPECT_EQ(li.line.cursorPhase, 0);
    EXPECT_EQ(parent.pixel(x, y), white);   // the saved strip is back

    // A repaint covers a drawn cursor; the blink goes on from there.
    vxtest_wait(vxline_blinkms);
    ASSERT_EQ(li.line.cursorPhase, 1);
    type(li, "c");
    EXPECT_EQ(li.line.cursorPhase, 0);
    EXPECT_FALSE(li.line.cursorStrip.filled);
    vxtest_wait(vxline_blinkms);
    EXPECT_EQ(parent.pixel(10 + 4 + 8, y), li.head.textColor);   // behind the one character now

    // After the end of editing nothing blinks any more.
    send(li, vxev_focusout);
    int copies = parent.count(vxreq_copy);
    vxtest_wait(3 * vxline_blinkms);
    EXPECT_EQ(parent.count(vxreq_copy), copies);
}

TEST_F(LineInput, ShiftHeldAcrossAFocusChangeIsForgotten)
{
    vxLineInput li("%s,default=abcdef", field);
    send(li, vxev_focusin);
    keys(li, {vxkey_end, vxkey_shift});
    send(li, vxev_focusout);   // Shift is let go while another element has the focus
    send(li, vxev_focusin);
    keys(li, {vxkey_end, vxkey_left, vxkey_left});
    EXPECT_EQ(li.selectedText(), "");
    EXPECT_EQ(li.line.cursor, 4);
}

TEST_F(LineInput, TypedLettersStayWhenTheFocusComesAgain)
{
    // A name typed as the box opens: the focus that comes once more (the box's window
    // taking the keyboard) marks nothing, so the next letter goes behind the others.
    vxLineInput li("%s,default=alt", field);
    send(li, vxev_focusin);   // a field tabbed into: everything marked, the first key replaces it
    type(li, "Bern");
    EXPECT_EQ(send(li, vxev_focusin), 1);
    type(li, "d");
    EXPECT_EQ(li.getText(), "Bernd");
    EXPECT_EQ(li.line.cursor, 5);
    keys(li, {vxkey_shift, vxkey_left, shift_up});
    send(li, vxev_focusin);   // a selection made by the user stays too
    EXPECT_EQ(li.selectedText(), "d");
}

TEST_F(LineInput, GetNumberReadsTheBeginning)
{
    vxLineInput li(field);
    const std::pair<const char*, double> cases[] = {
        {"12.5 kg", 12.5}, {" -3", -3}, {"kg 12", 0}, {"", 0}, {"1e3", 1000},
    };
    for (const auto& [text, want] : cases) {
        li.setText(text);
        EXPECT_DOUBLE_EQ(li.getNumber(), want) << text;
    }
    li.setInt(-42);
    EXPECT_EQ(li.getText(), "-42");
    li.setTextf("%d%%", 7);
    EXPECT_EQ(li.getText(), "7%");
}

TEST_F(LineInput, DisablingWhileEditingEndsTheEditing)
{
    vxLineInput li(field);
    vxtest_fired fired;
    fired.listen(&li.head);
    send(li, vxev_focusin);
    li.disable();
    EXPECT_EQ(fired.codes, std::vector<int>{li.head.codes[0]});
    EXPECT_FALSE(li.line.editing || li.head.focused);
    send(li, vxev_keydown, 'a');   // a disabled field takes no keys
    EXPECT_EQ(li.getText(), "");
}

TEST_F(LineInput, FreedOrClosedInItsOwnCallback)
{
    struct Case {
        const char* what;
        int index;                                   // codes[] index the callback reacts to
        std::function<void(LineInput&, vxLineInput&)> act;
    };
    const Case cases[] = {
        {"a typed key", vxline_changecode, [](LineInput& t, vxLineInput& li) { t.type(li, "a"); }},
        {"Delete", vxline_changecode, [](LineInput& t, vxLineInput& li) { t.keys(li, {vxkey_delete}); }},
        {"paste", vxline_changecode, [](LineInput& t, vxLineInput& li) { t.send(li, vxev_paste); }},
        {"cut", vxline_changecode, [](LineInput& t, vxLineInput& li) { t.send(li, vxev_cut); }},
        {"the end of editing", 0, [](LineInput& t, vxLineInput& li) { t.send(li, vxev_focusout); }},
        {"Enter with keepfocus", 0, [](LineInput& t, vxLineInput& li) { t.send(li, vxev_keydown, vxkey_return); }},
        {"disable while editing", 0, [](LineInput&, vxLineInput& li) { li.disable(); }},
    };
    for (bool destroy : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (destroy ? ", freed" : ", closed"));
            auto* li = new vxLineInput("%s,keepfocus,default=abc", field);
            vxtest_fired fired;
            fired.listen(&li->head);
            const int code = li->head.codes[c.index];
            bool gone = false;
            fired.react = [&](int fc) {
                if (fc != code || gone)
                    return;
                gone = true;
                if (destroy)
                    delete li;
                else
                    li->close();
            };
            send(*li, vxev_focusin);
            c.act(*this, *li);
            EXPECT_TRUE(gone);
            vxtest_wait(2 * vxline_blinkms);   // no timer of it is left
            EXPECT_EQ(parent.children_in_use(), 0);
            if (!destroy)
                delete li;
        }
    }
}

} // namespace
