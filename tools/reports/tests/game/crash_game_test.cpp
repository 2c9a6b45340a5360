// The whole crash path: a game that faults starts the real crash reporter of its program
// folder, which builds its report from the game's log. Each test runs in its own process
// (ctest), which waits for the reporter that outlives the game.
#include "game/shell/startup/crash.h"
#include "game/shell/tests/support/game_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <sstream>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <thread>
#include <utility>
#include <vector>

namespace {

// The test's children by their command lines: the orphaned reporter comes to the test,
// its subreaper.
std::vector<std::pair<pid_t, std::vector<std::string>>> children()
{
    std::vector<std::pair<pid_t, std::vector<std::string>>> found;
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        std::istringstream pids(ScratchDir::read(task.path().string() + "/children"));
        for (pid_t pid; pids >> pid;) {
            std::vector<std::string> args;
            std::istringstream cmdline(ScratchDir::read("/proc/" + std::to_string(pid) + "/cmdline"));
            for (std::string a; std::getline(cmdline, a, '\0');)
                args.push_back(a);
            found.emplace_back(pid, args);
        }
    }
    return found;
}

TEST(CrashGame, AFaultingGameStartsTheRealReporterWhichReportsItsLog)
{
    if (!CrashHookAvailable())
        GTEST_SKIP() << "the sanitizer's own handlers stay in this build";
    ASSERT_EQ(prctl(PR_SET_CHILD_SUBREAPER, 1), 0);
    ScratchDir scratch;
    GameRun run(scratch, SHELL_GAMEHELPER);
    std::filesystem::copy_file(CRASHREPORT_PROGRAM, run.program.path() + "/quorbel_crashreport");
    run.at(100, "crash");
    EXPECT_EQ(run.run(), 128 + SIGSEGV) << run.output();
    // The reporter waits in its window: once its report is written it is ended.
    std::string reportFile = run.settingsDir() + "/quorbel_crashreport.txt";
    for (int i = 0; i < 6000 && !std::filesystem::exists(reportFile); i++)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    auto reporters = children();
    for (const auto& [pid, args] : reporters) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    ASSERT_EQ(reporters.size(), 1u);
    EXPECT_EQ(reporters[0].second, (std::vector<std::string>{run.program.path() + "/quorbel_crashreport",
                                                             "-code=11", "-adr=16"}));

    std::string log = run.log();
    ASSERT_NE(log.find(" !!!EXCEPTION: b @ 10\r\n"), std::string::npos) << log;
    std::string report = ScratchDir::read(reportFile);
    // "-code=11 -adr=16" reached the reporter: its head shows both in hex.
    EXPECT_EQ(report.rfind("QUORBEL Crash Report ", 0), 0u) << report;
    EXPECT_NE(report.find(" b@10 \r\n"), std::string::npos) << report;
    // The game's log, framed, whole and up to its last line.
    EXPECT_NE(report.find("+++ quorbel_log.txt\r\n" + log + "+++ -----\r\n"), std::string::npos) << report;
}

} // namespace
