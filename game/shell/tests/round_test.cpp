// The round flow's parts in the test's own process: the phases' counters, the word
// times, the statistics file, the success control, raising the level, the word files,
// the shuffled picks and the game's event handler.
#include "game/shell/boxes.h"
#include "game/shell/players/playerlock.h"
#include "game/shell/tests/support/game_screen_fixture.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/app/codes.h"
#include "vexa/core/files/random.h"

#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using Round = GameScreenTest;

// A player's folder in the data folder, made, as PlayerDir.
std::string makePlayer(const char* folder = "data-d1/anna")
{
    std::string data = GameScreenTest::dataDir();
    fs::create_directories(data + "/" + folder);
    std::snprintf(PlayerDir, sizeof PlayerDir, "%s", folder);
    std::snprintf(TimesPath, sizeof TimesPath, "%s/times.txt", folder);
    return data + "/" + folder;
}

TEST_F(Round, StatisticsKeepTheLast19RoundsAndOneForTheRoundInPlay)
{
    std::string player = makePlayer();
    std::string text = "Kopfzeile\r\n\r\n";
    for (int i = 1; i <= 25; i++)
        text += (i % 2 ? "  " : "") + std::to_string(i * 10) + "," + std::to_string(i) + ",0" +
                std::to_string(i % 9 + 1) + ".03.2024 10:" + std::to_string(10 + i) + " (50,800)\r\n";
    std::ofstream(player + "/times.txt", std::ios::binary) << text;
    StatisticsHistory.mean[19] = 999;
    LoadStatistic();
    EXPECT_EQ(StatisticsCount.load(), 20);
    for (int i = 0; i < 19; i++) {
        EXPECT_EQ(StatisticsHistory.mean[i], (i + 7) * 10) << i;   // lines 7 to 25
        EXPECT_EQ(StatisticsHistory.fastest[i], i + 7) << i;
        EXPECT_EQ(StatisticsHistory.year[i], 2024) << i;
        EXPECT_EQ(StatisticsHistory.minute[i], 17 + i) << i;
    }
    EXPECT_EQ(StatisticsHistory.mean[19], 0);   // the round in play has no times yet

    fs::remove(player + "/times.txt");
    LoadStatistic();
    EXPECT_EQ(StatisticsCount.load(), 1);
}

TEST_F(Round, SavingAppendsOneLinePerRoundWithTimes)
{
    std::string player = makePlayer();
    MeanTime = 0;
    FastestTime = 0;
    SaveStatistic();
    EXPECT_FALSE(fs::exists(player + "/times.txt"));
    EXPECT_NE(log().find("No statistic, times are 0"), std::string::npos);
    MeanTime = 250;
    FastestTime = 7;
    SaveStatistic();
    MeanTime = 1234;
    SaveStatistic();
    std::string text = readFile(player + "/times.txt");
    ASSERT_EQ(text.size(), 2 * std::string("250,7,15.12.2026 00:00 (50,800)\r\n").size() + 1);
    EXPECT_EQ(text.substr(0, 6), "250,7,");
    EXPECT_EQ(text.substr(text.find("\r\n") + 2, 7), "1234,7,");
    EXPECT_NE(text.find(" (50,800)\r\n"), std::string::npos);
    LoadStatistic();
    EXPECT_EQ(StatisticsCount.load(), 3);
    EXPECT_EQ(StatisticsHistory.mean[1], 1234);
}

TEST_F(Round, WordTimesKeepTheFirst1000AndCountEvery)
{
    int32_t guard = 0x5A5A;
    std::vector<int32_t> times;
    for (int i = 0; i < 1500; i++)
        times.push_back(100 + (i * 37) % 400);
    times[1400] = 3;   // the fastest comes after the room is full
    int64_t sum = 0;
    for (int32_t t : times) {
        AddRoundTime(t);
        sum += t;
    }
    EXPECT_EQ(RoundTimeCount.load(), 1000);
    EXPECT_EQ(RoundTimesRecorded(), 1500);
    EXPECT_EQ(RoundTimes[999], times[999]);
    EXPECT_EQ(guard, 0x5A5A);
    EXPECT_EQ(MeanTime.load(), int32_t(sum / 1500));
    EXPECT_EQ(FastestTime.load(), 3);

    StatisticsCount = 4;
    StoreRoundStats(MeanTime, FastestTime);
    EXPECT_EQ(StatisticsHistory.mean[3], MeanTime.load());
    EXPECT_EQ(StatisticsHistory.fastest[3], 3);
}

TEST_F(Round, TheSuccessControlWaitsForItsRounds)
{
    erfolgskontrolle_cnt = 3;
    erfolgskontrolle_sek = 300;
    for (int i = 0; i < 5; i++)
        StatisticsHistory.mean[i] = 100;   // every round fast
    StatisticsCount = 1;
    EXPECT_FALSE(CheckSuccess());
    StatisticsCount = 2;
    EXPECT_FALSE(CheckSuccess());
    StatisticsCount = 3;
    EXPECT_TRUE(CheckSuccess());

    // Three of the last four rounds within the target pass; two do not.
    checksuccesscnt = 3;
    StatisticsCount = 5;
    StatisticsHistory.mean[2] = 301;
    EXPECT_TRUE(CheckSuccess());
    checksuccesscnt = 3;
    StatisticsHistory.mean[3] = 500;
    EXPECT_FALSE(CheckSuccess());

    erfolgskontrolle_cnt = 0;
    EXPECT_FALSE(CheckSuccess());
}

TEST_F(Round, RaisingTheLevelWritesThePlayersTable)
{
    std::string player = makePlayer();
    std::snprintf(WordSetName, sizeof WordSetName, "Meine W\xF6rter");
    std::snprintf(spielerstufenvz, sizeof spielerstufenvz, "levels011");
    struct Case {
        int32_t level, difficulty;
        int32_t wantLevel, wantDifficulty, wantDone;
    } cases[] = {{1, 1, 1, 2, 0}, {1, 3, 2, 1, 0}, {11, 3, 12, 1, 0}, {12, 3, 12, 3, 1}};
    for (const Case& c : cases) {
        Level = c.level;
        Difficulty = c.difficulty;
        AllLevelsDone = 0;
        RaiseLevel();
        EXPECT_EQ(Level.load(), c.wantLevel) << c.level << "/" << c.difficulty;
        EXPECT_EQ(Difficulty.load(), c.wantDifficulty) << c.level << "/" << c.difficulty;
        EXPECT_EQ(AllLevelsDone.load(), c.wantDone) << c.level << "/" << c.difficulty;
        vxXBase t;
        ASSERT_TRUE(t.open((player + "/settings.dbf").c_str()));
        EXPECT_EQ(t.getRecordCount(), 20);
        EXPECT_EQ(t.getString(0, 0), "Stufe");
        EXPECT_EQ(t.getInt(0, 1), c.wantLevel);
        EXPECT_EQ(t.getInt(1, 1), c.wantDifficulty);
        EXPECT_EQ(t.getInt(2, 1), 1);
        EXPECT_EQ(t.getString(3, 1), "Meine W\xF6rter");
        EXPECT_EQ(t.getString(3, 2), "levels011");
        EXPECT_EQ(t.getString(4, 0), "durchgespielt");
        EXPECT_EQ(t.getInt(4, 1), c.wantDone);
    }
    // Nothing is left beside the table.
    int files = 0;
    for (const auto& e : fs::directory_iterator(player))
        files += e.path().filename() != "lock";
    EXPECT_EQ(files, 1);
}

TEST_F(Round, AnExistingPlayersTableKeepsItsShapeAndAFailedWriteIsShown)
{
    std::string player = makePlayer();
    {
        vxXBase t;
        ASSERT_TRUE(t.create((player + "/settings.dbf").c_str(), 5, 5, 200));
        t.writeField("Stufe", 0, 0);
        t.setInt(0, 1, 4);
        t.setString(3, 1, "%s", "Alt");
        t.setString(3, 2, "%s", "levels002");
        t.setString(4, 3, "%s", "bleibt");
    }
    Level = 4;
    Difficulty = 1;
    std::snprintf(WordSetName, sizeof WordSetName, "Alt");
    std::snprintf(spielerstufenvz, sizeof spielerstufenvz, "levels002");
    RaiseLevel();
    {
        vxXBase t;
        ASSERT_TRUE(t.open((player + "/settings.dbf").c_str()));
        EXPECT_EQ(t.getRecordCount(), 5);
        EXPECT_EQ(t.getInt(1, 1), 2);
        EXPECT_EQ(t.getString(4, 3), "bleibt");
    }

    // A player folder that is gone: the message is shown by the game's handler on the
    // main thread.
    static std::string shown;
    SetMessageBoxHook([](const char* text) { shown = text; });
    std::snprintf(PlayerDir, sizeof PlayerDir, "data-d1/fort");
    RaiseLevel();
    EXPECT_TRUE(shown.empty());
    HandleGameEvent(0);
    EXPECT_NE(shown.find("data-d1/fort/settings.dbf"), std::string::npos) << shown;
    shown.clear();
    HandleGameEvent(0);
    EXPECT_TRUE(shown.empty());
    SetMessageBoxHook(nullptr);
}

// A raise never writes below what the table holds (another computer raised the pupil
// meanwhile): the table's level stays and becomes the game's. A game whose folder went to
// another pupil meanwhile (deleted and given to a new one elsewhere) writes neither level
// nor times into it, and says so once.
TEST_F(Round, ARaiseNeverSetsThePupilBackNorWritesIntoAnotherPupilsFolder)
{
    std::string player = makePlayer("data-d1/j_rg");
    std::snprintf(spielerstufenvz, sizeof spielerstufenvz, "levels011");
    auto tableLevel = [&] {
        vxXBase t;
        EXPECT_TRUE(t.open((player + "/settings.dbf").c_str()));
        return std::to_string(t.getInt(0, 1)) + "/" + std::to_string(t.getInt(1, 1));
    };
    Level = 1;
    Difficulty = 2;
    RaiseLevel();   // 1/3, as the other computer wrote it
    Level = 1;
    Difficulty = 1;
    RaiseLevel();
    EXPECT_EQ(tableLevel(), "1/3");
    EXPECT_EQ(Level.load(), 1);
    EXPECT_EQ(Difficulty.load(), 3);

    static std::vector<std::string> shown;
    SetMessageBoxHook([](const char* text) { shown.push_back(text); });
    std::ofstream(player + "/name.txt") << "J\xF6rg";
    std::snprintf(PlayerName, sizeof PlayerName, "J\xF6rg");
    LockPlayer(PlayerDir);
    std::ofstream(player + "/name.txt") << "J\xE4rg";
    RaiseLevel();
    MeanTime = 2000;
    FastestTime = 1500;
    SaveStatistic();
    HandleGameEvent(0);
    EXPECT_EQ(tableLevel(), "1/3");
    EXPECT_FALSE(fs::exists(player + "/times.txt"));
    EXPECT_EQ(shown, (std::vector<std::string>{"Der Spieler \"J\xF6rg\" wurde inzwischen auf einem anderen Computer "
                                               "gel\xF6scht. Die neue Stufe wurde nicht gespeichert."}));
    UnlockPlayer(PlayerDir);
    SetMessageBoxHook(nullptr);
}

// Word lines as teachers type them: words between blanks, tabs (a list pasted from a
// spreadsheet), commas and semicolons; a run of them separates once, at either end
// nothing. A file saved in UTF-8 reads as one in Windows-1252.
TEST_F(Round, WordLinesAsTeachersTypeThem)
{
    using C = std::vector<std::string>;
    std::string longWord(60, 'x');
    struct Case {
        std::string line;
        C columns;   // none: the line is no row
    } cases[] = {
        {"Haus  Hauss Haaus", {"Haus", "Hauss", "Haaus"}},
        {" Haus Hauss", {"Haus", "Hauss"}},
        {"  Haus  ", {"Haus"}},
        {"Haus\tHauss\tHaaus\t", {"Haus", "Hauss", "Haaus"}},
        {"\tHaus \t Hauss", {"Haus", "Hauss"}},
        {"Haus, Hauss ,Haaus", {"Haus", "Hauss", "Haaus"}},
        {"Haus,,Hauss", {"Haus", "Hauss"}},
        {"Haus  Maus,Laus", {"Haus", "Maus", "Laus"}},
        {",leer", {"leer"}},
        {"Baum", {"Baum"}},
        {longWord + ",a,b,c,d,e,f,g,h,i,j,k", {std::string(39, 'x'), "a", "b", "c", "d", "e", "f", "g", "h", "i"}},
        {"", {}},
        {"   ", {}},
        {"\t \t", {}},
        {" , ,", {}},
        {std::string("Ha\0us,Maus", 10), {"Ha", "Maus"}},   // a column's text ends at a zero byte
        // A German spreadsheet's CSV: semicolons separate as commas do.
        {"K\xe4se;Kase;;Kese", {"K\xe4se", "Kase", "Kese"}},
        {"Haus ; Hauss;", {"Haus", "Hauss"}},
        // Saved in UTF-8, with or without the mark; a character without a Windows-1252 form
        // stands as '?'.
        {"K\xC3\xA4" "se,Kase,K\xC3\xA4" "\xC3\x9F" "e", {"K\xe4se", "Kase", "K\xe4\xdf" "e"}},
        {"\xEF\xBB\xBFHaus,Hauss", {"Haus", "Hauss"}},
        {"\xEF\xBB\xBF" "B\xC3\xA4r;B\xC3\xA4rr", {"B\xe4r", "B\xe4rr"}},
        {"Ay\xC5\x9F" "e,Ayse", {"Ay?e", "Ayse"}},
        // Windows-1252 stays as it is.
        {"B\xe4r B\xe4rr", {"B\xe4r", "B\xe4rr"}},
    };
    std::string data = dataDir();
    std::string file = data + "/woerter01.txt";
    for (const Case& c : cases) {
        std::ofstream(file, std::ios::binary) << c.line << "\r\n";
        ASSERT_EQ(LoadWordFile(file.c_str()), c.columns.empty() ? 0 : 1) << c.line;
        if (c.columns.empty())
            continue;
        C got;
        for (int i = 0; i < WordFileColumns && WordFileRows[0].column[i][0]; i++)
            got.push_back(WordFileRows[0].column[i]);
        EXPECT_EQ(got, c.columns) << c.line;
    }
    // Empty lines and lines of blanks between words are no rows.
    std::ofstream(file, std::ios::binary) << "Haus\r\n\r\n  \r\n\tBaum\r\n";
    ASSERT_EQ(LoadWordFile(file.c_str()), 2);
    EXPECT_STREQ(WordFileRows[1].column[0], "Baum");
    EXPECT_NE(log().find("  wrd2cnt=200"), std::string::npos);

    EXPECT_EQ(LoadWordFile((data + "/fehlt.txt").c_str()), 0);
}

TEST_F(Round, AWordFileOfLoneCarriageReturnsIsReadAndNeverWritten)
{
    std::string file = dataDir() + "/woerter02.txt";
    std::string text = "eins\rzwei drei\rvier\r";
    std::ofstream(file, std::ios::binary) << text;
    auto stamp = fs::last_write_time(file);
    ASSERT_EQ(LoadWordFile(file.c_str()), 3);
    EXPECT_STREQ(WordFileRows[1].column[0], "zwei");
    EXPECT_STREQ(WordFileRows[1].column[1], "drei");
    EXPECT_STREQ(WordFileRows[2].column[0], "vier");
    EXPECT_EQ(readFile(file), text);
    EXPECT_EQ(fs::last_write_time(file), stamp);
}

TEST_F(Round, AWordFileOf10000LinesGrowsTheTable)
{
    std::string file = dataDir() + "/woerter03.txt";
    std::string text;
    for (int i = 0; i < 10000; i++)
        text += "wort" + std::to_string(i) + ",x\r\n";
    std::ofstream(file, std::ios::binary) << text;
    FreeWordFile();   // the room of a program's first word file
    ASSERT_EQ(LoadWordFile(file.c_str()), 10000);
    EXPECT_GE(WordFileCapacity, 10000);
    EXPECT_STREQ(WordFileRows[9999].column[0], "wort9999");
    EXPECT_STREQ(WordFileRows[0].column[1], "x");
    // The room doubles as it grows: a few log lines, not one per hundred rows.
    std::string logged = log();
    size_t steps = 0;
    for (size_t at = 0; (at = logged.find("wrd2cnt=", at)) != std::string::npos; at++)
        steps++;
    EXPECT_LE(steps, 8u) << logged;
}

TEST(RoundShuffle, BlocksOfPermutationsNeverPastTheRoom)
{
    // One permutation of 20000 into a room of 10000: its first half, the same draws.
    std::vector<int32_t> picks(10001, -1);
    vxsrand(7);
    ShuffleIndices(picks.data(), 20000, 1000, 10000);
    int after = vxrand();
    EXPECT_EQ(picks[10000], -1);
    std::vector<int> whole(20000);
    vxsrand(7);
    vxrandom_permutation(whole.data(), 20000);
    EXPECT_EQ(vxrand(), after);
    for (int i = 0; i < 10000; i++)
        ASSERT_EQ(picks[size_t(i)], whole[size_t(i)]) << i;

    // Blocks laid end to end, the last one cut at the room.
    std::vector<int32_t> small(11, -1);
    ShuffleIndices(small.data(), 3, 10, 10);
    EXPECT_EQ(small[10], -1);
    for (int b = 0; b < 3; b++) {
        std::vector<bool> seen(3, false);
        for (int i = 0; i < 3; i++)
            seen[size_t(small[size_t(b * 3 + i)])] = true;
        EXPECT_TRUE(seen[0] && seen[1] && seen[2]) << b;
    }
    EXPECT_GE(small[9], 0);

    std::vector<int32_t> none(4, -1);
    ShuffleIndices(none.data(), 0, 1000, 4);
    ShuffleIndices(none.data(), -2, 1000, 4);
    EXPECT_EQ(none, std::vector<int32_t>(4, -1));
}

TEST_F(Round, ThePauseBetweenWords)
{
    struct Case {
        int32_t perRound, done, index;
        int32_t phase, wantDone, wantIndex;
    } cases[] = {
        {3, 0, 5, PhaseNextWord, 1, 6},
        {3, 2, 5, PhaseRoundEnd, 0, 6},
        {0, 0, 999, PhaseRoundEnd, 0, 0},   // an empty cell: the round ends after one word
        {1, 0, 10, PhaseRoundEnd, 0, 11},
    };
    for (const Case& c : cases) {
        WordsPerRound = c.perRound;
        WordsDone = c.done;
        WordIndex = c.index;
        GamePhase = PhaseNextWordPause;
        PhaseTicks = 0;
        LeftClicked = true;
        for (int tick = 1; tick <= 50; tick++) {
            NextWordPause(2);
            NextWordPause(3);
        }
        ASSERT_EQ(GamePhase.load(), PhaseNextWordPause) << "moved before its 51st tick";
        NextWordPause(3);
        EXPECT_EQ(GamePhase.load(), c.phase) << c.perRound << "/" << c.done;
        EXPECT_EQ(WordsDone.load(), c.wantDone) << c.perRound << "/" << c.done;
        EXPECT_EQ(WordIndex.load(), c.wantIndex) << c.perRound << "/" << c.done;
        EXPECT_EQ(PhaseTicks.load(), 0);
        EXPECT_FALSE(LeftClicked.load());
    }
}

TEST_F(Round, EachRoundWaitsForTheStartButton)
{
    GamePhase = PhaseInitGame;
    InitGame();
    ASSERT_EQ(GamePhase.load(), PhaseWaitForStart);
    StartPressed = true;
    MeanTime = 77;
    WaitForStart(3);
    EXPECT_EQ(GamePhase.load(), PhaseNextWord);
    EXPECT_EQ(MeanTime.load(), 0);
    EXPECT_FALSE(StartPressed.load());
    // The round's end goes back to 20, which waits again.
    GamePhase = PhaseWaitForStart;
    for (int i = 0; i < 400; i++)
        WaitForStart(3);
    EXPECT_EQ(GamePhase.load(), PhaseWaitForStart);

    // A player who passed every level starts after 3 s, with the congratulation.
    AllLevelsDone = 1;
    PhaseTicks = 0;
    for (int i = 0; i < 301; i++)
        WaitForStart(3);
    EXPECT_EQ(GamePhase.load(), PhaseWaitForStart);
    WaitForStart(3);
    EXPECT_EQ(GamePhase.load(), PhaseCongratulation);
    SetCongratulationBanner();
    EXPECT_EQ(GamePhase.load(), PhaseBanner);
    EXPECT_EQ(BannerX.load(), 620);
    EXPECT_TRUE(BannerRunning.load());
}

// The game's handler with a game under way; EndGame shows as the return to the menu.
class GameEvents : public GameScreenTest {
protected:
    void SetUp() override
    {
        GameScreenTest::SetUp();
        makePlayer();
        std::ofstream(dataDir() + "/data-d1/anna/lock") << "x";
        GameRunning = true;
        GameActive = true;
        MenuRunning = false;
        BannerSpeed = 8;
        static bool opened;
        opened = false;
        overlayOpened = &opened;
        info.load("xs=80,ys=40,directx,nostdout");
        EditionRules rules{};
        rules.infoPicture = &info;
        rules.openInfoOverlay = [] {
            opened = true;
            InfoButtonPressed = false;
            InfoOverlayState = 1;
        };
        SetEditionRules(rules);
        ShowAnimal();   // the effect picture of level 1, difficulty 1 fills the area
    }
    void TearDown() override
    {
        info.free();
        GameScreenTest::TearDown();
    }
    bool ended() const { return !GameRunning.load() && CurtainRunning.load() && !fs::exists(dataDir() + "/data-d1/anna/lock"); }
    const int* codes() const { return MainWindow->head.codes; }
    bool* overlayOpened = nullptr;
    static inline vxImage info;
};

TEST_F(GameEvents, EscapeEndsTheGameUnlessTheOverlayIsShown)
{
    InfoOverlayState = 10;
    HandleGameEvent(vxkey_escape);
    EXPECT_EQ(InfoOverlayState.load(), 20);
    EXPECT_TRUE(GameRunning.load());
    InfoOverlayState = 0;
    HandleGameEvent(vxkey_escape);
    EXPECT_TRUE(ended());
    EXPECT_EQ(CurtainNextPicture.load(), &MenuPicture);
    EXPECT_EQ(info.pxmap.width, 0);   // the overlay's picture is freed
    std::string l = log();
    EXPECT_NE(l.find("ESC gedr\374ckt"), std::string::npos);  // "ESC gedrückt"
    EXPECT_NE(l.find("-------------------- Spielende"), std::string::npos);
    EXPECT_NE(l.find("Unlock player data-d1/anna"), std::string::npos);
}

// A button is clicked by a press and its release both over it, judged at the release
// code whatever the drawn pressed flags say (a tap meets no draw between them).
TEST_F(GameEvents, TheMainMenuButtonsClickEndsTheGame)
{
    PanelPoint b = CurrentEdition().panels.mainMenuButton;
    auto release = [&](int32_t pressX, int32_t releaseX) {
        PressX = pressX, PressY = b.y + 10;
        MouseX = releaseX, MouseY = b.y + 10;
        HandleGameEvent(codes()[vxviewcode_leftup]);
    };
    release(b.x + 10, 600);     // released beside it
    release(600, b.x + 10);     // pressed beside it
    release(b.x, b.x + 10);     // pressed on its edge
    MainMenuButtonPressed = true;
    HandleGameEvent(codes()[vxviewcode_leftdown]);
    EXPECT_TRUE(GameRunning.load());
    release(b.x + 10, b.x + 20);
    EXPECT_TRUE(ended());
    EXPECT_NE(log().find("Hauptmenue gedr\374ckt"), std::string::npos);  // "Hauptmenue gedrückt"
}

TEST_F(GameEvents, TheWheelSetsTheBannersSpeedAndTheInfoButtonOpensTheOverlay)
{
    HandleGameEvent(codes()[vxviewcode_wheelup]);
    HandleGameEvent(codes()[vxviewcode_wheelup]);
    HandleGameEvent(codes()[vxviewcode_wheeldown]);
    EXPECT_EQ(BannerSpeed.load(), 7);
    PanelPoint b = CurrentEdition().panels.infoButton;
    PressX = MouseX = b.x + 10;
    PressY = MouseY = b.y + 10;
    InfoOverlayState = 10;   // shown: the click is the overlay's
    HandleGameEvent(codes()[vxviewcode_leftup]);
    EXPECT_FALSE(*overlayOpened);
    InfoOverlayState = 0;
    HandleGameEvent(0);      // no release
    EXPECT_FALSE(*overlayOpened);
    HandleGameEvent(codes()[vxviewcode_leftup]);
    EXPECT_TRUE(*overlayOpened);
    EXPECT_EQ(InfoOverlayState.load(), 1);
}

// The effect picture fills the area (16, 145, 360, 280): its middle half is
// (106..286, 215..355) without the edges.
TEST_F(GameEvents, APressInTheEffectsMiddlePlaysTheEffect)
{
    ASSERT_TRUE(AvatarEffectLoaded.load());
    struct Case {
        int32_t x, y;
        bool done;
        bool plays;
    } cases[] = {
        {196, 285, false, true},
        {106, 285, false, false},   // on the middle's edge
        {107, 216, false, true},
        {60, 285, false, false},    // in the outer quarter
        {196, 285, true, false},    // every level passed
    };
    for (const Case& c : cases) {
        AvatarEffectTicks = 0;
        AvatarEffectRequest = false;
        AllLevelsDone = c.done ? 1 : 0;
        MouseX = c.x;
        MouseY = c.y;
        HandleGameEvent(codes()[vxviewcode_leftdown]);
        EXPECT_EQ(AvatarEffectRequest.load(), c.plays) << c.x << "," << c.y;
        EXPECT_EQ(AvatarEffectTicks.load(), c.plays ? 1000 : 0) << c.x << "," << c.y;
    }
    // A second press while it plays does nothing.
    AllLevelsDone = 0;
    AvatarEffectRequest = false;
    AvatarEffectTicks = 500;
    HandleGameEvent(codes()[vxviewcode_leftdown]);
    EXPECT_FALSE(AvatarEffectRequest.load());
}

} // namespace

// A full disk cuts a round's line in "times.txt": the part written is taken back (it
// took the next round's line with it: "113,113,16" then "113,113,1699,98,..."), and the
// game shows the failure as its other failed saves. A line a kill cut before gets its end
// first. The disk is made full for the file by the process's file size limit.
TEST_F(Round, ARoundsLineCutByAFullDiskIsTakenBackAndShown)
{
    std::string player = makePlayer();
    MeanTime = 250;
    FastestTime = 7;
    SaveStatistic();
    std::string first = readFile(player + "/times.txt");
    ASSERT_FALSE(first.empty());

    struct rlimit was;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &was), 0);
    struct rlimit full = was;
    full.rlim_cur = first.size() + 5;
    auto before = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &full), 0);
    MeanTime = 113;
    FastestTime = 16;
    SaveStatistic();
    setrlimit(RLIMIT_FSIZE, &was);
    std::signal(SIGXFSZ, before);
    EXPECT_EQ(readFile(player + "/times.txt"), first);

    static std::string shown;
    SetMessageBoxHook([](const char* text) { shown = text; });
    HandleGameEvent(0);
    SetMessageBoxHook(nullptr);
    EXPECT_NE(shown.find("Die Zeiten dieser Runde konnten nicht gespeichert werden (data-d1/anna/times.txt)"),
              std::string::npos)
        << shown;

    // The next round writes its line whole; so does one after a line cut by a kill.
    MeanTime = 1699;
    FastestTime = 98;
    SaveStatistic();
    std::ofstream(player + "/times.txt", std::ios::app | std::ios::binary) << "113,11";
    SaveStatistic();
    LoadStatistic();
    EXPECT_EQ(StatisticsCount.load(), 5);
    EXPECT_EQ(StatisticsHistory.mean[0], 250);
    EXPECT_EQ(StatisticsHistory.mean[1], 1699);
    EXPECT_EQ(StatisticsHistory.fastest[1], 98);
    EXPECT_EQ(StatisticsHistory.mean[2], 113);
    EXPECT_EQ(StatisticsHistory.mean[3], 1699);
}
