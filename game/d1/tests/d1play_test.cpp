// A whole D1 game in its own process on virtual time, played by the test player with raw
// key messages over the fixture program folder and the shipped first character set: a
// wrong word raises the wall, right words take it away again and pass the level; a game
// of wrong words only ends in game over and starts again.
#include "game/d1/tests/support/d1_play.h"
#include "vexa/core/dbase/xbase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using d1play::Play;

size_t count(const std::string& s, const std::string& what)
{
    size_t n = 0;
    for (size_t at = 0; (at = s.find(what, at)) != std::string::npos; at++)
        n++;
    return n;
}

// Each text found in the log after the one before.
void expectInOrder(const std::string& log, const std::vector<std::string>& texts)
{
    size_t at = 0;
    for (const std::string& t : texts) {
        size_t found = log.find(t, at);
        if (found == std::string::npos) {
            ADD_FAILURE() << "not in the log after byte " << at << ": \"" << t << "\"";
            return;
        }
        at = found + t.size();
    }
}

// A game ended by F10, the stop file or the window's close box: the program's clean end
// takes the player's lock with it, so the pupil is not locked out at the next start.
TEST(D1Play, ACleanEndDuringAGameRemovesThePlayersLock)
{
    for (const char* end : {"key f10", "stopfile", "close"}) {
        SCOPED_TRACE(end);
        Play p;
        p.run.lines.push_back("menu");
        p.run.at(150, "startgame Anna anna 1 1");
        p.run.at(3000, "lockstate playing");
        p.run.at(3500, end);
        ASSERT_EQ(p.go(), 0);
        EXPECT_EQ(p.run.report("startgame"), "1");
        EXPECT_EQ(p.run.report("playing_lock"), "1");
        EXPECT_FALSE(fs::exists(p.player() + "/lock"));
        EXPECT_NE(p.run.log().find("Unlock player data-d1/anna"), std::string::npos);
    }
}

// One word wrong once, then right words: the wall rises and goes again, the round is
// passed and the level restarts at difficulty 2.
TEST(D1Play, AWrongWordRaisesTheWallAndRightWordsPassTheLevel)
{
    Play p;
    GameRun& run = p.run;
    run.lines.push_back("menu");
    run.at(150, "startgame Anna anna 1 1");
    run.at(3500, "pressstart");
    run.at(3600, "releasestart");
    run.at(3700, "play 1");
    // The lock, this computer's own, dated long ago behind the game's back, is written
    // again by its minute's refresh.
    run.at(20000, "agelock");
    run.at(40000, "lockstate aged");
    run.at(75000, "lockstate refreshed");
    run.at(90000, "playstate end");
    run.at(90100, "key escape");
    run.at(93000, "state menu");
    run.at(93100, "key f10");
    ASSERT_EQ(p.go(), 0);
    EXPECT_EQ(run.report("aged_lockdate"), "01.01.2001");
    EXPECT_EQ(run.report("refreshed_lock"), "1");
    EXPECT_NE(run.report("refreshed_lockdate"), "01.01.2001");

    std::string phases = run.report("end_phases");
    p.keepLog("levelup");
    // Wrong, the wall, then right words with their exits, the wall going, and the game
    // started again after the passed round (at the start button, 20).
    size_t wrong = phases.find("2520"), right = phases.find("3000"), down = phases.find("4010");
    size_t again = phases.rfind("20");
    EXPECT_NE(wrong, std::string::npos) << phases;
    EXPECT_NE(right, std::string::npos) << phases;
    EXPECT_NE(down, std::string::npos) << phases;
    EXPECT_LT(wrong, right);
    EXPECT_LT(right, down);
    EXPECT_LT(down, again);
    EXPECT_EQ(phases.find("6000"), std::string::npos) << phases;
    EXPECT_EQ(run.report("end_wallmax"), "2");
    EXPECT_EQ(run.report("end_level"), "1");
    EXPECT_EQ(run.report("end_difficulty"), "2");
    EXPECT_EQ(run.report("menu_menu"), "1");
    // On the screen after each draw of a falling letter: its orientation image, and the
    // wall's cells while the wall stood.
    EXPECT_GT(std::stoi(run.report("end_tiles")), 0);
    EXPECT_EQ(run.report("end_tilefaults"), "0");
    EXPECT_GT(std::stoi(run.report("end_walls")), 0);
    EXPECT_EQ(run.report("end_wallfaults"), "0");

    std::string log = run.log();
    // The run's log lines in their order: the menu's start of the game, its level's
    // values and words, the wrong word (its punish time and sound 2), the same word right
    // (sound 1), the wall row going (sound 7), the second word right, the round and the
    // level passed (sound 3), the game started again at the next difficulty, and Escape
    // back to the menu.
    expectInOrder(log, {"Lock player data-d1/anna", "-------------------- Starte Spiel f\xFCr Anna",
                        "Lade Spielkonfiguration", "  richtigefuermauerweg=1", "  1000 W\xF6rter gelesen",
                        "Start gedr\xFC" "ckt", "Neues Wort: ", "InitNextBuchstabe", "  Zeichen: ", " ok, Zeit=",
                        "Spiele Ton 4", "Zeiten: 1   mittlere Zeit: 100  schnellste Zeit: 100", "Spiele Ton 2",
                        "Neues Wort: ", "Zeiten: 2", "Spiele Ton 1", "Spiele Ton 7", "Neues Wort: ", "Zeiten: 3",
                        "Spiele Ton 1", "Spiele Ton 3", "Level geschafft", "SaveStatistic", "Level erh\xF6hen",
                        "-------------------- Starte Spiel f\xFCr Anna", "ESC gedr\xFC" "ckt",
                        "-------------------- Spielende", "Unlock player data-d1/anna", "Zur\xFC" "ck zum Men\xFC"});

    // The round's line of the statistics file: mean and fastest as the game logged them.
    std::string times = ScratchDir::read(p.player() + "/times.txt");
    ASSERT_EQ(count(times, "\r\n"), 1u) << times;
    int mean = -1, fastest = -1, day, month, year, hour, minute, low, high;
    ASSERT_EQ(std::sscanf(times.c_str(), "%d,%d,%d.%d.%d %d:%d (%d,%d)", &mean, &fastest, &day, &month, &year,
                          &hour, &minute, &low, &high),
              9)
        << times;
    EXPECT_EQ(low, 50);
    EXPECT_EQ(high, 800);
    std::string last = "mittlere Zeit: " + std::to_string(mean) + "  schnellste Zeit: " + std::to_string(fastest);
    EXPECT_NE(log.find(last), std::string::npos) << last;
    EXPECT_LT(fastest, 100);   // a right word's time is below the punish time

    vxXBase settings;
    ASSERT_TRUE(settings.open((p.player() + "/settings.dbf").c_str()));
    EXPECT_EQ(settings.getInt(1, 1), 2);   // "Schwierigkeit"
    settings.close();
    EXPECT_FALSE(fs::exists(p.player() + "/lock"));   // gone after Escape

    std::string words = ScratchDir::read(run.dataDir() + "/wrd.txt");
    EXPECT_EQ(std::count(words.begin(), words.end(), '\n'), 1000);
}

// Wrong drops only: the wall grows to game over, the face and the scroll, and the game
// starts again at the same level with the wall gone.
TEST(D1Play, WrongWordsOnlyEndInGameOverAndTheGameStartsAgain)
{
    Play p;
    GameRun& run = p.run;
    run.lines.push_back("menu");
    run.at(150, "startgame Anna anna 1 2");
    run.at(3500, "pressstart");
    run.at(3600, "releasestart");
    run.at(3700, "play 1000");
    // Ended once seven word times are in (the seventh row ends the game) and the game
    // waits at the start button again.
    run.at(3700, "endafter 7 round");
    ASSERT_EQ(p.go(), 0);

    std::string phases = run.report("end_phases");
    p.keepLog("gameover");
    size_t over = phases.find("6010,6020,20");
    EXPECT_NE(over, std::string::npos) << phases;
    EXPECT_EQ(phases.find("2800"), std::string::npos) << phases;
    EXPECT_EQ(run.report("end_difficulty"), "2");
    EXPECT_EQ(run.report("end_level"), "1");
    // Back at the start button of the same level (where the run ended), the wall gone.
    EXPECT_EQ(run.report("end_wall"), "1");
    // MaxWallRows with the shipped 56-pixel cells is 6: the seventh row ended the game.
    EXPECT_GE(std::stoi(run.report("end_wallmax")), 7);
    std::string log = run.log();
    EXPECT_GE(count(log, "Starte Spiel"), 2u);
    EXPECT_LT(log.find("Spiele Ton 2"), log.find("Spiele Ton 5"));
    std::string times = ScratchDir::read(p.player() + "/times.txt");
    EXPECT_GE(count(times, "\r\n"), 1u) << times;
}

// The last level's last difficulty passed: every level done, and after 3 s at the start
// button the congratulation banner runs through the field.
TEST(D1Play, TheLastLevelPassedBringsTheBanner)
{
    Play p;
    GameRun& run = p.run;
    run.lines.push_back("menu");
    run.at(150, "startgame Anna anna 12 3");
    run.at(3500, "pressstart");
    run.at(3600, "releasestart");
    run.at(3700, "play 0");
    run.at(60000, "playstate first");
    run.at(60100, "pixel animal 100 200");
    run.at(60500, "playstate second");
    run.at(60600, "key escape");
    run.at(63000, "key f10");
    ASSERT_EQ(p.go(), 0);

    std::string phases = run.report("first_phases");
    p.keepLog("banner");
    EXPECT_NE(phases.find("20100"), std::string::npos) << phases;
    EXPECT_EQ(run.report("first_done"), "1");
    EXPECT_EQ(run.report("first_level"), "12");
    EXPECT_EQ(run.report("first_difficulty"), "3");
    // The banner moves to the left (8 pixels a frame step, restarting at 620).
    EXPECT_NE(run.report("first_bannerx"), run.report("second_bannerx"));
    vxXBase settings;
    ASSERT_TRUE(settings.open((p.player() + "/settings.dbf").c_str()));
    EXPECT_EQ(settings.getInt(4, 1), 1);   // "durchgespielt"
    settings.close();
    std::string log = run.log();
    EXPECT_NE(log.find("Level geschafft"), std::string::npos);
    // The champion's picture in the animal's place.
    EXPECT_NE(log.find("Lade Tier: " + run.program.path() + "/graphic/champion.pcx"), std::string::npos);
    char champion[16];
    std::snprintf(champion, sizeof champion, "%06X", unsigned(game_folder::Champion));
    EXPECT_EQ(run.report("animal_pixel"), champion);
}

// The first word of the level-up game on SDL's dummy drivers with the real frame timer
// thread: the player presses the start button, drops the word's first letter wrong, the
// wall rises, and the word comes right the second time; the run ends on that without a
// clock (only the run's time-out).
TEST(D1Play, TheFirstWordOnTheRealTimerThread)
{
    Play p;
    GameRun& run = p.run;
    run.sdl = true;
    run.env["LSAN_OPTIONS"] = "suppressions=" + std::string(VEXA_SOURCE_DIR) +
                              "/game/shell/tests/helpers/lsan_sdl_threads.supp";
    run.lines.push_back("menu");
    run.at(150, "startgame Anna anna 1 1");
    run.at(200, "play 1 start");
    run.at(200, "endafter 2");
    ASSERT_EQ(p.go(600), 0);
    EXPECT_EQ(run.report("startgame"), "1");
    EXPECT_EQ(run.report("end_wallmax"), "2");
    EXPECT_EQ(run.report("end_tilefaults"), "0");
    EXPECT_EQ(run.report("end_wallfaults"), "0");
    std::string log = run.log();
    EXPECT_NE(log.find("Zeiten: 2"), std::string::npos);
    EXPECT_LT(log.find("Spiele Ton 2"), log.find("Spiele Ton 1"));
    EXPECT_NE(log.find("Spielende"), std::string::npos);
}

// The shipped program folder (build/dist) and one of its D1 level sets in the data folder:
// the test player plays a whole round from the menu at the level and difficulty, and the
// game's log holds no error line.
void playShippedRound(const char* set, int level, int difficulty, int words)
{
    ScratchDir scratch;
    GameRun run{scratch, D1_GAMEHELPER};
    const std::string dist = VEXA_DIST_DIR;
    ASSERT_TRUE(fs::exists(dist + "/" + set + "/levels01.dbf")) << "the shipped content is copied into " << dist;
    for (const fs::directory_entry& e : fs::directory_iterator(dist))
        fs::create_symlink(e.path(), run.program.path() + "/" + e.path().filename().string());
    fs::create_directories(run.dataDir() + "/" + set);
    fs::copy(dist + "/" + set, run.dataDir() + "/" + set, fs::copy_options::recursive);
    run.lines.push_back("menu");
    run.at(150, "startgame Anna anna " + std::to_string(level) + " " + std::to_string(difficulty) + " " + set);
    run.at(3500, "pressstart");
    run.at(3600, "releasestart");
    run.at(3700, "play 0");
    run.at(3700, "endafter " + std::to_string(words) + " round");
    int rc = run.run(600);
    std::string log = run.log();
    KeepD1PlayLog(set, log);
    ASSERT_EQ(rc, 0) << run.output() << log.substr(log.size() > 8000 ? log.size() - 8000 : 0);
    EXPECT_EQ(run.report("startgame"), "1");
    // The whole round: every word right, its time recorded, the round's line saved.
    EXPECT_NE(log.find("Zeiten: " + std::to_string(words) + "   mittlere Zeit"), std::string::npos);
    EXPECT_NE(log.find("SaveStatistic"), std::string::npos);
    std::string phases = run.report("end_phases");
    EXPECT_NE(phases.find("3000"), std::string::npos) << phases;
    EXPECT_EQ(phases.find("2500"), std::string::npos) << phases;
    EXPECT_EQ(phases.find("6000"), std::string::npos) << phases;
    for (const char* error : {"Fehler", "nicht geladen", "existiert nicht", "fehlt", "passt nicht", "nicht lesbar",
                              "kann nicht", "korrigiere", "Wort zu lang", "Kein Wort"})
        EXPECT_EQ(log.find(error), std::string::npos) << error;
}

// Level 1 of the basic vocabulary: upright letters, no extras, the slowest speed.
TEST(D1Play, TheShippedBasicVocabularyPlaysARoundWithoutAnErrorLine)
{
    playShippedRound("levels001", 1, 1, 6);
}

// Level 5 of the mirror letters at the hard difficulty: letters that start turned, the
// extra letter "x", mutilated letters.
TEST(D1Play, TheShippedMirrorLettersPlayARoundWithoutAnErrorLine)
{
    playShippedRound("levels011", 5, 3, 7);
}

} // namespace
