// The stop tool on the headless backend, as where no display is: the stop file holds
// "." for three seconds of real time (the backend's virtual clock does not shorten it)
// and is gone after; a program that deletes it meanwhile is no error; "-AppDir=" chooses
// the folder; no window opens.
#include "tools/launcher/stop/stoptool.h"
#include "tools/launcher/tooldir/tooldir.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>
#include <sys/file.h>
#include <fcntl.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

struct Look {
    long at;          // real ms after the tool's start, taken after the look
    bool exists;
    std::string bytes;
};

// What a program polling the stop file every 20 ms of real time saw, on its own thread.
struct Watch {
    std::string file;
    Clock::time_point start;
    int deleteAtMs = -1;   // deletes the file then, as a game that found it does
    int game = -1;         // a live game's "running", locked: it ends (closed) at endAtMs
    int endAtMs = -1;
    std::vector<Look> looks;
    std::atomic<bool> stop{false};

    void run()
    {
        while (!stop.load()) {
            bool exists = std::filesystem::exists(file);
            std::string bytes = exists ? ScratchDir::read(file) : "";
            long at = (long)std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
            looks.push_back({at, exists, bytes});
            if (deleteAtMs >= 0 && at >= deleteAtMs)
                std::filesystem::remove(file);
            if (game >= 0 && endAtMs >= 0 && at >= endAtMs) {
                close(game);
                game = -1;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
};

// A live game's "running" in the folder: the file, locked as a game locks it.
int liveGame(const std::string& folder)
{
    std::filesystem::create_directories(folder);
    int fd = open((folder + "/running").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0 && flock(fd, LOCK_EX | LOCK_NB) != 0) {
        close(fd);
        return -1;
    }
    return fd;
}

class StopTool : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(root / "class");
        setenv("XDG_DATA_HOME", (root / "xdg").c_str(), 1);
    }
    void TearDown() override
    {
        ForgetToolFolders();
        static char empty[] = "";
        static char* none[] = {empty, nullptr};
        vxinit(1, none);
    }
    // Runs the tool with one argument (or none) and the watch on the file; a game (a
    // locked "running") that ends at endAtMs.
    void runTool(const std::string& arg, const std::string& file, int deleteAtMs, int game = -1, int endAtMs = -1,
                 double longestWait = StopToolLongestWaitSeconds)
    {
        storage_ = {"", arg};
        argv_ = {storage_[0].data(), storage_[1].data(), nullptr};
        vxinit(arg.empty() ? 1 : 2, argv_.data());
        ASSERT_TRUE(vxplat_is_headless());
        ForgetToolFolders();
        watch.looks.clear();
        watch.file = file;
        watch.deleteAtMs = deleteAtMs;
        watch.game = game;
        watch.endAtMs = endAtMs;
        watch.stop = false;
        watch.start = Clock::now();
        std::thread watcher(&Watch::run, &watch);
        ::StopTool(longestWait);
        ended = (long)std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - watch.start).count();
        watch.stop = true;
        watcher.join();
    }

    ScratchDir root;
    Watch watch;
    long ended = 0;

private:
    std::vector<std::string> storage_;
    std::vector<char*> argv_;
};

TEST_F(StopTool, HoldsTheStopFileForThreeSecondsThenDeletesIt)
{
    struct Case {
        const char* label;
        std::string arg;
        std::string file;
        int deleteAtMs;
    } cases[] = {
        {"the default data folder", "", root / "xdg/quorbel4/stop", -1},
        {"deleted meanwhile by a program that found it", "", root / "xdg/quorbel4/stop", 1000},
        {"AppDir", "-AppDir=" + (root / "class"), root / "class/stop", -1},
    };
    for (const Case& c : cases) {
        runTool(c.arg, c.file, c.deleteAtMs);
        // Real time: a lower bound only, which no load can break.
        EXPECT_GE(ended, 3000) << c.label;
        ASSERT_FALSE(watch.looks.empty()) << c.label;
        // The tool wrote the file after the watch began and deletes it three seconds
        // after that: from the first look that saw it, every look that ended before
        // the three seconds saw it too, unless the watcher had deleted it.
        bool seen = false, deleted = false;
        for (const Look& l : watch.looks) {
            if (deleted) {
                EXPECT_FALSE(l.exists) << c.label << " at " << l.at;
            } else if (seen && l.at < 3000) {
                EXPECT_TRUE(l.exists && l.bytes == ".") << c.label << " at " << l.at;
            }
            seen = seen || (l.exists && l.bytes == ".");
            deleted = deleted || (c.deleteAtMs >= 0 && l.at >= c.deleteAtMs);
        }
        EXPECT_TRUE(seen) << c.label;
        EXPECT_FALSE(std::filesystem::exists(c.file)) << c.label;
        EXPECT_EQ(vxplat_window_zorder(nullptr, 0), 0) << c.label;
    }
    // The default folder saw nothing of the run with AppDir.
    EXPECT_FALSE(std::filesystem::exists(root / "xdg/quorbel4/stop"));
}

// A live game (it holds the lock of "running") that takes the file late, as on a busy
// machine, still finds it: the tool keeps it past the three seconds until it is taken,
// and then waits for the game's end. A "running" that no program holds (a killed one's)
// keeps nothing longer: the case above.
TEST_F(StopTool, KeepsTheFileForALiveGameAndWaitsForItsEnd)
{
    std::string data = root / "xdg/quorbel4";
    int game = liveGame(data);
    ASSERT_GE(game, 0);
    runTool("", data + "/stop", 4000, game, 5000);
    EXPECT_GE(ended, 5000);
    bool seenLate = false;
    for (const Look& l : watch.looks)
        if (l.at >= 3500 && l.at < 4000) {
            EXPECT_TRUE(l.exists) << l.at;
            seenLate = seenLate || l.exists;
        }
    EXPECT_TRUE(seenLate);
    EXPECT_FALSE(std::filesystem::exists(data + "/stop"));
}

// A game that does not end by the longest wait is said, and the tool ends with 1; its
// stop file goes all the same (a game that starts later must not find it).
TEST_F(StopTool, AGameThatDoesNotEndIsSaidAndEndsItWithCodeOne)
{
    std::string data = root / "xdg/quorbel4";
    int game = liveGame(data);
    ASSERT_GE(game, 0);
    EXPECT_EXIT(runTool("", data + "/stop", -1, game, -1, 4.0), testing::ExitedWithCode(1),
                "stopquorbel: Quorbel l\xC3\xA4uft noch: das Spiel hat sich in 4 Sekunden nicht beenden lassen "
                "\\(Datenordner .*/xdg/quorbel4\\)");
    close(game);
    EXPECT_FALSE(std::filesystem::exists(data + "/stop"));
}

TEST_F(StopTool, AFolderItCannotEnterIsPrintedAndEndsItWithCodeOne)
{
    EXPECT_EXIT(runTool("-AppDir=" + (root / "missing"), root / "missing/stop", -1), testing::ExitedWithCode(1),
                "stopquorbel: Ordner kann nicht betreten werden: .*/missing");
}

} // namespace
