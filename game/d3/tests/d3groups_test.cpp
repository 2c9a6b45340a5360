// Edition D3's level table, the word groups, the hit tests and the click evaluation.
#include "game/d3/tests/support/d3_game.h"
#include "game/shell/boxes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

using D3Groups = D3Game;

// Only some records are scaled: the tick values come out as a tenth of their text with the
// remainder dropped (6000 gives 600, 3005 gives 300, 999 gives 99, 2009 gives 200), while the
// counts in records 2 and 3 are taken whole.
TEST_F(D3Groups, TheLevelTableIsReadAtTheLevelAndDifficulty)
{
    writeTable({{1, "6000"}, {2, "12"}, {3, "4"}, {4, "3005"}, {5, "999"}, {6, "1500"}, {7, "2009"},
                {9, "500"}, {10, "1"}, {12, "700"}, {13, "0"}});
    writeWords({"Haus Hauss Hhaus"});
    ASSERT_TRUE(LoadGameConfigD3());
    EXPECT_EQ(Timeout.load(), 600);
    EXPECT_EQ(WordsPerRound.load(), 12);
    EXPECT_EQ(erfolgskontrolle_cnt.load(), 4);
    // At difficulty 1 the success-check seconds and the time bar's upper end are the same value,
    // 300, and the bar starts at 0.
    EXPECT_EQ(erfolgskontrolle_sek.load(), 300);
    EXPECT_EQ(punishtime.load(), 99);
    EXPECT_EQ(waitright.load(), 150);
    EXPECT_EQ(waitwrong.load(), 200);
    EXPECT_EQ(TimeBarMin.load(), 0);
    EXPECT_EQ(TimeBarMax.load(), 300);
    EXPECT_FALSE(verstuemmelterlaubt.load());
    EXPECT_STREQ(TimesPath, "data-d3/anna/times.txt");
    // Each value is logged as read, and the word file's row count is logged after it.
    for (const char* line : {"  12 W\xF6rter", "  erfolgskontrolle_cnt=4", "  punishtime=99", "  waitright=150",
                             "  waitwrong=200", "  Timeout 600", "  erfolgskontrolle_sek=300",
                             "  verstuemmelterlaubt=0", "  Statistik: data-d3/anna/times.txt",
                             "  1 W\xF6rter in der W\xF6rterdatei", "  ok"})
        EXPECT_TRUE(logged(line)) << line;
    // One line of words gives one row, and the table starts with room for 100 rows.
    EXPECT_EQ(WordFileRowCount, 1);
    EXPECT_EQ(WordFileCapacity, 100);

    // The middle and the difficult level take their own records: the target less 50 or
    // 70 ticks, the mutilated letters read (and only logged).
    struct Case {
        int difficulty;
        int32_t target;
        bool mutilated;
    } cases[] = {{2, 250, true}, {3, 230, false}};
    for (const Case& c : cases) {
        // Difficulty is set before each reload because the loader chooses its records by it; the
        // same table file serves every level.
        Difficulty = c.difficulty;
        ASSERT_TRUE(LoadGameConfigD3());
        EXPECT_EQ(erfolgskontrolle_sek.load(), c.target) << c.difficulty;
        EXPECT_EQ(TimeBarMax.load(), c.target) << c.difficulty;
        EXPECT_EQ(verstuemmelterlaubt.load(), c.mutilated) << c.difficulty;
    }
}

TEST_F(D3Groups, NegativeValuesCountAsNothingAndAreLoggedAsRead)
{
    writeTable({{1, "-100"}, {2, "-3"}, {3, "-1"}, {4, "-500"}, {5, "-20"}, {6, "-40"}, {7, "-9"}, {9, "-300"}});
    writeWords({"Haus Hauss"});
    Difficulty = 2;
    ASSERT_TRUE(LoadGameConfigD3());
    // Each negative value ends up as 0, but the log shows what was read: record 1's "-100" is
    // logged as "Timeout -10", a tenth, and record 2's "-3" is logged whole.
    for (int32_t v : {Timeout.load(), WordsPerRound.load(), erfolgskontrolle_cnt.load(), erfolgskontrolle_sek.load(),
                      punishtime.load(), waitright.load(), waitwrong.load()})
        EXPECT_EQ(v, 0);
    EXPECT_TRUE(logged("  Timeout -10"));
    EXPECT_TRUE(logged("  -3 W\xF6rter"));
}

// A word file with no rows makes the loader fail, and the start refuses as well, so GameActive
// stays false.
TEST_F(D3Groups, WithoutRowsThereIsNoGame)
{
    writeTable({{2, "3"}});
    writeWords({});
    EXPECT_FALSE(LoadGameConfigD3());
    EXPECT_FALSE(StartGameD3(true));
    EXPECT_FALSE(GameActive.load());
}

TEST_F(D3Groups, AGroupIsLaidOutRowByRowEachCentredOnItsOwn)
{
    // The group's first spelling is the correct one, and a later spelling counts as correct when
    // its text is the same.
    loadGroups({"Haus Hauss Hhaus Haus"});
    Difficulty = 1;
    NewWordGroupD3();
    ASSERT_EQ(SpellingCount, 4);
    EXPECT_STREQ(CorrectSpelling, "Haus");
    int correct = 0;
    std::multiset<std::string> texts;
    for (int i = 0; i < SpellingCount; i++) {
        const SpellingRowD3& row = SpellingRows[i];
        texts.insert(row.text);
        EXPECT_EQ(row.correct, std::string(row.text) == "Haus") << i;
        correct += row.correct;
        EXPECT_EQ(row.length, int32_t(std::strlen(row.text)));
        // All four rows are centred as a block; each row is then centred across the width by its
        // own length.
        EXPECT_EQ(row.y, (FieldH - 4 * Cell) / 2 + i * Cell) << i;   // y0 = 154
        // For "Haus" at 48-pixel cells in a 621-pixel field: (621 - 4 * 48) / 2 = 214, and the
        // last letter sits at 214 + 3 * 48 = 358.
        EXPECT_EQ(row.targetX[0], (FieldW - row.length * Cell) / 2) << i;
        EXPECT_EQ(row.targetX[row.length - 1], row.targetX[0] + (row.length - 1) * Cell) << i;
    }
    EXPECT_EQ(correct, 2);   // both spellings equal to column 0
    EXPECT_EQ(texts, (std::multiset<std::string>{"Haus", "Haus", "Hauss", "Hhaus"}));
    // At difficulty 1 the group is drawn from sheet 0.
    EXPECT_EQ(GroupSheet, 0);
    // A new group leaves the game somewhere between the throw-in and the slide-in phase.
    EXPECT_GE(GamePhase.load(), PhaseThrowInD3);
    EXPECT_LE(GamePhase.load(), PhaseSlideInD3);
    // Index 1 is the second spelling in the file's order, and it is logged exactly once.
    EXPECT_EQ(countLogged("Wort[1] \"Hauss\" correct=0"), 1u);   // before the shuffle
    EXPECT_TRUE(logged("wuerfeln..."));

    // At difficulty 3 every row comes from the mutilated sheet.
    Difficulty = 3;
    NewWordGroupD3();
    EXPECT_EQ(GroupSheet, 1);
}

TEST_F(D3Groups, TheTenSwapsOnAFixedClockGiveAFixedOrder)
{
    loadGroups({"a0 a1 a2 a3 a4 a5 a6 a7 a8 a9"});
    // The fixture's fixed clock seeds the shuffle, so the order below can be checked exactly.
    NewWordGroupD3();
    ASSERT_EQ(SpellingCount, 10);
    std::string order;
    for (int i = 0; i < SpellingCount; i++)
        order += std::string(SpellingRows[i].text) + " ";
    EXPECT_EQ(order, "a5 a6 a8 a3 a2 a4 a0 a9 a7 a1 ");   // the generator by hand: a drawn first, then b
    // (501 - 480) / 2 = 10 is the top of the first row.
    EXPECT_EQ(SpellingRows[0].y, (FieldH - 10 * Cell) / 2);   // 480 < 501: ten rows fit
}

TEST_F(D3Groups, RowsThatDoNotFitAreSkippedAndEverySpellingIsShown)
{
    // At 48-pixel cells twelve letters fit the 621 pixels, thirteen do not. Blanks,
    // tabs and commas between the spellings, however many, separate them once, and a
    // line that begins with a blank is a group like any other.
    loadGroups({"abcdefghijklm abcdefghijkl", "abcdefghijkl abcdefghijk", "Haus  Hauss Haaus", " Baum,,Baumm\t"});
    NewWordGroupD3();
    // The first line's correct spelling has 13 letters (624 > 621), so the whole group is skipped,
    // and the load goes on to the next line.
    EXPECT_TRUE(logged("Wort passt nicht: abcdefghijklm Anzahl=2"));
    ASSERT_EQ(SpellingCount, 2);
    EXPECT_STREQ(CorrectSpelling, "abcdefghijkl");
    // The 12-letter and 11-letter spellings of the second line: 12 + 11 = 23.
    EXPECT_EQ(SpellingRows[0].length + SpellingRows[1].length, 23);
    // The index has moved past both lines it read.
    EXPECT_EQ(WordIndex.load(), 2);
    struct Case {
        const char* correct;
        std::set<std::string> rows;
    } cases[] = {{"Haus", {"Haus", "Hauss", "Haaus"}}, {"Baum", {"Baum", "Baumm"}}};
    for (const Case& c : cases) {
        NewWordGroupD3();
        EXPECT_STREQ(CorrectSpelling, c.correct);
        std::set<std::string> rows;
        for (int i = 0; i < SpellingCount; i++)
            rows.insert(SpellingRows[i].text);
        EXPECT_EQ(rows, c.rows) << c.correct;
        // The count equals the set's size, so repeated separators and a leading blank produce no
        // empty rows.
        EXPECT_EQ(SpellingCount, int(c.rows.size())) << c.correct;
    }
}

TEST_F(D3Groups, EverySecondPickIsUsedAndTheIndexWrapsAtThePicks)
{
    std::vector<std::string> lines;
    for (int i = 0; i < 150; i++)
        lines.push_back("w" + std::to_string(i) + " x" + std::to_string(i));
    loadGroups(lines);
    // 150 lines grow the table past its starting room of 100 rows.
    ASSERT_EQ(WordFileCapacity, 200);   // grown past the first 100 rows
    // Phase 50 moves the index once more after each group.
    for (int g = 0; g < 3; g++) {
        GamePhase = PhaseNextWord;
        NewWordGroupD3();
        EXPECT_STREQ(CorrectSpelling, ("w" + std::to_string(2 * g)).c_str());
        // This is the same wrap as the one the game applies.
        WordIndex = WordIndex.load() >= WordTableSize - 1 ? 0 : WordIndex.load() + 1;
    }
    // The advance inside the group wraps at the picks, not at the table's capacity.
    struct Case {
        int32_t from, next;
    } cases[] = {{99, 100}, {199, 200}, {999, 0}};
    for (const Case& c : cases) {
        WordIndex = c.from;
        NewWordGroupD3();
        EXPECT_EQ(WordIndex.load(), c.next) << c.from;
        // The index runs on past the table's 200 rows (199 goes to 200), and only the last pick
        // goes back to 0, while the line shown is the pick modulo the 150 rows: 199 shows w49.
        EXPECT_EQ(std::string(CorrectSpelling), "w" + std::to_string(c.from % 150)) << c.from;
    }
}

TEST_F(D3Groups, WhenNoRowFitsTheGameEndsWithAMessage)
{
    loadGroups({"abcdefghijklmn b", "a b c d e f g h i j"});
    // The first line's 14 letters are too wide, and the second line's ten rows no longer fit in
    // the height, so no group is left.
    chs_ys = 51;   // ten rows of 51 pixels are 510 > 501
    GameRunning = false;
    GamePhase = PhaseNextWord;
    NewWordGroupD3();
    // Phase 0 with GameRunning set is what the event handler turns into the message and the end of
    // the game.
    EXPECT_EQ(GamePhase.load(), 0);
    EXPECT_TRUE(GameRunning.load());
    EXPECT_TRUE(logged("Kein Wort passt in das Spielfeld"));
    // The variable is static so that the lambda can write to it without a capture, since a lambda
    // that captures could not be passed as a plain hook.
    static std::string shown;
    shown.clear();
    SetMessageBoxHook([](const char* text) { shown = text; });
    HandleGameEvent(0);
    // The hook is cleared so that later tests do not write into this test's string.
    SetMessageBoxHook(nullptr);
    EXPECT_FALSE(GameRunning.load());
    EXPECT_NE(shown.find("passt keine Wortgruppe"), std::string::npos);
}

TEST_F(D3Groups, TheClickSpansARowAndTheHoverNeedsACell)
{
    loadGroups({"abc abd"});
    NewWordGroupD3();
    ASSERT_EQ(SpellingCount, 2);
    // A row of three letters spans three cells, so its right edge is three cells past the left
    // edge.
    int32_t left = FieldX + SpellingRows[0].targetX[0], right = left + 3 * Cell, top = FieldY + SpellingRows[0].y;
    struct Case {
        int32_t x, y, clicked, hovered;
    } cases[] = {
        {left, top, 0, -1},                   // the corner: a click, no hover
        {left + 1, top + 1, 0, 0},
        {right - 1, top + Cell - 1, 0, 0},
        {left + Cell, top + 5, 0, -1},        // between two letters
        {right, top + 1, -1, -1},             // just past the last letter
        {left - 1, top + 1, -1, -1},
        {left + 1, top - 1, -1, -1},
        {left + 1, top + Cell, 1, -1},        // the next row's top edge
        {left + 1, top + Cell + 1, 1, 1},
        {left + 1, top + 2 * Cell, -1, -1},
    };
    for (const Case& c : cases) {
        PressX = c.x;
        PressY = c.y;
        MouseX = c.x;
        MouseY = c.y;
        // A click counts from a row's top-left edge up to, but not including, its right and bottom
        // edges; the hover needs a point strictly inside a letter cell, so cell borders and the
        // gaps between letters give -1.
        EXPECT_EQ(HitTestClickedRow(), c.clicked) << c.x - left << "," << c.y - top;
        EXPECT_EQ(HitTestHoveredRow(), c.hovered) << c.x - left << "," << c.y - top;
    }
}

class D3Click : public D3Game {
protected:
    void SetUp() override
    {
        D3Game::SetUp();
        loadGroups({"Haus Hauss Hhaus"});
        NewWordGroupD3();
        GamePhase = PhaseWaitForClickD3;
        // The frames run until the click is awaited; the assertion confirms that the phase was
        // reached.
        calls(GameFrameDraw);
        ASSERT_EQ(GamePhase.load(), PhaseEvaluateClickD3);
        // With one correct spelling and two wrong ones, wrong keeps the last of the wrong rows.
        for (int i = 0; i < SpellingCount; i++)
            (SpellingRows[i].correct ? right : wrong) = i;
    }
    void clickRow(int r)
    {
        // The press lands 5 pixels into the first letter's cell, inside both the click span and
        // the hover cell.
        PressX = FieldX + SpellingRows[r].targetX[0] + 5;
        PressY = FieldY + SpellingRows[r].y + 5;
        LeftClicked = true;
    }
    int right = -1, wrong = -1;
};

TEST_F(D3Click, ARightAndAWrongClickCountTheirTimes)
{
    // Each logic frame counts one tick, so the right click is timed at 37.
    for (int t = 0; t < 37; t++)
        EvaluateClickD3(GameFrameLogic);
    clickRow(right);
    EvaluateClickD3(GameFrameStep);
    EXPECT_EQ(GamePhase.load(), PhaseResultPauseD3);
    EXPECT_TRUE(AnswerRight.load());
    EXPECT_EQ(MeanTime.load(), 37);
    EXPECT_TRUE(logged("  richtig clickedidx=" + std::to_string(right)));

    ResetRoundTimes();
    GamePhase = PhaseWaitForClickD3;
    calls(GameFrameLogic);
    EvaluateClickD3(GameFrameLogic);
    clickRow(wrong);
    // The wrong click logs its measured time of 1 but records the punish time in its place.
    EvaluateClickD3(GameFrameDraw);
    EXPECT_FALSE(AnswerRight.load());
    EXPECT_EQ(MeanTime.load(), 300);   // the punish time
    EXPECT_TRUE(logged("  falsch clickedidx=" + std::to_string(wrong) + " Zeit=1"));
}

TEST_F(D3Click, AClickBesideTheRowsIsDroppedAndTheTimeGoesOn)
{
    PressX = FieldX + 2;
    PressY = FieldY + 2;
    LeftClicked = true;
    // A click outside every row is consumed without an answer, and the tick is still counted.
    EvaluateClickD3(GameFrameLogic);
    EXPECT_FALSE(LeftClicked.load());
    EXPECT_EQ(GamePhase.load(), PhaseEvaluateClickD3);
    EXPECT_EQ(ClickTicks.load(), 1);
    EXPECT_EQ(RoundTimesRecorded(), 0);
}

TEST_F(D3Click, ATimeoutAndAClickInOneCallCountBoth)
{
    Timeout = 20;
    for (int t = 0; t < 19; t++)
        EvaluateClickD3(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseEvaluateClickD3);
    clickRow(right);
    // The 20th tick hits the timeout in the same call as the click, and both get recorded.
    EvaluateClickD3(GameFrameLogic);
    EXPECT_TRUE(logged("  Timeout"));
    EXPECT_EQ(RoundTimesRecorded(), 2);   // the timeout's 20 and the click's 20
    EXPECT_TRUE(AnswerRight.load());      // the click's answer
    EXPECT_EQ(GamePhase.load(), PhaseResultPauseD3);

    // A timeout alone is a wrong answer.
    ResetRoundTimes();
    GamePhase = PhaseWaitForClickD3;
    calls(GameFrameLogic);
    // With no click, the round ends on the 20th logic frame and counts as wrong.
    EXPECT_EQ(calls(GameFrameLogic), 20);
    EXPECT_FALSE(AnswerRight.load());
    EXPECT_EQ(MeanTime.load(), 20);
}

TEST_F(D3Click, AutoplayTakesRowZeroAsRightAfter251Ticks)
{
    Autoplay = true;
    // With Autoplay, the click evaluation answers by itself and logs row 0 as right.
    int n = calls(GameFrameLogic);
    Autoplay = false;
    EXPECT_EQ(n, 251);
    EXPECT_TRUE(AnswerRight.load());
    EXPECT_TRUE(logged("  richtig clickedidx=0"));
}

TEST_F(D3Click, TheHoveredRowIsDrawnFromItsHoverOrPressedSheet)
{
    MouseX = FieldX + SpellingRows[wrong].targetX[1] + 10;
    MouseY = FieldY + SpellingRows[wrong].y + 10;
    EvaluateClickD3(GameFrameDraw);
    // Only the row under the mouse switches to the hover sheet; the others keep the normal sheet.
    EXPECT_EQ(letterPixel(wrong, 1), glyphColour(Hover0, SpellingRows[wrong].text[1]));
    EXPECT_EQ(letterPixel(right, 1), glyphColour(Normal0, SpellingRows[right].text[1]));
    // While the button is held, the hovered row is drawn from the pressed sheet instead.
    LeftDown = true;
    EvaluateClickD3(GameFrameDraw);
    EXPECT_EQ(letterPixel(wrong, 0), glyphColour(Pressed0, SpellingRows[wrong].text[0]));
}

} // namespace
