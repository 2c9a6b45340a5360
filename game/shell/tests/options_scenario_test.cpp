// The options dialog in the whole program (own process, headless, virtual time): opened
// by "goptions" on the sound tab, a sound chosen and played, the about tab, and tab 6
// copying a player onto a stand-in stick that is then ejected.
#include "game/shell/tests/support/game_folder.h"
#include "game/shell/tests/support/game_run.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

using ::testing::HasSubstr;

namespace {

// A program folder with what the copy to the stick takes, the player Anna, and a stand-in
// stick; the stick's folder.
std::string withAStick(const ScratchDir& scratch, GameRun& run)
{
    BuildGameProgramFolder(run.program.path());
    run.program.put("sound001/_compat.txt", "#D1#\n");
    run.program.put("sound001/_name.txt", "Standard\n");
    run.program.put("start.sh", "#!/bin/sh\n");
    run.program.put("quorbel-d1", "program");
    std::string data = run.dataDir();
    std::filesystem::create_directories(data + "/data-d1/anna");
    std::ofstream(data + "/data-d1/anna/name.txt") << "Anna";
    std::string stick = scratch / "volumes/QUORBEL-T";
    std::filesystem::create_directories(stick);
    run.env["VEXA_VOLUMES_ROOT"] = scratch / "volumes";
    return stick;
}

} // namespace

TEST(OptionsScenario, GoptionsSoundsAboutAndTheStick)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_MENUHELPER);
    std::string stick = withAStick(scratch, run);
    run.args = {"-goptions"};
    run.at(2500, "ostate start");
    run.at(2600, "olist lbTon1 0");
    run.at(2700, "olist lbTon1 1");
    run.at(2900, "ostate sound");
    run.at(3000, "otab 9");
    run.at(3200, "ostate about");
    run.at(3300, "otab 6");
    run.at(3600, "olist lbVariante 0");
    run.at(3700, "opress btCopy");
    run.at(4500, "ostate usb");
    run.at(4600, "oclose");
    run.at(5000, "ostate closed");
    run.at(5100, "key f10");
    ASSERT_EQ(run.run(), 0) << run.output();

    EXPECT_EQ(run.report("start_tab"), "2");
    EXPECT_EQ(run.report("sound_sound1"), "1");
    EXPECT_THAT(run.report("sound_sounds"), HasSubstr("1:"));   // role 1 played
    EXPECT_EQ(run.report("about_tab"), "9");
    EXPECT_EQ(run.report("about_has_about"), "1");
    EXPECT_EQ(run.report("usb_stick"), stick);
    EXPECT_EQ(run.report("usb_ejects"), stick + " ");
    EXPECT_EQ(run.report("usb_boxes"), "0");
    EXPECT_TRUE(std::filesystem::exists(stick + "/quorbel_dateien/data-d1/spieler/name.txt"));
    EXPECT_TRUE(std::filesystem::exists(stick + "/quorbel_dateien/portable.txt"));
    EXPECT_EQ(run.report("closed_restart"), "0");
    EXPECT_THAT(run.log(), HasSubstr("Optionen geschlossen"));
}

// SIGTERM (a logout) while the copy to the stick runs, after its third file: the program
// ends cleanly, and the stick holds nothing of the part copy (before: "success/" with
// three files and no "start.sh").
TEST(OptionsScenario, ASignalDuringTheCopyToTheStickLeavesNoPartCopy)
{
    ScratchDir scratch;
    GameRun run(scratch, SHELL_MENUHELPER);
    std::string stick = withAStick(scratch, run);
    for (const char* f : {"success/erfolg2.pcx", "success/erfolg3.pcx", "success/erfolg4.pcx"})
        run.program.put(f, f);
    run.at(2000, "signalincopy 3 TERM");
    run.at(2100, "tap options");
    run.at(2600, "otab 6");
    run.at(2900, "olist lbVariante 0");
    run.at(3000, "opress btCopy");
    run.at(60000, "key f10");   // a run that went wrong ends too
    ASSERT_EQ(run.run(), 0) << run.failure();

    EXPECT_THAT(run.log(), HasSubstr("Signal 15"));
    EXPECT_THAT(run.log(), HasSubstr("unvollst\xE4ndige Kopie"));
    EXPECT_FALSE(std::filesystem::exists(stick + "/quorbel_dateien"));
    EXPECT_FALSE(std::filesystem::exists(stick + "/start.sh"));
    EXPECT_FALSE(std::filesystem::exists(run.dataDir() + "/running"));
}
