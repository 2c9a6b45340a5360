// A whole D1 game in its own process on virtual time, played by the test player with raw
// key messages over the fixture program folder and the shipped first character set: a
// wrong word raises the wall, right words take it away again and pass the level; a game
// of wrong words only ends in game over and starts again.
#include "game/shell/tests/support/game_folder.h"
#include "game/shell/tests/support/game_run.h"
#include "vexa/core/dbase/xbase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// "levels001" with a fast level 1: speed 100, 2 words a round, 1 round to pass within
// 300 s, a punish time of 1 s, no show time, a wall row away after 1 right word, letters
// turned and mirrored, "x" as extra letter, 0.1 s of wait after a right word.
void writeLevelSet(const std::string& data)
{
    std::string set = data + "/levels001";
    fs::create_directories(set);
    vxXBase t;
    ASSERT_TRUE(t.create((set + "/levels01.dbf").c_str(), 20, 13, 101));
    const char* values[][2] = {{"1", "100"},  {"2", "2"},  {"3", "1"},  {"4", "300000"}, {"5", "1000"},
                               {"6", "0"},    {"9", "1"},  {"10", "gespiegelt+gedreht"}, {"11", "x"},
                               {"12", "100"}, {"13", "100"}};
    t.writeField("Stufe", 0, 0);
    for (auto& v : values)
        for (int level = 1; level <= 12; level++)
            t.writeField(v[1], std::atoi(v[0]), level);
    t.close();
    for (const char* file : {"/woerter01.txt", "/woerter12.txt"})
        std::ofstream(set + file, std::ios::binary) << "Haus\r\nBaum\r\n";
}

struct Play {
    ScratchDir scratch;
    GameRun run{scratch, D1_GAMEHELPER};
    Play()
    {
        BuildGameProgramFolder(run.program.path());
        for (const char* folder : {"/charset001", "/charset002"})
            fs::copy(std::string(VEXA_SOURCE_DIR) + "/content/shipped/charset001", run.program.path() + folder,
                     fs::copy_options::recursive);
        writeLevelSet(run.dataDir());
    }
    int go()
    {
        int rc = run.run();
        if (rc != 0) {
            std::string l = run.log();
            ADD_FAILURE() << run.output() << l.substr(l.size() > 8000 ? l.size() - 8000 : 0);
        }
        return rc;
    }
    std::string player() { return run.dataDir() + "/data-d1/anna"; }
};

size_t count(const std::string& s, const std::string& what)
{
    size_t n = 0;
    for (size_t at = 0; (at = s.find(what, at)) != std::string::npos; at++)
        n++;
    return n;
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
    run.at(90000, "playstate end");
    run.at(90100, "key escape");
    run.at(93000, "state menu");
    run.at(93100, "key f10");
    ASSERT_EQ(p.go(), 0);

    std::string phases = run.report("end_phases");
    // The game's log kept beside the build for a look.
    std::ofstream(std::string(VEXA_BINARY_DIR) + "/d1play_levelup.log", std::ios::binary) << run.log();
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

    std::string log = run.log();
    // The sounds of the wrong word, the right word, the wall row going and the passed level.
    size_t wrongSound = log.find("Spiele Ton 2"), rightSound = log.find("Spiele Ton 1"),
           wallSound = log.find("Spiele Ton 7"), passedSound = log.find("Spiele Ton 3");
    EXPECT_NE(passedSound, std::string::npos);
    EXPECT_LT(wrongSound, rightSound);
    EXPECT_LT(rightSound, wallSound);
    EXPECT_LT(wallSound, passedSound);
    for (const char* line : {"Zeiten: 1   mittlere Zeit: 100  schnellste Zeit: 100", "Level geschafft",
                             "Level erh\xF6hen", "SaveStatistic"})
        EXPECT_NE(log.find(line), std::string::npos) << line;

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
    run.at(150000, "playstate end");
    run.at(150050, "state game");
    run.at(150100, "key escape");
    run.at(153000, "state menu");
    run.at(153100, "key f10");
    ASSERT_EQ(p.go(), 0);

    std::string phases = run.report("end_phases");
    std::ofstream(std::string(VEXA_BINARY_DIR) + "/d1play_gameover.log", std::ios::binary) << run.log();
    size_t over = phases.find("6010,6020,20");
    EXPECT_NE(over, std::string::npos) << phases;
    EXPECT_EQ(phases.find("2800"), std::string::npos) << phases;
    EXPECT_EQ(run.report("end_difficulty"), "2");
    EXPECT_EQ(run.report("end_level"), "1");
    // Back at the start button of the same level, the wall gone.
    EXPECT_EQ(run.report("game_phase"), "20");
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
    run.at(60500, "playstate second");
    run.at(60600, "key escape");
    run.at(63000, "key f10");
    ASSERT_EQ(p.go(), 0);

    std::string phases = run.report("first_phases");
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
    EXPECT_NE(run.log().find("Level geschafft"), std::string::npos);
}

} // namespace
