// D1's frame entry: the phase table, the info overlay, the logic tick's duties and the
// hidden sequences, the round and level end, the restart and its failures.
#include "game/d1/common/gags.h"
#include "game/d1/common/wordphases.h"
#include "game/d1/wall.h"
#include "game/d1/tests/support/d1_game.h"
#include "game/shell/boxes.h"
#include "game/shell/round/round.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

namespace fs = std::filesystem;

class Dispatcher : public D1Game {
protected:
    // Sets the flags GameFrameTick needs before it dispatches anything, and routes every message
    // box into `shown` so a test can read what the menu said.
    void SetUp() override
    {
        D1Game::SetUp();
        writeTable({{1, "50"}, {2, "3"}, {3, "2"}, {4, "3000"}, {6, "500"}, {10, "normal"}, {11, "keine"}});
        writeWords({"Haus", "Maus", "Baum"});
        GameActive = true;
        GameRunning = true;
        PauseDrawing = false;
        shown.clear();
        SetMessageBoxHook([](const char* text) { shown = text; });
    }
    // The hook is removed first so later tests do not write into `shown`; resetting the typed
    // sequences keeps a sequence step from one test out of the next.
    void TearDown() override
    {
        SetMessageBoxHook(nullptr);
        ResetTypedSequences();
        D1Game::TearDown();
    }
    // Feeds one character per logic tick, as TypedChar, so the sequence matching sees the letters
    // one by one; it stops at the terminating zero.
    static void type(const char* letters)
    {
        for (const char* c = letters; *c; c++) {
            // The cast to unsigned char keeps letters above 0x7F from turning negative.
            TypedChar = (unsigned char)*c;
            GameFrameTick(GameFrameLogic);
        }
    }
    // Static, so the captureless lambda given to SetMessageBoxHook can reach it.
    static inline std::string shown;
};

TEST_F(Dispatcher, EachPhaseHasItsHandlerAndAnyOtherDoesNothing)
{
    // Every listed phase must have a row in the phase table.
    for (int32_t phase : {10, 20, 30, 50, 100, 110, 120, 130, 140, 150, 160, 500, 510, 1000, 1001, 1500, 1501, 1502,
                          2000, 2010, 2020, 2030, 2040, 2500, 2510, 2520, 2800, 3000, 3001, 3002, 3005, 3010, 4000,
                          4010, 4500, 5000, 5010, 6000, 6010, 6020, 20000, 20100})
        EXPECT_NE(FindPhaseRow(phase), nullptr) << phase;
    // Phases without a row, zero and negative ones included: no kind of frame call may change
    // GamePhase.
    for (int32_t phase : {0, 1, 40, 170, 1503, 3011, 7000, -5}) {
        EXPECT_EQ(FindPhaseRow(phase), nullptr) << phase;
        GamePhase = phase;
        for (int kind : {GameFrameStep, GameFrameDraw, GameFrameLogic})
            GameFrameTick(kind);
        EXPECT_EQ(GamePhase.load(), phase);
    }
    // The dispatch reaches the handler with the call's kind: the show's countdown runs on
    // logic ticks only.
    GamePhase = PhaseShowWord;
    // With ShowTicks at 2, the frame step and the draw leave it alone; the two logic ticks count
    // it out and hand on to PhaseStartSinkWord.
    ShowTicks = 2;
    GameFrameTick(GameFrameStep);
    GameFrameTick(GameFrameDraw);
    EXPECT_EQ(ShowTicks.load(), 2);
    GameFrameTick(GameFrameLogic);
    GameFrameTick(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseStartSinkWord);
    // Nothing runs while the game is not active.
    GameActive = false;
    GameFrameTick(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseStartSinkWord);
}

TEST_F(Dispatcher, TheInfoOverlaySlidesDownAndBackWhileTheGameWaits)
{
    // The picture is one solid colour, so any pixel it covers is easy to check.
    game_folder::PutPlainPicture(program() + "/graphic_game001/infomsg-d1.pcx", 600, 300, 0x3366CC);
    // A background with a diagonal strip of changing colours under the overlay, copied to `saved`,
    // so a restore that is off by a pixel shows.
    BackBuffer.fillRect(200, 0, 600, 300, 0x445566);
    for (int i = 0; i < 300; i++)
        BackBuffer.setPixel(200 + 2 * i, i, 0x010000 * (i % 200) + 0x77);   // a strip of many colours
    std::vector<uint32_t> saved;
    for (int y = 0; y < 300; y++)
        for (int x = 0; x < 600; x++)
            saved.push_back(pixel(200 + x, y));

    GamePhase = PhaseShowWord;
    ShowTicks = 50;
    AvatarEffectTicks = 900;
    LockRefreshTicks = 0;
    OpenInfoOverlay();
    // Opening sets state 1; the next frame step moves it to state 10 and places the picture at
    // -400.
    EXPECT_EQ(InfoOverlayState.load(), 1);
    GameFrameTick(GameFrameStep);
    EXPECT_EQ(InfoOverlayState.load(), 10);
    EXPECT_EQ(InfoOverlayY.load(), -400);
    int steps = 0;
    // Each frame step moves it 6 px down, capped at 0: -400 + 66 × 6 = -4, so the 67th step
    // reaches 0.
    while (InfoOverlayY.load() < 0 && steps < 200) {
        int32_t y = InfoOverlayY.load();
        GameFrameTick(GameFrameStep);
        EXPECT_EQ(InfoOverlayY.load(), std::min(y + 6, 0));
        GameFrameTick(GameFrameDraw);
        GameFrameTick(GameFrameLogic);
        steps++;
    }
    EXPECT_EQ(steps, 67);
    GameFrameTick(GameFrameDraw);
    // Opposite corners of the 600 × 300 area starting at x 200 show the picture.
    EXPECT_EQ(pixel(201, 0), 0x3366CCu);
    EXPECT_EQ(pixel(799, 299), 0x3366CCu);
    // The phase stood; the logic tick's duties ran; Enter outside phase 20 starts nothing.
    EXPECT_EQ(GamePhase.load(), PhaseShowWord);
    EXPECT_EQ(ShowTicks.load(), 50);
    EXPECT_EQ(LockRefreshTicks.load(), 67);
    EXPECT_EQ(AvatarEffectTicks.load(), 900 - 67);
    // The hidden sequences are still fed while the overlay stands: "robo" is four letters of
    // sequence 1.
    type("robo");
    EXPECT_EQ(TypedSequenceStep[1].load(), 4);
    TypedChar = 10;
    GameFrameTick(GameFrameLogic);
    EXPECT_FALSE(StartPressed.load());

    // A left press seen by a draw starts the slide back (state 20), which again takes 67 steps.
    LeftDown = true;
    GameFrameTick(GameFrameDraw);
    EXPECT_EQ(InfoOverlayState.load(), 20);
    steps = 0;
    while (InfoOverlayState.load() == 20 && steps < 200) {
        GameFrameTick(GameFrameStep);
        GameFrameTick(GameFrameDraw);
        steps++;
    }
    EXPECT_EQ(InfoOverlayState.load(), 0);
    EXPECT_EQ(steps, 67);
    // Closing frees both the picture and the saved background.
    EXPECT_EQ(InfoPicture.pxmap.width, 0);   // freed
    EXPECT_EQ(InfoBackground.pxmap.width, 0);
    // The strip is back pixel for pixel, beside the field that the phase drew since.
    int differing = 0;
    for (int y = 0; y < 300; y++)
        for (int x = 0; x < 600; x++)
            if (x < 388 - 200 || y < 12)
                differing += saved[size_t(y) * 600 + x] != pixel(200 + x, y);
    EXPECT_EQ(differing, 0);
    // Once closed, the phase runs again: ShowTicks 50 → 49.
    GameFrameTick(GameFrameLogic);
    EXPECT_EQ(ShowTicks.load(), 49);   // the phase runs again
}

TEST_F(Dispatcher, EnterStartsARoundOnlyAtTheStartButton)
{
    // Outside the start phase Enter is consumed (TypedChar back to 0) but presses nothing.
    GamePhase = PhaseNextWord + 1;   // no phase
    TypedChar = 10;
    GameFrameTick(GameFrameLogic);
    EXPECT_FALSE(StartPressed.load());
    EXPECT_EQ(TypedChar.load(), 0);
    GamePhase = PhaseWaitForStart;
    TypedChar = 10;
    GameFrameTick(GameFrameLogic);
    // Either the press is recorded or the handler already used it in the same tick and moved to
    // PhaseNextWord.
    EXPECT_TRUE(StartPressed.load() || GamePhase.load() == PhaseNextWord);
}

TEST_F(Dispatcher, TheHiddenSequences)
{
    // Phase 7 has no row, so each tick runs only the duties.
    GamePhase = 7;   // no phase: only the duties run
    // A letter that breaks a sequence starts it again, even when it is the first letter.
    type("sterns");
    EXPECT_EQ(TypedSequenceStep[0].load(), 0);
    type("ternchen");
    EXPECT_EQ(TypedSequenceStep[0].load(), 0);

    FieldBackground.clear(0x123456);
    type("sternchen");
    EXPECT_EQ(TypedSequenceStep[0].load(), 9);
    // Counts white pixels and pixels that are neither white nor 0x000001; zero of the latter means
    // the 0x123456 fill was painted over entirely.
    auto countStars = [] {
        int white = 0, other = 0;
        for (int y = 0; y < FieldBackground.pxmap.height; y++)
            for (int x = 0; x < FieldBackground.pxmap.width; x++) {
                uint32_t p = uint32_t(FieldBackground.getPixel(x, y)) & 0xFFFFFF;
                white += p == 0xFFFFFF;
                other += p != 0xFFFFFF && p != 0x000001;
            }
        return std::make_pair(white, other);
    };
    auto [white, other] = countStars();
    EXPECT_EQ(other, 0);
    // 951 to 1000 white pixels: up to 1000 stars, a few may fall on the same pixel.
    EXPECT_GT(white, 950);
    EXPECT_LE(white, 1000);
    // The ninth letter again repeats the star field; another character resets it.
    FieldBackground.clear(0x123456);
    type("n");
    EXPECT_EQ(countStars().second, 0);
    type("x");
    EXPECT_EQ(TypedSequenceStep[0].load(), 0);

    // "robot" switches Autoplay on; its step stays at 5 after completion.
    EXPECT_FALSE(Autoplay.load());
    type("robot");
    EXPECT_TRUE(Autoplay.load());
    EXPECT_EQ(TypedSequenceStep[1].load(), 5);

    // The animal show steps the level every second; the round's end puts the player's
    // values back and stops it.
    type("safari");
    // Completing "safari" marks sequence 2 done; further letters do not touch it.
    EXPECT_EQ(TypedSequenceStep[2].load(), SequenceCompleted);
    type("xyz");
    EXPECT_EQ(TypedSequenceStep[2].load(), SequenceCompleted);
    for (int i = 0; i < 400; i++)
        GameFrameTick(GameFrameLogic);
    // After 400 logic ticks the show has moved the level or difficulty away from the player's 3
    // and 1.
    EXPECT_TRUE(Level.load() != 3 || Difficulty.load() != 1);
    // Values the round end needs; it then puts back level 3 and difficulty 1, clears the sequence
    // and stops the show.
    erfolgskontrolle_cnt = 5;
    StatisticsCount = 1;
    GamePhase = PhaseRoundEnd;
    GameFrameTick(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseWaitForStart);
    EXPECT_EQ(Level.load(), 3);
    EXPECT_EQ(Difficulty.load(), 1);
    EXPECT_EQ(TypedSequenceStep[2].load(), 0);
    EXPECT_FALSE(AnimalShowRunning());
}

// Game over during the hidden animal show: the restart plays the player's own level and
// difficulty, not the one the show had stepped to.
TEST_F(Dispatcher, AGameOverRestartDuringTheAnimalShowPlaysThePlayersLevel)
{
    ASSERT_TRUE(StartGame(true));
    {
        // A level-4 word list, so the show can step to level 4.
        std::ofstream other(setFolder + "/woerter04.txt", std::ios::binary);
        other << "Vierte\r\n";
    }
    GameFrameTick(GameFrameLogic);   // InitGame
    type("safari");
    for (int i = 0; i < 400; i++)
        GameFrameTick(GameFrameLogic);
    ASSERT_TRUE(AnimalShowRunning());
    ASSERT_EQ(Level.load(), 4);
    size_t before = log().size();
    // PhaseTicks far past the scroll's end makes the next frame step finish game over and restart.
    GamePhase = PhaseGameOverScroll;
    PhaseTicks = 100000;
    GameFrameTick(GameFrameStep);
    EXPECT_EQ(GamePhase.load(), PhaseInitGame);
    std::string restart = log().substr(before);
    // The restart's log must load the player's level 3 list and never the show's level 4.
    EXPECT_NE(restart.find("woerter03.txt"), std::string::npos) << restart;
    EXPECT_EQ(restart.find("woerter04.txt"), std::string::npos) << restart;
    EXPECT_EQ(Level.load(), 3);
    EXPECT_EQ(Difficulty.load(), 1);
    EXPECT_FALSE(AnimalShowRunning());
    GameFrameTick(GameFrameLogic);   // InitGame
    EXPECT_EQ(Level.load(), 3);
    EXPECT_EQ(Difficulty.load(), 1);
}

TEST_F(Dispatcher, TheRoundEndCountsTheSavedMeanTimeAlsoWithoutAStatisticsFile)
{
    // A directory in the file's place, so writing the times fails.
    fs::create_directories(dataDir() + "/data-d1/anna/times.txt");   // cannot be written
    std::snprintf(TimesPath, sizeof TimesPath, "data-d1/anna/times.txt");
    erfolgskontrolle_cnt = 5;
    erfolgskontrolle_sek = 300;
    StatisticsCount = 1;
    SuccessfulRounds = 0;
    // Against erfolgskontrolle_sek 300, a mean of 250 counts as a successful round even though the
    // file cannot be written.
    MeanTime = 250;
    FastestTime = 100;
    GamePhase = PhaseRoundEnd;
    GameFrameTick(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseWaitForStart);
    EXPECT_EQ(SuccessfulRounds.load(), 1);
    EXPECT_EQ(RoundCount.load(), 1);
    // A mean of 301 is over the limit: the count stays at 1.
    MeanTime = 301;
    GamePhase = PhaseRoundEnd;
    GameFrameTick(GameFrameLogic);
    EXPECT_EQ(SuccessfulRounds.load(), 1);
}

TEST_F(Dispatcher, ThePassedLevelRestartsAfterTenDrawCalls)
{
    ASSERT_TRUE(StartGame(true));
    EXPECT_EQ(GamePhase.load(), PhaseInitGame);
    // StartGame leaves the game at InitGame with WordCount 1000, no curtain and no deferred
    // callback.
    EXPECT_EQ(WordCount.load(), 1000);
    EXPECT_FALSE(CurtainRunning.load());
    EXPECT_EQ(DeferredCallback.load(), nullptr);

    // A level end without LevelUp goes to the restart, cuts the wall back to one row and clears
    // the start press.
    LevelUp = false;
    WallRows = 3;
    StartPressed = true;
    GamePhase = PhaseLevelEnd;
    GameFrameTick(GameFrameLogic);
    EXPECT_EQ(GamePhase.load(), PhaseLevelRestart);
    EXPECT_EQ(WallRows.load(), 1);
    EXPECT_FALSE(StartPressed.load());
    // Counts "Starte Spiel" in the log, one per game start.
    auto starts = [this] {
        std::string l = log();
        size_t n = 0;
        for (size_t at = 0; (at = l.find("Starte Spiel", at)) != std::string::npos; at++)
            n++;
        return n;
    };
    size_t before = starts();
    // While the level loads the game is not running and the main loop holds its input.
    static bool heldWhileLoading;
    heldWhileLoading = false;
    // The hook runs inside the configuration load, so it sees the flags as they stand during the
    // load.
    LoadGameConfigHook = [] { heldWhileLoading = GameRestarting.load() && !GameRunning.load(); };
    // Nine full frames keep the phase; the tenth draw makes the restart.
    for (int i = 0; i < 9; i++) {
        GameFrameTick(GameFrameStep);
        GameFrameTick(GameFrameDraw);
        GameFrameTick(GameFrameLogic);
    }
    EXPECT_EQ(GamePhase.load(), PhaseLevelRestart);
    GameFrameTick(GameFrameDraw);
    EXPECT_EQ(GamePhase.load(), PhaseInitGame);
    EXPECT_TRUE(GameActive.load());
    EXPECT_TRUE(GameRunning.load());
    EXPECT_TRUE(heldWhileLoading);
    EXPECT_FALSE(GameRestarting.load());
    EXPECT_FALSE(CurtainRunning.load());
    EXPECT_EQ(DeferredCallback.load(), nullptr);
    EXPECT_EQ(starts(), before + 1);
}

TEST_F(Dispatcher, AFailedRestartEndsTheGameAndTheMenuSaysWhy)
{
    ASSERT_TRUE(StartGame(true));
    // The restart's level list is gone, so its load fails.
    fs::remove(setFolder + "/woerter03.txt");   // deleted in the level editor meanwhile
    GamePhase = PhaseLevelRestart;
    PhaseTicks = 0;
    for (int i = 0; i < 10; i++)
        GameFrameTick(GameFrameDraw);
    // The failed restart leaves phase 0 and an inactive game, yet GameRunning stays true so the
    // next event reaches the game.
    EXPECT_EQ(GamePhase.load(), 0);
    EXPECT_FALSE(GameActive.load());
    EXPECT_TRUE(GameRunning.load());   // Escape, the menu button and the next event reach the game
    EXPECT_FALSE(GameRestarting.load());
    // That event ends the game, sends the curtain to the menu picture and shows the reason naming
    // level 3.
    HandleGameEvent(0);
    EXPECT_FALSE(GameRunning.load());
    EXPECT_EQ(CurtainNextPicture.load(), &MenuPicture);
    EXPECT_NE(shown.find("Die Stufe 3"), std::string::npos) << shown;
    shown.clear();
    // The reason is shown only once.
    HandleGameEvent(0);
    EXPECT_EQ(shown, "");   // shown once
}

TEST_F(Dispatcher, AGameEndedWhileItsRestartLoadsStaysEnded)
{
    // Statics, so the captureless hook can reach them.
    static std::mutex lock;
    static std::condition_variable changed;
    static int stage = 0;   // 1: the start waits in the configuration, 2: go on
    stage = 0;
    // Holds StartGame inside its configuration load until the test sets stage 2.
    LoadGameConfigHook = [] {
        std::unique_lock<std::mutex> g(lock);
        stage = 1;
        changed.notify_all();
        changed.wait(g, [] { return stage == 2; });
    };
    bool started = true;
    // StartGame runs on its own thread; the test waits until it is held with GameRestarting set.
    std::thread timer([&] { started = StartGame(true); });
    {
        std::unique_lock<std::mutex> g(lock);
        changed.wait(g, [] { return stage == 1; });
    }
    EXPECT_TRUE(GameRestarting.load());
    // EndGame during the load clears GameRestarting at once.
    EndGame();
    EXPECT_FALSE(GameRestarting.load());
    {
        std::lock_guard<std::mutex> g(lock);
        stage = 2;
    }
    changed.notify_all();
    timer.join();
    // Released, StartGame reports failure and leaves the game neither running nor active.
    EXPECT_FALSE(started);
    EXPECT_FALSE(GameRunning.load());
    EXPECT_FALSE(GameActive.load());
    EXPECT_FALSE(GameRestarting.load());
    // A later draw does not revive a phase.
    GameFrameTick(GameFrameDraw);
    EXPECT_EQ(GamePhase.load(), 0);
}

} // namespace
