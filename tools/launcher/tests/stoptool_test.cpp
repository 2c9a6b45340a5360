// The stop tool on the headless backend's virtual time: the stop file holds "." for
// three seconds and is gone after; a program that deletes it meanwhile is no error;
// "-AppDir=" chooses the folder; no window opens.
#include "tools/launcher/stop/stoptool.h"
#include "tools/launcher/tooldir/tooldir.h"
#include "vexa/core/app/entry.h"
#include "vexa/core/files/curdir.h"
#include "vexa/core/platform/plat.h"
#include "vexa/core/platform/window.h"
#include "vexa/core/tests/support/scratch_dir.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Look {
    uint32_t at;      // ms after the tool's start
    bool exists;
    std::string bytes;
};

// What a program polling the stop file every 50 ms saw (window timer on virtual time).
struct Watch {
    std::string file;
    uint32_t start = 0;
    int deleteAtMs = -1;   // deletes the file then, as a game that found it does
    std::vector<Look> looks;
};
Watch g_watch;

void look(int)
{
    uint32_t at = vxplat_clock_ms() - g_watch.start;
    bool exists = std::filesystem::exists(g_watch.file);
    g_watch.looks.push_back({at, exists, exists ? ScratchDir::read(g_watch.file) : ""});
    if (g_watch.deleteAtMs >= 0 && at >= (uint32_t)g_watch.deleteAtMs)
        std::filesystem::remove(g_watch.file);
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
    // Runs the tool with one argument (or none) and the watch on the file.
    void runTool(const std::string& arg, const std::string& file, int deleteAtMs)
    {
        storage_ = {"", arg};
        argv_ = {storage_[0].data(), storage_[1].data(), nullptr};
        vxinit(arg.empty() ? 1 : 2, argv_.data());
        ASSERT_TRUE(vxplat_is_headless());
        ForgetToolFolders();
        g_watch = Watch();
        g_watch.file = file;
        g_watch.deleteAtMs = deleteAtMs;
        g_watch.start = vxplat_clock_ms();
        int timer = vxplat_wtimer_set(50, look);
        StopToolMain();
        ended = vxplat_clock_ms() - g_watch.start;
        vxplat_wtimer_kill(timer);
    }

    ScratchDir root;
    uint32_t ended = 0;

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
        EXPECT_GE(ended, 3000u) << c.label;
        EXPECT_LT(ended, 3100u) << c.label;
        ASSERT_GE(g_watch.looks.size(), 50u) << c.label;
        for (const Look& l : g_watch.looks) {
            bool deleted = c.deleteAtMs >= 0 && l.at > (uint32_t)c.deleteAtMs;
            if (!deleted && l.at < 3000) {
                EXPECT_TRUE(l.exists && l.bytes == ".") << c.label << " at " << l.at;
            }
            if (deleted) {
                EXPECT_FALSE(l.exists) << c.label << " at " << l.at;
            }
        }
        EXPECT_FALSE(std::filesystem::exists(c.file)) << c.label;
        EXPECT_EQ(vxplat_window_zorder(nullptr, 0), 0) << c.label;
    }
    // The default folder saw nothing of the run with AppDir.
    EXPECT_FALSE(std::filesystem::exists(root / "xdg/quorbel4/stop"));
}

TEST_F(StopTool, AFolderItCannotEnterIsPrintedAndEndsItWithCodeOne)
{
    EXPECT_EXIT(runTool("-AppDir=" + (root / "missing"), root / "missing/stop", -1), testing::ExitedWithCode(1),
                "stopquorbel: Ordner kann nicht betreten werden: .*/missing");
}

} // namespace
