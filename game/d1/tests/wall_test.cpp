// Right and wrong words, the wall that grows and goes, and game over with its face and
// scroll.
#include "game/d1/common/exits.h"
#include "game/d1/common/glyphs.h"
#include "game/d1/fall.h"
#include "game/d1/tests/support/d1_game.h"
#include "game/d1/wall.h"
#include "game/shell/sound/gamesound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

class Wall : public D1Game {
protected:
    static constexpr int32_t WrongColour(int k) { return 0x602000 + k * 0x000300; }

    void SetUp() override
    {
        D1Game::SetUp();
        writeTable({{1, "50"}, {2, "3"}, {3, "2"}, {4, "3000"}, {6, "500"}, {10, "normal"}, {11, "keine"}});
        writeWords({"Haus", "Maus", "Baum"});
        ASSERT_TRUE(WrongSheet.load("xs=%d,ys=%d,directx,nostdout", 16 * CellW, 4 * CellH));
        for (int k = 0; k < 64; k++)
            WrongSheet.fillRect((k % 16) * CellW, (k / 16) * CellH, CellW, CellH, WrongColour(k));
        WallRows = 1;
        WallCounter = 0;
        FieldScrollY = 0;
        MaxWallRows = (501 / CellH) * 3 / 4;   // 15
        punishtime = 1500;
        richtigefuermauerweg = 0;
        KeySpace = false;
        // Every sound role on (the files need not exist: a role is played and logged).
        SoundOn = true;
        for (auto& set : SoundSet)
            set = 1;
        LoadGameSounds();
        word("Haus");
    }
    void TearDown() override
    {
        for (auto& set : SoundSet)
            set = 0;
        ForgetGameSound();
        WrongSheet.free();
        chs_xs = CellW;
        chs_ys = CellH;
        D1Game::TearDown();
    }
    // The word in play laid out in its row over the wall, nothing built yet.
    void word(const char* w)
    {
        std::snprintf(CurrentWord, sizeof CurrentWord, "%s", w);
        int n = int(std::strlen(w));
        WordLength = n;
        WordX = CellW * (((621 - n * CellW) / 2 + CellW / 2) / CellW);
        WordBaseline = 501 - chs_ys.load() * WallRows.load();
        std::memset(BuiltWord, ' ', sizeof BuiltWord);
        BuiltWord[n] = 0;
        FallX = -1000;
        FallY = -1000;
    }
    static void call(int kind) { FindPhaseRow(GamePhase.load())->handler(kind); }
    // Logic ticks until the phase changes; the ticks made (limit + 1 when it never did).
    static int ticks(int limit = 10000)
    {
        int32_t phase = GamePhase.load();
        for (int n = 1; n <= limit; n++) {
            call(GameFrameLogic);
            if (GamePhase.load() != phase)
                return n;
        }
        return limit + 1;
    }
    // A wrong word through the correct word and the new wall row (or game over).
    void wrong()
    {
        word(CurrentWord);
        GamePhase = PhaseWrongWord;
        call(GameFrameLogic);
        ASSERT_EQ(GamePhase.load(), PhaseShowCorrectWord);
        ticks();
        ASSERT_EQ(GamePhase.load(), PhaseRaiseWall);
        ticks();
    }
    // A right word, its exit left out, through the wall check (and the row's removal).
    void right()
    {
        GamePhase = PhaseRightWord;
        call(GameFrameLogic);
        ASSERT_EQ(GamePhase.load(), PhaseRightWordPause);
        GamePhase = PhaseLowerWallCheck;
        call(GameFrameLogic);
        if (GamePhase.load() == PhaseLowerWall)
            ticks();
        ASSERT_EQ(GamePhase.load(), PhaseNextWordPause);
    }
    static uint32_t cellPixel(int32_t x, int32_t y) { return fieldPixel(x + CellW / 2, y + CellH / 2); }
    std::string soundsPlayed()
    {
        std::string sounds, l = log();
        for (size_t at = 0; (at = l.find("Spiele Ton ", at)) != std::string::npos; at++)
            sounds += l[at + 11];
        return sounds;
    }
};

// WallRows after each word of a sequence (W wrong, R right), for a number of right words
// that lower the wall.
TEST_F(Wall, TheWallGrowsWithWrongWordsAndGoesWithRightOnes)
{
    struct Case {
        int32_t rightForRow;
        const char* words;
        const char* rows;   // WallRows after each word
    } cases[] = {
        {0, "WR", "21"},
        {0, "WWRRR", "23211"},        // every right word under a wall takes a row
        {2, "WRR", "221"},
        {2, "WRWRR", "22332"},
        {1, "WRWWRRR", "2123211"},
    };
    for (const Case& c : cases) {
        richtigefuermauerweg = c.rightForRow;
        WallRows = 1;
        WallCounter = 0;
        std::string rows;
        for (const char* w = c.words; *w; w++) {
            if (*w == 'W')
                wrong();
            else
                right();
            rows += char('0' + WallRows.load());
        }
        EXPECT_EQ(rows, c.rows) << c.rightForRow << " " << c.words;
    }
    // A right word without a wall counts down all the same.
    richtigefuermauerweg = 2;
    WallRows = 1;
    WallCounter = 2;
    right();
    EXPECT_EQ(WallCounter.load(), 1);
    EXPECT_EQ(WallRows.load(), 1);
}

// The correct word a letter every 4 ticks over the player's letters, 200 ticks of pause,
// then a wall cell every 2nd tick; the row is done once its cells passed the field.
TEST_F(Wall, TheWrongWordsTimings)
{
    BuiltWord[0] = 'H';
    GamePhase = PhaseWrongWord;
    call(GameFrameLogic);
    for (int i = 0; i < 3; i++)
        call(GameFrameLogic);
    EXPECT_EQ(PhaseStep.load(), 0);
    call(GameFrameLogic);
    EXPECT_EQ(PhaseStep.load(), 1);
    call(GameFrameDraw);
    EXPECT_EQ(cellPixel(WordX.load(), WordBaseline.load()), uint32_t(WrongColour(GlyphIndex('H'))));
    // The second place still shows the player's underscore (white), not the correct letter.
    EXPECT_NE(cellPixel(WordX.load() + CellW, WordBaseline.load()), uint32_t(WrongColour(GlyphIndex('a'))));
    EXPECT_EQ(ticks(), 4 * 4);   // 5 steps of 4 ticks in all: PhaseStep passes the 4 letters
    EXPECT_EQ(GamePhase.load(), PhaseRaiseWall);
    EXPECT_EQ(PhaseTicks.load(), -200);
    EXPECT_EQ(PhaseStep.load(), 0);

    // 20-pixel cells: the row is done at step 33 ((33 - 1) x 20 > 621).
    EXPECT_EQ(ticks(), 200 + 2 * 33);
    EXPECT_EQ(GamePhase.load(), PhaseNextWord);
    EXPECT_EQ(WallRows.load(), 2);

    // 56-pixel cells: at step 13.
    chs_xs = 56;
    chs_ys = 56;
    GamePhase = PhaseRaiseWall;
    PhaseStep = 0;
    PhaseTicks = -200;
    EXPECT_EQ(ticks(), 200 + 2 * 13);
    // A cell wider than the field: one cell a row, no division by 0.
    chs_xs = 700;
    GamePhase = PhaseRaiseWall;
    PhaseStep = 0;
    PhaseTicks = -200;
    call(GameFrameDraw);
    EXPECT_EQ(ticks(), 200 + 2 * 2);
    PhaseStep = 1;
    GamePhase = PhaseLowerWall;
    call(GameFrameDraw);
}

// The separator line rises with the growing row, but not while the last row that fits
// grows; a wall above MaxWallRows ends the game.
TEST_F(Wall, TheLastRowEndsTheGame)
{
    EXPECT_EQ(MaxWallRows.load(), 15);
    for (int32_t rows : {14, 15}) {
        WallRows = rows;
        word("Haus");
        GamePhase = PhaseRaiseWall;
        PhaseTicks = 0;
        PhaseStep = 31;   // 31 of 31 cells: a whole cell up
        call(GameFrameDraw);
        uint32_t above = fieldPixel(WordX.load() + 1, WordBaseline.load() - CellH);
        EXPECT_EQ(above, rows == 15 ? uint32_t(game_folder::GameField) : uint32_t(game_folder::SeparatorLine)) << rows;
        // The new row's cells cover the word from the left.
        EXPECT_EQ(cellPixel(30 * CellW, WordBaseline.load()), uint32_t(CellColour(0)));
        EXPECT_EQ(cellPixel(WordX.load() + 3 * CellW, WordBaseline.load()), uint32_t(CellColour(0)));
    }
    WallRows = 14;
    wrong();
    EXPECT_EQ(GamePhase.load(), PhaseNextWord);
    EXPECT_EQ(WallRows.load(), 15);
    wrong();
    EXPECT_EQ(GamePhase.load(), PhaseGameOver);
    EXPECT_EQ(WallRows.load(), 16);
}

// The face's 36 cells stand on the field's bottom, one cell from the left edge.
TEST_F(Wall, TheFacesCells)
{
    const char* face[10] = {
        "  ******  ", " *      * ", "*  *  *  *", "*        *", "*        *",
        "*  ****  *", "* *    * *", "*        *", " *      * ", "  ******  ",
    };
    FieldBuffer.put(&FieldBackground, 0, 0);
    for (int n = 1; n <= 37; n++)
        DrawFacePoint(n);
    int set = 0;
    for (int r = 0; r < 10; r++)
        for (int c = 0; c < 10; c++) {
            bool on = face[r][c] == '*';
            set += on;
            uint32_t p = cellPixel((c + 1) * CellW, 501 - (10 - r) * CellH);
            EXPECT_EQ(p, on ? uint32_t(WrongColour(0)) : uint32_t(game_folder::GameField)) << r << "," << c;
        }
    EXPECT_EQ(set, FaceCells);
    int32_t x, y;
    EXPECT_TRUE(FacePointPlace(36, x, y));
    EXPECT_EQ(x, 8 * CellW);
    EXPECT_EQ(y, 501 - CellH);
    EXPECT_FALSE(FacePointPlace(37, x, y));
    EXPECT_FALSE(FacePointPlace(0, x, y));
}

// Game over: the round's time, the statistics, sound 5; the face a cell every 5 ticks
// after 70, the wall four rows higher, space starting it again; the scroll and the
// restart.
TEST_F(Wall, GameOverShowsTheFaceAndStartsTheGameAgain)
{
    ASSERT_TRUE(StartGame(true));
    GameActive = true;
    GameRunning = true;
    WallRows = 16;
    GamePhase = PhaseGameOver;
    call(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseGameOverFace);
    EXPECT_TRUE(logged("SaveStatistic") || logged("No statistic, times are 0"));
    EXPECT_EQ(soundsPlayed(), "5");

    auto faceCellShown = [](int n) {
        int32_t x, y;
        FacePointPlace(n, x, y);
        call(GameFrameDraw);
        return cellPixel(x, y) == uint32_t(WrongColour(0));
    };
    for (int t = 0; t < 70; t++)
        call(GameFrameLogic);
    EXPECT_EQ(WallRows.load(), 20);
    EXPECT_FALSE(faceCellShown(1));
    call(GameFrameLogic);
    EXPECT_TRUE(faceCellShown(1));
    EXPECT_FALSE(faceCellShown(2));
    while (PhaseTicks.load() < 245)
        call(GameFrameLogic);
    EXPECT_FALSE(faceCellShown(36));
    call(GameFrameLogic);
    EXPECT_TRUE(faceCellShown(36));

    KeySpace = true;
    call(GameFrameLogic);
    EXPECT_EQ(PhaseTicks.load(), 0);
    EXPECT_FALSE(KeySpace.load());
    EXPECT_FALSE(faceCellShown(1));
    EXPECT_EQ(ticks(), 501);
    EXPECT_EQ(WallRows.load(), 24);
    EXPECT_EQ(GamePhase.load(), PhaseGameOverScroll);

    // The scroll moves the wall down by 3 pixels a frame step; past 501 + 3 x 24 the game
    // starts again at the same level.
    call(GameFrameStep);
    call(GameFrameDraw);
    EXPECT_EQ(FieldScrollY.load(), 3);
    EXPECT_EQ(fieldPixel(1, 501 - CellH + 3 + 1), uint32_t(CellColour(0)));
    int steps = 1;
    while (GamePhase.load() == PhaseGameOverScroll && steps < 1000) {
        call(GameFrameStep);
        steps++;
    }
    EXPECT_EQ(steps, 192);   // 3 x 192 = 576 > 573
    EXPECT_EQ(GamePhase.load(), PhaseInitGame);
    EXPECT_EQ(WallRows.load(), 1);
    EXPECT_EQ(FieldScrollY.load(), 0);
    EXPECT_TRUE(GameActive.load());
}

// The times recorded (the punish time for a wrong word, the normalised falling time for
// a right one) and the sounds of a wrong word, a right one and a row removed.
TEST_F(Wall, RecordedTimesAndSounds)
{
    ResetRoundTimes();
    GamePhase = PhaseWrongWord;
    call(GameFrameLogic);
    EXPECT_EQ(MeanTime.load(), 1500);
    EXPECT_EQ(WallCounter.load(), 0);
    WallRows = 2;
    WordTicks = 400;
    GamePhase = PhaseRightWord;
    call(GameFrameLogic);
    int32_t t = NormalizedTime(400);
    EXPECT_EQ(FastestTime.load(), t);
    EXPECT_EQ(MeanTime.load(), (1500 + t) / 2);
    EXPECT_TRUE(logged("Zeiten: 2   mittlere Zeit: " + std::to_string((1500 + t) / 2) +
                       "  schnellste Zeit: " + std::to_string(t)));
    GamePhase = PhaseLowerWallCheck;
    call(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseLowerWall);
    EXPECT_EQ(soundsPlayed(), "217");
}

} // namespace
