// The bug-report tool ends a running game: the tool, the stop tool and a game stand-in
// (the launcher tests' helpers/game_standin.cpp, which keeps a game's side of the stop
// protocol) as separate programs in one fixture program folder, on the SDL backend's
// dummy drivers (real time). The test is the subreaper of the detached stop tool.
#include "vexa/core/tests/support/program_run.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>

namespace {

namespace fs = std::filesystem;

ProgramRun onDummyDrivers(const std::string& program, const std::string& appDir)
{
    ProgramRun p;
    p.program = program;
    p.args = {"-AppDir=" + appDir};
    p.env["VEXA_BACKEND"] = "sdl";
    p.env["SDL_VIDEODRIVER"] = "dummy";
    p.env["SDL_AUDIODRIVER"] = "dummy";
    return p;
}

TEST(BugGame, TheBugReportToolEndsARunningGame)
{
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    ScratchDir scratch;
    std::string prog = scratch / "prog", appDir = scratch / "klasse";
    fs::create_directories(prog);
    fs::create_directories(appDir);
    fs::copy_file(FEHLERBERICHT_PROGRAM, prog + "/fehlerbericht");
    fs::copy_file(STOPQUORBEL_PROGRAM, prog + "/stopquorbel");
    fs::copy_file(GAME_STANDIN, prog + "/quorbel-d1");
    ProgramRun game = onDummyDrivers(prog + "/quorbel-d1", appDir);
    game.env["XDG_DATA_HOME"] = scratch / "xdg";
    ProgramRun tool = onDummyDrivers(prog + "/fehlerbericht", appDir);
    tool.env = game.env;

    pid_t gamePid = game.start();
    ASSERT_GT(gamePid, 0);
    std::string running = appDir + "/running";
    for (int i = 0; i < 12000 && !fs::exists(running); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(fs::exists(running));

    pid_t toolPid = tool.start();
    ASSERT_GT(toolPid, 0);
    int gameEnd = ProgramRun::wait(gamePid, 120);
    // The form waits for its user: the test ends it, then the stop tool ends itself.
    kill(toolPid, SIGKILL);
    waitpid(toolPid, nullptr, 0);
    while (waitpid(-1, nullptr, 0) > 0 || errno == EINTR) {
    }

    EXPECT_EQ(gameEnd, 0);
    EXPECT_FALSE(fs::exists(running));
    std::string log = ScratchDir::read(prog + "/quorbel-d1.log");
    EXPECT_NE(log.find("Stopdatei gefunden"), std::string::npos) << log;
    // The stop tool took its stop file back.
    EXPECT_FALSE(fs::exists(appDir + "/stop"));
}

} // namespace
