// The next word's layout, the hit tests, the click rule with its exceptions, the click
// evaluation's order, the solution's drop-out, and a restart across the letter sizes.
#include "game/d1/common/glyphs.h"
#include "game/d1/common/phase.h"
#include "game/d1/common/wordphases.h"
#include "game/d2/common/clickwait.h"
#include "game/d2/config.h"
#include "game/d2/game.h"
#include "game/d2/tests/support/d2_game.h"
#include "game/shell/frames/retracer.h"
#include "game/shell/round/round.h"
#include "game/shell/tests/support/held_gate.h"

#include <gtest/gtest.h>

#include <cstring>
#include <thread>

namespace {

class D2Click : public D2Game {
protected:
    void SetUp() override
    {
        D2Game::SetUp();
        SetEditionRules(D2Rules);
        smallcharset = false;
        LoadCharsetBySize();
        ExceptionCount = 0;
        Timeout = 500;
        punishtime = 150;
        waitwrong = 100;
        Autoplay = false;
    }
    // The entries' lines read as the table, then the first word laid out and shown.
    void words(const std::string& lines)
    {
        ParseWordLinesD2(lines);
        WordIndex = 0;
        NewWordD2(GameFrameLogic);
    }
    void show()
    {
        GamePhase = PhaseShowWordD2;
        ShowWordD2(GameFrameDraw);
        WaitForClick(GameFrameLogic);
        ResetRoundTimes();
    }
    // A click at the middle of letter i's cell (screen coordinates).
    void clickAt(int32_t x, int32_t y)
    {
        PressX = x;
        PressY = y;
        LeftClicked = true;
    }
    void clickLetter(int i) { clickAt(10 + LetterX[i] + LargeW / 2, 50 + LetterY[i] + LargeH / 2); }
};

TEST_F(D2Click, TheWordStandsInTheMiddleOfTheField)
{
    // 3 letters of 40: x (1000 - 120) / 2 = 440; y (225 - 48) / 2 = 88. 25 letters fill
    // the field; 26 do not fit and are skipped to the next entry.
    std::string tooLong(26, 'a'), full(25, 'b');
    std::string fullForm = "c" + full.substr(1);
    words(tooLong + "," + tooLong + ",1,1,1\nTor,Tom,121,1,4\n" + full + "," + fullForm + ",1,1,8\n");
    EXPECT_TRUE(logged("Wort zu lang!!"));
    EXPECT_STREQ(ShownWord, "Tom");
    EXPECT_STREQ(CurrentWord, "Tor");
    EXPECT_EQ(WordIndex.load(), 1);
    EXPECT_EQ(WordX.load(), 440);
    EXPECT_EQ(WordBaseline.load(), 88);
    EXPECT_EQ(GamePhase.load(), PhaseIntroArc);   // intro 4
    EXPECT_EQ(LetterSheet[0], 0);
    EXPECT_EQ(LetterSheet[1], 1);   // code "2": the mutilated sheet
    EXPECT_TRUE(logged("Neues Wort: Tom  Tor"));

    // The next entry after the last read is the first (the table holds 3 of 1000).
    WordIndex = 2;
    NewWordD2(GameFrameLogic);
    EXPECT_EQ(WordX.load(), 0);
    EXPECT_EQ(GamePhase.load(), PhaseIntroTypewriter);   // intro 8 is none
    WordIndex = 3;
    NewWordD2(GameFrameLogic);
    EXPECT_EQ(WordIndex.load(), 1);

    // The placeholders stand 100 ticks, then the word is drawn at its cells.
    StartShowWordD2(GameFrameLogic);
    ShowPlaceholdersD2(GameFrameDraw);
    EXPECT_EQ(fieldPixel(LetterX[1] + 1, LetterY[1] + 1), uint32_t(CellColour(0, Mutilated)));
    for (int i = 0; i < 99; i++)
        ShowPlaceholdersD2(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseShowPlaceholdersD2);
    ShowPlaceholdersD2(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseShowWordD2);
    ShowWordD2(GameFrameDraw);
    EXPECT_EQ(GamePhase.load(), PhaseWaitForClick);
    EXPECT_EQ(fieldPixel(441, 89), uint32_t(CellColour(GlyphIndex('T'))));
    EXPECT_EQ(fieldPixel(481, 89), uint32_t(CellColour(GlyphIndex('o'), Mutilated)));
    EXPECT_EQ(pixel(10 + 521, 50 + 89), uint32_t(CellColour(GlyphIndex('m'))));
}

TEST_F(D2Click, HitTestsTakeTheCellsWithTheirLeftAndTopEdges)
{
    words("Tor,Tom,111,1,1\n");
    show();
    struct {
        int32_t x, y, letter;
    } cases[] = {
        {450, 138, 0},  {489, 138, 0},  {490, 138, 1},  {529, 138, 1}, {530, 138, 2}, {569, 138, 2},
        {570, 138, -1}, {449, 138, -1}, {450, 137, -1}, {450, 185, 0}, {450, 186, -1},
    };
    for (auto c : cases) {
        PressX = c.x;
        PressY = c.y;
        MouseX = c.x;
        MouseY = c.y;
        EXPECT_EQ(HitTestClickedLetter(), c.letter) << c.x << "," << c.y;
        EXPECT_EQ(HitTestHoveredLetter(), c.letter) << c.x << "," << c.y;
    }
}

TEST_F(D2Click, TheClickRuleWithExceptions)
{
    ParseExceptions("Feld Fehd Fehl\n"      // differs at 3 only
                    "Feld Fehd Zahl\n"      // differs at 0, 1 and 3
                    "Feld Fehd Fehde\n"     // another length: never applies
                    "Wald Fehd Fahl\n");    // another word
    struct {
        int32_t click;
        bool right;
        const char* solution;
    } cases[] = {
        {2, true, "Feld"},    // the wrong position
        {3, true, "Fehl"},    // the first exception
        {0, true, "Zahl"},    // the second one
        {1, true, "Zahl"},
        {4, false, "Feld"},   // past the word (the longer reading)
    };
    for (auto c : cases) {
        words("Feld,Fehd,1111,1,1\n");
        EXPECT_EQ(CheckClickedLetter(c.click), c.right) << c.click;
        EXPECT_STREQ(CurrentWord, c.solution) << c.click;
    }
    EXPECT_TRUE(logged("Ausnahme pruefen: Fehd Fehl"));
    EXPECT_TRUE(logged("  Ausnahme bestaetigt!"));
    EXPECT_TRUE(logged("  Ausnahme trifft nicht zu"));

    // A variant equal to the word keeps position 0: letter 0 is right.
    words("Feld,Feld,1111,1,1\n");
    EXPECT_TRUE(CheckClickedLetter(0));
    EXPECT_FALSE(CheckClickedLetter(1));
}

TEST_F(D2Click, TheClickEvaluationsOrder)
{
    words("Tor,Tom,111,1,1\n");

    // A right click: its time recorded, exit phase.
    show();
    for (int i = 0; i < 30; i++)
        EvaluateClickD2(GameFrameLogic);
    clickLetter(2);
    EvaluateClickD2(GameFrameDraw);
    EXPECT_EQ(GamePhase.load(), 3000);
    EXPECT_EQ(MeanTime.load(), 30);
    EXPECT_TRUE(logged("  richtig clickedidx=2"));

    // A click beside the letters is dropped; time goes on.
    show();
    clickAt(20, 60);
    EvaluateClickD2(GameFrameLogic);
    EXPECT_FALSE(LeftClicked.load());
    EXPECT_EQ(GamePhase.load(), PhaseEvaluateClick);

    // A wrong click: the punish time, then the shown word holds 50 ticks.
    clickLetter(0);
    EvaluateClickD2(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseHoldShownWord);
    EXPECT_EQ(MeanTime.load(), 150);
    EXPECT_TRUE(logged("  falsch clickedidx=0 wrongpos=2    Maus 470/162  Zeit=2"));

    // The timeout and a click in the same call: both times count, the click's phase wins.
    show();
    Timeout = 3;
    EvaluateClickD2(GameFrameLogic);
    EvaluateClickD2(GameFrameLogic);
    clickLetter(2);
    EvaluateClickD2(GameFrameLogic);
    EXPECT_EQ(RoundTimesRecorded(), 2);
    EXPECT_EQ(MeanTime.load(), 3);
    EXPECT_EQ(GamePhase.load(), 3000);
    EXPECT_TRUE(logged("  Timeout"));

    // Timeout 0: at once when the first call is a frame step or a draw, never when it
    // is a logic tick.
    Timeout = 0;
    for (int kind : {GameFrameStep, GameFrameDraw, GameFrameLogic}) {
        show();
        EvaluateClickD2(kind);
        EXPECT_EQ(GamePhase.load(), kind == GameFrameLogic ? int32_t(PhaseEvaluateClick) : int32_t(PhaseHoldShownWord)) << kind;
    }

    // Autoplay answers right at tick 41.
    Timeout = 500;
    Autoplay = true;
    show();
    for (int i = 0; i < 40; i++)
        EvaluateClickD2(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseEvaluateClick);
    EvaluateClickD2(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), 3000);
    EXPECT_TRUE(logged("  richtig clickedidx=0"));
}

TEST_F(D2Click, TheHoveredLetterComesFromThePointerOverOrPressedSheet)
{
    words("Tor,Tom,111,1,1\n");
    show();
    MouseX = 10 + LetterX[1] + 5;
    MouseY = 50 + LetterY[1] + 5;
    EvaluateClickD2(GameFrameDraw);
    EXPECT_EQ(fieldPixel(LetterX[1] + 1, LetterY[1] + 1), uint32_t(CellColour(GlyphIndex('o'), Hover)));
    EXPECT_EQ(fieldPixel(LetterX[0] + 1, LetterY[0] + 1), uint32_t(CellColour(GlyphIndex('T'))));
    LeftDown = true;
    EvaluateClickD2(GameFrameDraw);
    EXPECT_EQ(fieldPixel(LetterX[1] + 1, LetterY[1] + 1), uint32_t(CellColour(GlyphIndex('o'), Pressed)));
}

TEST_F(D2Click, TheSolutionDropsOutLetterByLetter)
{
    words("Tor,Tom,111,1,1\n");
    show();
    SetGamePhase(PhaseHoldShownWord);
    for (int i = 0; i < 51; i++)
        HoldShownWordD2(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseShowSolution);
    ShowSolutionWord(GameFrameDraw);
    EXPECT_EQ(fieldPixel(LetterX[2] + 1, LetterY[2] + 1), uint32_t(CellColour(GlyphIndex('r'), Wrong)));
    // A press into the field ends the wait.
    MouseX = 500;
    MouseY = 100;
    LeftDown = true;
    ShowSolutionWord(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseDropOutSolution);

    // 5 px a frame step; letter i starts 10 steps after letter i - 1.
    for (int step = 0; step < 12; step++)
        DropOutSolution(GameFrameStep);
    DropOutSolution(GameFrameDraw);
    int32_t y = WordBaseline.load();
    EXPECT_EQ(fieldPixel(LetterX[0] + 1, y + 60 + 1), uint32_t(CellColour(GlyphIndex('T'), Wrong)));
    EXPECT_EQ(fieldPixel(LetterX[1] + 1, y + 10 + 1), uint32_t(CellColour(GlyphIndex('o'), Wrong)));
    EXPECT_EQ(fieldPixel(LetterX[2] + 1, y + 1), uint32_t(CellColour(GlyphIndex('r'), Wrong)));
    int draws = 0;
    while (GamePhase.load() == PhaseDropOutSolution && draws < 1000) {
        DropOutSolution(GameFrameStep);
        DropOutSolution(GameFrameDraw);
        draws++;
    }
    // The last letter passes y 224 after 100 + (224 - 88) px: 48 more steps.
    EXPECT_EQ(GamePhase.load(), PhaseNextWordPause);
    EXPECT_EQ(draws, (100 + 224 - 88) / 5 + 1 - 12);
}

TEST_F(D2Click, ARestartAcrossTheSizesLoadsTheSmallSheetsAndAnEndWaitsForIt)
{
    writeTable({{1, "5000"}, {2, "3"}, {4, "4000"}, {6, "0"}});
    writeWords({"Baum,Baun"});
    LoadedCharsetSize = 0;
    GameRunning = true;
    GameActive = true;
    ASSERT_TRUE(RestartGameD2());
    EXPECT_EQ(chs_xs.load(), SmallW);
    EXPECT_EQ(LoadedCharsetSize.load(), 1);
    EXPECT_STREQ(CharsetDir[1], "charset_l");
    EXPECT_STREQ(CharsetDir[3], "charset_s");
    EXPECT_EQ(GamePhase.load(), PhaseInitGame);

    // Escape while the restart loads on the frame timer's thread: the end waits for the
    // load, and the game stays ended.
    static HeldGate gate;
    gate.reset();
    writeTable({{1, "5000"}, {2, "3"}, {4, "4000"}, {6, "1"}});
    LoadCharsetBySizeHook = [] { gate.hold(); };
    bool started = true;
    std::thread timer([&] { started = RestartGameD2(); });
    gate.waitHeld();
    int32_t generation = GameGeneration.load();
    std::thread escape([] { EndGame(); });
    while (GameGeneration.load() == generation)
        std::this_thread::yield();
    gate.release();
    timer.join();
    escape.join();
    EXPECT_FALSE(started);
    EXPECT_FALSE(GameRunning.load());
    EXPECT_FALSE(GameActive.load());
    EXPECT_FALSE(HasGlyphSheet[0].load());   // freed after the load, not under it
    EXPECT_STREQ(CharsetDir[1], "charset_l");
}

} // namespace
