// The line input and the up-down control in a window, driven by the platform's own messages:
// Return and Tab through the page's focus handling, clicks at window coordinates, and a held
// arrow button's repeat on virtual time.
#include "vexa/core/app/codes.h"
#include "vexa/gui/tests/support/input.h"
#include "vexa/gui/tests/support/window.h"
#include "vexa/gui/widgets/button.h"
#include "vexa/gui/widgets/lineinput.h"
#include "vexa/gui/widgets/updown.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

int count(const std::vector<int>& codes, int code)
{
    return int(std::count(codes.begin(), codes.end(), code));
}

void type(const std::string& s)
{
    for (unsigned char ch : s)
        vxtest_key(ch);
}

struct LineWindow : testing::Test {
    vxtest_window w{"zeilen,x=0,y=0,xs=320,ys=200,noquit"};
};

TEST_F(LineWindow, ReturnEndsTheEditingOnceAndMovesTheFocusOn)
{
    vxLineInput name("x=10,y=10,xs=200,font=8x16"), city("x=10,y=50,xs=200,font=8x16");
    vxtest_click(100, 18);
    ASSERT_TRUE(name.line.editing);
    type("Anna");
    w.drain();
    vxtest_key(vxkey_return);
    std::vector<int> codes = w.drain();
    EXPECT_EQ(count(codes, name.head.codes[0]), 1);   // the focus move ends the editing once
    EXPECT_EQ(count(codes, city.head.codes[0]), 0);
    EXPECT_EQ(count(codes, vxkey_return), 1);           // the program sees the key as well
    EXPECT_FALSE(name.line.editing);
    EXPECT_TRUE(city.line.editing);
    EXPECT_EQ(name.getText(), "Anna");

    // With "keepfocus" Return fires the main code and the field stays in the editing.
    vxLineInput kept("x=10,y=90,xs=200,font=8x16,keepfocus");
    vxtest_click(100, 98);
    ASSERT_TRUE(kept.line.editing);
    w.drain();
    vxtest_key(vxkey_return);
    codes = w.drain();
    EXPECT_EQ(count(codes, kept.head.codes[0]), 1);
    EXPECT_TRUE(kept.line.editing);
}

TEST_F(LineWindow, TabBringsTheFocusIntoTheFieldWithItsTextSelected)
{
    vxButton ok("OK,x=10,y=10,xs=60,ys=24");
    vxLineInput field("x=10,y=50,xs=200,font=8x16,default=alt");
    vxtest_key(vxkey_tab);
    vxtest_key(vxkey_tab);
    ASSERT_TRUE(field.line.editing);
    EXPECT_EQ(field.selectedText(), "alt");
    type("neu");
    EXPECT_EQ(field.getText(), "neu");
    vxtest_key(vxkey_tab);
    EXPECT_FALSE(field.line.editing);
    EXPECT_EQ(count(w.drain(), field.head.codes[0]), 1);
}

TEST_F(LineWindow, AClickPlacesTheCursorAtTheCharacterUnderThePointer)
{
    // 8 pixels a character: a click 2 pixels behind the end of "Ha" puts the cursor there.
    vxLineInput field("x=20,y=30,xs=200,font=8x16,default=Hallo");
    vxtest_click(150, 38);   // behind the text: the cursor goes to the end
    ASSERT_TRUE(field.line.editing);
    vxtest_key(vxkey_end);
    int x2 = 20 + vxline_xofindex(&field.line, 2);
    vxtest_click(x2 + 2, 38);
    EXPECT_EQ(field.line.cursor, 2);
    type("X");
    EXPECT_EQ(field.getText(), "HaXllo");

    // A drag from the start to the cursor's cell marks the characters between.
    vxtest_drag(20 + vxline_xofindex(&field.line, 0) + 1, 38, 20 + vxline_xofindex(&field.line, 3) + 1, 38);
    EXPECT_EQ(field.selectedText(), "HaX");
}

TEST_F(LineWindow, AHeldArrowRepeatsAfterFiveIntervalsThenEveryInterval)
{
    vxUpDownControl n;
    ASSERT_TRUE(n.open("x=10,y=10,xs=100,min=0,max=1000,def=0"));
    ASSERT_EQ(n.repeatMs, 100);
    int x = n.buttonsX + n.buttonWidth / 2, y = n.buttonsY + 2;   // the upper button
    vxtest_move(x, y);
    w.drain();
    vxtest_press(x, y);
    vxtest_wait(20);
    EXPECT_EQ(n.getValue(), 1);   // a step at once
    vxtest_wait(450);
    EXPECT_EQ(n.getValue(), 1);   // nothing before five intervals
    vxtest_wait(530);             // about 1000 ms held: quiet steps every 100 ms from 500 ms
    int held = n.getValue();
    EXPECT_GE(held, 5);
    EXPECT_LE(held, 7);
    vxtest_release(x, y);
    vxtest_wait(500);
    EXPECT_EQ(n.getValue(), held);   // the release stops the repeat
    std::vector<int> codes = w.drain();
    EXPECT_EQ(count(codes, n.head.codes[0]), 2);   // the press and the release
}

} // namespace
