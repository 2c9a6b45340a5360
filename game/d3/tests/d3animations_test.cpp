// Edition D3's intros of a group, the result pause, the wrong rows leaving, the wait on
// the result and the eight exits of the correct word.
#include "game/d3/tests/support/d3_game.h"
#include "vexa/core/files/random.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Adds helpers that lay out a group at a chosen phase and check where every letter stands.
class D3Animations : public D3Game {
protected:
    // A laid-out group of the line at the intro or phase given.
    void group(const std::string& line, int32_t phase)
    {
        loadGroups({line});
        NewWordGroupD3();
        SetGamePhase(phase);
        // Seeding after the group is laid out and the phase is set fixes the random draws that the
        // phase's first call makes, such as speeds and directions, from run to run.
        vxsrand(7);
    }
    // True only when every letter of every row sits at its targetX and at its row's y; a group
    // without rows counts as true.
    bool everyLetterAtItsTarget()
    {
        for (int i = 0; i < SpellingCount; i++)
            for (int j = 0; j < SpellingRows[i].length; j++)
                if (SpellingRows[i].currentX[j] != SpellingRows[i].targetX[j] ||
                    SpellingRows[i].currentY[j] != SpellingRows[i].y)
                    return false;
        return true;
    }
    bool everyLetterOutside()
    {
        // Only a letter's top-left corner is tested, so a letter that still overlaps the field's
        // left or top edge counts as outside.
        for (int i = 0; i < SpellingCount; i++)
            for (int j = 0; j < SpellingRows[i].length; j++) {
                int32_t x = SpellingRows[i].currentX[j], y = SpellingRows[i].currentY[j];
                // The throw-in starts beside and above or below the field, the drop above
                // it, the slide left of it.
                if (x >= 0 && x < FieldW && y >= 0 && y < FieldH)
                    return false;
            }
        return true;
    }
    // The answer given, the result pause over: the letters at their targets.
    void answered(const std::string& line, bool right)
    {
        group(line, PhaseResultPauseD3);
        AnswerRight = right;
        // Eleven logic calls means a pause of 10 ticks: ticks 1 to 10 return early, and the 11th
        // passes the pause, puts each letter back at its cell and picks the fly-out or the
        // slide-out at random. AnswerRight is set before this, so the result sheet is chosen by
        // the time the rows leave.
        EXPECT_EQ(calls(GameFrameLogic), 11);
    }
};

TEST_F(D3Animations, TheIntrosBringThePlaceholdersFromOutsideToTheirCells)
{
    struct Case {
        int32_t phase;
        bool startsOutside;
        // The throw-in has a tight window, while the drop and the slide depend on the seeded
        // random draws and get wide bounds.
        int least, most;   // frame steps to phase 1000
    } cases[] = {
        {PhaseThrowInD3, true, 95, 110},
        {PhaseDropBounceD3, true, 20, 1000},
        {PhaseSlideInD3, true, 10, 500},
    };
    for (const Case& c : cases) {
        group("Haus Hauss Hhaus Huas Hausz", c.phase);
        // A draw call is enough to trigger the first-call setup, so the positions are the start
        // positions before any frame step moves them.
        FindPhaseRowD3(c.phase)->handler(GameFrameDraw);   // the first call sets the letters up
        EXPECT_EQ(everyLetterOutside(), c.startsOutside) << c.phase;
        // Placeholders: the blank cell of the group's sheet.
        int n = frames();
        EXPECT_GE(n, c.least) << c.phase;
        EXPECT_LE(n, c.most) << c.phase;
        // Every intro must end at the same phase with each letter exactly on its cell.
        EXPECT_EQ(GamePhase.load(), PhaseStartShowD3) << c.phase;
        EXPECT_TRUE(everyLetterAtItsTarget()) << c.phase;
    }
}

TEST_F(D3Animations, PlaceholdersStandThenTheRowsAreShownFromTheGroupSheet)
{
    Difficulty = 3;
    group("Haus Hauss", PhaseStartShowD3);
    // One logic call takes the group from the start of the show to the standing placeholders.
    calls(GameFrameLogic);
    ASSERT_EQ(GamePhase.load(), PhasePlaceholdersD3);
    FindPhaseRowD3(PhasePlaceholdersD3)->handler(GameFrameDraw);
    // Placeholders are the blank glyph of the Normal1 sheet.
    EXPECT_EQ(letterPixel(0, 1), glyphColour(Normal1, ' '));
    // The placeholders stand for 100 logic calls, and then a single draw call shows the rows and
    // moves on to the click wait.
    EXPECT_EQ(calls(GameFrameLogic), 100);
    EXPECT_EQ(calls(GameFrameDraw), 1);
    EXPECT_EQ(GamePhase.load(), PhaseWaitForClickD3);
    for (int i = 0; i < SpellingCount; i++)   // at difficulty 3 all from the mutilated sheet
        EXPECT_EQ(letterPixel(i, 2), glyphColour(Normal1, SpellingRows[i].text[2])) << i;
}

TEST_F(D3Animations, TheWrongRowsLeaveAndTheCorrectOnesTurnToTheResultSheet)
{
    for (bool right : {true, false}) {
        for (int32_t phase : {PhaseFlyOutD3, PhaseSlideOutD3}) {
            // "Haus" appears twice, so two rows are correct, and both must turn to the result
            // sheet while the wrong rows leave.
            answered("Haus Hauss Haus Hhaus", right);
            // ResultPauseD3 picks the leaving phase at random, so either one is accepted before
            // the phase under test is forced.
            ASSERT_TRUE(GamePhase.load() == PhaseFlyOutD3 || GamePhase.load() == PhaseSlideOutD3);
            SetGamePhase(phase);
            FindPhaseRowD3(phase)->handler(GameFrameDraw);
            // A right answer draws the correct rows from the Right sheet and a wrong one from the
            // Wrong sheet; the wrong rows keep the group sheet Normal0.
            int sheet = right ? Right : Wrong;
            for (int i = 0; i < SpellingCount; i++) {
                uint32_t expected = SpellingRows[i].correct ? glyphColour(sheet, SpellingRows[i].text[0])
                                                            : glyphColour(Normal0, SpellingRows[i].text[0]);
                EXPECT_EQ(letterPixel(i, 0), expected) << phase << " row " << i;
            }
            EXPECT_LT(frames(), 1000) << phase;
            EXPECT_EQ(GamePhase.load(), PhaseResultWaitD3);
        }
    }
}

TEST_F(D3Animations, TheSlideOutMovesTheWrongLettersOneAfterAnother)
{
    answered("ab xy", true);
    SetGamePhase(PhaseSlideOutD3);
    // "ab xy" has one correct row, and w is the other, wrong one.
    int w = SpellingRows[0].correct ? 1 : 0;
    const SpellingRowD3& row = SpellingRows[w];
    // After k frame steps the last letter is 20 k px right of its cell, the first 50 px
    // behind it.
    for (int k = 1; k <= 4; k++) {
        SlideOutWrongWordsD3(GameFrameStep);
        SlideOutWrongWordsD3(GameFrameDraw);
        // Each step adds 20 to PhaseTicks, and the first letter trails by 50. At k = 2 the last
        // letter is 40 px out and the first still at its cell (max(0, 40 - 50) = 0); at k = 3 they
        // are 60 and 10 px out.
        int32_t last = row.targetX[1] + 20 * k, first = row.targetX[0] + std::max(0, 20 * k - 50);
        EXPECT_EQ(fieldPixel(last + 1, row.y + 1), glyphColour(Normal0, row.text[1])) << k;
        EXPECT_EQ(fieldPixel(first + 1, row.y + 1), glyphColour(Normal0, row.text[0])) << k;
    }
}

TEST_F(D3Animations, TheResultWaitEndsOnItsTimeAutoplayOrAPressInTheField)
{
    struct Case {
        bool right, autoplay;
        int32_t mouseX, mouseY;
        bool down;
        int ticks;
    } cases[] = {
        {true, false, 0, 0, false, 31},        // waitright 30
        {false, false, 0, 0, false, 41},       // waitwrong 40
        {false, true, 0, 0, false, 11},        // autoplay
        {true, false, 389, 13, true, 1},       // a press inside the field
        {true, false, 388, 100, true, 31},     // on the border: not inside
        {true, false, 1008, 512, true, 1},
        {true, false, 1009, 100, true, 31},
        {true, false, 500, 513, true, 31},
    };
    for (const Case& c : cases) {
        AnswerRight = c.right;
        Autoplay = c.autoplay;
        MouseX = c.mouseX;
        MouseY = c.mouseY;
        LeftDown = c.down;
        SetGamePhase(PhaseResultWaitD3);
        EXPECT_EQ(calls(GameFrameLogic), c.ticks) << c.mouseX << "," << c.mouseY;
        EXPECT_EQ(GamePhase.load(), PhaseChooseExitD3);
    }
    // These globals are reset so that later tests do not inherit autoplay or a held button.
    Autoplay = false;
    LeftDown = false;
}

TEST_F(D3Animations, EveryExitMovesOnlyTheFirstCorrectRowAndEndsAtTheNextWord)
{
    // The lines cover one-letter words, twelve-letter words and a group with two correct rows;
    // exit % 2 alternates right and wrong answers.
    for (const char* line : {"a b", "abcdefghijkl abcdefghijkk", "Haus Hauss Haus"}) {
        for (int exit = 0; exit < 8; exit++) {
            answered(line, exit % 2 == 0);
            SetGamePhase(PhaseChooseExitD3);
            // One logic call runs the exit choice, which sets CorrectRow to the first correct row
            // and picks a random exit; the next line then forces each of the eight exits in turn.
            calls(GameFrameLogic);
            ASSERT_GE(GamePhase.load(), PhaseFirstExitD3);
            SetGamePhase(PhaseFirstExitD3 + exit);
            int first = -1;
            for (int i = 0; i < SpellingCount && first < 0; i++)
                if (SpellingRows[i].correct)
                    first = i;
            EXPECT_EQ(CorrectRow, first);
            // A snapshot of every row, so the loop below can check that the exit moved no row but
            // the first correct one.
            std::vector<SpellingRowD3> before(SpellingRows, SpellingRows + SpellingCount);
            // 4101 + exit labels the failing exit by its phase number, as listed in the dispatcher
            // test.
            EXPECT_LT(frames(), 2000) << line << " exit " << 4101 + exit;
            EXPECT_EQ(GamePhase.load(), PhaseNextWordPause) << line << " exit " << 4101 + exit;
            for (int i = 0; i < SpellingCount; i++) {
                if (i == first)
                    continue;
                for (int j = 0; j < SpellingRows[i].length; j++) {
                    EXPECT_EQ(SpellingRows[i].currentX[j], before[i].currentX[j]);
                    EXPECT_EQ(SpellingRows[i].currentY[j], before[i].currentY[j]);
                }
            }
        }
    }
}

TEST_F(D3Animations, WithTwoCorrectRowsOnlyTheFirstIsDrawnByTheExit)
{
    answered("Haus Hauss Haus", false);
    SetGamePhase(PhaseChooseExitD3);
    calls(GameFrameLogic);
    // At PhaseTicks 0 the vanish draws only the letters with j > 0 / 5, so letter 0 is already
    // gone and letter 1 is the first one drawn.
    SetGamePhase(4103);   // the vanish: the letters stay at their cells
    int second = -1;
    for (int i = CorrectRow + 1; i < SpellingCount; i++)
        if (SpellingRows[i].correct)
            second = i;
    ASSERT_GE(second, 0);
    ExitVanishD3(GameFrameDraw);
    EXPECT_EQ(letterPixel(CorrectRow, 1), glyphColour(Wrong, 'a'));
    // The second correct row is drawn from neither the result sheet nor the group sheet, because
    // the exit draws only CorrectRow.
    EXPECT_NE(letterPixel(second, 1), glyphColour(Wrong, 'a'));
    EXPECT_NE(letterPixel(second, 1), glyphColour(Normal0, 'a'));
}

} // namespace
