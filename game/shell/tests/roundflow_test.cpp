// Whole rounds in their own process on virtual time: the game program with the stand-in
// edition over a fixture program folder plays two rounds of three words, passes the
// level and returns to the menu; the log, the statistics, the player's table and the
// composed game screen (its pixels and one golden picture) are checked afterwards.
#include "game/shell/tests/support/game_folder.h"
#include "game/shell/tests/support/game_run.h"
#include "vexa/core/dbase/xbase.h"
#include "vexa/core/image/image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>
#include <string>

namespace {

namespace gf = game_folder;

int count(const std::string& text, const std::string& what)
{
    int n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1))
        n++;
    return n;
}

// Compares the picture with the golden one (VEXA_UPDATE_GOLDEN=1 writes it); the first
// difference is reported and the picture kept beside the build as "<name>_err.pcx".
void expectGolden(vxImage& got, const std::string& name)
{
    std::string golden = std::string(VEXA_SOURCE_DIR) + "/game/shell/tests/testdata/" + name + ".pcx";
    if (const char* u = std::getenv("VEXA_UPDATE_GOLDEN"); u && std::string(u) == "1") {
        ASSERT_TRUE(got.save("%s", golden.c_str()));
        return;
    }
    vxImage want;
    ASSERT_TRUE(std::filesystem::exists(golden)) << "missing golden " << golden;
    ASSERT_TRUE(want.load("load=%s,truecolor,nostdout", golden.c_str())) << "missing golden " << golden;
    ASSERT_EQ(want.pxmap.width, got.pxmap.width);
    ASSERT_EQ(want.pxmap.height, got.pxmap.height);
    int differing = 0, fx = -1, fy = -1;
    for (int y = 0; y < got.pxmap.height; y++)
        for (int x = 0; x < got.pxmap.width; x++)
            if ((want.getPixel(x, y) & 0xFFFFFF) != (got.getPixel(x, y) & 0xFFFFFF) && differing++ == 0)
                fx = x, fy = y;
    if (differing) {
        std::string err = std::string(VEXA_BINARY_DIR) + "/" + name + "_err.pcx";
        got.save("%s", err.c_str());
        ADD_FAILURE() << differing << " pixels differ, the first at (" << fx << ", " << fy << "): want "
                      << std::hex << want.getPixel(fx, fy) << ", got " << got.getPixel(fx, fy) << "; see " << err;
    }
}

// The fixture folder, and the menu's start of a game for Anna at level 1, difficulty 1,
// raising the level: 3 words a round, 2 rounds within 3.00 s needed, every word 2.50 s.
void startAnnasGame(GameRun& run)
{
    BuildGameProgramFolder(run.program.path());
    run.lines.push_back("menu");
    run.at(100, "level 3 2 300 250");
    run.at(150, "startgame Anna anna 1 1 1");
}

TEST(RoundFlow, TwoRoundsToALevelUpAndBackToTheMenu)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_ROUNDHELPER);
    std::string screen = scratch / "screen.pcx";
    startAnnasGame(run);
    run.at(3500, "state waiting");
    run.at(3600, "pressstart");
    run.at(3700, "releasestart");
    run.at(6500, "state first");
    run.at(6600, "pressstart");
    run.at(6700, "releasestart");
    run.at(9800, "state passed");
    run.at(9900, "savescreen " + screen);
    run.at(10000, "key escape");
    run.at(12500, "state menu");
    run.at(12600, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();

    EXPECT_EQ(run.report("startgame"), "1");
    EXPECT_EQ(run.report("waiting_phase"), "20");
    // After the first round: back at the start button, one round counted within the target.
    EXPECT_EQ(run.report("first_phase"), "20");
    EXPECT_EQ(run.report("first_rounds"), "1");
    EXPECT_EQ(run.report("first_successful"), "1");
    EXPECT_EQ(run.report("first_mean"), "250");
    // After the second: the level passed, the game started again at difficulty 2.
    EXPECT_EQ(run.report("passed_phase"), "20");
    EXPECT_EQ(run.report("passed_level"), "1");
    EXPECT_EQ(run.report("passed_difficulty"), "2");
    EXPECT_EQ(run.report("passed_done"), "0");
    EXPECT_EQ(run.report("passed_count"), "3");
    EXPECT_EQ(run.report("menu_menu"), "1");
    EXPECT_EQ(run.report("menu_game"), "0");

    std::string log = run.log();
    EXPECT_EQ(count(log, "Start gedr\374ckt"), 2);  // "Start gedrückt"
    EXPECT_EQ(count(log, "Zeiten: "), 6);
    EXPECT_EQ(count(log, "SaveStatistic"), 2);
    for (const char* line : {"Level geschafft", "Spiele Ton 3", "Level erh\366hen", "Lock player data-d1/anna",
                             "-------------------- Spielende", "Unlock player data-d1/anna", "Zur\374ck zum Men\374"})
        EXPECT_NE(log.find(line), std::string::npos) << line;
    EXPECT_LT(log.find("Level geschafft"), log.find("Level erh\366hen"));  // "Level erhöhen"

    std::string player = run.dataDir() + "/data-d1/anna";
    std::string times = ScratchDir::read(player + "/times.txt");
    std::istringstream lines(times);
    int n = 0;
    for (std::string l; std::getline(lines, l); n++) {
        EXPECT_EQ(l.substr(0, 8), "250,250,") << l;
        EXPECT_EQ(l.substr(l.size() - 10), " (50,800)\r") << l;
    }
    EXPECT_EQ(n, 2);
    vxXBase table;
    ASSERT_TRUE(table.open((player + "/settings.dbf").c_str()));
    EXPECT_EQ(table.getInt(0, 1), 1);
    EXPECT_EQ(table.getInt(1, 1), 2);
    EXPECT_FALSE(std::filesystem::exists(player + "/lock"));

    // The screen of the new game at the start button.
    ASSERT_EQ(run.report("savescreen"), "1");
    vxImage got;
    ASSERT_TRUE(got.load("load=%s,truecolor,nostdout", screen.c_str()));
    auto px = [&](int x, int y) { return uint32_t(got.getPixel(x, y)) & 0xFFFFFF; };
    EXPECT_EQ(px(100, 200), uint32_t(gf::Success));              // the success picture in the animal area
    EXPECT_EQ(px(760, 710), uint32_t(gf::DifficultyIcon(2)));
    EXPECT_EQ(px(760, 670), uint32_t(gf::LevelIcon(1)));
    EXPECT_EQ(px(18, 483), uint32_t(gf::TimePointer));           // the time bar reset
    EXPECT_EQ(px(548 + 150, 212 + 50) != uint32_t(gf::GameField), true);   // the start button
    // Two saved rounds of 2.50 s: bars of 140 pixels; the round in play has none yet.
    for (int bar : {0, 1}) {
        int x = 21 + 27 * bar;
        EXPECT_EQ(px(x + 8, 747), 0x00FFFFu) << bar;
        EXPECT_EQ(px(x + 8, 609), 0x008080u) << bar;
        EXPECT_EQ(px(x + 8, 608), uint32_t(gf::BarChart)) << bar;
    }
    EXPECT_EQ(px(21 + 27 * 2 + 8, 747), uint32_t(gf::BarChart));
    EXPECT_EQ(px(20, 620), 0x000001u);   // the target line of 3.00 s
    int ink = 0;                          // the mean time's digits
    for (int y = 533; y < 560; y++)
        for (int x = 160; x < 260; x++)
            ink += (px(x, y) & 0xFFFF00) == 0xFFFF00;
    EXPECT_GT(ink, 20);
    expectGolden(got, "roundflow_screen");
}

// The same on SDL's dummy drivers: real time and the frame timer's own thread (the
// ThreadSanitizer build's check of the round flow). A test player presses the start
// button whenever a round waits for it.
TEST(RoundFlowSdl, TwoRoundsToALevelUpOnRealThreads)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_ROUNDHELPER);
    run.sdl = true;
    run.env["LSAN_OPTIONS"] = "suppressions=" + std::string(VEXA_SOURCE_DIR) +
                              "/game/shell/tests/helpers/lsan_sdl_threads.supp";
    startAnnasGame(run);
    run.at(200, "play 2");
    ASSERT_EQ(run.run(), 0) << run.output();
    EXPECT_EQ(run.report("passed_phase"), "20");
    EXPECT_EQ(run.report("passed_difficulty"), "2");
    EXPECT_EQ(run.report("passed_count"), "3");
    EXPECT_EQ(run.report("menu_menu"), "1");
    EXPECT_EQ(run.report("menu_game"), "0");
    std::string log = run.log();
    EXPECT_EQ(count(log, "Start gedr\374ckt"), 2);  // "Start gedrückt"
    EXPECT_NE(log.find("Level geschafft"), std::string::npos);
    EXPECT_NE(log.find("Zur\374ck zum Men\374"), std::string::npos);  // "Zurück zum Menü"
    EXPECT_EQ(count(ScratchDir::read(run.dataDir() + "/data-d1/anna/times.txt"), "250,250,"), 2);
}

} // namespace
