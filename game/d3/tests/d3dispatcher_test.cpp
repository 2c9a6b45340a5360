// Edition D3's frame entry: the phase table, the level's restart after a passed level,
// a restart that fails, and a game ended while its restart loads.
#include "game/d3/tests/support/d3_game.h"
#include "game/shell/boxes.h"
#include "game/shell/tests/support/held_gate.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>

namespace {

// Each test starts with a one-level table and a word file of one two-spelling group; any
// message-box text is captured in shown.
class D3Dispatcher : public D3Game {
protected:
    void SetUp() override
    {
        D3Game::SetUp();
        // The records follow the order of kRows in lepages.cpp: a 5000 ms wait, 3 words a round, 1
        // round to pass, a 2000 ms target, a 3000 ms penalty and display times of 300 and 400 ms.
        writeTable({{1, "5000"}, {2, "3"}, {3, "1"}, {4, "2000"}, {5, "3000"}, {6, "300"}, {7, "400"}});
        writeWords({"Haus Hauss"});
        PauseDrawing = false;
        shown.clear();
        // The hook stores the text instead of showing a box, so a test can check what the menu
        // would say; TearDown removes the hook again.
        SetMessageBoxHook([](const char* text) { shown = text; });
    }
    void TearDown() override
    {
        SetMessageBoxHook(nullptr);
        D3Game::TearDown();
    }
    // Static, so that the captureless lambda in SetUp can write to it.
    static inline std::string shown;
};

TEST_F(D3Dispatcher, EveryPhaseHasItsRowAndOthersDoNothing)
{
    ASSERT_TRUE(StartGameD3(true));
    EXPECT_EQ(GamePhase.load(), PhaseInitGame);
    EXPECT_TRUE(GameActive.load());
    for (int32_t phase : {10, 20, 30, 50, 100, 101, 102, 1000, 1001, 1002, 2000, 2001, 3000, 3001, 3002, 4000, 4100,
                          4101, 4102, 4103, 4104, 4105, 4106, 4107, 4108, 4500, 5000, 5010, 20000, 20100})
        EXPECT_NE(FindPhaseRowD3(phase), nullptr) << phase;
    // Phases between the table's rows have no row, and all three frame kinds must leave such a
    // phase unchanged.
    for (int32_t phase : {0, 40, 103, 1500, 2500, 4109, 6000, -5}) {
        EXPECT_EQ(FindPhaseRowD3(phase), nullptr) << phase;
        GamePhase = phase;
        for (int kind : {GameFrameStep, GameFrameDraw, GameFrameLogic})
            GameFrameTickD3(kind);
        EXPECT_EQ(GamePhase.load(), phase);
    }
    // From the first group to its click wait through the frame entry.
    GamePhase = PhaseNextWord;
    GameFrameTickD3(GameFrameLogic);
    EXPECT_EQ(SpellingCount, 2);
    // All three frame kinds are driven up to 5000 times, until the group reaches the evaluation of
    // a click.
    for (int n = 0; n < 5000 && GamePhase.load() != PhaseEvaluateClickD3; n++)
        for (int kind : {GameFrameStep, GameFrameDraw, GameFrameLogic})
            GameFrameTickD3(kind);
    EXPECT_EQ(GamePhase.load(), PhaseEvaluateClickD3);
}

TEST_F(D3Dispatcher, APassedLevelStartsAgainAfterTenDrawCalls)
{
    ASSERT_TRUE(StartGameD3(true));
    LevelUp = false;
    GamePhase = PhaseLevelEnd;
    GameFrameTickD3(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseLevelRestart);
    // The restart waits through nine draw calls, and the tenth reinitialises the game, which stays
    // active.
    for (int i = 0; i < 9; i++)
        GameFrameTickD3(GameFrameDraw);
    EXPECT_EQ(GamePhase.load(), PhaseLevelRestart);
    GameFrameTickD3(GameFrameDraw);
    EXPECT_EQ(GamePhase.load(), PhaseInitGame);
    EXPECT_TRUE(GameActive.load());
}

TEST_F(D3Dispatcher, AFailedRestartEndsTheGameAndTheMenuSaysWhy)
{
    ASSERT_TRUE(StartGameD3(true));
    std::filesystem::remove(setFolder + "/woerter03.txt");   // deleted in the level editor meanwhile
    GamePhase = PhaseLevelRestart;
    PhaseTicks = 0;
    for (int i = 0; i < 10; i++)
        GameFrameTickD3(GameFrameDraw);
    // The failed restart leaves phase 0 and an inactive game, but GameRunning only drops once the
    // pending event is handled, and the message names the stage.
    EXPECT_EQ(GamePhase.load(), 0);
    EXPECT_FALSE(GameActive.load());
    EXPECT_TRUE(GameRunning.load());
    HandleGameEvent(0);
    EXPECT_FALSE(GameRunning.load());
    EXPECT_NE(shown.find("Die Stufe 3"), std::string::npos) << shown;
}

TEST_F(D3Dispatcher, AGameEndedWhileItsRestartLoadsStaysEnded)
{
    // Static, so that the captureless hook lambda can reach it; the hook holds StartGameD3 inside
    // its configuration load while EndGame runs.
    static HeldGate gate;   // the start waits in the configuration
    gate.reset();
    LoadGameConfigD3Hook = [] { gate.hold(); };
    bool started = true;
    std::thread timer([&] { started = StartGameD3(true); });
    gate.waitHeld();
    EndGame();
    gate.release();
    timer.join();
    // After the release, the start reports failure and leaves neither flag set, and a later draw
    // tick keeps phase 0.
    EXPECT_FALSE(started);
    EXPECT_FALSE(GameRunning.load());
    EXPECT_FALSE(GameActive.load());
    GameFrameTickD3(GameFrameDraw);
    EXPECT_EQ(GamePhase.load(), 0);
}

} // namespace
