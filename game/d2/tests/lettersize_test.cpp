// The two letter sizes: the large and the small sheets from their slots' folders or own
// sets, the own set's fall-back, and the settings' slots left as they are.
#include "game/d2/common/clickwait.h"
#include "game/d2/common/lettersize.h"
#include "game/d2/tests/support/d2_game.h"
#include "game/shell/frames/retracer.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

class LetterSize : public D2Game {
protected:
    void expectSlotsAsSet(bool ownLarge, bool ownSmall)
    {
        EXPECT_STREQ(CharsetDir[1], "charset_l");
        EXPECT_STREQ(CharsetDir[3], "charset_s");
        EXPECT_EQ(UseOwnCharset[1].load(), ownLarge);
        EXPECT_EQ(UseOwnCharset[3].load(), ownSmall);
    }
    // An own set in the data folder's work folder: sheet 1 and the wrong sheet marked
    // by mark + 1 and mark + 2.
    void ownSet(const char* folder, int w, int h, int mark)
    {
        std::string dir = dataDir() + "/" + folder;
        writeSheet(dir + "/c1n.pcx", w, h, mark);
        writeSheet(dir + "/c1w.pcx", w, h, mark + 1);
        writeSheet(dir + "/c1r.pcx", w, h, mark + 2);
    }
};

TEST_F(LetterSize, EachSizeLoadsFromItsOwnSlot)
{
    struct {
        bool small, ownLarge, ownSmall;
        int w, h;
        uint32_t first, wrong;   // cell 5 of the first and of the wrong sheet
        int sheets;
    } cases[] = {
        {false, false, false, LargeW, LargeH, CellColour(5), CellColour(5, Wrong), 2},
        {true, false, false, SmallW, SmallH, CellColour(5), CellColour(5, Wrong), 2},
        // The own sets: the large one in "typeforge-d2", the small one in "typeforge-d2a".
        {false, true, true, LargeW, LargeH, CellColour(5, 4), CellColour(5, 5), 1},
        {true, true, true, SmallW, SmallH, CellColour(5, 8), CellColour(5, 9), 1},
        // The small own set chosen, the large one not: each slot by its own flag.
        {false, false, true, LargeW, LargeH, CellColour(5), CellColour(5, Wrong), 2},
    };
    ownSet("typeforge-d2", LargeW, LargeH, 4);
    ownSet("typeforge-d2a", SmallW, SmallH, 8);
    for (const auto& c : cases) {
        UseOwnCharset[1] = c.ownLarge;
        UseOwnCharset[3] = c.ownSmall;
        smallcharset = c.small;
        LoadCharsetBySize();
        EXPECT_EQ(LoadedCharsetSize.load(), c.small ? 1 : 0);
        EXPECT_EQ(chs_xs.load(), c.w);
        EXPECT_EQ(chs_ys.load(), c.h);
        EXPECT_EQ(GlyphSheetCount.load(), c.sheets);
        EXPECT_EQ(sheetPixel(GlyphSheets[0], 5, c.w, c.h), c.first) << c.small << c.ownSmall;
        EXPECT_EQ(sheetPixel(WrongSheet, 5, c.w, c.h), c.wrong) << c.small << c.ownSmall;
        expectSlotsAsSet(c.ownLarge, c.ownSmall);
    }
    EXPECT_TRUE(logged("  chs_xs=28 chs_ys=32"));
}

TEST_F(LetterSize, ASmallOwnSetWithoutItsFirstSheetFallsBackToTheFolder)
{
    // Only the wrong sheet is there (a generator run that failed half-way).
    writeSheet(dataDir() + "/typeforge-d2a/c1w.pcx", SmallW, SmallH, 3);
    UseOwnCharset[1] = true;
    UseOwnCharset[3] = true;
    ownSet("typeforge-d2", LargeW, LargeH, 4);
    smallcharset = true;
    LoadCharsetBySize();
    EXPECT_EQ(chs_xs.load(), SmallW);
    EXPECT_EQ(sheetPixel(GlyphSheets[0], 7, SmallW, SmallH), uint32_t(CellColour(7)));
    EXPECT_EQ(sheetPixel(WrongSheet, 7, SmallW, SmallH), uint32_t(CellColour(7, Wrong)));
    EXPECT_TRUE(HasGlyphSheetHover[0].load());
    // Slot 4's choice is cleared; slot 2's stays.
    expectSlotsAsSet(true, false);
}

TEST_F(LetterSize, TheMenusStartLoadsBehindTheCurtainAndFreesTheMenuPicture)
{
    MenuPicture.load("xs=10,ys=10,truecolor,nostdout");
    smallcharset = true;
    DeferredCallback = ReloadCharsetCallbackD2;
    DeferredRequested = true;
    ASSERT_TRUE(RunDeferredCallback());
    DeferredCallback = nullptr;
    DeferredDone = false;
    DeferredStarted = false;
    EXPECT_EQ(MenuPicture.pxmap.pixels, nullptr);
    EXPECT_EQ(chs_xs.load(), SmallW);
    EXPECT_EQ(LoadedCharsetSize.load(), 1);
}

TEST_F(LetterSize, TheWordsShowAfterAHundredTicksAndTheClickWaitStartsClean)
{
    GamePhase = PhaseStartShowWordD2;
    PhaseTicks = 7;
    StartShowWordD2(GameFrameStep);
    EXPECT_EQ(ShowTicks.load(), 100);
    EXPECT_EQ(GamePhase.load(), PhaseShowPlaceholdersD2);
    EXPECT_EQ(PhaseTicks.load(), 0);

    LeftClicked = true;
    LeftDown = true;
    ClickTicks = 33;
    WaitForClick(GameFrameDraw);
    EXPECT_FALSE(LeftClicked.load());
    EXPECT_FALSE(LeftDown.load());
    EXPECT_EQ(ClickTicks.load(), 0);
    EXPECT_EQ(GamePhase.load(), PhaseEvaluateClick);
    EXPECT_TRUE(logged("auf Mausklick warten"));
}

} // namespace
