// The word's way into the word row: the glyph cells, the seven intros, the shown and
// sinking word, the underscores, in edition D1 and as edition D2 draws them.
#include "game/d1/common/glyphs.h"
#include "game/d1/common/wordphases.h"
#include "game/d1/tests/support/d1_game.h"
#include "vexa/core/files/random.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace {

class WordPhases : public D1Game {
protected:
    void SetUp() override
    {
        D1Game::SetUp();
        WallRows = 1;
        FieldScrollY = 0;
    }
    // A new word at its cell row, as NewWord lays it out, the intro not yet set up.
    void word(const char* w)
    {
        layOutWord(w);
        ShowTicks = 0;
        ResetIntro();
    }
    // Calls the phase's handler with kind until the phase changes; the calls made
    // (limit + 1 when it never changed).
    static int calls(int kind, int limit = 100000) { return runPhase(FindPhaseRow, kind, false, limit); }
    static int32_t targetX(int i) { return WordX.load() + i * CellW; }
    bool allAtTargets()
    {
        for (int i = 0; i < WordLength.load(); i++)
            if (IntroX[i] != targetX(i) || IntroY[i] != WordBaseline.load())
                return false;
        return true;
    }
};

TEST_F(WordPhases, AGlyphIsItsCellOfTheSheetAndBlackIsTransparent)
{
    FieldBuffer.clear(0x123456);
    DrawGlyph('b', 40, 50, &GlyphSheets[0]);
    EXPECT_EQ(fieldPixel(41, 50), uint32_t(CellColour(2)));
    EXPECT_EQ(fieldPixel(40 + CellW - 1, 50 + CellH - 1), uint32_t(CellColour(2)));
    EXPECT_EQ(fieldPixel(40, 50), 0x123456u);   // the cell's black pixel
    EXPECT_EQ(fieldPixel(40 + CellW, 50), 0x123456u);
    DrawGlyph(0xE9, 100, 50, &GlyphSheets[0]);   // not in the alphabet: the blank
    EXPECT_EQ(fieldPixel(101, 51), uint32_t(CellColour(0)));
    DrawGlyph('!', 100, 50, LetterSheetPicture(3));   // sheet 3 is not loaded: sheet 0
    EXPECT_EQ(fieldPixel(101, 51), uint32_t(CellColour(63)));

    // D1 moves glyphs down with the game-over scroll; D2 does not.
    FieldScrollY = 30;
    DrawGlyph('a', 200, 50, &GlyphSheets[0]);
    EXPECT_EQ(fieldPixel(201, 81), uint32_t(CellColour(1)));
    SelectEdition(EditionD2);
    DrawGlyph('c', 300, 50, &GlyphSheets[0]);
    EXPECT_EQ(fieldPixel(301, 51), uint32_t(CellColour(3)));
}

TEST_F(WordPhases, TheWallStandsUnderTheWordRowInEveryFieldFrame)
{
    WallRows = 3;
    word("abc");
    GamePhase = PhaseShowWord;
    ShowTicks = 10;
    FindPhaseRow(PhaseShowWord)->handler(GameFrameDraw);
    const FieldRect& f = CurrentEdition().field;
    EXPECT_EQ(fieldPixel(1, f.h - 1), uint32_t(CellColour(0)));            // wall row 1
    EXPECT_EQ(fieldPixel(1, f.h - 2 * CellH + 1), uint32_t(CellColour(0)));  // wall row 2
    EXPECT_EQ(fieldPixel(1, f.h - 3 * CellH - 1), uint32_t(game_folder::GameField));
    EXPECT_EQ(fieldPixel(1, WordBaseline.load()), uint32_t(game_folder::SeparatorLine));
    // The word row's letters, and the field in BackBuffer at its place.
    EXPECT_EQ(fieldPixel(targetX(1) + 1, WordBaseline.load() + 5), uint32_t(CellColour(2)));
    EXPECT_EQ(pixel(f.x + targetX(2) + 1, f.y + WordBaseline.load() + 5), uint32_t(CellColour(3)));
    EXPECT_EQ(LetterX[2], targetX(2));
    EXPECT_EQ(LetterY[2], WordBaseline.load());
}

// Each intro of a one- and a five-letter word ends at phase 1000 with every letter at
// its cell; the frame steps it takes.
TEST_F(WordPhases, EveryIntroBringsTheWordToItsRow)
{
    struct Case {
        int32_t phase;
        const char* word;
        int steps;   // frame steps to phase 1000, 0: not checked
    } cases[] = {
        {PhaseIntroTypewriter, "a", 8}, {PhaseIntroTypewriter, "abcde", 24},
        {PhaseIntroDrop, "a", 0},       {PhaseIntroDrop, "abcde", 0},
        {PhaseIntroSlideIn, "a", 0},    {PhaseIntroSlideIn, "abcde", 0},
        {PhaseIntroArc, "a", 0},        {PhaseIntroArc, "abcde", 0},
        {PhaseIntroArcSlow, "a", 0},    {PhaseIntroArcSlow, "abcde", 0},
        {PhaseIntroThrowIn, "a", 0},    {PhaseIntroThrowIn, "abcde", 0},
        {PhaseIntroBounce, "a", 0},     {PhaseIntroBounce, "abcde", 0},
    };
    for (const GameEdition* edition : {&EditionD1, &EditionD2}) {
        SelectEdition(*edition);
        for (const Case& c : cases) {
            vxsrand(11);
            word(c.word);
            GamePhase = c.phase;
            int n = calls(GameFrameStep, 5000);
            EXPECT_EQ(GamePhase.load(), PhaseStartShowWord) << c.phase << " " << c.word << " D" << edition->number;
            if (c.steps) {
                EXPECT_EQ(n, c.steps) << c.word;
            } else {
                EXPECT_TRUE(n > 1 && n < 1000) << c.phase << " " << c.word << ": " << n;
            }
            if (c.phase != PhaseIntroTypewriter && c.phase != PhaseIntroDrop && c.phase != PhaseIntroBounce) {
                EXPECT_TRUE(allAtTargets()) << c.phase << " " << c.word;
            }
        }
    }
}

TEST_F(WordPhases, IntrosDrawNothingBeforeTheirFirstStepAndD2DrawsPlaceholders)
{
    word("ab");
    GamePhase = PhaseIntroSlideIn;
    FieldBuffer.clear(0x010203);
    FindPhaseRow(PhaseIntroSlideIn)->handler(GameFrameDraw);
    EXPECT_EQ(fieldPixel(5, 5), 0x010203u);   // no field frame yet
    calls(GameFrameStep);
    FindPhaseRow(PhaseStartShowWord)->handler(GameFrameLogic);
    FindPhaseRow(PhaseShowWord)->handler(GameFrameDraw);
    EXPECT_EQ(fieldPixel(targetX(1) + 1, WordBaseline.load() + 1), uint32_t(CellColour(2)));

    SelectEdition(EditionD2);
    word("ab");
    GamePhase = PhaseIntroTypewriter;
    for (int i = 0; i < 8; i++)
        FindPhaseRow(PhaseIntroTypewriter)->handler(GameFrameStep);
    FindPhaseRow(PhaseIntroTypewriter)->handler(GameFrameDraw);
    EXPECT_EQ(fieldPixel(targetX(1) + 1, WordBaseline.load() + 1), uint32_t(CellColour(0)));
}

TEST_F(WordPhases, TheTypewriterAndTheDropGoLetterByLetter)
{
    word("abc");
    GamePhase = PhaseIntroTypewriter;
    const GamePhaseRow* row = FindPhaseRow(PhaseIntroTypewriter);
    for (int step = 1; step <= 12; step++) {
        row->handler(GameFrameStep);
        EXPECT_EQ(IntroLetters, step / 4) << step;
    }

    word("abc");
    GamePhase = PhaseIntroDrop;
    row = FindPhaseRow(PhaseIntroDrop);
    row->handler(GameFrameStep);
    EXPECT_EQ(IntroY[0], -CellH + 20);
    EXPECT_EQ(IntroY[1], -CellH);
    while (IntroY[0] < WordBaseline.load()) {
        EXPECT_EQ(IntroY[1], -CellH);   // the second letter waits for the first
        row->handler(GameFrameStep);
    }
    EXPECT_EQ(IntroY[0], WordBaseline.load());
    row->handler(GameFrameStep);
    EXPECT_EQ(IntroY[1], -CellH + 20);
}

TEST_F(WordPhases, ThrowInAndBounceOnAFixedSeed)
{
    vxsrand(5);
    word("abcde");
    GamePhase = PhaseIntroThrowIn;
    const GamePhaseRow* row = FindPhaseRow(PhaseIntroThrowIn);
    int n = calls(GameFrameStep, 2000);
    EXPECT_GT(n, 5);
    EXPECT_LT(n, 2000);
    EXPECT_TRUE(allAtTargets());

    // The bounce: each letter falls to the row and stops on it only once it has
    // rebounded from the field's bottom.
    word("abcde");
    GamePhase = PhaseIntroBounce;
    row = FindPhaseRow(PhaseIntroBounce);
    int32_t lowest[5] = {0, 0, 0, 0, 0};
    for (int step = 0; step < 5000 && GamePhase.load() == PhaseIntroBounce; step++) {
        int32_t before[5];
        std::copy(IntroY, IntroY + 5, before);
        row->handler(GameFrameStep);
        for (int i = 0; i < 5; i++) {
            lowest[i] = std::max(lowest[i], IntroY[i]);
            if (IntroY[i] == WordBaseline.load() && before[i] != WordBaseline.load() && IntroBounceSpeed[i] == 0) {
                EXPECT_TRUE(IntroBounceRebound[i]) << "letter " << i << " stopped before its rebound";
            }
        }
    }
    EXPECT_EQ(GamePhase.load(), PhaseStartShowWord);
    for (int i = 0; i < 5; i++) {
        EXPECT_EQ(IntroY[i], WordBaseline.load()) << i;
        EXPECT_GE(lowest[i], WordBaseline.load()) << i;
    }
}

TEST_F(WordPhases, ShownSunkAndUnderscored)
{
    word("abcde");
    wortzeigezeit = 7;
    GamePhase = PhaseStartShowWord;
    calls(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseShowWord);
    EXPECT_EQ(calls(GameFrameStep, 50), 51);   // frame steps do not count
    EXPECT_EQ(calls(GameFrameLogic), 7);
    EXPECT_EQ(GamePhase.load(), PhaseStartSinkWord);

    calls(GameFrameLogic);
    EXPECT_EQ(SinkHeight, CellH);
    EXPECT_EQ(calls(GameFrameDraw), CellH - UnderscoreH + 1);
    EXPECT_EQ(GamePhase.load(), PhaseShowUnderscores);
    // The last squeezed word fills the bottom rows of the cell.
    EXPECT_EQ(fieldPixel(targetX(0) + 3, WordBaseline.load() + CellH - 1), uint32_t(CellColour(1)));
    EXPECT_EQ(fieldPixel(targetX(0) + 3, WordBaseline.load() + 5), uint32_t(game_folder::GameField));

    EXPECT_EQ(calls(GameFrameLogic), 101);
    EXPECT_EQ(GamePhase.load(), PhaseLettersFall);
    FindPhaseRow(PhaseShowUnderscores)->handler(GameFrameDraw);
    EXPECT_EQ(fieldPixel(targetX(4), WordBaseline.load() + CellH - 1), 0xFFFFFFu);

    // A show time already used up ends at the first tick.
    wortzeigezeit = 0;
    GamePhase = PhaseStartShowWord;
    calls(GameFrameLogic);
    EXPECT_EQ(calls(GameFrameLogic), 1);
}

TEST_F(WordPhases, UnderscoresDropInFromTheLeft)
{
    word("abcd");
    GamePhase = PhaseStartUnderscoreDrop;
    calls(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseUnderscoreDrop);
    EXPECT_EQ(LetterX[3], targetX(3));
    const GamePhaseRow* row = FindPhaseRow(PhaseUnderscoreDrop);
    double rest = WordBaseline.load() + CellH - UnderscoreH;
    int steps = 0;
    while (GamePhase.load() == PhaseUnderscoreDrop && steps < 1000) {
        bool firstOutside = UnderscoreY[0] < 0;
        double second = UnderscoreY[1];
        row->handler(GameFrameStep);
        steps++;
        if (firstOutside && UnderscoreY[0] < 0) {
            EXPECT_EQ(UnderscoreY[1], second) << steps;   // waits until the first has entered
        }
        for (int i = 0; i < 4; i++)
            EXPECT_LE(UnderscoreY[i], rest);
    }
    EXPECT_EQ(GamePhase.load(), PhaseLettersFall);
    EXPECT_EQ(UnderscoreY[3], rest);
    row->handler(GameFrameDraw);
    EXPECT_EQ(fieldPixel(targetX(3) + 1, int(rest)), 0xFFFFFFu);
}

} // namespace
