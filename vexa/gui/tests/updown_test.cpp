// The up-down control, through the recording parent: the step grid, the formats, typed
// numbers, held buttons on virtual time, and what it shares with the line input.
#include "vexa/gui/widgets/updown.h"

#include "vexa/gui/tests/support/fired.h"
#include "vexa/gui/tests/support/fixture.h"
#include "vexa/gui/tests/support/input.h"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

namespace {

struct UpDown : vxtest_fixture {
    // A press on the upper or lower button.
    void press(vxUpDownControl& u, bool up)
    {
        send(u, vxev_leftdown, u.buttonsX + 2, u.head.geometry.y + (up ? 2 : u.buttonHeight + 2));
    }
};

constexpr const char* place = "x=10,y=20,font=8x16";

TEST_F(UpDown, OpensFromItsWords)
{
    vxUpDownControl u;
    ASSERT_TRUE(u.open("%s,min=-5,max=250,step=5,def=12,maxlen=4,keepfocus", place));
    EXPECT_EQ(u.getText(), "10");   // 12 brought onto the grid of 5
    EXPECT_EQ(u.getValue(), 10);
    EXPECT_EQ(u.minValue, -5);
    EXPECT_EQ(u.maxValue, 250);
    EXPECT_EQ(u.line.maxLength, 4);
    EXPECT_TRUE(u.line.keepFocus);
    EXPECT_TRUE(u.line.rightAlign);   // the up-down's default
    // Natural size: the largest value's text + a line height + 8 wide, a line height + 8 high.
    EXPECT_EQ(u.head.geometry.xs, 3 * 8 + 16 + 8);
    EXPECT_EQ(u.head.geometry.ys, 16 + 8);
    EXPECT_EQ(u.buttonWidth, 13);
    EXPECT_EQ(u.buttonsX, 10 + 48 - 12 - 2);
    EXPECT_EQ(u.buttonsY, 22);
    EXPECT_EQ(u.buttonHeight, 10);
    ASSERT_EQ(parent.count(vxreq_register), 1);
    EXPECT_EQ(parent.of(vxreq_register)[0].a[6],
              vxattach_mouse | vxattach_keyfocus | vxattach_hover | vxattach_ownscrollbar);
    // Right-aligned before the buttons.
    send(u, vxev_focusin);
    EXPECT_EQ(u.line.cursorX, 48 - 13 - 2);

    u.close();
    EXPECT_EQ(parent.children_in_use(), 0);
    EXPECT_EQ(u.minValue, -100000);
    EXPECT_EQ(u.maxValue, 100000);
    EXPECT_EQ(u.stepSize, 1);
    EXPECT_EQ(u.repeatMs, 100);
    EXPECT_EQ(u.getText(), "");
}

TEST_F(UpDown, ValuesAndTheirTexts)
{
    struct Case {
        const char* words;
        const char* text;
    };
    const Case cases[] = {
        {"decimal=2,start=1234", "12.34"},
        {"decimal=2,start=5", "0.05"},
        {"decimal=2,start=-5", "-0.05"},
        {"decimal=2,start=-1234", "-12.34"},
        {"decimal=2,digits=1,start=5", "0.05"},      // padded before the point is placed
        {"decimal=1,digits=2,start=-5", "-0.5"},
        {"decimal=12,start=1", "0.000000001"},       // decimals end at 9
        {"decimal=-3,start=17", "17"},
        {"digits=3,start=7", "007"},
        {"digits=10,start=7", "0000000007"},
        {"digits=11,start=7", "7"},
        {"start=-42", "-42"},
        {"default=5", "0"},                          // taken by the line-input words
        {"def=8", "8"},
        {"start=9", "9"},
        {"step=5,start=12", "10"},
        {"step=5,start=-12", "-10"},                 // toward zero
        {"step=0,start=7", "7"},                     // a step of 0 or less counts as 1
        {"step=-5,start=7", "7"},
        {"min=5,start=0", "5"},
        {"max=-5,start=0", "-5"},
        {"min=10,max=0,start=5", "10"},              // the minimum wins
    };
    for (const Case& c : cases) {
        vxUpDownControl u;
        ASSERT_TRUE(u.open("%s,%s", place, c.words));
        EXPECT_EQ(u.getText(), c.text) << c.words;
    }
}

TEST_F(UpDown, StepsStayOnTheGridWithinTheLimits)
{
    vxUpDownControl u;
    ASSERT_TRUE(u.open("%s,min=0,max=10,step=3", place));
    vxtest_fired fired;
    fired.listen(&u.head);
    std::vector<std::string> seen;
    for (int i = 0; i < 5; i++) {
        send(u, vxev_wheelup, 15, 25);
        seen.push_back(u.getText());
    }
    send(u, vxev_wheeldown, 15, 25);
    seen.push_back(u.getText());
    EXPECT_EQ(seen, (std::vector<std::string>{"3", "6", "9", "10", "10", "6"}));
    EXPECT_EQ(fired.codes, std::vector<int>(6, u.head.codes[0]));

    // A step of 0 steps by 1; at the int limits nothing overflows.
    vxUpDownControl v;
    ASSERT_TRUE(v.open("%s,step=0,min=%d,max=%d,start=%d", place, INT_MIN, INT_MAX, INT_MAX - 1));
    EXPECT_TRUE(v.step(1, true));
    EXPECT_EQ(v.getValue(), INT_MAX);
    v.step(1, true);
    EXPECT_EQ(v.getValue(), INT_MAX);
    v.setValue(INT_MIN);
    v.step(-1, true);
    EXPECT_EQ(v.getText(), std::to_string(INT_MIN));
}

TEST_F(UpDown, TypedNumbers)
{
    struct Case {
        int decimals;
        std::string text;
        int value;
    };
    const std::string many(30, '9');
    const Case cases[] = {
        {2, "1,5", 150},       {2, "12.34", 1234},   {2, "0.05", 5},        {2, "12", 1200},
        {2, ".5", 50},         {2, "-0.5", -50},     {2, "1.234", 123},     {2, "1.2.3", 123},
        {2, "abc", 0},         {2, many, INT_MAX},   {2, "-" + many, INT_MIN},
        {2, std::string(1023, '7'), INT_MAX},
        {0, "1.5", 1},         {0, "  +17x", 17},    {0, "2147483647", INT_MAX},
        {0, "2147483648", INT_MAX},                  {0, "-2147483649", INT_MIN}, {0, "", 0},
    };
    for (const Case& c : cases) {
        vxUpDownControl u;
        ASSERT_TRUE(u.open("%s,decimal=%d", place, c.decimals));
        u.setText(c.text.c_str());
        EXPECT_EQ(u.getValue(), c.value) << c.decimals << " " << c.text;
    }

    // Typed into the field: read back at the end of editing, onto the grid and into the
    // limits, in place of the typed text.
    vxUpDownControl u;
    ASSERT_TRUE(u.open("%s,min=-100,max=100,step=5,decimal=1", place));
    vxtest_fired fired;
    fired.listen(&u.head);
    const struct {
        const char* typed;
        const char* shown;
    } typed[] = {{"7,3", "7.0"}, {"2", "2.0"}, {"999", "10.0"}, {"-3.14", "-3.0"}, {"x", "0.0"},
                 {"999999999999999999999999999999", "10.0"}};
    for (const auto& t : typed) {
        send(u, vxev_focusin);
        type(u, t.typed);
        send(u, vxev_focusout);
        EXPECT_EQ(u.getText(), t.shown) << t.typed;
    }
    const int change = u.head.codes[vxline_changecode], main = u.head.codes[0];
    EXPECT_EQ(fired.count(main), 6);
    EXPECT_EQ(fired.count(change), 3 + 1 + 3 + 5 + 1 + 30);
    EXPECT_TRUE(u.line.changed);
}

TEST_F(UpDown, AHeldButtonStepsAtOnceThenRepeats)
{
    vxUpDownControl u;
    ASSERT_TRUE(u.open("%s,xs=60", place));
    vxtest_fired fired;
    fired.listen(&u.head);
    const int main = u.head.codes[0];
    const int topLeft = parent.pixel(u.buttonsX + 1, u.buttonsY);
    press(u, true);
    EXPECT_EQ(u.getValue(), 1);
    EXPECT_EQ(fired.count(main), 1);
    EXPECT_TRUE(u.upPressed);
    EXPECT_NE(parent.pixel(u.buttonsX + 1, u.buttonsY), topLeft);   // drawn pressed
    press(u, true);                                                  // held already: nothing
    EXPECT_EQ(u.getValue(), 1);
    struct Point {
        int wait, value;
    };
    const Point points[] = {{490, 1}, {20, 2}, {80, 2}, {20, 3}, {100, 4}, {100, 5}};
    for (const Point& p : points) {
        vxtest_wait(p.wait);
        EXPECT_EQ(u.getValue(), p.value) << p.wait;
    }
    EXPECT_EQ(fired.count(main), 1);   // the repeats are quiet
    send(u, vxev_leftup, 0, 0);
    EXPECT_EQ(fired.count(main), 2);   // one more on release
    EXPECT_FALSE(u.upPressed);
    EXPECT_EQ(parent.pixel(u.buttonsX + 1, u.buttonsY), topLeft);
    vxtest_wait(600);
    EXPECT_EQ(u.getValue(), 5);

    // The lower button; the pointer leaving lets go as well; a double click is a press.
    press(u, false);
    EXPECT_EQ(u.getValue(), 4);
    send(u, vxev_pointerleft);
    send(u, vxev_leftdouble, u.buttonsX + 2, u.head.geometry.y + u.buttonHeight + 2);
    send(u, vxev_leftup, 0, 0);
    EXPECT_EQ(u.getValue(), 3);
    EXPECT_EQ(fired.count(main), 6);
    // Greyed: the buttons do nothing.
    u.grey();
    press(u, true);
    EXPECT_EQ(u.getValue(), 3);
}

TEST_F(UpDown, UpAndDownKeysStepWhileEditing)
{
    vxUpDownControl u;
    ASSERT_TRUE(u.open("%s,start=5", place));
    vxtest_fired fired;
    fired.listen(&u.head);
    send(u, vxev_keydown, vxkey_up);   // not editing: nothing
    EXPECT_EQ(u.getValue(), 5);
    send(u, vxev_focusin);
    send(u, vxev_keydown, vxkey_up);
    send(u, vxev_keydown, vxkey_up);
    send(u, vxev_keydown, vxkey_down);
    EXPECT_EQ(u.getValue(), 6);
    EXPECT_EQ(u.selectedText(), "6");   // marked while editing
    EXPECT_EQ(u.line.cursor, 1);
    EXPECT_EQ(fired.codes, std::vector<int>(3, u.head.codes[0]));
    // Enter with keepfocus fires the main code; without it the focus moves on.
    send(u, vxev_keydown, vxkey_return);
    EXPECT_EQ(parent.count(vxreq_focusnext), 1);
}

TEST_F(UpDown, TheTextLeavesRoomForTheButtonsAndADragMeasuresAtThePointer)
{
    vxUpDownControl u;
    ASSERT_TRUE(u.open("%s,xs=60,col=ff0000", place));
    u.setText("abcdefgh");   // too wide to stand right-aligned
    for (int x = u.buttonsX; x < 70; x++)
        for (int y = 20; y < 44; y++)
            ASSERT_NE(parent.pixel(x, y), 0xFF0000) << x << "," << y;
    int ink = 0;   // the text itself is there
    for (int x = 10; x < u.buttonsX; x++)
        for (int y = 20; y < 44; y++)
            ink += parent.pixel(x, y) == 0xFF0000;
    EXPECT_GT(ink, 0);

    // The press measures at x - 4 as the line input does; the drag at x itself.
    send(u, vxev_leftdown, 10 + 4 + 3 * 8 + 1, 30);
    EXPECT_EQ(u.line.cursor, 3);
    send(u, vxev_mousemove, 10 + 4 + 6 * 8 + 3, 30);
    EXPECT_EQ(u.selectedText(), "defg");
}

TEST_F(UpDown, FreedOrClosedInItsOwnCallback)
{
    struct Case {
        const char* what;
        int index;   // codes[] index the callback reacts to
        int nth;     // ... the nth time it comes
        std::function<void(UpDown&, vxUpDownControl&)> act;
    };
    const Case cases[] = {
        {"a button press", 0, 1, [](UpDown& t, vxUpDownControl& u) { t.press(u, true); }},
        {"a button's release", 0, 2,
         [](UpDown& t, vxUpDownControl& u) {
             t.press(u, false);
             t.send(u, vxev_leftup);
         }},
        {"the wheel", 0, 1, [](UpDown& t, vxUpDownControl& u) { t.send(u, vxev_wheelup); }},
        {"the Up key", 0, 1, [](UpDown& t, vxUpDownControl& u) { t.send(u, vxev_keydown, vxkey_up); }},
        {"the end of editing", 0, 1, [](UpDown& t, vxUpDownControl& u) { t.send(u, vxev_focusout); }},
        {"a typed key", vxline_changecode, 1, [](UpDown& t, vxUpDownControl& u) { t.type(u, "4"); }},
    };
    for (bool destroy : {true, false}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (destroy ? ", freed" : ", closed"));
            auto* u = new vxUpDownControl;
            ASSERT_TRUE(u->open("%s", place));
            send(*u, vxev_focusin);
            vxtest_fired fired;
            fired.listen(&u->head);
            const int code = u->head.codes[c.index];
            int seen = 0;
            bool gone = false;
            fired.react = [&](int fc) {
                if (fc != code || ++seen != c.nth)
                    return;
                gone = true;
                if (destroy)
                    delete u;
                else
                    u->close();
            };
            c.act(*this, *u);
            EXPECT_TRUE(gone);
            vxtest_wait(1000);   // neither the repeat nor the blink is left running
            EXPECT_EQ(parent.children_in_use(), 0);
            if (!destroy)
                delete u;
        }
    }
}

} // namespace
