// The launcher, a game and the stop tool as separate programs in one fixture program
// folder, on the SDL backend's dummy drivers (real time): the launcher starts the game
// and waits; the stop tool ends the game, whose stop file the game deletes, so the
// launcher opens its window again and runs on; a second stop tool ends the launcher.
// The launcher is the scenario helper copied in as "quorbel-d"; the game is a stand-in
// (helpers/game_standin.cpp) that keeps the stop protocol as a game does.
#include "tools/launcher/tests/support/launcher_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <sys/wait.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

// Waits up to a generous limit until the condition holds or the process has ended.
template <typename F> bool waitFor(pid_t pid, F condition)
{
    auto until = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    while (std::chrono::steady_clock::now() < until) {
        if (condition())
            return true;
        if (waitpid(pid, nullptr, WNOHANG) == pid)
            return condition();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return false;
}

void onDummyDrivers(ProgramRun& p)
{
    p.env["VEXA_BACKEND"] = "sdl";
    p.env["SDL_VIDEODRIVER"] = "dummy";
    p.env["SDL_AUDIODRIVER"] = "dummy";
}

TEST(LauncherSystem, TheStopToolEndsTheGameThenTheLauncher)
{
    ScratchDir scratch;
    std::string prog = scratch / "prog";
    fs::create_directories(prog);
    fs::copy_file(LAUNCHER_HELPER, prog + "/quorbel-d");
    fs::copy_file(LAUNCHER_GAME_STANDIN, prog + "/quorbel-d1");
    fs::copy_file(STOPQUORBEL, prog + "/stopquorbel");
    // The class folder, named relative to the launcher's start folder: the game must
    // get it made absolute to play where the stop tool looks.
    std::string classDir = scratch / "klasse";
    fs::create_directories(classDir);

    LauncherRun run(scratch, "prog", prog + "/quorbel-d");
    run.fixProgramFolder = false;   // its own folder, the fixture
    onDummyDrivers(run.process);
    run.process.startFolder = scratch.path();
    run.process.args = {"-AppDir=klasse"};
    run.at(1, 200, "press 400 180");   // area 1
    run.at(2, 0, "flag reopened");
    pid_t launcher = run.start();
    ASSERT_GT(launcher, 0);

    std::string running = classDir + "/running", stop = classDir + "/stop";
    ASSERT_TRUE(waitFor(launcher, [&] { return fs::exists(running); })) << run.output();
    EXPECT_FALSE(fs::exists(scratch / "scenario.txt.reopened"));

    ProgramRun stopTool;
    stopTool.program = prog + "/stopquorbel";
    stopTool.args = {"-AppDir=" + classDir};
    onDummyDrivers(stopTool);
    EXPECT_EQ(stopTool.run(), 0);
    EXPECT_FALSE(fs::exists(running));
    std::string log = ScratchDir::read(prog + "/quorbel-d1.log");
    EXPECT_NE(log.find("Stopdatei gefunden"), std::string::npos) << log;

    // The launcher comes back and runs on until the second stop.
    ASSERT_TRUE(waitFor(launcher, [&] { return fs::exists(scratch / "scenario.txt.reopened"); }));
    pid_t second = stopTool.start();
    EXPECT_EQ(ProgramRun::wait(launcher, 120), 0) << run.output();
    EXPECT_EQ(ProgramRun::wait(second, 60), 0);
    EXPECT_EQ(run.reportNumber("opens"), 2);
    EXPECT_FALSE(fs::exists(stop));
}

} // namespace
