// The menu's buttons, the animal's fit and the colour set's settings.
#include "game/shell/menu/menu.h"
#include "game/shell/state.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

namespace {

// One sampled pointer state for one menu tick: its position and whether the left button is held.
struct Pointer {
    int32_t x, y;
    bool down;
};

// Two buttons of 100 x 50 at (100, 100) and (300, 100); the pointer steps through the
// moves, one menu tick each (a press takes its place, a release is judged at once, as the
// release code does); the clicked flags afterwards.
std::string clicks(std::initializer_list<Pointer> moves)
{
    MenuButtonCount = 2;
    MenuButtons[0].x = 100, MenuButtons[1].x = 300;
    for (int k = 0; k < 2; k++) {
        MenuButtons[k].y = 100, MenuButtons[k].xs = 100, MenuButtons[k].ys = 50;
        MenuButtons[k].hover = MenuButtons[k].pressed = MenuButtons[k].clicked = false;
    }
    LeftDown = false;
    // held keeps the previous tick's button state, so only a fresh press (down now, up before)
    // sets PressX/PressY; a held drag leaves the press point where it began.
    bool held = false;
    std::string fired;
    for (const Pointer& p : moves) {
        MouseX = p.x, MouseY = p.y;
        if (p.down && !held)
            PressX = p.x, PressY = p.y;
        LeftDown = p.down;
        // The release is judged before UpdateMenuButtons on the same tick, with the pointer
        // already at the release point and LeftDown already false.
        if (held && !p.down)
            MenuButtonsReleased();
        held = p.down;
        UpdateMenuButtons();
        // exchange(false) reads and clears each flag, so a click is counted once even if a later
        // tick looks again.
        for (int k = 0; k < 2; k++)
            if (MenuButtons[k].clicked.exchange(false))
                fired += std::to_string(k);
    }
    // The button globals are shared by all tests; zero buttons keeps later tests from hitting
    // these two.
    MenuButtonCount = 0;
    return fired;
}

} // namespace

TEST(MenuButtons, AClickFiresOnReleaseOverTheSameButtonOnly)
{
    EXPECT_EQ(clicks({{150, 120, true}, {150, 120, true}, {150, 120, false}}), "0");
    EXPECT_EQ(clicks({{350, 120, true}, {360, 130, false}}), "1");
    EXPECT_EQ(clicks({{150, 120, true}, {350, 120, false}}), "");   // released over the other
    EXPECT_EQ(clicks({{150, 120, true}, {150, 200, false}}), "");   // released beside it
    EXPECT_EQ(clicks({{100, 120, true}, {100, 120, false}}), "");   // on the edge: outside
    EXPECT_EQ(clicks({{150, 120, false}, {150, 120, false}}), "");  // hovering only
    EXPECT_EQ(clicks({{350, 120, true}, {150, 120, true}, {150, 120, false}}), "");   // pressed on the other
    // Only the press point and the release point decide; the path in between does not.
    EXPECT_EQ(clicks({{150, 120, true}, {150, 200, true}, {150, 120, false}}), "0");  // out and back
}

// UpdateMenuButtons clears LeftDown when the press lies on no button, and keeps it, marking the
// button pressed, when it lies on one.
TEST(MenuButtons, APressElsewhereIsTaken)
{
    MenuButtonCount = 1;
    MenuButtons[0].x = 100, MenuButtons[0].y = 100, MenuButtons[0].xs = 100, MenuButtons[0].ys = 50;
    MouseX = 500, MouseY = 500;
    LeftDown = true;
    UpdateMenuButtons();
    EXPECT_FALSE(LeftDown.load());
    MouseX = 150, MouseY = 120;
    LeftDown = true;
    UpdateMenuButtons();
    EXPECT_TRUE(LeftDown.load());
    EXPECT_TRUE(MenuButtons[0].pressed.load());
    // Release and clear clicked so no leftover click reaches another test.
    LeftDown = false;
    UpdateMenuButtons();
    MenuButtons[0].clicked = false;
    MenuButtonCount = 0;
}

// The cases put the box at (222, 310), 360 x 238, and pictures are scaled up as well as down, then
// centred. For 3 x 2 the height limits: 238 / 2 = 119, giving 357 x 238, and x = 222 + (360 - 357)
// / 2 = 223. For 1000 x 1 the height stays 1 and y = 310 + 237 / 2 = 428.
TEST(MenuAnimal, FitIntoTheBox)
{
    struct Case {
        int32_t w, h;
        bool fits;
        int32_t x, y, fw, fh;
    } cases[] = {
        {720, 476, true, 222, 310, 360, 238}, {100, 100, true, 283, 310, 238, 238},
        {0, 0, false, 0, 0, 0, 0},            {360, 100, true, 222, 379, 360, 100},
        {1000, 1, true, 222, 428, 360, 1},    {3, 2, true, 223, 310, 357, 238},
    };
    for (const Case& c : cases) {
        AvatarFit fit{};
        ASSERT_EQ(FitAvatar(c.w, c.h, &fit), c.fits) << c.w << "x" << c.h;
        if (!c.fits)
            continue;
        // dx and dy are offsets from the box's corner, so the box origin is added before
        // comparing.
        EXPECT_EQ(222 + fit.dx, c.x) << c.w << "x" << c.h;
        EXPECT_EQ(310 + fit.dy, c.y) << c.w << "x" << c.h;
        EXPECT_EQ(fit.w, c.fw) << c.w << "x" << c.h;
        EXPECT_EQ(fit.h, c.fh) << c.w << "x" << c.h;
    }
}

// In order, the lines set infoBarText, listColor1, listColor2, menuBackground and
// highlightBackground. A "\r\n" ending is taken, and a line that is no number leaves its field as
// it was.
TEST(MenuColorSettings, FiveLinesKeepTheLastTwo)
{
    ScratchDir dir;
    std::string file = dir / "_settings.txt";
    std::ofstream(file) << "0x112233\r\n0x445566\n0x778899\nkaputt\n0xAABBCC\n";
    // These fields are preset so the test can tell fields the file does not reach, which must keep
    // their values, from fields it writes.
    MenuColors.highlightText = 0x010203;
    MenuColors.lowlightText = 0x040506;
    MenuColors.menuBackground = 0x495677;
    ASSERT_TRUE(ReadMenuColorSettings(file.c_str()));
    EXPECT_EQ(MenuColors.infoBarText.load(), 0x112233);
    EXPECT_EQ(MenuColors.listColor1.load(), 0x445566);
    EXPECT_EQ(MenuColors.listColor2.load(), 0x778899);
    EXPECT_EQ(MenuColors.menuBackground.load(), 0x495677);   // a line that is no number
    EXPECT_EQ(MenuColors.highlightBackground.load(), 0xAABBCC);
    EXPECT_EQ(MenuColors.highlightText.load(), 0x010203);
    EXPECT_EQ(MenuColors.lowlightText.load(), 0x040506);
    // A file that cannot be opened makes the reader return false.
    EXPECT_FALSE(ReadMenuColorSettings((dir / "missing.txt").c_str()));
}
