// A solved word's pause, its wait for the player and the nine exits, in edition D1 and
// as edition D2 runs them on its field; and the congratulation banner in all three
// editions.
#include "game/d1/common/banner.h"
#include "game/d1/common/exits.h"
#include "game/d1/common/glyphs.h"
#include "game/d1/tests/support/d1_game.h"
#include "vexa/core/files/random.h"
#include "vexa/gui/view/view.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class Exits : public D1Game {
protected:
    static constexpr int32_t RightColour(int k) { return 0x402000 + k * 0x000300; }
    static constexpr int32_t HoverColour(int k) { return 0x004020 + k * 0x030000; }

    void SetUp() override
    {
        D1Game::SetUp();
        WallRows = 1;
        FieldScrollY = 0;
        Autoplay = false;
        LeftDown = false;
        waitright = 300;
        sheet(RightSheet, RightColour);
        sheet(GlyphSheetsHover[0], HoverColour);
        HasGlyphSheetHover[0] = true;
    }
    void TearDown() override
    {
        RightSheet.free();
        GlyphSheetsHover[0].free();
        HasGlyphSheetHover[0] = false;
        D1Game::TearDown();
    }
    static void sheet(vxImage& s, int32_t (*colour)(int))
    {
        ASSERT_TRUE(s.load("xs=%d,ys=%d,directx,nostdout", 16 * CellW, 4 * CellH));
        for (int k = 0; k < 64; k++) {
            int x = (k % 16) * CellW, y = (k / 16) * CellH;
            s.fillRect(x, y, CellW, CellH, colour(k));
            s.setPixel(x, y, 0);
        }
    }
    // A solved word standing in its cells of the word row, as the field's middle lays it out.
    void word(const char* w, int32_t exit = 1)
    {
        std::snprintf(CurrentWord, sizeof CurrentWord, "%s", w);
        int n = int(std::strlen(w));
        WordLength = n;
        const FieldRect& f = CurrentEdition().field;
        WordX = CellW * (((f.w - n * CellW) / 2 + CellW / 2) / CellW);
        WordBaseline = f.h - CellH * WallRows.load();
        for (int i = 0; i < n; i++) {
            LetterX[i] = WordX.load() + i * CellW;
            LetterY[i] = WordBaseline.load();
        }
        WordExit = exit;
    }
    // Frames (a frame step, then a draw) of the current phase until it changes; the
    // frame steps made (limit + 1 when it never changed).
    static int frames(int limit = 5000) { return runPhase(FindPhaseRow, GameFrameStep, true, limit); }
    static int ticks(int limit = 5000) { return runPhase(FindPhaseRow, GameFrameLogic, false, limit); }
    // The colour drawn at a cell's inside, in the field.
    static uint32_t cellPixel(int32_t x, int32_t y) { return fieldPixel(x + CellW / 2, y + CellH / 2); }
    static uint32_t right(char c) { return uint32_t(RightColour(GlyphIndex((unsigned char)c))); }
    static uint32_t hover(char c) { return uint32_t(HoverColour(GlyphIndex((unsigned char)c))); }
};

// Each exit of a two- and a five-letter word on a fixed seed, in D1 and as D2: the frame
// steps until it ends (worked out by hand for the four exits without chance) and the
// edition's next phase.
TEST_F(Exits, EveryExitLeavesTheFieldAndHandsOnToTheEditionsNextPhase)
{
    struct Case {
        int32_t phase;
        const char* word;
        int steps;   // frame steps in D1; 0: only that it ends
    } cases[] = {
        // "ab" stands at x 300 and 320, "abcde" at 260 ... 340 (field 621 wide).
        {PhaseExitSlideRight, "ab", 19},       // the first letter 50 px late: 300 + 20 k - 50 >= 621
        {PhaseExitSlideRight, "abcde", 29},    // 260 + 20 k - 200 >= 621
        {PhaseExitCircleBurst, "ab", 0},       {PhaseExitCircleBurst, "abcde", 0},
        {PhaseExitScatter, "ab", 0},           {PhaseExitScatter, "abcde", 0},
        {PhaseExitVanish, "ab", 5},            {PhaseExitVanish, "abcde", 20},
        {PhaseExitCircleBurstDown, "ab", 0},   {PhaseExitCircleBurstDown, "abcde", 0},
        {PhaseExitPushRight, "ab", 17},        // the second letter a step late: 320 + 20 (k - 1) >= 621
        {PhaseExitPushRight, "abcde", 19},     // the last letter four steps late: 340 + 20 (k - 4) >= 621
        {PhaseExitAccelerate, "ab", 43},       // the last letter at 7 px: 320 + 7 k >= 621
        {PhaseExitAccelerate, "abcde", 41},    // the last letter at 7 px: 340 + 7 k >= 621
        {PhaseExitOneFalls, "ab", 0},          {PhaseExitOneFalls, "abcde", 0},
        {PhaseExitBounce, "ab", 0},            {PhaseExitBounce, "abcde", 0},
        // One letter (D2's words may have one): the fan has no angle step, the letter goes
        // straight up or down.
        {PhaseExitCircleBurst, "a", 0},        {PhaseExitCircleBurstDown, "a", 0},
        {PhaseExitOneFalls, "a", 0},
    };
    for (const GameEdition* edition : {&EditionD1, &EditionD2}) {
        SelectEdition(*edition);
        for (const Case& c : cases) {
            vxsrand(7);
            word(c.word);
            GamePhase = c.phase;
            PhaseTicks = 0;
            int n = frames();
            EXPECT_EQ(GamePhase.load(), edition->number == 1 ? 4000 : 50) << c.phase << " " << c.word;
            EXPECT_EQ(PhaseTicks.load(), 0);
            if (c.steps && edition->number == 1) {
                EXPECT_EQ(n, c.steps) << c.phase << " " << c.word;
            } else {
                EXPECT_TRUE(n > 1 && n < 2000) << c.phase << " " << c.word << " D" << edition->number << ": " << n;
            }
        }
    }
}

TEST_F(Exits, TheLettersAreDrawnFromTheRightSheetOverTheWall)
{
    WallRows = 2;
    word("ab");
    GamePhase = PhaseRightWordPause;
    FindPhaseRow(PhaseRightWordPause)->handler(GameFrameDraw);
    EXPECT_EQ(cellPixel(LetterX[0], LetterY[0]), right('a'));
    EXPECT_EQ(cellPixel(LetterX[1], LetterY[1]), right('b'));
    EXPECT_EQ(cellPixel(0, 501 - CellH), uint32_t(CellColour(0)));   // the wall row
    EXPECT_EQ(pixel(388 + LetterX[1] + 2, 12 + LetterY[1] + 2), right('b'));

    // The slide: after 4 frame steps (80 px) the last letter moved, the first (50 px
    // later) 30 px.
    GamePhase = PhaseExitSlideRight;
    PhaseTicks = 0;
    for (int i = 0; i < 4; i++)
        ExitSlideRight(GameFrameStep);
    ExitSlideRight(GameFrameDraw);
    EXPECT_EQ(cellPixel(LetterX[0] + 30, LetterY[0]), right('a'));
    EXPECT_EQ(cellPixel(LetterX[1] + 80, LetterY[1]), right('b'));
}

TEST_F(Exits, VanishNeverDrawsTheFirstLetter)
{
    word("abc");
    GamePhase = PhaseExitVanish;
    PhaseTicks = 0;
    ExitVanish(GameFrameDraw);
    EXPECT_EQ(cellPixel(LetterX[0], LetterY[0]), uint32_t(game_folder::GameField));
    EXPECT_EQ(cellPixel(LetterX[1], LetterY[1]), right('b'));
    for (int i = 0; i < 5; i++)
        ExitVanish(GameFrameStep);
    ExitVanish(GameFrameDraw);
    EXPECT_EQ(cellPixel(LetterX[1], LetterY[1]), uint32_t(game_folder::GameField));
    EXPECT_EQ(cellPixel(LetterX[2], LetterY[2]), right('c'));
}

// ExitOneFalls keeps one letter while the others leave, shows it alone, turns it to the
// pointer-over sheet at 70 and lets it go at 100.
TEST_F(Exits, OneLetterStaysAloneAndTurnsToThePointerOverSheet)
{
    vxsrand(3);
    word("abcde");
    GamePhase = PhaseExitOneFalls;
    PhaseTicks = 0;
    ExitOneFalls(GameFrameDraw);
    int k = ExitFallingLetter;
    ASSERT_TRUE(k >= 0 && k < 5);
    int32_t kx = LetterX[k], ky = LetterY[k];
    int draws = 0;
    while (PhaseTicks.load() == 1 && draws++ < 1000) {
        ExitOneFalls(GameFrameStep);
        ExitOneFalls(GameFrameDraw);
    }
    ASSERT_EQ(PhaseTicks.load(), 2);
    EXPECT_EQ(LetterX[k], kx);   // it did not move
    while (PhaseTicks.load() < 70) {
        ExitOneFalls(GameFrameDraw);
        EXPECT_EQ(cellPixel(kx, ky), right(CurrentWord[k])) << PhaseTicks.load();
    }
    ExitOneFalls(GameFrameDraw);
    EXPECT_EQ(cellPixel(kx, ky), hover(CurrentWord[k]));
    while (PhaseTicks.load() < 100)
        ExitOneFalls(GameFrameDraw);
    EXPECT_DOUBLE_EQ(ExitVX[k], 3.0);
    ExitOneFalls(GameFrameStep);
    EXPECT_GT(ExitVX[k], 3.0);   // 1.02 per letter and frame step
    EXPECT_EQ(LetterX[k], kx + 3);
    EXPECT_EQ(GamePhase.load(), PhaseExitOneFalls);
    EXPECT_LT(frames(), 200);
    EXPECT_EQ(GamePhase.load(), 4000);
}

// The bouncing letters start from the last one, turn in the bottom band and leave.
TEST_F(Exits, BouncingLettersTurnAtTheBottomAndLeave)
{
    WallRows = 4;   // the word row three cells above the band
    word("abc");
    vxsrand(5);
    GamePhase = PhaseExitBounce;
    PhaseTicks = 0;
    ExitBounce(GameFrameStep);   // set up, PhaseTicks 1 -> 2
    for (int s = 0; s < 3; s++)
        ExitBounce(GameFrameStep);
    EXPECT_EQ(ExitX[2], LetterX[2]);   // nobody moves before PhaseTicks 5
    ExitBounce(GameFrameStep);
    EXPECT_GT(ExitX[2], LetterX[2]);
    EXPECT_EQ(ExitX[1], LetterX[1]);
    EXPECT_GT(frames(), 1);
    EXPECT_EQ(GamePhase.load(), 4000);
    for (int i = 0; i < 3; i++) {
        EXPECT_LT(ExitVY[i], 0) << i;   // turned upwards
        EXPECT_TRUE(ExitX[i] >= 621 + CellW || ExitY[i] <= -CellH) << i << ": " << ExitX[i] << "," << ExitY[i];
    }
}

TEST_F(Exits, ThePauseAndTheWaitForAPressInsideTheField)
{
    for (const GameEdition* edition : {&EditionD1, &EditionD2}) {
        SelectEdition(*edition);
        const FieldRect& f = edition->field;
        word("ab", 6);
        GamePhase = PhaseRightWordPause;
        PhaseTicks = 0;
        LeftDown = true;
        EXPECT_EQ(ticks(), edition->rightWordPauseTicks + 1);
        EXPECT_EQ(GamePhase.load(), PhaseRightWordWait);
        EXPECT_FALSE(LeftDown.load());

        struct Press {
            int32_t x, y;
            bool down, counts;
        } presses[] = {
            {f.x + 1, f.y + 1, true, true},
            {f.x + f.w - 1, f.y + f.h - 1, true, true},
            {f.x, f.y + 10, true, false},             // the border pixels
            {f.x + 10, f.y + f.h, true, false},
            {f.x + f.w, f.y + 10, true, false},
            {f.x - 5, f.y - 5, true, false},          // outside
            {f.x + 10, f.y + 10, false, false},       // no press
        };
        for (const Press& p : presses) {
            GamePhase = PhaseRightWordWait;
            PhaseTicks = 0;
            MouseX = p.x;
            MouseY = p.y;
            LeftDown = p.down;
            RightWordWait(GameFrameLogic);
            EXPECT_EQ(GamePhase.load(), p.counts ? PhaseExitPushRight : PhaseRightWordWait) << p.x << "," << p.y;
        }
        LeftDown = false;
        GamePhase = PhaseRightWordWait;
        PhaseTicks = 0;
        EXPECT_EQ(ticks(), 301);
        EXPECT_EQ(GamePhase.load(), PhaseExitPushRight);
        WordExit = 12;   // not an exit: the first
        GamePhase = PhaseRightWordWait;
        EXPECT_EQ(ticks(), 301);
        EXPECT_EQ(GamePhase.load(), PhaseExitSlideRight);
    }
}

TEST_F(Exits, AutoplayWaitsTenTicksForTheRestOfTheGame)
{
    word("ab", 2);
    Autoplay = true;
    GamePhase = PhaseRightWordWait;
    PhaseTicks = 0;
    EXPECT_EQ(ticks(), 11);
    EXPECT_EQ(GamePhase.load(), PhaseExitCircleBurst);
    Autoplay = false;
    GamePhase = PhaseRightWordWait;
    EXPECT_EQ(ticks(), 11);
    EXPECT_EQ(waitright.load(), 10);
}

// ---- the banner ------------------------------------------------------------------------

class Banner : public Exits {
protected:
    void text(const char* t, int32_t x, int32_t speed)
    {
        std::snprintf(BannerText, sizeof BannerText, "%s", t);
        BannerX = x;
        BannerSpeed = speed;
        BannerWave = false;
        BannerPhase = 0;
        GamePhase = PhaseBanner;
    }
    static int32_t middle() { return (CurrentEdition().field.h - CellH) / 2; }
};

TEST_F(Banner, MovesByItsSpeedAndBlanksTakeACell)
{
    for (const GameEdition* edition : {&EditionD1, &EditionD2, &EditionD3}) {
        SelectEdition(*edition);
        const FieldRect& f = edition->field;
        text("a b", 100, 8);
        DrawBanner(GameFrameStep);
        EXPECT_EQ(BannerX.load(), 92);
        DrawBanner(GameFrameDraw);
        EXPECT_EQ(cellPixel(92, middle()), right('a'));
        EXPECT_EQ(cellPixel(92 + CellW, middle()), uint32_t(game_folder::GameField));
        EXPECT_EQ(cellPixel(92 + 2 * CellW, middle()), right('b'));
        EXPECT_EQ(pixel(f.x + 92 + 2 * CellW + 2, f.y + middle() + 2), right('b'));
        EXPECT_EQ(BannerPhase.load(), 1.0);
        EXPECT_EQ(BannerX.load(), 92);   // still in the field: no restart

        // Speed 0 stands; the wheel changes the speed (down faster, up slower).
        BannerSpeed = 0;
        DrawBanner(GameFrameStep);
        EXPECT_EQ(BannerX.load(), 92);
        const int* codes = MainWindow->head.codes;
        HandleGameEvent(codes[vxviewcode_wheeldown]);
        HandleGameEvent(codes[vxviewcode_wheeldown]);
        HandleGameEvent(codes[vxviewcode_wheelup]);
        EXPECT_EQ(BannerSpeed.load(), 1);
    }
}

TEST_F(Banner, TheWaveMovesWithTheTextAndWithTime)
{
    text("a", 100, 8);
    BannerWave = true;
    BannerPhase = 50;   // sin ((100 + 50) pi / 300) = 1: 30 px down
    EXPECT_EQ(BannerLetterY(100), middle() + 30);
    DrawBanner(GameFrameDraw);
    EXPECT_EQ(cellPixel(100, middle() + 30), right('a'));
    EXPECT_EQ(cellPixel(100, middle() + 30 - CellH), uint32_t(game_folder::GameField));
    EXPECT_EQ(BannerPhase.load(), 51.0);
    EXPECT_NE(BannerLetterY(0), BannerLetterY(150));
    BannerPhase = 250;   // sin (350 pi / 300) = -0.5: (-15 + 0.5) towards zero is -14
    EXPECT_EQ(BannerLetterY(100), middle() - 14);
}

// A text that has left the field starts again at W - 1, with speed 5 when it stood or
// ran backwards, with the wave and the phase from 0.
TEST_F(Banner, RestartsAtTheRightEdge)
{
    struct Case {
        int32_t x, speed, speedAfter;
    } cases[] = {
        {-2 * CellW, 8, 8},    // left through the left edge: "ab" is gone at -40
        {-2 * CellW + 1, 8, -1},   // the "b" still shows one pixel
        {-100, 0, 5},
        {0, -3, 5},            // running backwards, past the right edge
    };
    for (const GameEdition* edition : {&EditionD1, &EditionD2, &EditionD3}) {
        SelectEdition(*edition);
        int32_t w = edition->field.w;
        for (const Case& c : cases) {
            text("ab", c.x == 0 ? w : c.x, c.speed);
            BannerPhase = 33;
            DrawBanner(GameFrameDraw);
            if (c.speedAfter < 0) {
                EXPECT_EQ(BannerX.load(), c.x);
                EXPECT_EQ(BannerPhase.load(), 34.0);
                continue;
            }
            EXPECT_EQ(BannerX.load(), w - 1) << c.x;
            EXPECT_EQ(BannerSpeed.load(), c.speedAfter);
            EXPECT_TRUE(BannerWave.load());
            EXPECT_EQ(BannerPhase.load(), 1.0);
        }
    }
}

} // namespace
